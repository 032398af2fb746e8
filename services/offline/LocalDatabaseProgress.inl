// Offline emulation of the Shorehold progress, claims, rank information and defeat operations (declarations inside
// C_LocalDatabaseManager).

// ---- Shorehold progress ---------------------------------------------------------------------
// The progress as its file holds it (the cached record itself).
static RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData> GetShoreholdProcess();
// Keeps the stars of a run (stars only grow) and queues the leaderboard update; a run without
// stars changes and queues nothing.
static RecordAnswer<services_detail::RS::UpdateLeaderBoardShoreholdResponseData> UpdateLeaderBoardShorehold(
    Ref<services_detail::RQ::UpdateLeaderBoardShoreholdRequestData> reqData);
// The star rule on the cached progress, without saving; true when the update is to be queued and
// saved (the run has stars).
static bool UpdateUserData(Ref<services_detail::RQ::UpdateLeaderBoardShoreholdRequestData> reqData);

// ---- one-time claims (500 when claimed already or nothing to pay, 641 for a chest reward) ---
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimId(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimBoss(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimStar(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
// Type 1 records a map's download, type 2 pays its reward from the offline table.
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimDownload(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);

// ---- rank information and defeat statistics (the cached records, read from their files) ----
static RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData> GetShoreholdRankInfo();
static RecordAnswer<services_detail::RS::GetDefeatStatisticsResponseData> GetDefeatStatistics();
