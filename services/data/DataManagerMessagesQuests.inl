// Outgoing message rows of the quests and currency deduction (see DataManagerMessages.inl).
// clang-format off
SHOREHOLD_DM_RETURN(GetDailyQuest, GetDailyQuest, RecordAnswer<services_detail::RS::GetQuestsResponseData>)
SHOREHOLD_DM_RETURN(GetMainQuest, GetMainQuest, RecordAnswer<services_detail::RS::GetQuestsResponseData>)
SHOREHOLD_DM_RETURN(ClaimMainQuest, ClaimMainQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_DM_RETURN(ClaimDailyQuest, ClaimDailyQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_DM_RETURN(ClaimBigQuest, ClaimBigQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_DM_RETURN(ChangeDailyQuest, ChangeDailyQuest, Ref<services_detail::RQ::ChangeDailyQuestRequestData>, RecordAnswer<services_detail::RS::ChangeDailyQuestResponseData>)
SHOREHOLD_DM_RETURN(UnlockDailyQuest, UnlockDailyQuest, Ref<services_detail::RQ::UnlockDailyQuestRequestData>, CodeAnswer)
SHOREHOLD_DM_NOTICE(OnCurrencyChanged, int64_t, int64_t)
SHOREHOLD_DM_NOTICE(OnMainQuestChange, RecordAnswer<services_detail::RS::GetQuestsResponseData>)
SHOREHOLD_DM_NOTICE(OnDailyQuestChange, RecordAnswer<services_detail::RS::GetQuestsResponseData>)
SHOREHOLD_DM_NOTICE(OnBigQuestChange)
// clang-format on
