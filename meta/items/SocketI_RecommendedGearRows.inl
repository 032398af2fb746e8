// The recommended-gear popup's incoming set: the cached account and profile, the live weapon
// events, the content files' versions, and the server calls its cells start (a host that does not
// link a call answers nothing).
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(GetWeaponEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetWeaponEvents)>)
SHOREHOLD_UI_MESSAGE(EquipWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipWeapon)>)
SHOREHOLD_UI_MESSAGE(EquipTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipTurret)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetPlayerOffer, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPlayerOffer)>)
SHOREHOLD_UI_MESSAGE(BuyTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyTurret)>)
SHOREHOLD_UI_MESSAGE(BuyWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyWeapon)>)
// clang-format on
