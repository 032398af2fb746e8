// The PvE region panel's incoming set beyond SocketI_Layer: the account and the downloaded packages.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
// clang-format on
