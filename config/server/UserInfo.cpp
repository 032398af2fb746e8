#include "config/gen/Records.h"

Korvane::ConfigData::Models::UserInfo::UserInfo(Str name, int32_t level, Str accountID, Str facebookID, Str googleID, Str gameCenterID, Str region, int32_t avatarId, int32_t borderId) : UserInfo() {
  this->Name = name;
  this->Level = level;
  this->AccountID = accountID;
  this->FacebookID = facebookID;
  this->GoogleID = googleID;
  this->GameCenterID = gameCenterID;
  this->Region = region;
  this->AvatarId = avatarId;
  this->BorderId = borderId;
}
