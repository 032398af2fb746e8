// Level-up rewards offline: the level rises as far as the experience reaches and the rewards of
// every level gained are paid together.
//
// The whole climb is worked out before anything changes, so a level-up either happens with its
// rewards paid and saved or not at all: rewards that cannot be granted leave the account as it
// was. Levels gained without any reward are still reached, in memory only (609, nothing saved),
// so that a level configured without rewards does not stop the climb; the next save of the
// account keeps them.
#include <exception>
#include <string>

#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// Adds a level's reward to the collected list, merged with an earlier one of the same kind.
void Merge(const List<Ref<CM::RewardItem>>& rewards, const Ref<CM::RewardItem>& item) {
  for (const Ref<CM::RewardItem>& held : *rewards) {
    if (held && held->RewardType == item->RewardType && held->ItemId == item->ItemId) {
      held->QuantityMin += item->QuantityMin;
      held->Quantity += item->QuantityMin;
      held->QuantityMax += item->QuantityMax;
      return;
    }
  }
  rewards->push_back(
      New<CM::RewardItem>(item->RewardType, item->ItemId, item->QuantityMin, item->QuantityMax, item->QuantityMin));
}

using LevelCall = OfflineCall<Ref<RS::LevelUpRewardResponseData>>;

// The rule: answers 614 without an account, 609 when no level is gained with rewards.
void LevelUp(LevelCall& call, const Ref<RS::GetAccountResponseData>& account, const List<Ref<CM::RewardItem>>& rewards,
             const Str& appName) {
  if (!account || !account->AccountInfo) return call.Refuse(ReturnCode::AccountIsInvalid);
  const Ref<CM::AccountInfo>& info = account->AccountInfo;
  int32_t level = info->Level;
  int64_t exp = info->Exp;
  for (;;) {
    Ref<CM::LevelUpReward> next = ConfigDataHelper::GetLevelUpRewardByLevelWithApp(level + 1, appName);
    if (!next || exp < next->Exp) break;
    exp -= next->Exp;
    level = next->Level;
    if (next->Rewards)
      for (const Ref<CM::RewardItem>& item : *next->Rewards)
        if (item) Merge(rewards, item);
  }
  if (rewards->empty()) {
    info->Level = level;
    info->Exp = static_cast<int32_t>(exp);
    return call.Refuse(ReturnCode::CannotGetReward);
  }
  bool endsMenuTutorial = false;
  if (!ConfigDataHelper::NotUseTutorial() && info->TutStep == 1) {
    List<Ref<CM::RewardItem>> menu = ConfigDataHelper::GetTutorialMenuRewards();
    endsMenuTutorial = !menu || menu->empty();
  }
  // Experience the rewards bring is added first; the levels' needs come off what results.
  int64_t need = int64_t{info->Exp} - exp;
  uint16_t files = 0;
  try {
    files = DB::ApplyRewards(rewards);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("CheckLevelUpWithApp_UpdateDBReward_error ") + e.what());
    throw;
  }
  info->Exp = static_cast<int32_t>(int64_t{info->Exp} - need);
  info->Level = level;
  if (endsMenuTutorial) info->TutStep = 2;
  call.Changed(files | OfflineFiles::Account);
  call.Succeed(New<RS::LevelUpRewardResponseData>(info->Level, info->Exp, rewards));
}

}  // namespace

DB::RecordAnswer<RS::LevelUpRewardResponseData> C_LocalDatabaseManager::LevelUpRewardWithApp(
    Ref<RQ::LevelUpRewardAsyncWithAppRequestData> reqData) {
  return RunOffline<Ref<RS::LevelUpRewardResponseData>>("LevelUpRewardWithApp", [&](LevelCall& call) {
    // A claim that grants goes to the server with its saves. The rule's own refusals (no level
    // with rewards, no account) grant nothing here and would grant nothing there: they are not
    // queued, or every press of a level-up that cannot be paid would queue one more claim. A grant
    // that failed on the device (it changes nothing unless it all goes through) is still the
    // server's to decide on its copy, and goes out.
    call.Queue(AnyObject(reqData), api_detail::kLevelUpReward);
    try {
      LevelUp(call, GetAccountResponseData, NewList<Ref<CM::RewardItem>>(), Str(""));
    } catch (const std::exception& e) {
      Debug::LogError(std::string("LevelUpRewardWithApp_error ") + e.what());
      call.RefuseQueued(ReturnCode::InternalServerError);
    }
  });
}

DB::RecordAnswer<RS::LevelUpRewardResponseData> C_LocalDatabaseManager::CheckLevelUpWithApp(
    Ref<RS::GetAccountResponseData> account, List<Ref<CM::RewardItem>> rewards, Str appName) {
  return RunOffline<Ref<RS::LevelUpRewardResponseData>>("CheckLevelUpWithApp", [&](LevelCall& call) {
    LevelUp(call, account, rewards ? rewards : NewList<Ref<CM::RewardItem>>(), appName);
  });
}
