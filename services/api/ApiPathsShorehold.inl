// Path operations of the Shorehold progress, claim and leaderboard calls (declarations inside C_ApiManager).
static const std::vector<PathRow>& ShoreholdRows();

// The four claims mark in the request where their answer came from: IsOffline is false when the
// server answers and true when the offline database does (also in the call it queues).
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimId(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimDownload(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimBoss(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> StaticShoreholdClaimBoss(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimStar(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
static RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData> GetShoreholdProcess();
static RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData> GetShoreholdRankInfo();
static RecordAnswer<services_detail::RS::GetDefeatStatisticsResponseData> GetDefeatStatistics();
static RecordAnswer<services_detail::RS::GetLeaderBoardShoreholdResponseData> GetLeaderboardShorehold(
    int32_t shoreholdId);
static RecordAnswer<services_detail::RS::GetLeaderBoardShoreholdResponseData> GetLeaderboardShoreholdRank(
    int32_t score);
static RecordAnswer<services_detail::RS::UpdateLeaderBoardShoreholdResponseData> UpdateLeaderBoardShorehold(
    Ref<services_detail::RQ::UpdateLeaderBoardShoreholdRequestData> reqData);
