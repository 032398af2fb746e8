// The settings screen's incoming set beyond SocketI_Layer, as far as the screen asks it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetAccounts, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccounts)>)
SHOREHOLD_UI_MESSAGE(SelectAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::SelectAccount)>)
SHOREHOLD_UI_MESSAGE(UpdateProcessAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateProcessAccount)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
// clang-format on
