// The change-quest popup's outgoing set beyond SocketO_Layer: the OK dialog the router links.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
// clang-format on
