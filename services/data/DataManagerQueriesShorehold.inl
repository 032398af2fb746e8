// Incoming queries of the Shorehold boards, progress and claims (rows as in DataManagerQueries.inl).
// clang-format off
SHOREHOLD_DM_QUERY(GetShoreholdProcess, RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData>)
SHOREHOLD_DM_QUERY(GetShoreholdRankInfo, RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData>)
SHOREHOLD_DM_QUERY(GetDefeatStatistics, RecordAnswer<services_detail::RS::GetDefeatStatisticsResponseData>)
SHOREHOLD_DM_QUERY(UpdateProcessAccount, Ref<services_detail::RQ::UpdateProcessAccountRequestData>, CodeAnswer)
SHOREHOLD_DM_QUERY(ShoreholdClaimId, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_QUERY(ShoreholdClaimStar, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_QUERY(ShoreholdClaimBoss, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_QUERY(ShoreholdClaimDownload, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
// clang-format on
