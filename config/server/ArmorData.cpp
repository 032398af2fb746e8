/*
 * Stores armor ID, level and reliability, in that order, over the defaults.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::ArmorData::ArmorData(int32_t armorId, int32_t armorLevel, int32_t reliability) : ArmorData() {
  this->ArmorId = armorId;
  this->ArmorLevel = armorLevel;
  this->Reliability = reliability;
}
