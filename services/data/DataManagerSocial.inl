// Request operations and queries of the mail, social link, leaderboards, friends, slot machine and region (declarations
// inside C_DataManager).
CodeAnswer ReadMailNewsResponseData;
CodeAnswer ReadMailRewardsResponseData;
CodeAnswer ReadMailPurchasesResponseData;
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ClaimMailRewardsResponseData;
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ClaimMailPurchasesResponseData;
RecordAnswer<services_detail::RS::LinkDeviceToSocialResponseData> LinkDeviceToSocialResponseData;

// Mail: fetched once (again while the cached list is an offline answer and the device is online).
RecordAnswer<services_detail::RS::GetMailNewsResponseData> GetMailNews();
RecordAnswer<services_detail::RS::GetMailRewardResponseData> GetMailRewards();
RecordAnswer<services_detail::RS::GetMailPurchaseResponseData> GetMailPurchases();
CodeAnswer ReadMailNews(Str MailObjectID);
CodeAnswer ReadMailRewards(Str MailObjectID);
CodeAnswer ReadMailPurchases(Str MailObjectID);
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ClaimMailRewards(Str MailObjectID);
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ClaimMailPurchases(Str MailObjectID);

// Social link.
RecordAnswer<services_detail::RS::LinkDeviceToSocialResponseData> LinkDeviceToSocial(
    Str socialID, Str email, services_detail::CE::ConnectSocialType connectSocialType);
void LinkSocialSuccess(services_detail::CE::ConnectSocialType connectSocialType, Str socialID);
void UpdateAccountInfo(Str socialID, services_detail::CE::ConnectSocialType connectSocialType);

// New-item markers and account questions.
static void SetAccessoryNotify(Ref<AccessoryCellDto> item, bool isNew, bool isOnUpgrade);
static void ClearAccessoryNotify();
static void SetTicketNotify(Ref<BoosterCellDto> item, bool isNew);
static void ClearTicketNotify();
static bool HavePlayCampaign();
static bool CheckTutorialMode() { return false; }
// Copies the quantities the server rolled into the rewards and mirrors them into the caches.
void VerifyQuanlity(List<Ref<services_detail::CM::RewardItem>> reward,
                    RecordAnswer<services_detail::RS::ClaimRewardsResponseData> tempResponseData);

// World, country and friend boards: the world and country boards are kept page by page (by board
// key), so paging back and forth costs one request per board.
Map<int32_t, Ref<services_detail::RS::GetLeaderboardResponseData>> GetLeaderboardWorldCache =
    NewMap<int32_t, Ref<services_detail::RS::GetLeaderboardResponseData>>();
Map<int32_t, Ref<services_detail::RS::GetLeaderboardResponseData>> GetLeaderboardCountryCache =
    NewMap<int32_t, Ref<services_detail::RS::GetLeaderboardResponseData>>();
RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardWorldResponseData;
RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardCountryResponseData;
RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardFriendResponseData;
RecordAnswer<services_detail::RS::GetTopZDLeaderboardResponseData> GetTopZDLeaderBoardResponseData;
RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardWorld(int32_t score);
RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardCountry(int32_t score, Str region);
RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardFriend(List<Str> friendList);
static bool NotConnectFacebook();
Ref<services_detail::CM::PlayerInfoLeaderboard> GetPlayerInfo(Str accountId);
RecordAnswer<services_detail::RS::GetTopZDLeaderboardResponseData> GetTopZDLeaderBoard() { return nullptr; }

// Friends and invites.
RecordAnswer<services_detail::RS::GetFriendResponseData> GetFriendResponseData;
RecordAnswer<services_detail::RS::SearchFriendResponseData> SearchFriendResponseData;
RecordAnswer<services_detail::RS::GetFriendResponseData> GetFriend(Ref<services_detail::RQ::GetFriendRequestData> arg1);
void OnGetFriend();
void OnGetFriendSuccess(RecordAnswer<services_detail::RS::GetFriendResponseData> value);
RecordAnswer<services_detail::RS::SearchFriendResponseData> SearchFriend(
    Ref<services_detail::RQ::SearchFriendRequestData> arg1, int32_t tab);
RecordAnswer<services_detail::RS::AddFriendResponseData> AddFriend(Ref<services_detail::RQ::AddFriendRequestData> arg1);
RecordAnswer<services_detail::RS::UnFriendResponseData> UnFriend(Ref<services_detail::RQ::UnFriendRequestData> arg1);
List<Ref<services_detail::CM::PlayerInfoLeaderboard>> FindAnonymous(
    Ref<services_detail::RQ::FindAnonymousRequestData> arg1);
void OnUpdateUserStatus(int32_t arg1, Str arg2);
RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData> ClaimInviteCycle(
    Ref<services_detail::RQ::ClaimInviteCycleRequestData> arg1);
RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData> ClaimSoloCycle(
    Ref<services_detail::RQ::ClaimInviteCycleRequestData> arg1);
void UpdateListFriend(Ref<services_detail::CM::PlayerInfoLeaderboard> Friend,
                      List<Ref<services_detail::CM::PlayerInfoLeaderboard>> Friends);
void UpdateListSearchFriend(Ref<services_detail::CM::PlayerInfoLeaderboard> Friend,
                            List<Ref<services_detail::CM::PlayerInfoLeaderboard>> Friends);

// Slot machine and region.
RecordAnswer<services_detail::RS::SpinResponseData> SpinResponseData;
RecordAnswer<services_detail::RS::SpinLeadearboardResponseData> SpinLeadearboardResponseData;
RecordAnswer<services_detail::RS::SpinResponseData> Spin(Ref<services_detail::RQ::SpinRequestData> arg1);
void UpdateCurrencySpin(Ref<services_detail::RQ::SpinRequestData> arg1);
void UpdateAvatarAndBorder(int32_t RewardAvatarId);
RecordAnswer<services_detail::RS::SpinLeadearboardResponseData> SpinLeaderBoard();
void OnSpinJackpotNtf(int32_t obj);
void OnSpinRewardNtf(Str Nickname, int32_t gold);
RecordAnswer<services_detail::RS::UpdateCountryResponseData> UpdateRegion();
