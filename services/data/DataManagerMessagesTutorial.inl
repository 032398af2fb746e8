// Outgoing message rows of the tutorial flags, notifications and account queries (see DataManagerMessages.inl).
// clang-format off
SHOREHOLD_DM_RETURN(TutorialReward, TutorialReward, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_RETURN(UpdateRemoveAd, UpdateRemoveAd, CodeAnswer)
SHOREHOLD_DM_RETURN(GetVersion, GetVersion, Ref<services_detail::RQ::GetVersionRequestData>, RecordAnswer<services_detail::RS::GetVersionResponseData>)
// clang-format on
