// The settings screen's incoming set beyond SocketI_Layer, as far as the screen asks it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
// clang-format on
