#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::SelectAccountResponseData::SelectAccountResponseData(Str accessToken) : SelectAccountResponseData() {
  this->AccessToken = accessToken;
}
