// The incoming set of the gear recommended before a campaign battle beyond SocketI_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(GetWeaponEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetWeaponEvents)>)
SHOREHOLD_UI_MESSAGE(EquipWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipWeapon)>)
SHOREHOLD_UI_MESSAGE(EquipArmor, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipArmor)>)
SHOREHOLD_UI_MESSAGE(EquipTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipTurret)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetPlayerOffer, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPlayerOffer)>)
// clang-format on
