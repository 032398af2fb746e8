// The upgrade popup's incoming set beyond SocketI_Layer: the router links each query to the data
// manager while the popup is shown.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(UpgradeWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeWeapon)>)
SHOREHOLD_UI_MESSAGE(UpgradeArmor, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeArmor)>)
SHOREHOLD_UI_MESSAGE(UpgradeTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeTurret)>)
SHOREHOLD_UI_MESSAGE(UpgradeSupporter, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeSupporter)>)
SHOREHOLD_UI_MESSAGE(AdUpgradeRateWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::AdUpgradeRateWeapon)>)
SHOREHOLD_UI_MESSAGE(AdUpgradeRateArmor, shell_detail::MessageOf<decltype(SocketI_UIManager::AdUpgradeRateArmor)>)
SHOREHOLD_UI_MESSAGE(AdUpgradeRateTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::AdUpgradeRateTurret)>)
SHOREHOLD_UI_MESSAGE(AdUpgradeRateSupporter, shell_detail::MessageOf<decltype(SocketI_UIManager::AdUpgradeRateSupporter)>)
// clang-format on
