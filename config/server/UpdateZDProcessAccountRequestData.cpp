#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::UpdateZDProcessAccountRequestData::UpdateZDProcessAccountRequestData(Str user, Str pass, Str nickName, int32_t process, Map<int32_t, int32_t> processs) : UpdateZDProcessAccountRequestData() {
  this->User = user;
  this->Pass = pass;
  this->NickName = nickName;
  this->Process = process;
  this->Processs = processs;
}
