// Tutorial rewards and skips, and the extra supporter call bought with gold during a battle.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// Encodes and decodes the weapon to get an independent record. Copying the reference or the struct
// alone would leave the answer sharing lists such as AccessoryLevel with the account.
Ref<CM::WeaponInfo> Copy(const Ref<CM::WeaponInfo>& weapon) {
  return ConfigDataProtobufSerializer::Deserialize<Ref<CM::WeaponInfo>>(
      ConfigDataProtobufSerializer::Serialize(weapon));
}

// Returns the account's own record, not a copy, so what SkipTutorial writes through it lands in
// the account. Null means the weapon is not owned or there is no weapon list yet.
Ref<CM::WeaponInfo> Owned(const Ref<RS::GetAccountResponseData>& account, int32_t weaponId) {
  if (!account->WeaponInfos) return nullptr;
  for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
    if (w && w->WeaponID == weaponId) return w;
  return nullptr;
}

// The stepped price table and the fixed price of a supporter kind; false for a kind bought
// otherwise (or not at all) during a battle.
bool PriceTable(const CM::BuyMoreSupporterConfig& config, CE::BoosterType type, Map<int32_t, int32_t>& table,
                int32_t& fixed) {
  // Each case must set both outputs from the same kind, since ClosestTo takes them together. The
  // default case leaves them untouched, so they mean nothing unless the result is true.
  switch (type) {
    case CE::BoosterType::RepairKit:
      table = config.GoldPurchaseRepairKitWithScore;
      fixed = config.GoldPurchaseRepairKit;
      return true;
    case CE::BoosterType::ArmySupport:
      table = config.GoldPurchaseInfantryWithScore;
      fixed = config.GoldPurchaseInfantry;
      return true;
    case CE::BoosterType::HelicopterSupport:
      table = config.GoldPurchaseHelicopterWithScore;
      fixed = config.GoldPurchaseHelicopter;
      return true;
    case CE::BoosterType::NapalmStrike:
      table = config.GoldPurchaseNapalmWithScore;
      fixed = config.GoldPurchaseNapalm;
      return true;
    case CE::BoosterType::Bzk:
      table = config.GoldPurchaseBzkWithScore;
      fixed = config.GoldPurchaseBzk;
      return true;
    default:
      return false;
  }
}

}  // namespace

DB::RecordAnswer<RS::ClaimRewardsResponseData> C_LocalDatabaseManager::TutorialReward() {
  return RunOffline<Ref<RS::ClaimRewardsResponseData>>("RewardTutorial", [](auto& call) {
    // Reads the cached account directly, so a missing one becomes a refusal below. Only step 1 can
    // be paid; the move to step 2 further down is what makes a second call fail this test.
    Ref<RS::GetAccountResponseData> account = GetAccountResponseData;
    // A defined code for a refusal, so that no caller mistakes it for an answer of the server.
    if (!account || !account->AccountInfo || account->AccountInfo->TutStep != 1)
      return call.Refuse(ReturnCode::CannotGetReward);
    List<Ref<CM::RewardItem>> rewards = CopyRewards(ConfigDataHelper::GetTutorialMenuRewards());
    // The grant reports which files it touched. Account is added to them afterwards because
    // TutStep lives there and must be saved even if the rewards themselves changed nothing in that
    // file.
    uint16_t files = ApplyRewards(rewards);
    // The step moves on with the grant and is saved with it, so a restart cannot pay it twice.
    account->AccountInfo->TutStep = 2;
    // Has to come before the test for an empty list, because that path also needs the new step
    // written.
    call.Changed(files | OfflineFiles::Account);
    if (rewards->empty()) {
      // Nothing to pay: the step is saved, nothing is queued.
      return call.RefuseQueued(ReturnCode::CannotGetReward);
    }
    call.Queue(AnyObject(), api_detail::kTutorialReward);
    call.Succeed(New<RS::ClaimRewardsResponseData>(rewards, false));
  });
}

