// The friend search, slot machine, region and ad-setting calls.
#include "framework/ZTracking.h"
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;
using Row = PathRow;

// Built once, on the first call; the reference stays valid until the program ends.
const std::vector<Row>& C_ApiManager::FriendsRows() {
  static const std::vector<Row> rows{kUnFriend,        kSearchFriend, kFindAnonymous, kSpin,
                                     kSpinLeaderBoard, kUpdateRegion, kUpdateRemoveAd};
  return rows;
}

// Without a twin, an unreached server gives null here, as it does for the two searches below.
RecordAnswer<RS::UnFriendResponseData> C_ApiManager::UnFriend(Ref<RQ::UnFriendRequestData> arg1) {
  return Call<Ref<RS::UnFriendResponseData>>(kUnFriend, arg1);
}
RecordAnswer<RS::SearchFriendResponseData> C_ApiManager::SearchFriend(Ref<RQ::SearchFriendRequestData> arg1) {
  return Call<Ref<RS::SearchFriendResponseData>>(kSearchFriend, arg1);
}
RecordAnswer<RS::FindAnonymousResponseData> C_ApiManager::FindAnonymous(Ref<RQ::FindAnonymousRequestData> arg1) {
  return Call<Ref<RS::FindAnonymousResponseData>>(kFindAnonymous, arg1);
}
// The lambda reads the same request that was posted, so an offline spin works from the same input
// as the live one.
RecordAnswer<RS::SpinResponseData> C_ApiManager::Spin(Ref<RQ::SpinRequestData> arg1) {
  return Call<Ref<RS::SpinResponseData>>(kSpin, arg1, [&] { return DB::Spin(arg1); });
}
RecordAnswer<RS::SpinLeadearboardResponseData> C_ApiManager::SpinLeaderBoard(
    Ref<RQ::SpinLeaderBoardRequestData> requestData) {
  return Call<Ref<RS::SpinLeadearboardResponseData>>(kSpinLeaderBoard, requestData,
                                                     [&] { return DB::SpinLeaderBoard(requestData); });
}

// Uses the region kept in the tracking session and asks the web only when there is none. The
// result is stored back, so a later call in the same session skips the lookup.
RecordAnswer<RS::UpdateCountryResponseData> C_ApiManager::UpdateRegion() {
  Str region;
  Ref<ZTracking> tracking = ZTracking::Instance;
  // Tracking, its session or the info may be absent; info is then null, the region is looked up
  // and nothing is stored.
  Ref<ZTracking::Info> info = tracking && tracking->SessionTrack ? tracking->SessionTrack->info : nullptr;
  if (info) region = info->region;
  // A lookup that returns empty text is stored as empty, so the next call tries again.
  if (region.IsNullOrEmpty()) {
    region = Str(GetRegionFromWeb());
    if (info) info->region = region;
  }
  auto reqData = New<RQ::UpdateCountryRequestData>(region);
  // This twin takes the whole request envelope, not the bare record. Call builds its own envelope
  // from reqData, so both have to come from the same record.
  HttpRequest<Ref<RQ::UpdateCountryRequestData>> envelope(reqData);
  return Call<Ref<RS::UpdateCountryResponseData>>(kUpdateRegion, reqData, [&] { return DB::UpdateRegion(envelope); });
}

// Passes neither a request nor a twin, so there is no device answer to this call.
CodeAnswer C_ApiManager::UpdateRemoveAd() { return Call<AnyObject>(kUpdateRemoveAd); }
