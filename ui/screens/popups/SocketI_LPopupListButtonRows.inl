// The incoming set of the list-button popup beyond SocketI_Layer.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(AddFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::AddFriend)>)
SHOREHOLD_UI_MESSAGE(UnFriend, shell_detail::MessageOf<decltype(SocketI_UIManager::UnFriend)>)
SHOREHOLD_UI_MESSAGE(GetPlayerInfo, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPlayerInfo)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
// clang-format on
