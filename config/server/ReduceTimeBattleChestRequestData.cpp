#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::ReduceTimeBattleChestRequestData::ReduceTimeBattleChestRequestData(int32_t id, bool adBuy, int32_t type, bool isOpen) : ReduceTimeBattleChestRequestData() {
  this->Id = id;
  this->AdBuy = adBuy;
  this->Type = type;
  this->IsOpen = isOpen;
}
