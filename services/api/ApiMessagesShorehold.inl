// Query rows of the Shorehold progress, claim and leaderboard calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(ShoreholdClaimId, ShoreholdClaimId, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(ShoreholdClaimDownload, ShoreholdClaimDownload, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(ShoreholdClaimBoss, ShoreholdClaimBoss, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(ShoreholdClaimStar, ShoreholdClaimStar, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetShoreholdProcess, GetShoreholdProcess, RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetShoreholdRankInfo, GetShoreholdRankInfo, RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetDefeatStatistics, GetDefeatStatistics, RecordAnswer<services_detail::RS::GetDefeatStatisticsResponseData>)
// clang-format on
