// The outgoing set of the list-button popup beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowOtherProfile, shell_detail::EventLike<decltype(SocketO_UIManager::ShowOtherProfile)>)
SHOREHOLD_UI_MESSAGE(ShowChat, shell_detail::EventLike<decltype(SocketO_UIManager::ShowChat)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmContentAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithContentAction)>)
SHOREHOLD_UI_MESSAGE(ShowDownloadAssetBundle, shell_detail::EventLike<decltype(SocketO_UIManager::ShowDownloadAssetBundle)>)
SHOREHOLD_UI_MESSAGE(OnFriendChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnFriendChange)>)
SHOREHOLD_UI_MESSAGE(OnSearchFriendChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnSearchFriendChange)>)
SHOREHOLD_UI_COMMAND(Init, Ref<services_detail::CM::PlayerInfoLeaderboard>, Vector3)
// clang-format on
