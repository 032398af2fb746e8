// The friends screen's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(GetFriendID)
SHOREHOLD_UI_COMMAND(FacebookID, Str, Str)
SHOREHOLD_UI_COMMAND(FriendID, List<Str>)
SHOREHOLD_UI_MESSAGE(ShowPopupOK, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupListButton, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupListButton)>)
SHOREHOLD_UI_MESSAGE(OnFriendChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnFriendChange)>)
SHOREHOLD_UI_MESSAGE(OnSearchFriendChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnSearchFriendChange)>)
SHOREHOLD_UI_EVENT(ShowLobby)
SHOREHOLD_UI_EVENT(ShowInviteReward)
SHOREHOLD_UI_MESSAGE(ShowChat, shell_detail::EventLike<decltype(SocketO_UIManager::ShowChat)>)
// clang-format on
