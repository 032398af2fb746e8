// The incoming set of the armour screen beyond SocketI_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(BuyArmor, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyArmor)>)
SHOREHOLD_UI_MESSAGE(EquipArmor, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipArmor)>)
SHOREHOLD_UI_MESSAGE(UpgradeArmor, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeArmor)>)
SHOREHOLD_UI_MESSAGE(UpgradeAllArmor, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeAllArmor)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeArmor, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockUpgradeArmor)>)
// clang-format on
