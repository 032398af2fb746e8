// Query rows of the quest, event, invite and friend calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(GetMainQuest, GetMainQuest, int32_t, RecordAnswer<services_detail::RS::GetQuestsResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetDailyQuest, GetDailyQuest, RecordAnswer<services_detail::RS::GetQuestsResponseData>)
SHOREHOLD_API_RETURN_STATIC(ChangeDailyQuest, ChangeDailyQuest, Ref<services_detail::RQ::ChangeDailyQuestRequestData>, RecordAnswer<services_detail::RS::ChangeDailyQuestResponseData>)
SHOREHOLD_API_RETURN_STATIC(ClaimMainQuest, ClaimMainQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_API_RETURN_STATIC(ClaimDailyQuest, ClaimDailyQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_API_RETURN_STATIC(ClaimBigQuest, ClaimBigQuest, Ref<services_detail::RQ::ClaimQuestRequestData>, RecordAnswer<services_detail::RS::ClaimQuestResponseData>)
SHOREHOLD_API_RETURN_STATIC(UnlockDailyQuest, UnlockDailyQuest, Ref<services_detail::RQ::UnlockDailyQuestRequestData>, CodeAnswer)
SHOREHOLD_API_RETURN_STATIC(GetPlayerOffer, GetPlayerOffer, RecordAnswer<services_detail::RS::GetEventsResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpdateEventLastShow, UpdateEventLastShow, Ref<services_detail::RQ::UpdateEventLastShowRequestData>, CodeAnswer)
SHOREHOLD_API_RETURN_STATIC(ClaimInviteCycle, ClaimInviteCycle, Ref<services_detail::RQ::ClaimInviteCycleRequestData>, RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData>)
SHOREHOLD_API_RETURN_STATIC(ClaimSoloCycle, ClaimSoloCycle, Ref<services_detail::RQ::ClaimInviteCycleRequestData>, RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetFriend, GetFriend, Ref<services_detail::RQ::GetFriendRequestData>, RecordAnswer<services_detail::RS::GetFriendResponseData>)
SHOREHOLD_API_RETURN_STATIC(AddFriend, AddFriend, Ref<services_detail::RQ::AddFriendRequestData>, RecordAnswer<services_detail::RS::AddFriendResponseData>)
// clang-format on
