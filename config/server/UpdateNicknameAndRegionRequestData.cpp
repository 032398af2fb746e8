#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpdateNicknameAndRegionRequestData::UpdateNicknameAndRegionRequestData(Str nickname, Str region, int32_t avatarId, int32_t borderId) : UpdateNicknameAndRegionRequestData() {
  this->Nickname = nickname;
  this->Region = region;
  this->AvatarId = avatarId;
  this->BorderId = borderId;
}
