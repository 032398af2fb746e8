// The arsenal hub's incoming set beyond SocketI_Layer (which holds GetLayer and GetLastLayer): the
// router links every query to the data manager, the downloads' user info or the campaign's right
// panel while the hub is shown; unlinked, each answers none.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(GetWeaponEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetWeaponEvents)>)
SHOREHOLD_UI_MESSAGE(BuyWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyWeapon)>)
SHOREHOLD_UI_MESSAGE(EquipWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipWeapon)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::GetTicket)>)
SHOREHOLD_UI_MESSAGE(BuyTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyTicket)>)
SHOREHOLD_UI_MESSAGE(BuyTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyTurret)>)
SHOREHOLD_UI_MESSAGE(EquipTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipTurret)>)
SHOREHOLD_UI_MESSAGE(GetPowerRequireData, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPowerRequireData)>)
SHOREHOLD_UI_MESSAGE(SetAccessoryNotify, shell_detail::MessageOf<decltype(SocketI_UIManager::SetAccessoryNotify)>)
// clang-format on
