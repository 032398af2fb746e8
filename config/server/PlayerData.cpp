#include "config/gen/Records.h"

Korvane::ConfigData::Models::PlayerData::PlayerData(List<Ref<::Korvane::ConfigData::Models::WeaponData>> weaponDatas, List<Ref<::Korvane::ConfigData::Models::ArmorData>> armorDatas, int32_t healthKitCount, int32_t finderCount, int32_t piercingCount, Str region, int32_t doubleRewardCount, int32_t bandageKitCount, Ref<::Korvane::ConfigData::Models::FarmRemain> farmCash, Ref<::Korvane::ConfigData::Models::FarmRemain> farmHealthKit, Ref<::Korvane::ConfigData::Models::FarmRemain> farmFinder, Ref<::Korvane::ConfigData::Models::FarmRemain> farmBandage, Ref<::Korvane::ConfigData::Models::FarmRemain> farmRocket, Ref<::Korvane::ConfigData::Models::FarmRemain> farmGrenade, List<Ref<::Korvane::ConfigData::Models::TurretData>> turretDatas, List<Ref<::Korvane::ConfigData::Models::SupporterData>> supporterDatas, Str accountName) : PlayerData() {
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

Korvane::ConfigData::Models::PlayerData::PlayerData(List<Ref<::Korvane::ConfigData::Models::WeaponData>> weaponDatas, List<Ref<::Korvane::ConfigData::Models::ArmorData>> armorDatas, Str region) : PlayerData() {
  this->WeaponDatas = weaponDatas;
  this->ArmorDatas = armorDatas;
  this->Region = region;
}

Korvane::ConfigData::Models::PlayerData::PlayerData(List<Ref<::Korvane::ConfigData::Models::WeaponData>> weaponDatas, Str region) : PlayerData() {
  this->WeaponDatas = weaponDatas;
  this->Region = region;
}
