// The incoming set of the weapon screen and the weapon parts screen beyond SocketI_Layer, as the
// router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetBackpackItems, shell_detail::MessageOf<decltype(SocketI_UIManager::GetBackpackItems)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetWeaponEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetWeaponEvents)>)
SHOREHOLD_UI_MESSAGE(BuyWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyWeapon)>)
SHOREHOLD_UI_MESSAGE(BuyAmmo, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyAmmo)>)
SHOREHOLD_UI_MESSAGE(EquipWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipWeapon)>)
SHOREHOLD_UI_MESSAGE(EquipScope, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipScope)>)
SHOREHOLD_UI_MESSAGE(AdUpgradeRateWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::AdUpgradeRateWeapon)>)
SHOREHOLD_UI_MESSAGE(UpgradeAllWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeAllWeapon)>)
SHOREHOLD_UI_MESSAGE(UpgradeWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeWeapon)>)
SHOREHOLD_UI_MESSAGE(UpgradeWeaponLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeWeaponLevel)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeWeaponLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockUpgradeWeaponLevel)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockUpgradeWeapon)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(BuyMaterialUpgrade, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyMaterialUpgrade)>)
// clang-format on
