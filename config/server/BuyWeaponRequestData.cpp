// Constructors of the weapon, turret and supporter requests.
#include "config/gen/server.h"

Korvane::API::SharedData::Models::RequestData::BuyWeaponRequestData::BuyWeaponRequestData(int32_t weaponID, bool cashBy)
    : BuyWeaponRequestData() {
  this->WeaponID = weaponID;
  this->CashBy = cashBy;
}

Korvane::API::SharedData::Models::RequestData::BuyAmmoRequestData::BuyAmmoRequestData(int32_t weaponID,
                                                                                      int32_t accessoryType,
                                                                                      bool cashBy, int32_t scale)
    : BuyAmmoRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
  this->CashBy = cashBy;
  this->Scale = scale;
}

Korvane::API::SharedData::Models::RequestData::UseAmmoRequestData::UseAmmoRequestData(int32_t weaponID,
                                                                                      int32_t accessoryType)
    : UseAmmoRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
}

Korvane::API::SharedData::Models::RequestData::AddAmmoRequestData::AddAmmoRequestData(int32_t weaponID,
                                                                                      int32_t accessoryType,
                                                                                      int32_t amount, bool isPVE)
    : AddAmmoRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
  this->Amount = amount;
  this->IsPVE = isPVE;
}

Korvane::API::SharedData::Models::RequestData::EquipWeaponRequestData::EquipWeaponRequestData(int32_t weaponID)
    : EquipWeaponRequestData() {
  this->WeaponID = weaponID;
}

Korvane::API::SharedData::Models::RequestData::EquipScopeRequestData::EquipScopeRequestData(int32_t weaponID,
                                                                                            int32_t scopeLevel)
    : EquipScopeRequestData() {
  this->WeaponID = weaponID;
  this->ScopeLevel = scopeLevel;
}

Korvane::API::SharedData::Models::RequestData::AdUpgradeRateWeaponRequestData::AdUpgradeRateWeaponRequestData(
    int32_t weaponID, int32_t accessoryType)
    : AdUpgradeRateWeaponRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
}

Korvane::API::SharedData::Models::RequestData::UpgradeWeaponRequestData::UpgradeWeaponRequestData(int32_t weaponID,
                                                                                                  int32_t accessoryType,
                                                                                                  bool cashBy)
    : UpgradeWeaponRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
  this->CashBy = cashBy;
}

Korvane::API::SharedData::Models::RequestData::UpgradeAllWeaponRequestData::UpgradeAllWeaponRequestData(
    int32_t weaponID, bool noUpdateStep)
    : UpgradeAllWeaponRequestData() {
  this->WeaponID = weaponID;
  this->NoUpdateStep = noUpdateStep;
}

Korvane::API::SharedData::Models::RequestData::UnlockUpgradeWeaponRequestData::UnlockUpgradeWeaponRequestData(
    int32_t weaponID, int32_t accessoryType, bool cashBy, bool admobBy)
    : UnlockUpgradeWeaponRequestData() {
  this->WeaponID = weaponID;
  this->AccessoryType = accessoryType;
  this->CashBy = cashBy;
  this->AdmobBy = admobBy;
}

Korvane::API::SharedData::Models::RequestData::UpgradeWeaponLevelRequestData::UpgradeWeaponLevelRequestData(
    int32_t weaponID, bool cashBy)
    : UpgradeWeaponLevelRequestData() {
  this->WeaponID = weaponID;
  this->CashBy = cashBy;
}

Korvane::API::SharedData::Models::RequestData::UpgradeWeaponLevelRequestData::UpgradeWeaponLevelRequestData(
    int32_t weaponID, bool cashBy, bool noUpdateStep)
    : UpgradeWeaponLevelRequestData(weaponID, cashBy) {
  this->NoUpdateStep = noUpdateStep;
}

Korvane::API::SharedData::Models::RequestData::BuyTurretRequestData::BuyTurretRequestData(int32_t itemID, bool cashBy)
    : BuyTurretRequestData() {
  this->ItemID = itemID;
  this->CashBy = cashBy;
}

Korvane::API::SharedData::Models::RequestData::EquipTurretRequestData::EquipTurretRequestData(int32_t itemID)
    : EquipTurretRequestData() {
  this->ItemID = itemID;
}

Korvane::API::SharedData::Models::RequestData::AdUpgradeRateTurretRequestData::AdUpgradeRateTurretRequestData(
    int32_t itemID)
    : AdUpgradeRateTurretRequestData() {
  this->ItemID = itemID;
}

Korvane::API::SharedData::Models::RequestData::UpgradeTurretRequestData::UpgradeTurretRequestData(int32_t itemID,
                                                                                                  bool cashBy)
    : UpgradeTurretRequestData() {
  this->ItemID = itemID;
  this->CashBy = cashBy;
}

Korvane::API::SharedData::Models::RequestData::UpgradeAllTurretRequestData::UpgradeAllTurretRequestData(int32_t itemID)
    : UpgradeAllTurretRequestData() {
  this->ItemID = itemID;
}

Korvane::API::SharedData::Models::RequestData::UnlockUpgradeTurretRequestData::UnlockUpgradeTurretRequestData(
    int32_t itemID, bool cashBy, bool admobBy)
    : UnlockUpgradeTurretRequestData() {
  this->ItemID = itemID;
  this->CashBy = cashBy;
  this->AdmobBy = admobBy;
}

Korvane::API::SharedData::Models::RequestData::AdUpgradeRateSupporterRequestData::AdUpgradeRateSupporterRequestData(
    int32_t itemID)
    : AdUpgradeRateSupporterRequestData() {
  this->ItemID = itemID;
}

Korvane::API::SharedData::Models::RequestData::UpgradeSupporterRequestData::UpgradeSupporterRequestData(int32_t itemID,
                                                                                                        bool cashBy)
    : UpgradeSupporterRequestData() {
  this->ItemID = itemID;
  this->CashBy = cashBy;
}

Korvane::API::SharedData::Models::RequestData::UnlockUpgradeSupporterRequestData::UnlockUpgradeSupporterRequestData(
    int32_t itemID, bool goldBy)
    : UnlockUpgradeSupporterRequestData() {
  this->ItemID = itemID;
  this->GoldBy = goldBy;
}

Korvane::API::SharedData::Models::RequestData::MoreSupporterRequestData::MoreSupporterRequestData(
    ::Korvane::ConfigData::Enums::BoosterType boosterType)
    : MoreSupporterRequestData() {
  this->BoosterType = boosterType;
}

Korvane::API::SharedData::Models::RequestData::UpgradeAllSupporterRequestData::UpgradeAllSupporterRequestData(
    int32_t itemID)
    : UpgradeAllSupporterRequestData() {
  this->ItemID = itemID;
}
