#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::ShoreholdClaimRequestData::ShoreholdClaimRequestData(int32_t mapId) : ShoreholdClaimRequestData() {
  this->MapId = mapId;
}

Korvane::API::SharedData::Models::RequestData::ShoreholdClaimRequestData::ShoreholdClaimRequestData(int32_t mapId, int32_t type) : ShoreholdClaimRequestData() {
  this->MapId = mapId;
  this->Type = type;
}
