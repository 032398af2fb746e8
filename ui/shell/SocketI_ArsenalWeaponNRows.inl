// The incoming set of the newer hub's item panels beyond SocketI_Layer, as the router uses it: the
// data the router hands a panel, and its queries.
// clang-format off
SHOREHOLD_UI_EVENT(GetWeaponData, Ref<WeaponCellDto>, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_EVENT(GetTurretData, Ref<TurretCellDto>, Ref<services_detail::CM::Turret>)
SHOREHOLD_UI_EVENT(GetSupporterData, Ref<SupporterCellDto>, Ref<services_detail::CM::Supporter>)
SHOREHOLD_UI_EVENT(SetAccessoryTab, AccessoryTabType)
SHOREHOLD_UI_MESSAGE(UpgradeWeaponLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeWeaponLevel)>)
SHOREHOLD_UI_MESSAGE(UpgradeTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeTurret)>)
SHOREHOLD_UI_MESSAGE(UpgradeAllWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeAllWeapon)>)
SHOREHOLD_UI_MESSAGE(EquipAccessory, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipAccessory)>)
SHOREHOLD_UI_MESSAGE(GetPowerRequireData, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPowerRequireData)>)
SHOREHOLD_UI_MESSAGE(UpgradeAllTurret, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeAllTurret)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeTurretLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockUpgradeTurretLevel)>)
SHOREHOLD_UI_MESSAGE(UpgradeSupporter, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeSupporter)>)
SHOREHOLD_UI_MESSAGE(UpgradeAllSupporter, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeAllSupporter)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeSupporterLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockUpgradeSupporterLevel)>)
SHOREHOLD_UI_MESSAGE(UpgradeAccessory, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeAccessory)>)
// clang-format on
