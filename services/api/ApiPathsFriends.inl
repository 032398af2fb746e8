// Path operations of the friend search, slot machine, region and ad-setting calls (declarations inside C_ApiManager).
static const std::vector<PathRow>& FriendsRows();

static RecordAnswer<services_detail::RS::UnFriendResponseData> UnFriend(
    Ref<services_detail::RQ::UnFriendRequestData> arg1);
// On the shared server, with the player's own token.
static RecordAnswer<services_detail::RS::SearchFriendResponseData> SearchFriend(
    Ref<services_detail::RQ::SearchFriendRequestData> arg1);
static RecordAnswer<services_detail::RS::FindAnonymousResponseData> FindAnonymous(
    Ref<services_detail::RQ::FindAnonymousRequestData> arg1);
static RecordAnswer<services_detail::RS::SpinResponseData> Spin(Ref<services_detail::RQ::SpinRequestData> arg1);
static RecordAnswer<services_detail::RS::SpinLeadearboardResponseData> SpinLeaderBoard(
    Ref<services_detail::RQ::SpinLeaderBoardRequestData> requestData);
// Stores the country of the telemetry session (looked up on the web and kept there when the
// session has none yet).
static RecordAnswer<services_detail::RS::UpdateCountryResponseData> UpdateRegion();
static CodeAnswer UpdateRemoveAd();
