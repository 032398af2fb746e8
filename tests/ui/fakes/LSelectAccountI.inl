// The account picker's incoming set beyond SocketI_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccounts, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccounts)>)
SHOREHOLD_UI_MESSAGE(SelectAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::SelectAccount)>)
// clang-format on