DB::RecordAnswer<RS::SkipTutorialResponseData> C_LocalDatabaseManager::SkipTutorial(
    Ref<RQ::SkipTutorialRequestData> reqData) {
  return RunOffline<Ref<RS::SkipTutorialResponseData>>("SkipTutorial", [&](auto& call) {
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    // Leaves without calling Succeed, Queue or Changed, so nothing of the request is recorded.
    if (!reqData || !account || !account->AccountInfo) return;
    Ref<CM::PlayerDefaultConfig> defaults = ConfigDataHelper::GetPlayerDefaultConfig();
    List<Ref<CM::WeaponInfo>> templates = defaults ? defaults->WeaponInfos : nullptr;
    // Type selects which of the two step counters is set, and the step is stored as sent, even if
    // it is lower than the current one. With another Type neither counter moves, but the starter
    // weapons below are still handled.
    if (reqData->Type == 0) account->AccountInfo->TutStep = reqData->Step;
    if (reqData->Type == 1) account->AccountInfo->ChestTutStep = reqData->Step;
    if (!account->WeaponInfos) account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
    auto weapons = NewList<Ref<CM::WeaponInfo>>();
    // Without configured starter weapons the call still succeeds, with an empty list.
    if (templates) {
      // A moment 1000 days back, used as the start of a wait that is long over.
      DateTime over = DateTime::UtcNow().AddDays(-1000);
      for (const Ref<CM::WeaponInfo>& t : *templates) {
        if (!t) continue;
        // A starter weapon the player has is updated in place; one that is missing is created
        // further down. Either way a copy goes into the answer.
        if (Ref<CM::WeaponInfo> owned = Owned(account, t->WeaponID)) {
          // Every part wait of a starter weapon is over and its ad counters are cleared.
          size_t parts = owned->AccessoryLevel ? owned->AccessoryLevel->size() : 0;
          // The count comes from the weapon's current part levels, before they are replaced below.
          // The other two lists may be shorter, so each is checked by itself: with 11 levels and 8
          // waits, indexes 8 to 10 write no wait. Entries past the number of levels keep their
          // values.
          for (size_t i = 0; i < parts; ++i) {
            if (owned->UpgradeTime && i < owned->UpgradeTime->size()) (*owned->UpgradeTime)[i] = over;
            if (owned->Ads && i < owned->Ads->size()) (*owned->Ads)[i] = 0;
          }
          // The template's levels replace the player's, whether higher or lower. A new list is
          // made because sharing the reference would let a later upgrade of this weapon change the
          // configuration.
          if (t->AccessoryLevel) owned->AccessoryLevel = New<ListVec<int32_t>>(*t->AccessoryLevel);
          // A template scope level of 0 means "leave the player's scope alone", not "reset it".
          if (t->ScopeLevel != 0) owned->ScopeLevel = t->ScopeLevel;
          weapons->push_back(Copy(owned));
          continue;
        }
        // Caught per template, so that one weapon that cannot be created is logged and skipped
        // while the steps and the other weapons still go through.
        try {
          Ref<CM::WeaponInfo> created = CreateWeapon(t, false);
          account->WeaponInfos->push_back(created);
          weapons->push_back(Copy(created));
        } catch (const std::exception& e) {
          Debug::LogError(std::string("SkipTutorial_WeaponCollection_CreateWeapon_error ") + e.what());
        }
      }
    }
    // Reached even if some weapons failed, since the step change has to be queued and saved in any
    // case.
    call.Queue(AnyObject(reqData), api_detail::kSkipTutorial);
    call.Changed(OfflineFiles::Account);
    call.Succeed(New<RS::SkipTutorialResponseData>(weapons));
  });
}

DB::CodeAnswer C_LocalDatabaseManager::SkipTurretTutorial() {
  return RunOffline<AnyObject>("SkipTurretTutorial", [](auto& call) {
    Ref<RS::GetAccountResponseData> account = GetAccountResponseData;
    if (!account || !account->AccountInfo) return;
    // Set without looking at the old value, so repeating the call succeeds again and queues
    // another entry.
    account->AccountInfo->DoneTurretTut = true;
    call.Queue(AnyObject(), api_detail::kSkipTurretTutorial);
    call.Changed(OfflineFiles::Account);
    call.Succeed(AnyObject());
  });
}

DB::RecordAnswer<RS::MoreSupporterResponseData> C_LocalDatabaseManager::MoreSupporter(
    Ref<RQ::MoreSupporterRequestData> reqData) {
  return RunOffline<Ref<RS::MoreSupporterResponseData>>("MoreSupporter", [&](auto& call) {
    Ref<RS::GetAccountResponseData> account = GetAccountResponseData;
    if (!reqData || !account || !account->AccountInfo) return;
    // Only gold purchases are answered offline.
    if (reqData->BuyType != 0) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::BuyMoreSupporterConfig> config = ConfigDataHelper::GetBuyMoreSupporterConfig();
    Map<int32_t, int32_t> table;
    int32_t fixed = 0;
    // A kind without a price entry is refused here, before the two outputs are used.
    if (!config || !PriceTable(*config, reqData->BoosterType, table, fixed))
      return call.Refuse(ReturnCode::InvalidArguments);
    int32_t price = CM::BuyMoreSupporterConfig::ClosestTo(table, reqData->ZdScore, fixed);
    // A price of 0 would give the supporter away, and a negative one would add gold: taking off -5
    // raises the balance by 5.
    if (price < 1) return call.Refuse(ReturnCode::InvalidArguments);
    if (account->AccountInfo->Gold < price) return call.Refuse(ReturnCode::NotEnoughGold);
    // All refusals are behind this point, so gold is taken only for a call that goes on to
    // succeed. A balance equal to the price is enough and ends at 0.
    account->AccountInfo->Gold -= price;
    call.Queue(AnyObject(reqData), api_detail::kMoreSupporter);
    call.Changed(OfflineFiles::Account);
    // No record: the battle screen gives the supporter itself.
    call.Succeed(nullptr);
  });
}
