// Incoming queries of the quests and currency deduction (rows as in DataManagerQueries.inl).
// clang-format off
SHOREHOLD_DM_QUERY(GetDailyQuest, RecordAnswer<services_detail::RS::GetQuestsResponseData>)
SHOREHOLD_DM_QUERY(GetMainQuest, int32_t, RecordAnswer<services_detail::RS::GetQuestsResponseData>)
SHOREHOLD_DM_QUERY(ClaimMainQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_DM_QUERY(ClaimDailyQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_DM_QUERY(ClaimBigQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_DM_QUERY(ChangeDailyQuest, Ref<services_detail::RQ::ChangeDailyQuestRequestData>, RecordAnswer<services_detail::RS::ChangeDailyQuestResponseData>)
SHOREHOLD_DM_QUERY(UnlockDailyQuest, Ref<services_detail::RQ::UnlockDailyQuestRequestData>, CodeAnswer)
// clang-format on
