// Outgoing messages of the mail, social link, leaderboards, friends, slot machine and region (members of
// SocketO_DataManager).
// clang-format off
  CallMessage<Ref<AccessoryCellDto>, bool, bool> SetAccessoryNotify;
  CallMessage<Ref<BoosterCellDto>, bool> SetTicketNotify;
  CallMessage<> ClearAccessoryNotify;
  CallMessage<> ClearTicketNotify;
  Return<Str, Str, services_detail::CE::ConnectSocialType, RecordAnswer<services_detail::RS::LinkDeviceToSocialResponseData>> LinkDeviceToSocial;
  CallMessage<services_detail::CE::ConnectSocialType, Str> LinkSocialSuccess;
  Return<RecordAnswer<services_detail::RS::GetMailNewsResponseData>> GetMailNews;
  Return<RecordAnswer<services_detail::RS::GetMailRewardResponseData>> GetMailRewards;
  Return<RecordAnswer<services_detail::RS::GetMailPurchaseResponseData>> GetMailPurchases;
  Return<Str, CodeAnswer> ReadMailNews;
  Return<Str, CodeAnswer> ReadMailRewards;
  Return<Str, CodeAnswer> ReadMailPurchases;
  Return<Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> ClaimMailRewards;
  Return<Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> ClaimMailPurchases;
  Return<int32_t, RecordAnswer<services_detail::RS::GetLeaderboardResponseData>> GetLeaderboardWorld;
  Return<int32_t, Str, RecordAnswer<services_detail::RS::GetLeaderboardResponseData>> GetLeaderboardCountry;
  Return<List<Str>, RecordAnswer<services_detail::RS::GetLeaderboardResponseData>> GetLeaderboardFriend;
  Return<RecordAnswer<services_detail::RS::GetTopZDLeaderboardResponseData>> GetTopZDLeaderBoard;
  Return<Str, Ref<services_detail::CM::PlayerInfoLeaderboard>> GetPlayerInfo;
  Return<Ref<services_detail::RQ::ClaimInviteCycleRequestData>, RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData>> ClaimInviteCycle;
  Return<Ref<services_detail::RQ::ClaimInviteCycleRequestData>, RecordAnswer<services_detail::RS::ClaimInviteCycleResponseData>> ClaimSoloCycle;
  Return<Ref<services_detail::RQ::GetFriendRequestData>, RecordAnswer<services_detail::RS::GetFriendResponseData>> GetFriend;
  Return<Ref<services_detail::RQ::AddFriendRequestData>, RecordAnswer<services_detail::RS::AddFriendResponseData>> AddFriend;
  Return<Ref<services_detail::RQ::UnFriendRequestData>, RecordAnswer<services_detail::RS::UnFriendResponseData>> UnFriend;
  Return<Ref<services_detail::RQ::SearchFriendRequestData>, int32_t, RecordAnswer<services_detail::RS::SearchFriendResponseData>> SearchFriend;
  Return<Ref<services_detail::RQ::FindAnonymousRequestData>, List<Ref<services_detail::CM::PlayerInfoLeaderboard>>> FindAnonymous;
  Return<Ref<services_detail::RQ::SpinRequestData>, RecordAnswer<services_detail::RS::SpinResponseData>> Spin;
  Return<RecordAnswer<services_detail::RS::SpinLeadearboardResponseData>> SpinLeaderBoard;
  Return<RecordAnswer<services_detail::RS::UpdateCountryResponseData>> UpdateRegion;
  Void<> OnInviteClaimedChange;
  Void<> OnSoloClaimedChange;
  Void<List<Ref<services_detail::CM::PlayerInfoLeaderboard>>, Ref<services_detail::CM::PlayerInfoLeaderboard>, bool> OnFriendChange;
  Void<List<Ref<services_detail::CM::PlayerInfoLeaderboard>>, Ref<services_detail::CM::PlayerInfoLeaderboard>> OnSearchFriendChange;
  Void<List<Ref<services_detail::RS::MLeaderboardAttribute>>> OnJackpotLeaderboardChanged;
  Void<RecordAnswer<services_detail::RS::GetMailNewsResponseData>> OnMailNewsResponseDataChange;
  Void<RecordAnswer<services_detail::RS::GetMailRewardResponseData>> OnMailRewardsResponseDataChange;
  Void<RecordAnswer<services_detail::RS::GetMailPurchaseResponseData>> OnMailPurchasesResponseDataChange;
// clang-format on
