// Outgoing messages of the quests and currency deduction (members of SocketO_DataManager).
// clang-format off
  Return<RecordAnswer<services_detail::RS::GetQuestsResponseData>> GetDailyQuest;
  Return<RecordAnswer<services_detail::RS::GetQuestsResponseData>> GetMainQuest;
  Return<Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>> ClaimMainQuest;
  Return<Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>> ClaimDailyQuest;
  Return<Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>> ClaimBigQuest;
  Return<Ref<services_detail::RQ::ChangeDailyQuestRequestData>, RecordAnswer<services_detail::RS::ChangeDailyQuestResponseData>> ChangeDailyQuest;
  Return<Ref<services_detail::RQ::UnlockDailyQuestRequestData>, CodeAnswer> UnlockDailyQuest;
  Void<int64_t, int64_t> OnCurrencyChanged;
  Void<RecordAnswer<services_detail::RS::GetQuestsResponseData>> OnMainQuestChange;
  Void<RecordAnswer<services_detail::RS::GetQuestsResponseData>> OnDailyQuestChange;
  Void<> OnBigQuestChange;
// clang-format on
