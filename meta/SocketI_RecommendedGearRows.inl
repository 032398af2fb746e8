// The recommended-gear popup's incoming set: the router links the cached account and profile while
// the popup's map layer is open.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
// clang-format on
