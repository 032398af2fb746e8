// Outgoing messages of the tutorial flags, notifications and account queries (members of SocketO_DataManager).
// clang-format off
  Return<RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> TutorialReward;
  Return<CodeAnswer> UpdateRemoveAd;
  Return<Ref<services_detail::RQ::GetVersionRequestData>, RecordAnswer<services_detail::RS::GetVersionResponseData>> GetVersion;
// clang-format on
