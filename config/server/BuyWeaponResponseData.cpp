// The weapon purchase's answer: the balances are handed over as int and kept as long.
#include "config/gen/api.h"

Korvane::API::SharedData::Models::ResponseData::BuyWeaponResponseData::BuyWeaponResponseData(
    List<Ref<::Korvane::ConfigData::Models::WeaponInfo>> weaponInfos, int32_t currentGold, int32_t currentCash)
    : BuyWeaponResponseData() {
  this->WeaponInfos = weaponInfos;
  this->CurrentGold = currentGold;
  this->CurrentCash = currentCash;
}
