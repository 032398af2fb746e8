// The team lobby's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowArsenal, int32_t)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupListButton, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupListButton)>)
SHOREHOLD_UI_MESSAGE(OnFriendChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnFriendChange)>)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_EVENT(ShowFriendList)
SHOREHOLD_UI_EVENT(ShowSoloReward)
// clang-format on
