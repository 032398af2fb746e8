// The incoming set of the turret screen and the turret upgrade screen beyond SocketI_Layer, as the
// router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(BuyTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyTurret)>)
SHOREHOLD_UI_MESSAGE(EquipTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipTurret)>)
SHOREHOLD_UI_MESSAGE(UpgradeTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeTurret)>)
SHOREHOLD_UI_MESSAGE(UpgradeAllTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeAllTurret)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockUpgradeTurret)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeTurretLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockUpgradeTurretLevel)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetBackpackItems, shell_detail::MessageOf<decltype(SocketI_UIManager::GetBackpackItems)>)
SHOREHOLD_UI_MESSAGE(UpgradeTurretLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeTurretLevel)>)
SHOREHOLD_UI_MESSAGE(BuyMaterialUpgrade, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyMaterialUpgrade)>)
// clang-format on
