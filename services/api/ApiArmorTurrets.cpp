// The armour calls (one attempt, never answered on the device) and the turret calls (the full
// call pattern).
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;

// Passing no twin changes what Call does: it creates no request id, and its offline branch returns
// null. On the device route, or when the server is not reached, the caller therefore gets null and
// nothing is queued for later. A refusal that arrives as a server envelope is still decoded with
// its code, so callers have to tell null from a non-OK ReturnCode.
RecordAnswer<RS::BuyArmorResponseData> C_ApiManager::BuyArmor(int32_t arg1, bool arg2) {
  return Call<Ref<RS::BuyArmorResponseData>>(kBuyArmor, New<RQ::BuyArmorRequestData>(arg1, arg2));
}

RecordAnswer<RS::EquipArmorResponseData> C_ApiManager::EquipArmor(int32_t arg1) {
  return Call<Ref<RS::EquipArmorResponseData>>(kEquipArmor, New<RQ::EquipArmorRequestData>(arg1));
}

// The caller builds this request, and it is handed to Call as it came, with no null test here. The
// answer type has to be written out because T appears only in Call's return type and cannot be
// deduced.
RecordAnswer<RS::AdUpgradeRateArmorResponseData> C_ApiManager::AdUpgradeRateArmor(
    Ref<RQ::AdUpgradeRateArmorRequestData> arg) {
  return Call<Ref<RS::AdUpgradeRateArmorResponseData>>(kAdUpgradeRateArmor, arg);
}

RecordAnswer<RS::UpgradeArmorResponseData> C_ApiManager::UpgradeArmor(Ref<RQ::UpgradeArmorRequestData> arg1) {
  return Call<Ref<RS::UpgradeArmorResponseData>>(kUpgradeArmor, arg1);
}

RecordAnswer<RS::UpgradeAllArmorResponseData> C_ApiManager::UpgradeAllArmor(Ref<RQ::UpgradeAllArmorRequestData> arg) {
  return Call<Ref<RS::UpgradeAllArmorResponseData>>(kUpgradeAllArmor, arg);
}

RecordAnswer<RS::UnlockUpgradeArmorResponseData> C_ApiManager::UnlockUpgradeArmor(
    Ref<RQ::UnlockUpgradeArmorRequestData> arg1) {
  return Call<Ref<RS::UnlockUpgradeArmorResponseData>>(kUnlockUpgradeArmor, arg1);
}

// The request gets a local name because two readers need it: Call serializes it for the post, and
// the twin reads it if the device answers. BuyTurret(7, true) thus gives the twin the same record,
// holding 7 and true, that a failed post carried. Capturing by reference works because Call runs
// the twin before it returns, while the local is still alive.
RecordAnswer<RS::BuyTurretResponseData> C_ApiManager::BuyTurret(int32_t arg1, bool arg2) {
  auto request = New<RQ::BuyTurretRequestData>(arg1, arg2);
  return Call<Ref<RS::BuyTurretResponseData>>(kBuyTurret, request, [&] { return DB::BuyTurret(request); });
}

RecordAnswer<RS::EquipTurretResponseData> C_ApiManager::EquipTurret(int32_t arg1) {
  auto request = New<RQ::EquipTurretRequestData>(arg1);
  return Call<Ref<RS::EquipTurretResponseData>>(kEquipTurret, request, [&] { return DB::EquipTurret(request); });
}

RecordAnswer<RS::AdUpgradeRateTurretResponseData> C_ApiManager::AdUpgradeRateTurret(
    Ref<RQ::AdUpgradeRateTurretRequestData> reqData) {
  return Call<Ref<RS::AdUpgradeRateTurretResponseData>>(kAdUpgradeRateTurret, reqData,
                                                        [&] { return DB::AdUpgradeRateTurret(reqData); });
}

RecordAnswer<RS::UpgradeTurretResponseData> C_ApiManager::UpgradeTurret(Ref<RQ::UpgradeTurretRequestData> reqData) {
  return Call<Ref<RS::UpgradeTurretResponseData>>(kUpgradeTurret, reqData, [&] { return DB::UpgradeTurret(reqData); });
}

// Takes the same request type as UpgradeTurret but has its own row, twin and answer type. The row,
// twin and template argument have to change together.
RecordAnswer<RS::UpgradeTurretLevelResponseData> C_ApiManager::UpgradeTurretLevel(
    Ref<RQ::UpgradeTurretRequestData> reqData) {
  return Call<Ref<RS::UpgradeTurretLevelResponseData>>(kUpgradeTurretLevel, reqData,
                                                       [&] { return DB::UpgradeTurretLevel(reqData); });
}

// Shares its answer type with UpgradeTurretLevel and its request type with UnlockUpgradeTurret, so
// the compiler would accept a row copied from either one.
RecordAnswer<RS::UpgradeTurretLevelResponseData> C_ApiManager::UnlockUpgradeTurretLevel(
    Ref<RQ::UnlockUpgradeTurretRequestData> reqData) {
  return Call<Ref<RS::UpgradeTurretLevelResponseData>>(kUnlockUpgradeTurretLevel, reqData,
                                                       [&] { return DB::UnlockUpgradeTurretLevel(reqData); });
}

// The twin stands in when the route is the device or the server was not reached. A server that was
// reached but failed keeps its own answer, so the upgrade is not also applied on the device.
RecordAnswer<RS::UpgradeAllTurretResponseData> C_ApiManager::UpgradeAllTurret(
    Ref<RQ::UpgradeAllTurretRequestData> reqData) {
  return Call<Ref<RS::UpgradeAllTurretResponseData>>(kUpgradeAllTurret, reqData,
                                                     [&] { return DB::UpgradeAllTurret(reqData); });
}

RecordAnswer<RS::UnlockUpgradeTurretResponseData> C_ApiManager::UnlockUpgradeTurret(
    Ref<RQ::UnlockUpgradeTurretRequestData> reqData) {
  return Call<Ref<RS::UnlockUpgradeTurretResponseData>>(kUnlockUpgradeTurret, reqData,
                                                        [&] { return DB::UnlockUpgradeTurret(reqData); });
}
