#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::StartCountdownBattleChestRequestData::StartCountdownBattleChestRequestData(int32_t id, int32_t type) : StartCountdownBattleChestRequestData() {
  this->Id = id;
  this->Type = type;
}
