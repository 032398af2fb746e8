// The main mode offline: map progress and stars, the one-time claims of maps, bosses, stars and
// downloads, and the reads of the rank information and defeat statistics.
#include <algorithm>
#include <cstdint>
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
using Process = RS::GetShoreholdProcessResponseData;
using ClaimAnswer = DB::RecordAnswer<RS::ClaimRewardsResponseData>;
using RewardQuery = List<Ref<CM::RewardItem>> (*)(int32_t, bool);

namespace {

bool HasChest(const List<Ref<CM::RewardItem>>& rewards) {
  return std::any_of(rewards->begin(), rewards->end(),
                     [](const Ref<CM::RewardItem>& r) { return r && r->RewardType == CE::RewardType::Chest; });
}

// The claim's reward list; a map the reward table lacks is a configuration fault that fails the
// claim (logged) rather than one answered as if the map paid nothing.
List<Ref<CM::RewardItem>> Listed(const List<Ref<CM::RewardItem>>& rewards,
                                 const Ref<RQ::ShoreholdClaimRequestData>& reqData) {
  if (!rewards) throw KeyNotFoundError("no claim rewards for map " + std::to_string(reqData->MapId));
  return rewards;
}

// Pays a claim's rewards; a grant that fails is logged and the claim goes on, as on the server.
template <class D>
void Pay(OfflineCall<D>& call, const char* op, const List<Ref<CM::RewardItem>>& rewards) {
  DB::NeedAccount();
  try {
    call.Changed(DB::ApplyRewards(rewards));
  } catch (const std::exception& e) {
    Debug::LogError(std::string(op) + "_StaticAddItemProcess_error " + e.what());
  }
}

// The three claims that are paid once per map.
ClaimAnswer OneTimeClaim(const PathRow& row, Map<int32_t, bool> Process::*claims, RewardQuery query,
                         const Ref<RQ::ShoreholdClaimRequestData>& reqData) {
  const char* op = row.twin;
  return RunOffline<Ref<RS::ClaimRewardsResponseData>>(op, [&](auto& call) {
    call.Answer().Data = New<RS::ClaimRewardsResponseData>();
    if (!reqData) return;
    Ref<Process> process = DB::NeedProcess();
    Map<int32_t, bool>& claimed = (*process).*claims;
    if (!claimed) claimed = NewMap<int32_t, bool>();
    if (const bool* done = claimed->Find(reqData->MapId); done && *done) return;
    List<Ref<CM::RewardItem>> rewards = DB::CopyRewards(Listed(query(reqData->MapId, reqData->IsOffline), reqData));
    if (rewards->empty()) return;
    if (HasChest(rewards)) return call.Refuse(ReturnCode::OfflineMode);
    Pay(call, op, rewards);
    claimed->Set(reqData->MapId, true);
    call.Queue(AnyObject(reqData), row);
    call.Changed(OfflineFiles::Process);
    call.Succeed(New<RS::ClaimRewardsResponseData>(rewards, false));
  });
}

// The progress as its file holds it, read afresh, unless held stars put the cached record ahead
// of the file (the file would drop them).
void ReadProcess() {
  if (HeldChange::Holds(OfflineFiles::Process))
    DB::NeedProcess();
  else
    DB::LoadProcessData();
}

}  // namespace

DB::RecordAnswer<Process> C_LocalDatabaseManager::GetShoreholdProcess() {
  return RunOffline<Ref<Process>>("GetShoreholdProcess", [](auto& call) {
    ReadProcess();
    call.Succeed(GetShoreholdProcessResponseData);
  });
}

bool C_LocalDatabaseManager::UpdateUserData(Ref<RQ::UpdateLeaderBoardShoreholdRequestData> reqData) {
  std::lock_guard lock(StoreLock());
  if (!reqData || reqData->Star == 0) return false;
  Ref<Process> process = NeedProcess();
  if (!process->Star) process->Star = NewMap<int32_t, int32_t>();
  if (!process->StarPos) process->StarPos = NewMap<int32_t, Array<int32_t>>();
  if (int32_t* stars = process->Star->Find(reqData->ShoreHoldId)) {
    // Stars only grow; the positions follow the latest of the best runs.
    if (reqData->Star >= *stars) {
      *stars = reqData->Star;
      process->StarPos->Set(reqData->ShoreHoldId, reqData->StarPos);
    }
  } else {
    process->Star->Set(reqData->ShoreHoldId, reqData->Star);
    process->StarPos->Set(reqData->ShoreHoldId, reqData->StarPos);
  }
  return true;
}

