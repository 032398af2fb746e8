// The friends screen's incoming set beyond SocketI_Layer: the router links all but GetFriendID to
// the data manager.
// clang-format off
SHOREHOLD_UI_MESSAGE(LinkDeviceToSocial, shell_detail::MessageOf<decltype(SocketI_UIManager::LinkDeviceToSocial)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_QUERY(GetFriendID, List<Str>)
SHOREHOLD_UI_MESSAGE(GetFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFriend)>)
SHOREHOLD_UI_MESSAGE(AddFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::AddFriend)>)
SHOREHOLD_UI_MESSAGE(UnFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::UnFriend)>)
SHOREHOLD_UI_MESSAGE(SearchFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::SearchFriend)>)
SHOREHOLD_UI_MESSAGE(GetLeaderboardFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::GetLeaderboardFriend)>)
// clang-format on
