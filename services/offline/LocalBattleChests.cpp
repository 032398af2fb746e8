// Battle chests offline: the read, the countdown start and reduction, the opening of fast-open
// chests and the refused purchase.
#include <cstdint>
#include <exception>
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/server.h"
#include "config/helper/BattleChestDraw.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// Runs the battle chest operations on the stored chest record, each inside RunOffline. Starting a
// countdown sets a slot chest's IsOpen and GetTime, reducing it moves GetTime back, and opening
// handles fast-open kinds only. In these three calls the refusals come before the first write to
// the chest or account; after the writes the request is queued, the touched files are marked and
// the call succeeds. A plain return without Succeed or Refuse leaves the answer as RunOffline
// prepared it.
constexpr const char* kNoChest = "No chest to open!";

// The message is set after Refuse, so the text given here is the one the answer keeps.
template <class D>
void RefuseWith(OfflineCall<D>& call, ReturnCode code, const char* message) {
  call.Refuse(code);
  call.Answer().Message = message;
}

// The slot chest a countdown call names: null (answer 500) for an unknown kind, a missing record
// or a type that is not one of the four battle slots.
Ref<CM::BattleChestInfo> SlotChest(int32_t kindId, int32_t type, Ref<CM::BattleChestItem>& kind) {
  // Filled before the tests, so kind may be set although the result is null. A non-null chest in
  // turn means that kind is known, which lets callers test the chest alone.
  kind = ConfigDataHelper::GetBattleChestItemById(kindId);
  Ref<RS::GetBattleChestResponseData> record = DB::NeedBattleChest();
  if (!kind || !record || !RS::GetBattleChestResponseData::IsBattleChest(type)) return nullptr;
  return record->GetChestByType(type);
}

}  // namespace

DB::RecordAnswer<RS::GetBattleChestResponseData> C_LocalDatabaseManager::GetBattleChest() {
  return RunOffline<Ref<RS::GetBattleChestResponseData>>("GetBattleChest", [](auto& call) {
    Ref<RS::GetBattleChestResponseData> record = NeedBattleChest();
    if (!record) return;
    // The round trip through the serializer builds a separate record, so later changes to the
    // stored chests do not show up in an answer already given.
    call.Succeed(ConfigDataProtobufSerializer::Deserialize<Ref<RS::GetBattleChestResponseData>>(
        ConfigDataProtobufSerializer::Serialize(record)));
  });
}

DB::RecordAnswer<RS::StartCountdownBattleChestResponseData> C_LocalDatabaseManager::StartCooldownBattleChest(
    Ref<RQ::StartCountdownBattleChestRequestData> reqData) {
  return RunOffline<Ref<RS::StartCountdownBattleChestResponseData>>("StartCountdownBattleChest", [&](auto& call) {
    auto data = New<RS::StartCountdownBattleChestResponseData>();
    // Attached before the checks, so the early exits below start from an answer that already has a
    // data record.
    call.Answer().Data = data;
    if (!reqData) return;
    Ref<CM::BattleChestItem> kind;
    Ref<CM::BattleChestInfo> chest = SlotChest(reqData->Id, reqData->Type, kind);
    if (!chest) return;
    if (chest->Amount < 1) return RefuseWith(call, ReturnCode::CannotGetReward, kNoChest);
    if (chest->IsOpen) return RefuseWith(call, ReturnCode::AlreadyCountdown, "The countdown has already");
    // Only one chest may count down at a time. This comes after the chest's own IsOpen test, so a
    // repeated start is answered as AlreadyCountdown and not as a conflict with another chest.
    if (ConfigDataHelper::OtherInCountdown(GetBattleChestResponseData, reqData->Type))
      return RefuseWith(call, ReturnCode::OtherInCountdown, "Other items in the countdown");
    chest->IsOpen = true;
    // GetTime holds the start of the countdown, not its end; ReduceTimeBattleChest relies on that
    // when it shortens the wait.
    chest->GetTime = DateTime::UtcNow();
    data->Gettime = chest->GetTime;
    call.Queue(AnyObject(reqData), api_detail::kStartCooldownBattleChest);
    call.Changed(OfflineFiles::BattleChest);
    call.Succeed(data);
  });
}

// Shortens a countdown that is already running, paid for with an ad or gold, or free for a
// fast-open kind.
DB::RecordAnswer<RS::ReduceTimeBattleChestResponseData> C_LocalDatabaseManager::ReduceTimeBattleChest(
    Ref<RQ::ReduceTimeBattleChestRequestData> reqData) {
  return RunOffline<Ref<RS::ReduceTimeBattleChestResponseData>>("ReduceTimeBattleChest", [&](auto& call) {
    if (!reqData) return;
    // The queued request always carries the flag cleared.
    reqData->IsOpen = false;
    Ref<CM::BattleChestItem> kind;
    Ref<CM::BattleChestInfo> chest = SlotChest(reqData->Id, reqData->Type, kind);
    if (!chest) return;
    if (chest->Amount <= 0) return RefuseWith(call, ReturnCode::CannotGetReward, kNoChest);
    if (!chest->IsOpen) return RefuseWith(call, ReturnCode::NoCountdown, "No countdown yet!");
    // A price of 0 means that nothing is charged, and the account is then neither loaded nor
    // marked as changed.
    int64_t price = 0;
    if (!reqData->AdBuy && !ConfigDataHelper::IsFastOpenChest(reqData->Id)) {
      price = ConfigDataHelper::GetGoldReduceBattleChest();
      // A configured price below 1 ends the call here, so it cannot pass for the free case.
      if (price < 1) return;
    }
    Ref<RS::GetAccountResponseData> account = price > 0 ? NeedAccount() : nullptr;
    if (price > 0) {
      if (!account || !account->AccountInfo) return;
      if (account->AccountInfo->Gold < price) return call.Refuse(ReturnCode::NotEnoughGold);
      account->AccountInfo->Gold -= price;
      call.Changed(OfflineFiles::Account);
    }
    // Moving the start back brings the end closer by the same amount: a start at 12:00 reduced by
    // 1800 s becomes 11:30. AdBuy selects which configured reduction applies.
    chest->GetTime =
        chest->GetTime.AddSeconds(-static_cast<double>(ConfigDataHelper::GetTimeReduceBattleChest(reqData->AdBuy)));
    auto data = New<RS::ReduceTimeBattleChestResponseData>();
    data->Index = 0;
    data->Gettime = chest->GetTime;
    call.Queue(AnyObject(reqData), api_detail::kReduceTimeBattleChest);
    call.Changed(OfflineFiles::BattleChest);
    call.Succeed(data);
  });
}

