// The campaign map's incoming set beyond SocketI_Layer: the account and the main-mode progress.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetShoreholdProcess, shell_detail::MessageOf<decltype(SocketI_UIManager::GetShoreholdProcess)>)
// clang-format on
