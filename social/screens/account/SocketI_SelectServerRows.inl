// The server picker's incoming set beyond SocketI_Layer: the configured servers (linked by the
// router; the picker reads the configuration itself).
// clang-format off
SHOREHOLD_UI_MESSAGE(GetListServer, shell_detail::MessageOf<decltype(SocketI_UIManager::GetListServer)>)
// clang-format on
