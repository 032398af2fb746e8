// The Shorehold progress, claim and leaderboard calls.
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;
using Row = PathRow;

namespace {
using Claim = RecordAnswer<RS::ClaimRewardsResponseData>;

// A claim: IsOffline false for the server, true before the offline answer.
template <class Twin>
Claim RunClaim(const Row& row, const Ref<RQ::ShoreholdClaimRequestData>& reqData, Twin twin) {
  // Has to happen before Call, so that the body is built with the flag cleared. It also undoes a
  // flag left by an earlier offline claim: a record that comes back with IsOffline true is sent as
  // false. A null record is let through untouched.
  if (reqData) reqData->IsOffline = false;
  // The return type is written out so that the lambda yields a Claim whatever exact type the twin
  // returns. It captures by reference and is therefore valid only while RunClaim is running.
  return C_ApiManager::Call<Ref<RS::ClaimRewardsResponseData>>(row, reqData, [&]() -> Claim {
    // Set here and not earlier, because this body runs only once the device is to answer. Nothing
    // resets the flag afterwards, so after an offline claim the caller's record still says true.
    if (reqData) reqData->IsOffline = true;
    // The twin gets the same handle, null included, so it has to cope with a null record itself.
    return twin(reqData);
  });
}
}  // namespace

const std::vector<Row>& C_ApiManager::ShoreholdRows() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The vector holds copies of the rows: compare them by content, since their addresses
  // differ from those of the constants. A new Shorehold row must be added here by hand to be
  // listed.
  static const std::vector<Row> rows{kShoreholdClaimId,          kShoreholdClaimDownload,  kShoreholdClaimBoss,
                                     kShoreholdClaimStar,        kGetShoreholdProcess,     kGetShoreholdRankInfo,
                                     kGetDefeatStatistics,       kGetLeaderboardShorehold, kGetLeaderboardShoreholdRank,
                                     kUpdateLeaderBoardShorehold};
  return rows;
}

Claim C_ApiManager::ShoreholdClaimId(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  // The database operations are static members, so their addresses are plain function pointers
  // that RunClaim can call directly. An overload of one of them would make its address ambiguous
  // here.
  return RunClaim(kShoreholdClaimId, reqData, &DB::ShoreholdClaimId);
}
Claim C_ApiManager::ShoreholdClaimDownload(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kShoreholdClaimDownload, reqData, &DB::ShoreholdClaimDownload);
}
Claim C_ApiManager::ShoreholdClaimBoss(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  // Only forwards. The flag is handled once, inside the static form's RunClaim.
  return StaticShoreholdClaimBoss(std::move(reqData));
}
Claim C_ApiManager::StaticShoreholdClaimBoss(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kShoreholdClaimBoss, reqData, &DB::ShoreholdClaimBoss);
}
Claim C_ApiManager::ShoreholdClaimStar(Ref<RQ::ShoreholdClaimRequestData> reqData) {
  return RunClaim(kShoreholdClaimStar, reqData, &DB::ShoreholdClaimStar);
}

RecordAnswer<RS::GetShoreholdProcessResponseData> C_ApiManager::GetShoreholdProcess() {
  // This read and the two after it take no input, so there is no record to mark offline and they
  // go straight to Call instead of through RunClaim.
  return Call<Ref<RS::GetShoreholdProcessResponseData>>(kGetShoreholdProcess, nullptr,
                                                        [] { return DB::GetShoreholdProcess(); });
}
RecordAnswer<RS::GetShoreholdRankInfoResponseData> C_ApiManager::GetShoreholdRankInfo() {
  return Call<Ref<RS::GetShoreholdRankInfoResponseData>>(kGetShoreholdRankInfo, nullptr,
                                                         [] { return DB::GetShoreholdRankInfo(); });
}
RecordAnswer<RS::GetDefeatStatisticsResponseData> C_ApiManager::GetDefeatStatistics() {
  return Call<Ref<RS::GetDefeatStatisticsResponseData>>(kGetDefeatStatistics, nullptr,
                                                        [] { return DB::GetDefeatStatistics(); });
}

RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> C_ApiManager::GetLeaderboardShorehold(int32_t shoreholdId) {
  // The board is picked by Shorehold ID and has no twin, so no ranking is made up on the device.
  return Call<Ref<RS::GetLeaderBoardShoreholdResponseData>>(kGetLeaderboardShorehold,
                                                            New<RQ::GetLeaderBoardShoreholdRequestData>(shoreholdId));
}
RecordAnswer<RS::GetLeaderBoardShoreholdResponseData> C_ApiManager::GetLeaderboardShoreholdRank(int32_t score) {
  // Returns the same type as the call above but is keyed by score, not by ID. Both parameters are
  // int32_t, so the compiler will not notice if a caller swaps the two methods.
  return Call<Ref<RS::GetLeaderBoardShoreholdResponseData>>(kGetLeaderboardShoreholdRank,
                                                            New<RQ::GetZDLeaderboardRankRequestData>(score));
}
RecordAnswer<RS::UpdateLeaderBoardShoreholdResponseData> C_ApiManager::UpdateLeaderBoardShorehold(
    Ref<RQ::UpdateLeaderBoardShoreholdRequestData> reqData) {
  // The twin sees exactly the record that was sent. Unlike a claim, nothing in it is changed to
  // mark an offline answer.
  return Call<Ref<RS::UpdateLeaderBoardShoreholdResponseData>>(kUpdateLeaderBoardShorehold, reqData,
                                                               [&] { return DB::UpdateLeaderBoardShorehold(reqData); });
}
