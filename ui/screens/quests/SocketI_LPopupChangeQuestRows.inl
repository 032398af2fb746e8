// The change-quest popup's queries beyond SocketI_Layer: the account.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
// clang-format on
