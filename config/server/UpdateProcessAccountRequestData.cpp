#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpdateProcessAccountRequestData::UpdateProcessAccountRequestData(Str user, Str pass, Str nickName) : UpdateProcessAccountRequestData() {
  this->User = user;
  this->Pass = pass;
  this->NickName = nickName;
}
