// The weapon and turret buy popup's incoming set beyond SocketI_Layer (which asks for open
// layers): the router links these to the data manager while the popup is shown; the equip call
// and the downloaded-files list only for a weapon.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(BuyAmmo, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyAmmo)>)
SHOREHOLD_UI_MESSAGE(EquipWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipWeapon)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
// clang-format on
