// The incoming set of the main menu's 3D previews.
// clang-format off
SHOREHOLD_UI_QUERY(GetAccount, SocketI_UIManager::RecordAnswer<services_detail::RS::GetAccountResponseData>)
SHOREHOLD_UI_QUERY(GetProfile, SocketI_UIManager::RecordAnswer<services_detail::RS::GetProfileResponseData>)
// clang-format on
