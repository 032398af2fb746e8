// The Shorehold progress, claim and leaderboard calls.
#include "services/api/ApiCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using Row = PathRow;

namespace {
const Row kClaimId{{"ShoreholdClaimId", "api/shorehold/ShoreholdClaimId/", "N O J R F"}, "ShoreholdClaimId"};
const Row kClaimDownload{{"ShoreholdClaimDownload", "api/shorehold/ShoreholdClaimDownload/", "N O J R F"},
                         "ShoreholdClaimDownload"};
const Row kClaimBoss{{"StaticShoreholdClaimBoss", "api/shorehold/ShoreholdClaimBoss/", "N O J R F"},
                     "ShoreholdClaimBoss"};
const Row kClaimStar{{"ShoreholdClaimStar", "api/shorehold/ShoreholdClaimStar/", "N O J R F"}, "ShoreholdClaimStar"};
const Row kGetProcess{{"GetShoreholdProcess", "api/shorehold/GetShoreholdProcess/", "N O G R F"},
                      "GetShoreholdProcess"};
const Row kGetRankInfo{{"GetShoreholdRankInfo", "api/shorehold/GetShoreholdRankInfo/", "N O G R F"},
                       "GetShoreholdRankInfo"};
const Row kGetDefeats{{"GetDefeatStatistics", "api/shorehold/GetDefeatStatistics/", "N O G R F"},
                      "GetDefeatStatistics"};
const Row kLeaderboard{{"GetLeaderboardShorehold", "api/shorehold/GetLeaderBoardShorehold/", "O J R"}};
const Row kLeaderboardRank{{"GetLeaderboardShoreholdRank", "api/leaderboard/GetZDLeaderboardRank/", "O J R"}};
const Row kUpdateLeaderboard{{"UpdateLeaderBoardShorehold", "api/shorehold/UpdateLeaderBoardShorehold/", "N O J R F"},
                             "UpdateLeaderBoardShorehold"};

using Claim = RecordAnswer<RS::ClaimRewardsResponseData>;

// A claim: IsOffline false for the server, true before the offline answer.
template <class Twin>
Claim RunClaim(const Row& row, const Ref<RQ::ShoreholdClaimRequestData>& reqData, Twin twin) {
  if (reqData) reqData->IsOffline = false;
  return C_ApiManager::Call<Ref<RS::ClaimRewardsResponseData>>(row.call, reqData, [&]() -> Claim {
    if (reqData) reqData->IsOffline = true;
    return twin(reqData);
  });
}
}  // namespace

const std::vector<Row>& C_ApiManager::ShoreholdRows() {
  static const std::vector<Row> rows{kClaimId,     kClaimDownload, kClaimBoss,   kClaimStar,       kGetProcess,
                                     kGetRankInfo, kGetDefeats,    kLeaderboard, kLeaderboardRank, kUpdateLeaderboard};
  return rows;
}

Claim C_ApiManager::ShoreholdClaimId(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kClaimId, reqData, &DB::ShoreholdClaimId);
}
Claim C_ApiManager::ShoreholdClaimDownload(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kClaimDownload, reqData, &DB::ShoreholdClaimDownload);
}
Claim C_ApiManager::ShoreholdClaimBoss(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return StaticShoreholdClaimBoss(std::move(reqData));
}
Claim C_ApiManager::StaticShoreholdClaimBoss(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kClaimBoss, reqData, &DB::ShoreholdClaimBoss);
}
Claim C_ApiManager::ShoreholdClaimStar(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kClaimStar, reqData, &DB::ShoreholdClaimStar);
}

RecordAnswer<RS::GetShoreholdProcessResponseData> C_ApiManager::GetShoreholdProcess() {
  return Call<Ref<RS::GetShoreholdProcessResponseData>>(kGetProcess, nullptr, [] { return DB::GetShoreholdProcess(); });
}
RecordAnswer<RS::GetShoreholdRankInfoResponseData> C_ApiManager::GetShoreholdRankInfo() {
  return Call<Ref<RS::GetShoreholdRankInfoResponseData>>(kGetRankInfo, nullptr,
                                                         [] { return DB::GetShoreholdRankInfo(); });
}
RecordAnswer<RS::GetDefeatStatisticsResponseData> C_ApiManager::GetDefeatStatistics() {
  return Call<Ref<RS::GetDefeatStatisticsResponseData>>(kGetDefeats, nullptr, [] { return DB::GetDefeatStatistics(); });
}

RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> C_ApiManager::GetLeaderboardShorehold(int32_t shoreholdId) {
  return Call<Ref<RS::GetLeaderBoardShoreholdResponseData>>(kLeaderboard,
                                                            New<RQ::GetLeaderBoardShoreholdRequestData>(shoreholdId));
}
RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> C_ApiManager::GetLeaderboardShoreholdRank(int32_t score) {
  return Call<Ref<RS::GetLeaderBoardShoreholdResponseData>>(kLeaderboardRank,
                                                            New<RQ::GetZDLeaderboardRankRequestData>(score));
}
RecordAnswer<RS::UpdateLeaderBoardShoreholdResponseData> C_ApiManager::UpdateLeaderBoardShorehold(
    Ref<RQ::UpdateLeaderBoardShoreholdRequestData> reqData) {
  return Call<Ref<RS::UpdateLeaderBoardShoreholdResponseData>>(kUpdateLeaderboard, reqData,
                                                               [&] { return DB::UpdateLeaderBoardShorehold(reqData); });
}
