// Outgoing message rows of the Shorehold boards, progress and claims (see DataManagerMessages.inl).
// clang-format off
SHOREHOLD_DM_RETURN(GetShoreholdProcess, GetShoreholdProcess, RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData>)
SHOREHOLD_DM_RETURN(GetShoreholdRankInfo, GetShoreholdRankInfo, RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData>)
SHOREHOLD_DM_RETURN(GetDefeatStatistics, GetDefeatStatistics, RecordAnswer<services_detail::RS::GetDefeatStatisticsResponseData>)
SHOREHOLD_DM_RETURN(UpdateProcessAccount, UpdateProcessAccount, Ref<services_detail::RQ::UpdateProcessAccountRequestData>, CodeAnswer)
SHOREHOLD_DM_RETURN(ShoreholdClaimId, ShoreholdClaimId, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_RETURN(ShoreholdClaimStar, ShoreholdClaimStar, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_RETURN(ShoreholdClaimBoss, ShoreholdClaimBoss, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_RETURN(ShoreholdClaimDownload, ShoreholdClaimDownload, Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
// clang-format on
