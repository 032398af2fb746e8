// Offline turrets: buying and equipping (one turret of the account is in use at a time), and the
// test of a turret's own unlock wait.
#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {
// Builds an answer's list out of CopyTurret results instead of the account's own references. The
// list passed in must not be null.
List<Ref<CM::TurretInfo>> Copies(const List<Ref<CM::TurretInfo>>& records) {
  auto out = NewList<Ref<CM::TurretInfo>>();
  for (const Ref<CM::TurretInfo>& r : *records) out->push_back(CopyTurret(r));
  return out;
}
}  // namespace

// Leaves at most the given turret in use and returns what the answer has to show: the turrets
// taken off first, the given one last, even when its own state did not change. With turret 1
// equipped, 2 idle and 3 given, the result is 1, 3. It saves nothing itself, so the caller has to
// report the account as changed.
List<Ref<CM::TurretInfo>> C_LocalDatabaseManager::EquipTurret(const Ref<CM::TurretInfo>& turretInDB, bool forceUpdate) {
  auto changed = NewList<Ref<CM::TurretInfo>>();
  Ref<RS::GetAccountResponseData> account = NeedAccount();
  if (account && account->TurretInfos) {
    for (const Ref<CM::TurretInfo>& other : *account->TurretInfos) {
      // The given turret is recognised by its id, so BuyTurret can add its record to the account
      // first without having it taken off here.
      if (!other || other->TurretID == turretInDB->TurretID || other->TurretState == CE::TurretState::None) continue;
      other->TurretState = CE::TurretState::None;
      changed->push_back(other);
    }
  }
  // Without forceUpdate the state stays as the caller set it; BuyTurret relies on this because its
  // record is already Equipped.
  if (forceUpdate) turretInDB->TurretState = CE::TurretState::Equipped;
  changed->push_back(turretInDB);
  return changed;
}

DB::RecordAnswer<RS::BuyTurretResponseData> C_LocalDatabaseManager::BuyTurret(Ref<RQ::BuyTurretRequestData> reqData) {
  using Data = Ref<RS::BuyTurretResponseData>;
  return RunOffline<Data>("BuyTurret", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(reqData->ItemID);
    if (!turret) return call.Refuse(ReturnCode::InvalidArguments);
    if (FindTurret(account, reqData->ItemID)) return call.Refuse(ReturnCode::AlreadyExisted);
    if (reqData->CashBy) {
      // Only a cash purchase needs the first step, for its unlock level; a gold purchase skips the
      // level test. The throw comes before any balance is touched.
      if (!turret->UpgradeInfos || turret->UpgradeInfos->empty() || !(*turret->UpgradeInfos)[0] ||
          !(*turret->UpgradeInfos)[0]->UpgradeInfo)
        throw InvalidOperationError("The turret has no first upgrade step.");
      if (info->Level < (*turret->UpgradeInfos)[0]->UpgradeInfo->LevelUnlock)
        return call.Refuse(ReturnCode::LockedItem);
      if (info->Cash < turret->CashPrice) return call.Refuse(ReturnCode::NotEnoughCash);
      info->Cash -= turret->CashPrice;
    } else {
      if (info->Gold < turret->GoldPrice) return call.Refuse(ReturnCode::NotEnoughGold);
      info->Gold -= turret->GoldPrice;
    }
    auto record = New<CM::TurretInfo>();
    record->TurretID = turret->Id;
    record->Level = 0;
    record->TurretState = CE::TurretState::Equipped;
    // Starts the wait 1000 minutes in the past, so that CheckTurretLocked finds a new turret free:
    // with a configured wait of 30 minutes it ended 970 minutes ago.
    record->UpgradeTime = DateTime::UtcNow().AddMinutes(-1000);
    record->Ad = 0;
    record->Rate = 0;
    if (!account->TurretInfos) account->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    account->TurretInfos->push_back(record);
    auto data = New<RS::BuyTurretResponseData>();
    data->TurretInfos = Copies(EquipTurret(record, false));
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kBuyTurret);
    call.Changed(OfflineFiles::Account);
  });
}

DB::RecordAnswer<RS::EquipTurretResponseData> C_LocalDatabaseManager::EquipTurret(
    Ref<RQ::EquipTurretRequestData> reqData) {
  using Data = Ref<RS::EquipTurretResponseData>;
  return RunOffline<Data>("EquipTurret", [&](OfflineCall<Data>& call) {
    // A missing request and an unowned turret both end as null here and share one refusal.
    Ref<CM::TurretInfo> turret = reqData ? FindTurret(NeedAccount(), reqData->ItemID) : nullptr;
    if (!turret) return call.Refuse(ReturnCode::InvalidArguments);
    auto data = New<RS::EquipTurretResponseData>();
    // Equipping the turret in use takes it off.
    if (turret->TurretState == CE::TurretState::Equipped)
      turret->TurretState = CE::TurretState::None;
    else if (turret->TurretState == CE::TurretState::None)
      data->TurretInfos = Copies(EquipTurret(turret, true));
    // Taking a turret off succeeds as well, but with TurretInfos left unfilled, and it is queued
    // and saved like an equip.
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kEquipTurret);
    call.Changed(OfflineFiles::Account);
  });
}

// True while the turret still has to wait. A positive Ad locks it whatever the clock says.
// Otherwise the wait runs from UpgradeTime: begun 10 minutes ago with 30 configured, 20 remain and
// it is locked; at exactly 0 it is free. A null record counts as not locked.
bool C_LocalDatabaseManager::CheckTurretLocked(const Ref<CM::TurretInfo>& itemInDB, const Ref<CM::Turret>& itemInSD) {
  if (!itemInDB) return false;
  if (itemInDB->Ad > 0) return true;
  int32_t minutes = ConfigDataHelper::GetTurretTimeUpgrade(itemInSD ? itemInSD->UnlockInfo : nullptr);
  DateTime end = itemInDB->UpgradeTime.AddMinutes(minutes);
  return (end - DateTime::UtcNow()).TotalMinutes() > 0;
}
