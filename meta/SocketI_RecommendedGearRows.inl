// The recommended-gear popup's incoming set: the router links the cached account while the popup's
// map layer is open.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
// clang-format on