DB::RecordAnswer<RS::UpdateLeaderBoardShoreholdResponseData> C_LocalDatabaseManager::UpdateLeaderBoardShorehold(
    Ref<RQ::UpdateLeaderBoardShoreholdRequestData> reqData) {
  return RunOffline<Ref<RS::UpdateLeaderBoardShoreholdResponseData>>("UpdateLeaderBoardShorehold", [&](auto& call) {
    ReadProcess();
    if (UpdateUserData(reqData)) {
      call.Queue(AnyObject(reqData), api_detail::kUpdateLeaderBoardShorehold);
      call.Changed(OfflineFiles::Process);
      // The stars mark the stage passed: unless the battle's result is saved already (since the
      // battle began, its `Time` seconds ago), they wait to be written with it, so that no stop
      // between the two leaves the stage passed and its reward unpaid.
      const DateTime began = DateTime::UtcNow().AddSeconds(-static_cast<double>(std::max(reqData->Time, 0)));
      if (HeldChange::Current().resultSaved < began) call.Hold();
    }
    call.Succeed(nullptr);
  });
}

ClaimAnswer C_LocalDatabaseManager::ShoreholdClaimId(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return OneTimeClaim(api_detail::kShoreholdClaimId, &Process::ClaimShoreholdId,
                      &ConfigDataHelper::GetShoreholdClaimZDIdById, reqData);
}
ClaimAnswer C_LocalDatabaseManager::ShoreholdClaimBoss(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return OneTimeClaim(api_detail::kShoreholdClaimBoss, &Process::ClaimBoss,
                      &ConfigDataHelper::GetShoreholdClaimBossById, reqData);
}
ClaimAnswer C_LocalDatabaseManager::ShoreholdClaimStar(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return OneTimeClaim(api_detail::kShoreholdClaimStar, &Process::ClaimStar,
                      &ConfigDataHelper::GetShoreholdClaimStarById, reqData);
}

ClaimAnswer C_LocalDatabaseManager::ShoreholdClaimDownload(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  static constexpr const char* kOp = "ShoreholdClaimDownload";
  return RunOffline<Ref<RS::ClaimRewardsResponseData>>(kOp, [&](auto& call) {
    call.Answer().Data = New<RS::ClaimRewardsResponseData>();
    if (!reqData) return;
    Ref<Process> process = NeedProcess();
    if (!process->ClaimDownload) process->ClaimDownload = NewMap<int32_t, int32_t>();
    const int32_t* state = process->ClaimDownload->Find(reqData->MapId);
    if (state && *state > 1) return;
    if (reqData->Type == 1) {
      if (!state) process->ClaimDownload->Add(reqData->MapId, 1);
      call.Succeed(New<RS::ClaimRewardsResponseData>());
    } else if (reqData->Type == 2) {
      // The download reward always comes from the offline table.
      List<Ref<CM::RewardItem>> rewards =
          CopyRewards(Listed(ConfigDataHelper::GetShoreholdClaimDownloadById(reqData->MapId, true), reqData));
      if (rewards->empty()) return;
      if (HasChest(rewards)) return call.Refuse(ReturnCode::OfflineMode);
      Pay(call, kOp, rewards);
      process->ClaimDownload->Set(reqData->MapId, 2);
      call.Succeed(New<RS::ClaimRewardsResponseData>(rewards, false));
    } else {
      return;
    }
    call.Queue(AnyObject(reqData), api_detail::kShoreholdClaimDownload);
    call.Changed(OfflineFiles::Process);
  });
}

DB::RecordAnswer<RS::GetShoreholdRankInfoResponseData> C_LocalDatabaseManager::GetShoreholdRankInfo() {
  return RunOffline<Ref<RS::GetShoreholdRankInfoResponseData>>("GetShoreholdRankInfo", [](auto& call) {
    LoadRankInfoData();
    call.Succeed(GetShoreholdRankInfoResponseData);
  });
}

DB::RecordAnswer<RS::GetDefeatStatisticsResponseData> C_LocalDatabaseManager::GetDefeatStatistics() {
  return RunOffline<Ref<RS::GetDefeatStatisticsResponseData>>("GetDefeatStatistics", [](auto& call) {
    LoadDefeatStatisticsData();
    call.Succeed(GetDefeatStatisticsResponseData);
  });
}
