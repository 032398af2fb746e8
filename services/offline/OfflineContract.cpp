// The operations that are not available offline, and the administrative progress reset.
#include <cstdlib>
#include <mutex>
#include <string>

#include "config/helper/VMF_HelperRecords.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

// Answers straight from OfflineMode for its own response type, as do most of the operations below:
// these bodies do not go through RunOffline, so they neither take the store lock nor append a call
// for later replay. Arguments are left unnamed because no answer here depends on them.
DB::RecordAnswer<RS::GetMailPurchaseResponseData> DB::GetMailPurchases() {
  return OfflineMode<RS::GetMailPurchaseResponseData>();
}
DB::RecordAnswer<RS::GetMailRewardResponseData> DB::GetMailRewards() {
  return OfflineMode<RS::GetMailRewardResponseData>();
}
DB::RecordAnswer<RS::GetMailNewsResponseData> DB::GetMailNews() { return OfflineMode<RS::GetMailNewsResponseData>(); }
DB::RecordAnswer<RS::GetProfileResponseData> DB::GetProfile() { return OfflineMode<RS::GetProfileResponseData>(); }
DB::RecordAnswer<RS::GetQuestsResponseData> DB::GetDailyQuest() { return OfflineMode<RS::GetQuestsResponseData>(); }
DB::RecordAnswer<RS::GetDailyGiftResponseData> DB::GetDailyGift() {
  return OfflineMode<RS::GetDailyGiftResponseData>();
}
DB::RecordAnswer<RS::GetEventsResponseData> DB::GetPlayerOffer() { return OfflineMode<RS::GetEventsResponseData>(); }
DB::RecordAnswer<RS::GetLeaderboardResponseData> DB::GetLeaderboardFriend(List<Str>) {
  return OfflineMode<RS::GetLeaderboardResponseData>();
}
DB::RecordAnswer<RS::GetLeaderboardResponseData> DB::GetLeaderboardCountry(int32_t, Str) {
  return OfflineMode<RS::GetLeaderboardResponseData>();
}
DB::RecordAnswer<RS::GetLeaderboardResponseData> DB::GetLeaderboardWorld(int32_t) {
  return OfflineMode<RS::GetLeaderboardResponseData>();
}
DB::RecordAnswer<RS::AdRewardEndGameResponseData> DB::AdsDoubleReward(Ref<RQ::AdRewardEndGameRequestData>) {
  return OfflineMode<RS::AdRewardEndGameResponseData>();
}

DB::RecordAnswer<RS::GetVersionResponseData> DB::GetVersion(Ref<RQ::GetVersionRequestData>) {
  return OfflineMode<RS::GetVersionResponseData>();
}
DB::RecordAnswer<RS::GetChestResponseData> DB::GetChest() { return OfflineMode<RS::GetChestResponseData>(); }
DB::RecordAnswer<RS::OpenChestResponseData> DB::OpenChest(Ref<RQ::OpenChestRequestData>) {
  return OfflineMode<RS::OpenChestResponseData>();
}
DB::RecordAnswer<RS::GetOtherProfileResponseData> DB::GetOtherProfile(Ref<RQ::GetOtherProfileRequestData>) {
  return OfflineMode<RS::GetOtherProfileResponseData>();
}
DB::RecordAnswer<RS::GetFriendResponseData> DB::GetFriend(Ref<RQ::GetFriendRequestData>) {
  return OfflineMode<RS::GetFriendResponseData>();
}
// Builds its answer by hand, with an AnyObject payload left unset: a local answer carrying the
// OfflineMode code, which a caller can tell apart from the 500 that a RunOffline call starts with.
DB::CodeAnswer DB::UnlockDailyQuest(Ref<RQ::UnlockDailyQuestRequestData>) {
  auto answer = New<HttpResponse<AnyObject>>();
  answer->IsLocal = true;
  answer->ReturnCode = ReturnCode::OfflineMode;
  return answer;
}
DB::RecordAnswer<RS::SpinLeadearboardResponseData> DB::SpinLeaderBoard(Ref<RQ::SpinLeaderBoardRequestData>) {
  return OfflineMode<RS::SpinLeadearboardResponseData>();
}
DB::RecordAnswer<RS::SpinResponseData> DB::Spin(Ref<RQ::SpinRequestData>) {
  return OfflineMode<RS::SpinResponseData>();
}
DB::RecordAnswer<RS::UpdateCountryResponseData> DB::UpdateRegion(
    const HttpRequest<Ref<RQ::UpdateCountryRequestData>>&) {
  return OfflineMode<RS::UpdateCountryResponseData>();
}

