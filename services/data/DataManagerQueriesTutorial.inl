// Incoming queries of the tutorial flags, notifications and account queries (rows as in DataManagerQueries.inl).
// clang-format off
SHOREHOLD_DM_QUERY(TutorialReward, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_QUERY(UpdateRemoveAd, CodeAnswer)
SHOREHOLD_DM_QUERY(GetVersion, Ref<services_detail::RQ::GetVersionRequestData>, RecordAnswer<services_detail::RS::GetVersionResponseData>)
SHOREHOLD_DM_QUERY_UNLINKED(GetLocalAccount, RecordAnswer<services_detail::RS::GetAccountResponseData>)
// clang-format on
