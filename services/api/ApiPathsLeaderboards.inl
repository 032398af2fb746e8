// Path operations of the leaderboard, subscription, mail and level-up calls (declarations inside
// C_ApiManager). The world and country boards go to the shared server.
static RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardWorld(int32_t score);
static RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardCountry(int32_t score, Str region);
static RecordAnswer<services_detail::RS::GetLeaderboardResponseData> GetLeaderboardFriend(List<Str> friendList);
static RecordAnswer<services_detail::RS::GetTopZDLeaderboardResponseData> GetTopZDLeaderBoard();
static RecordAnswer<services_detail::RS::GetSubscriptionResponseData> GetSubscription(
    Ref<services_detail::RQ::GetSubscriptionRequestData> requestData);
static RecordAnswer<services_detail::RS::GetMailNewsResponseData> GetMailNews();
static RecordAnswer<services_detail::RS::GetMailRewardResponseData> GetMailRewards();
static RecordAnswer<services_detail::RS::GetMailPurchaseResponseData> GetMailPurchases();
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ClaimMailRewards(Str MailObjectID);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ClaimMailPurchase(Str mailObjectId);
static CodeAnswer ReadMailNews(Str MailObjectID);
static CodeAnswer ReadMailRewards(Str MailObjectID);
static CodeAnswer ReadMailPurchases(Str MailObjectID);
// Always with a new token.
static RecordAnswer<services_detail::RS::IntResponseData> CheckLevelUp();
static RecordAnswer<services_detail::RS::LevelUpRewardResponseData> LevelUpReward();