namespace {
// The configured pair that a progress reset must match. The environment is read once, when Admin()
// is first used; a variable that is not set leaves its string empty, and MatchesAdmin then refuses
// every request.
struct AdminCredentials {
  std::mutex m;
  std::string user, pass;
  AdminCredentials() {
    if (const char* u = std::getenv("SHOREHOLD_ADMIN_USER")) user = u;
    if (const char* p = std::getenv("SHOREHOLD_ADMIN_PASS")) pass = p;
  }
};
AdminCredentials& Admin() {
  static AdminCredentials a;
  return a;
}
// Both configured strings must be filled before anything is compared, so an unconfigured pair does
// not match a request whose own fields are empty. Null request strings are turned away before
// Value() is read. UpdateProcessAccount calls this with the store lock held, so the order is store
// lock first, then this mutex; code holding the mutex must not go on to take the store lock.
bool MatchesAdmin(const Str& user, const Str& pass) {
  AdminCredentials& a = Admin();
  std::lock_guard lock(a.m);
  if (a.user.empty() || a.pass.empty() || user.IsNull() || pass.IsNull()) return false;
  return user.Value() == a.user && pass.Value() == a.pass;
}
}  // namespace

// Replaces whatever the environment gave, since Admin() has read it by the time the assignments
// run. Both strings change under one lock, so a check running at the same time cannot pair the new
// user with the old pass.
void C_LocalDatabaseManager::SetAdministrativeCredentials(std::string user, std::string pass) {
  AdminCredentials& a = Admin();
  std::lock_guard lock(a.m);
  a.user = std::move(user);
  a.pass = std::move(pass);
}

DB::CodeAnswer C_LocalDatabaseManager::UpdateProcessAccount(Ref<RQ::UpdateProcessAccountRequestData> reqData) {
  return RunOffline<AnyObject>("UpdateProcessAccount", [&](OfflineCall<AnyObject>& call) {
    // Returning without Refuse or Succeed leaves the starting code 500 in the answer, and Finish
    // then saves and queues nothing. The test has to come before the first edit, because the
    // records below are changed in place.
    if (!reqData || !MatchesAdmin(reqData->User, reqData->Pass)) return;
    // Edits the cached record itself; the flag passed to Changed is what makes Finish write it to
    // disk. Without an account record the step is skipped and its file is not marked.
    if (Ref<RS::GetAccountResponseData> account = GetAccountResponseData; account && account->AccountInfo) {
      account->AccountInfo->Progress = nullptr;
      account->AccountInfo->ShoreHoldScore = 0;
      account->AccountInfo->PveScore = 0;
      call.Changed(OfflineFiles::Account);
    }
    if (Ref<RS::GetShoreholdProcessResponseData> process = GetShoreholdProcessResponseData) {
      // Each list can be null on its own, so each is tested before it is emptied. The file is
      // marked even if none was there.
      if (process->Process) process->Process->Clear();
      if (process->Star) process->Star->Clear();
      if (process->StarPos) process->StarPos->Clear();
      if (process->ClaimStar) process->ClaimStar->Clear();
      if (process->ClaimBoss) process->ClaimBoss->Clear();
      call.Changed(OfflineFiles::Process);
    }
    // Queued under the path the API client uses online, so that the replay reaches the same call.
    // The call queue is a file in the clear: the credentials stay out of it, and the replay fills
    // in the configured ones.
    Ref<RQ::UpdateProcessAccountRequestData> queued = VMF_Helper::Clone(reqData);
    // The blanks go on the clone, so the caller's request keeps its own fields.
    const Str none;
    queued->User = none;
    queued->Pass = none;
    call.Queue(AnyObject(queued), api_detail::kUpdateProcessAccount);
    // Needed even though there is no data to return: it sets the OK code without which Finish
    // would drop the queued call and leave the edited records unsaved.
    call.Succeed(AnyObject());
  });
}
