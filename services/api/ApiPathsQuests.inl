// Path operations of the quest, event, invite and friend calls (declarations inside
// C_ApiManager). The friend calls go to the shared server.
static RecordAnswer<services_detail::RS::GetQuestsResponseData> GetMainQuest(int32_t myLevel);
static RecordAnswer<services_detail::RS::GetQuestsResponseData> GetDailyQuest();
static RecordAnswer<services_detail::RS::GetQuestsResponseData> StaticGetDailyQuest();
static RecordAnswer<services_detail::RS::ChangeDailyQuestResponseData> ChangeDailyQuest(
    Ref<services_detail::RQ::ChangeDailyQuestRequestData> arg1);
static RecordAnswer<services_detail::RS::ClaimQuestResponseData> ClaimMainQuest(
    Ref<services_detail::RQ::ClaimQuestRequestData> arg1);
static RecordAnswer<services_detail::RS::ClaimQuestResponseData> ClaimDailyQuest(
    Ref<services_detail::RQ::ClaimQuestRequestData> arg1);
// Claims for the weapons of the cached account; the record passed in is not sent.
static RecordAnswer<services_detail::RS::ClaimQuestResponseData> ClaimBigQuest(
    Ref<services_detail::RQ::ClaimQuestRequestData> arg1);
// After an empty reply the new token is tested: when the token request failed twice, the
// device answers instead of a second post.
static CodeAnswer UnlockDailyQuest(Ref<services_detail::RQ::UnlockDailyQuestRequestData> arg);
static RecordAnswer<services_detail::RS::GetEventsResponseData> GetPlayerOffer();
static CodeAnswer UpdateEventLastShow(Ref<services_detail::RQ::UpdateEventLastShowRequestData> req);
static RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData> ClaimInviteCycle(
    Ref<services_detail::RQ::ClaimInviteCycleRequestData> arg1);
static RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData> ClaimSoloCycle(
    Ref<services_detail::RQ::ClaimInviteCycleRequestData> arg1);
// A GET: the record passed in only reaches the device's answer.
static RecordAnswer<services_detail::RS::GetFriendResponseData> GetFriend(
    Ref<services_detail::RQ::GetFriendRequestData> arg1);
static RecordAnswer<services_detail::RS::AddFriendResponseData> AddFriend(
    Ref<services_detail::RQ::AddFriendRequestData> arg1);
