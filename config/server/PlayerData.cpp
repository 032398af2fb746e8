// Constructors of the battle-relevant player data and its part records.
#include "config/gen/server.h"

Korvane::ConfigData::Models::PlayerData::PlayerData(
    List<Ref<::Korvane::ConfigData::Models::WeaponData>> weaponDatas,
    List<Ref<::Korvane::ConfigData::Models::ArmorData>> armorDatas, int32_t healthKitCount, int32_t finderCount,
    int32_t piercingCount, Str region, int32_t doubleRewardCount, int32_t bandageKitCount,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmCash,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmHealthKit,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmFinder,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmBandage,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmRocket,
    Ref<::Korvane::ConfigData::Models::FarmRemain> farmGrenade,
    List<Ref<::Korvane::ConfigData::Models::TurretData>> turretDatas,
    List<Ref<::Korvane::ConfigData::Models::SupporterData>> supporterDatas, Str accountName)
    : PlayerData() {
  this->WeaponDatas = weaponDatas;
  this->ArmorDatas = armorDatas;
  this->HealthKitCount = healthKitCount;
  this->FinderCount = finderCount;
  this->PiercingCount = piercingCount;
  this->Region = region;
  this->DoubleRewardCount = doubleRewardCount;
  this->BandageKitCount = bandageKitCount;
  this->FarmCash = farmCash;
  this->FarmHealthKit = farmHealthKit;
  this->FarmFinder = farmFinder;
  this->FarmBandage = farmBandage;
  this->FarmRocket = farmRocket;
  this->FarmGrenade = farmGrenade;
  this->TurretDatas = turretDatas;
  this->SupporterDatas = supporterDatas;
  this->AccountName = accountName;
}

Korvane::ConfigData::Models::PlayerData::PlayerData(List<Ref<::Korvane::ConfigData::Models::WeaponData>> weaponDatas,
                                                    List<Ref<::Korvane::ConfigData::Models::ArmorData>> armorDatas,
                                                    Str region)
    : PlayerData() {
  this->WeaponDatas = weaponDatas;
  this->ArmorDatas = armorDatas;
  this->Region = region;
}

Korvane::ConfigData::Models::PlayerData::PlayerData(List<Ref<::Korvane::ConfigData::Models::WeaponData>> weaponDatas,
                                                    Str region)
    : PlayerData() {
  this->WeaponDatas = weaponDatas;
  this->Region = region;
}

Korvane::ConfigData::Models::WeaponData::WeaponData(int32_t weaponId, List<int32_t> accessoryLevel,
                                                    Map<int32_t, int32_t> ammoAmount, int32_t scopeLevel, int32_t level)
    : WeaponData() {
  this->WeaponId = weaponId;
  this->AccessoryLevel = accessoryLevel;
  this->AmmoAmount = ammoAmount;
  this->ScopeLevel = scopeLevel;
  this->Level = level;
}

Korvane::ConfigData::Models::ArmorData::ArmorData(int32_t armorId, int32_t armorLevel, int32_t reliability)
    : ArmorData() {
  this->ArmorId = armorId;
  this->ArmorLevel = armorLevel;
  this->Reliability = reliability;
}

Korvane::ConfigData::Models::TurretData::TurretData(int32_t turretId, int32_t turretLevel, int32_t reliability)
    : TurretData() {
  this->TurretId = turretId;
  this->TurretLevel = turretLevel;
  this->Reliability = reliability;
}

Korvane::ConfigData::Models::SupporterData::SupporterData(int32_t id, int32_t level) : SupporterData() {
  this->Id = id;
  this->Level = level;
}

Korvane::ConfigData::Models::FarmRemain::FarmRemain(int32_t pVP, int32_t pVE) : FarmRemain() {
  this->PVP = pVP;
  this->PVE = pVE;
}
