/*
 * Delegates to the default constructor, then stores the given device id.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::GetAccountRequestData::GetAccountRequestData(Str deviceId) : GetAccountRequestData() {
  this->DeviceId = deviceId;
}
