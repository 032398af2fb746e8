// The server picker's incoming set beyond SocketI_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetListServer, shell_detail::MessageOf<decltype(SocketI_UIManager::GetListServer)>)
// clang-format on
