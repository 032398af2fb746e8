#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData::GetAccountResponseData(Ref<::Korvane::ConfigData::Models::AccountInfo> accountInfo, List<Ref<::Korvane::ConfigData::Models::WeaponInfo>> weaponInfos, List<Ref<::Korvane::ConfigData::Models::ArmorInfo>> armorInfos, List<Ref<::Korvane::ConfigData::Models::BoosterInfo>> boosterInfos, List<Ref<::Korvane::ConfigData::Models::TurretInfo>> turretInfos, List<Ref<::Korvane::ConfigData::Models::SupporterInfo>> supporterInfos, List<Ref<::Korvane::ConfigData::Models::AccessoryInfo>> accessoryInfos) : GetAccountResponseData() {
  this->AccountInfo = accountInfo;
  this->WeaponInfos = weaponInfos;
  this->ArmorInfos = armorInfos;
  this->BoosterInfos = boosterInfos;
  this->TurretInfos = turretInfos;
  this->SupporterInfos = supporterInfos;
  this->AccessoryInfos = accessoryInfos;
}
