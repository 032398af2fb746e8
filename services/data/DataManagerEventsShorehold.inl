// Outgoing messages of the Shorehold boards, progress and claims (members of SocketO_DataManager).
// clang-format off
  Return<RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData>> GetShoreholdProcess;
  Return<RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData>> GetShoreholdRankInfo;
  Return<RecordAnswer<services_detail::RS::GetDefeatStatisticsResponseData>> GetDefeatStatistics;
  Return<Ref<services_detail::RQ::UpdateProcessAccountRequestData>, CodeAnswer> UpdateProcessAccount;
  Return<Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> ShoreholdClaimId;
  Return<Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> ShoreholdClaimStar;
  Return<Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> ShoreholdClaimBoss;
  Return<Ref<services_detail::RQ::ShoreholdClaimRequestData>, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> ShoreholdClaimDownload;
// clang-format on
