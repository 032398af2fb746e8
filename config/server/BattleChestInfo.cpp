/*
 * Sets all four chest values from the arguments once the default constructor has run.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::BattleChestInfo::BattleChestInfo(int32_t id, int32_t amount, DateTime getTime, bool isOpen) : BattleChestInfo() {
  this->Id = id;
  this->Amount = amount;
  this->GetTime = getTime;
  this->IsOpen = isOpen;
}
