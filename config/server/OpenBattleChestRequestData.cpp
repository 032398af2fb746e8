#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::OpenBattleChestRequestData::OpenBattleChestRequestData(int32_t id, int32_t type) : OpenBattleChestRequestData() {
  this->Id = id;
  this->Type = type;
}
