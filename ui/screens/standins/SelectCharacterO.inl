// The character picker's outgoing set beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(RequestShow_CreateNameRegion, shell_detail::EventLike<decltype(SocketO_UIManager::ShowCreateNameRegion)>)
SHOREHOLD_UI_MESSAGE(RequestHide_SelectCharacter, shell_detail::EventLike<decltype(SocketO_UIManager::HideSelectCharacter)>)
// clang-format on
