// An avatar list's incoming set beyond SocketI_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(BuyAvatar, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyAvatar)>)
// clang-format on
