// The server picker's outgoing set beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(SaveServer, shell_detail::EventLike<decltype(SocketO_UIManager::SaveServer)>)
SHOREHOLD_UI_MESSAGE(RequestShow_AutoLogin, shell_detail::EventLike<decltype(SocketO_UIManager::ShowAutoLogin)>)
SHOREHOLD_UI_MESSAGE(RequestHide_SelectServer, shell_detail::EventLike<decltype(SocketO_UIManager::HideSelectServer)>)
SHOREHOLD_UI_MESSAGE(SwitchServer, shell_detail::EventLike<decltype(SocketO_UIManager::SwitchServer)>)
// clang-format on
