#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::SelectAccountRequestData::SelectAccountRequestData(Str accountId, Str deviceId) : SelectAccountRequestData() {
  this->AccountId = accountId;
  this->DeviceId = deviceId;
}
