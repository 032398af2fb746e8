// The weapon calls: each follows the full call pattern with the offline database as its twin.
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;

RecordAnswer<RS::EquipWeaponResponseData> C_ApiManager::EquipWeapon(int32_t arg1) {
  return Call<Ref<RS::EquipWeaponResponseData>>(kEquipWeapon, New<RQ::EquipWeaponRequestData>(arg1),
                                                [&] { return DB::EquipWeapon(arg1); });
}

RecordAnswer<RS::BuyAmmoResponseData> C_ApiManager::BuyAmmo(Ref<RQ::BuyAmmoRequestData> reqData) {
  return Call<Ref<RS::BuyAmmoResponseData>>(kBuyAmmo, reqData, [&] { return DB::BuyAmmo(reqData); });
}

RecordAnswer<RS::BuyWeaponResponseData> C_ApiManager::BuyWeapon(Ref<RQ::BuyWeaponRequestData> reqData) {
  return Call<Ref<RS::BuyWeaponResponseData>>(kBuyWeapon, reqData, [&] { return DB::BuyWeapon(reqData); });
}

RecordAnswer<RS::AdUpgradeRateWeaponResponseData> C_ApiManager::AdUpgradeRateWeapon(
    Ref<RQ::AdUpgradeRateWeaponRequestData> reqData) {
  return Call<Ref<RS::AdUpgradeRateWeaponResponseData>>(kAdUpgradeRateWeapon, reqData,
                                                        [&] { return DB::AdUpgradeRateWeapon(reqData); });
}

RecordAnswer<RS::UpgradeWeaponResponseData> C_ApiManager::UpgradeAllWeapon(
    Ref<RQ::UpgradeAllWeaponRequestData> reqData) {
  return Call<Ref<RS::UpgradeWeaponResponseData>>(kUpgradeAllWeapon, reqData,
                                                  [&] { return DB::UpgradeAllWeapon(reqData); });
}

RecordAnswer<RS::UpgradeWeaponResponseData> C_ApiManager::UpgradeWeapon(Ref<RQ::UpgradeWeaponRequestData> reqData) {
  return Call<Ref<RS::UpgradeWeaponResponseData>>(kUpgradeWeapon, reqData, [&] { return DB::UpgradeWeapon(reqData); });
}

RecordAnswer<RS::UpgradeWeaponLevelResponseData> C_ApiManager::UpgradeWeaponLevel(
    Ref<RQ::UpgradeWeaponLevelRequestData> reqData) {
  return Call<Ref<RS::UpgradeWeaponLevelResponseData>>(kUpgradeWeaponLevel, reqData,
                                                       [&] { return DB::UpgradeWeaponLevel(reqData); });
}

RecordAnswer<RS::UpgradeWeaponLevelResponseData> C_ApiManager::UnlockUpgradeWeaponLevel(
    Ref<RQ::UnlockUpgradeWeaponRequestData> reqData) {
  return Call<Ref<RS::UpgradeWeaponLevelResponseData>>(kUnlockUpgradeWeaponLevel, reqData,
                                                       [&] { return DB::UnlockUpgradeWeaponLevel(reqData); });
}

RecordAnswer<RS::UnlockUpgradeWeaponResponseData> C_ApiManager::UnlockUpgradeWeapon(
    Ref<RQ::UnlockUpgradeWeaponRequestData> reqData) {
  return Call<Ref<RS::UnlockUpgradeWeaponResponseData>>(kUnlockUpgradeWeapon, reqData,
                                                        [&] { return DB::UnlockUpgradeWeapon(reqData); });
}

// The record is built first, so that the device's answer gets the same one.
RecordAnswer<RS::EquipScopeResponseData> C_ApiManager::EquipScope(int32_t arg1, int32_t arg2) {
  auto request = New<RQ::EquipScopeRequestData>(arg1, arg2);
  return Call<Ref<RS::EquipScopeResponseData>>(kEquipScope, request, [&] { return DB::EquipScope(request); });
}
