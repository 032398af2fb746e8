// The character picker's incoming set beyond SocketI_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetGameVersion, shell_detail::MessageOf<decltype(SocketI_UIManager::GetCurrentGameVersion)>)
SHOREHOLD_UI_MESSAGE(UpdateCharacterType, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateCharacterType)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
// clang-format on
