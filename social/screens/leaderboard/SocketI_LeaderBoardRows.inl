// The leaderboard screen's incoming set beyond SocketI_Layer: the router links all but GetFriendID
// to the data manager.
// clang-format off
SHOREHOLD_UI_MESSAGE(LinkDeviceToSocial, shell_detail::MessageOf<decltype(SocketI_UIManager::LinkDeviceToSocial)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_QUERY(GetFriendID, List<Str>)
SHOREHOLD_UI_MESSAGE(GetLeaderboardWorld, shell_detail::MessageOf<decltype(SocketI_UIManager::GetLeaderboardWorld)>)
SHOREHOLD_UI_MESSAGE(GetLeaderboardCountry, shell_detail::MessageOf<decltype(SocketI_UIManager::GetLeaderboardCountry)>)
SHOREHOLD_UI_MESSAGE(GetLeaderboardFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::GetLeaderboardFriend)>)
// clang-format on
