// The campaign node map's incoming set beyond SocketI_Layer: the energy, the account and the
// downloaded packages.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetEnergy, shell_detail::MessageOf<decltype(SocketI_UIManager::GetEnergy)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
// clang-format on
