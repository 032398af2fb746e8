// A chest configuration entry made by hand is switched on for automatic use.
#include "config/gen/api.h"

Korvane::API::SharedData::Models::RequestData::UpdateChestConfig::UpdateChestConfig(
    Str region, ::Korvane::ConfigData::Enums::PlatformType platformType, int32_t chestId, int32_t amount)
    : UpdateChestConfig() {
  this->Region = region;
  this->PlatformType = platformType;
  this->ChestId = chestId;
  this->Amount = amount;
  this->IsAuto = true;
}
