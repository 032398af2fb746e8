// The profile screen's incoming set beyond SocketI_Layer: the router links every query to the data
// manager.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(GetOtherProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetOtherProfile)>)
SHOREHOLD_UI_MESSAGE(GetShoreholdProcess, shell_detail::MessageOf<decltype(SocketI_UIManager::GetShoreholdProcess)>)
SHOREHOLD_UI_MESSAGE(GetTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::GetTicket)>)
// clang-format on
