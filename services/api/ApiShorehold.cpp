// The Shorehold progress, claim and leaderboard calls.
#include "services/api/C_ApiManager.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using Row = C_ApiManager::PathRow;

namespace {
// The offline emulation of the claims, the progress reads and the map leaderboard update has not
// landed: without network, or after a failed request, these give null.
const Row kClaimId{{"ShoreholdClaimId", "api/shorehold/ShoreholdClaimId/", "N O J R F"}};
const Row kClaimDownload{{"ShoreholdClaimDownload", "api/shorehold/ShoreholdClaimDownload/", "N O J R F"}};
const Row kClaimBoss{{"StaticShoreholdClaimBoss", "api/shorehold/ShoreholdClaimBoss/", "N O J R F"}};
const Row kClaimStar{{"ShoreholdClaimStar", "api/shorehold/ShoreholdClaimStar/", "N O J R F"}};
const Row kGetProcess{{"GetShoreholdProcess", "api/shorehold/GetShoreholdProcess/", "N O G R F"}};
const Row kGetRankInfo{{"GetShoreholdRankInfo", "api/shorehold/GetShoreholdRankInfo/", "N O G R F"}};
const Row kGetDefeats{{"GetDefeatStatistics", "api/shorehold/GetDefeatStatistics/", "N O G R F"}};
const Row kLeaderboard{{"GetLeaderboardShorehold", "api/shorehold/GetLeaderBoardShorehold/", "O J R"}};
const Row kLeaderboardRank{{"GetLeaderboardShoreholdRank", "api/leaderboard/GetZDLeaderboardRank/", "O J R"}};
const Row kUpdateLeaderboard{{"UpdateLeaderBoardShorehold", "api/shorehold/UpdateLeaderBoardShorehold/", "N O J R F"}};

using Claim = RecordAnswer<RS::ClaimRewardsResponseData>;

// A claim: IsOffline false for the server, true before the offline answer.
Claim RunClaim(const Row& row, const Ref<RQ::ShoreholdClaimRequestData>& reqData) {
  if (reqData) reqData->IsOffline = false;
  return C_ApiManager::Call<Ref<RS::ClaimRewardsResponseData>>(row.call, reqData, [&]() -> Claim {
    if (reqData) reqData->IsOffline = true;
    return nullptr;
  });
}
}  // namespace

const std::vector<Row>& C_ApiManager::ShoreholdRows() {
  static const std::vector<Row> rows{kClaimId,     kClaimDownload, kClaimBoss,   kClaimStar,       kGetProcess,
                                     kGetRankInfo, kGetDefeats,    kLeaderboard, kLeaderboardRank, kUpdateLeaderboard};
  return rows;
}

Claim C_ApiManager::ShoreholdClaimId(Ref<RQ::ShoreholdClaimRequestData> reqData) { return RunClaim(kClaimId, reqData); }
Claim C_ApiManager::ShoreholdClaimDownload(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kClaimDownload, reqData);
}
Claim C_ApiManager::ShoreholdClaimBoss(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return StaticShoreholdClaimBoss(std::move(reqData));
}
Claim C_ApiManager::StaticShoreholdClaimBoss(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kClaimBoss, reqData);
}
Claim C_ApiManager::ShoreholdClaimStar(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kClaimStar, reqData);
}

RecordAnswer<RS::GetShoreholdProcessResponseData> C_ApiManager::GetShoreholdProcess() {
  return Call<Ref<RS::GetShoreholdProcessResponseData>>(kGetProcess.call);
}
RecordAnswer<RS::GetShoreholdRankInfoResponseData> C_ApiManager::GetShoreholdRankInfo() {
  return Call<Ref<RS::GetShoreholdRankInfoResponseData>>(kGetRankInfo.call);
}
RecordAnswer<RS::GetDefeatStatisticsResponseData> C_ApiManager::GetDefeatStatistics() {
  return Call<Ref<RS::GetDefeatStatisticsResponseData>>(kGetDefeats.call);
}

RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> C_ApiManager::GetLeaderboardShorehold(int32_t shoreholdId) {
  return Call<Ref<RS::GetLeaderBoardShoreholdResponseData>>(kLeaderboard.call,
                                                            New<RQ::GetLeaderBoardShoreholdRequestData>(shoreholdId));
}
RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> C_ApiManager::GetLeaderboardShoreholdRank(int32_t score) {
  return Call<Ref<RS::GetLeaderBoardShoreholdResponseData>>(kLeaderboardRank.call,
                                                            New<RQ::GetZDLeaderboardRankRequestData>(score));
}
RecordAnswer<RS::UpdateLeaderBoardShoreholdResponseData> C_ApiManager::UpdateLeaderBoardShorehold(
    Ref<RQ::UpdateLeaderBoardShoreholdRequestData> reqData) {
  return Call<Ref<RS::UpdateLeaderBoardShoreholdResponseData>>(kUpdateLeaderboard.call, reqData);
}
