// The incoming set of the character selection screen.
// clang-format off
SHOREHOLD_UI_QUERY(GetGameVersion, Str)
SHOREHOLD_UI_QUERY(UpdateCharacterType, SocketI_UIManager::CodeAnswer, Str)
SHOREHOLD_UI_QUERY(GetAccount, SocketI_UIManager::RecordAnswer<services_detail::RS::GetAccountResponseData>)
// clang-format on
