// Query rows of the leaderboard, subscription, mail and level-up calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(GetLeaderboardWorld, GetLeaderboardWorld, int32_t, RecordAnswer<services_detail::RS::GetLeaderboardResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetLeaderboardCountry, GetLeaderboardCountry, int32_t, Str, RecordAnswer<services_detail::RS::GetLeaderboardResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetLeaderboardFriend, GetLeaderboardFriend, List<Str>, RecordAnswer<services_detail::RS::GetLeaderboardResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetTopZDLeaderBoard, GetTopZDLeaderBoard, RecordAnswer<services_detail::RS::GetTopZDLeaderboardResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetSubscription, GetSubscription, Ref<services_detail::RQ::GetSubscriptionRequestData>, RecordAnswer<services_detail::RS::GetSubscriptionResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetMailNews, GetMailNews, RecordAnswer<services_detail::RS::GetMailNewsResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetMailRewards, GetMailRewards, RecordAnswer<services_detail::RS::GetMailRewardResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetMailPurchases, GetMailPurchases, RecordAnswer<services_detail::RS::GetMailPurchaseResponseData>)
SHOREHOLD_API_RETURN_STATIC(ClaimMailRewards, ClaimMailRewards, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(ClaimMailPurchases, ClaimMailPurchase, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(ReadMailNews, ReadMailNews, Str, CodeAnswer)
SHOREHOLD_API_RETURN_STATIC(ReadMailRewards, ReadMailRewards, Str, CodeAnswer)
SHOREHOLD_API_RETURN_STATIC(ReadMailPurchases, ReadMailPurchases, Str, CodeAnswer)
SHOREHOLD_API_RETURN_STATIC(CheckLevelUp, CheckLevelUp, RecordAnswer<services_detail::RS::IntResponseData>)
SHOREHOLD_API_RETURN_STATIC(LevelUpReward, LevelUpReward, RecordAnswer<services_detail::RS::LevelUpRewardResponseData>)
// clang-format on
