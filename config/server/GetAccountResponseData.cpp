// Constructors of the account body and of the owned quality accessory.
#include "config/gen/arsenal.h"
#include "config/gen/server.h"

// The default constructor runs first, so a member not assigned below keeps what that constructor
// gave it. Nothing is checked here: the account and the six lists are stored as passed, null or
// empty included.
Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData::GetAccountResponseData(
    Ref<::Korvane::ConfigData::Models::AccountInfo> accountInfo,
    List<Ref<::Korvane::ConfigData::Models::WeaponInfo>> weaponInfos,
    List<Ref<::Korvane::ConfigData::Models::ArmorInfo>> armorInfos,
    List<Ref<::Korvane::ConfigData::Models::BoosterInfo>> boosterInfos,
    List<Ref<::Korvane::ConfigData::Models::TurretInfo>> turretInfos,
    List<Ref<::Korvane::ConfigData::Models::SupporterInfo>> supporterInfos,
    List<Ref<::Korvane::ConfigData::Models::AccessoryInfo>> accessoryInfos)
    : GetAccountResponseData() {
  this->AccountInfo = accountInfo;
  this->WeaponInfos = weaponInfos;
  this->ArmorInfos = armorInfos;
  this->BoosterInfos = boosterInfos;
  this->TurretInfos = turretInfos;
  this->SupporterInfos = supporterInfos;
  this->AccessoryInfos = accessoryInfos;
}

// Item, weapon and level are three ints in a row, and quality and exp two more after the map, so a
// swapped pair compiles unnoticed; keep callers in this order.
Korvane::ConfigData::Models::AccessoryInfo::AccessoryInfo(Str objectID, int32_t itemID, int32_t weaponID, int32_t level,
                                                          Map<int32_t, float> base, int32_t quality, int32_t exp)
    : AccessoryInfo() {
  this->ObjectID = objectID;
  this->ItemID = itemID;
  this->WeaponID = weaponID;
  this->Level = level;
  this->Base = base;
  this->Quality = quality;
  this->Exp = exp;
}
