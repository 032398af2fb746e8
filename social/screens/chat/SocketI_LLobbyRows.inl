// The team lobby's incoming set beyond SocketI_Layer: the router links all four to the data
// manager.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFriend)>)
SHOREHOLD_UI_MESSAGE(GetLeaderboardFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::GetLeaderboardFriend)>)
SHOREHOLD_UI_MESSAGE(FindAnonymous, shell_detail::MessageOf<decltype(SocketI_UIManager::FindAnonymous)>)
// clang-format on