// Slot chests are limited by their Amount, the other types by the cooldown since GetTime. Rewards
// are applied before the chest is used up, and the queued request follows both.
DB::RecordAnswer<RS::OpenBattleChestResponseData> C_LocalDatabaseManager::OpenBattleChest(
    Ref<RQ::OpenBattleChestRequestData> reqData) {
  return RunOffline<Ref<RS::OpenBattleChestResponseData>>("OpenBattleChest", [&](auto& call) {
    if (!reqData) return;
    Ref<CM::BattleChestItem> kind = ConfigDataHelper::GetBattleChestItemById(reqData->Id);
    // Only chests that open at once can be opened without the server.
    if (!kind || !ConfigDataHelper::IsFastOpenChest(reqData->Id)) return call.Refuse(ReturnCode::OfflineMode);
    Ref<RS::GetBattleChestResponseData> record = NeedBattleChest();
    Ref<CM::BattleChestInfo> chest = record ? record->GetChestByType(reqData->Type) : nullptr;
    if (!chest) return;
    bool slot = RS::GetBattleChestResponseData::IsBattleChest(reqData->Type);
    bool free = RS::GetBattleChestResponseData::IsFreeChest(reqData->Type);
    if (slot && chest->Amount < 1) return RefuseWith(call, ReturnCode::CannotGetReward, kNoChest);
    DateTime now = DateTime::UtcNow();
    // LifeTimeHour is added as seconds, whatever its name says: with 3600 and a GetTime of 12:00
    // the chest opens from 13:00. Slot chests skip this test.
    if (!slot && now < chest->GetTime.AddSeconds(static_cast<double>(kind->LifeTimeHour)))
      return RefuseWith(call, ReturnCode::AdNotReady, "Ad ID is in cooldown, please wait!");

    Ref<RS::GetAccountResponseData> account = NeedAccount();
    // The answer names the fixed list drawn and carries the accessories drawn after it, as the
    // server's does, so the popup shows the configured list under its names and each reward once.
    const BattleChestDraw draw = BattleChestDraw::Of(reqData->Id);
    List<Ref<CM::RewardItem>> fixed = draw.fixed ? CopyRewards(draw.fixed) : nullptr;
    List<Ref<CM::RewardItem>> accessories = CopyRewards(draw.accessories);
    // One joined list for granting, while the answer keeps the fixed and drawn parts apart. Its
    // elements are the same records as in those two lists, not further copies.
    List<Ref<CM::RewardItem>> rewards = NewList<Ref<CM::RewardItem>>();
    if (fixed) rewards->assign(fixed->begin(), fixed->end());
    rewards->insert(rewards->end(), accessories->begin(), accessories->end());
    try {
      call.Changed(ApplyRewards(rewards));
    } catch (const std::exception& e) {
      // A failure while granting is logged and the opening carries on: the chest is still used up,
      // the request queued and the call answered as a success.
      Debug::LogError(std::string("OpenBattleChest_StaticAddItemProcess_error ") + e.what());
    }
    // The tutorial step only moves forward: an account already at or past the chest step keeps its
    // value. A missing account skips this part without failing the opening.
    if (!reqData->NoUpdateStep && ConfigDataHelper::PassOpenChestId(reqData->Id) && account && account->AccountInfo &&
        account->AccountInfo->TutStep < ConfigDataHelper::GetOpenChestStepId()) {
      account->AccountInfo->TutStep = ConfigDataHelper::GetOpenChestStepId();
      call.Changed(OfflineFiles::Account);
    }
    if (slot && chest->Amount > 0) chest->Amount -= 1;
    // A free chest starts its cooldown again; shop chests keep theirs.
    if (free) chest->GetTime = now;
    call.Queue(AnyObject(reqData), api_detail::kOpenBattleChest);
    call.Changed(OfflineFiles::BattleChest);
    call.Succeed(New<RS::OpenBattleChestResponseData>(fixed, draw.index, accessories, 0));
  });
}

// The parameter has no name because the request is not read; nothing is stored or queued here.
DB::RecordAnswer<RS::BuyBattleChestResponseData> C_LocalDatabaseManager::BuyBattleChest(
    Ref<RQ::BuyBattleChestRequestData>) {
  return OfflineMode<RS::BuyBattleChestResponseData>();
}
