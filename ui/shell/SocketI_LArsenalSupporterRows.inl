// The incoming set of the supporter screen and the supporter upgrade screen beyond SocketI_Layer,
// as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(UpgradeSupporter, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeSupporter)>)
SHOREHOLD_UI_MESSAGE(UpgradeSupporterLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeSupporterLevel)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeSupporterLevel, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockUpgradeSupporterLevel)>)
SHOREHOLD_UI_MESSAGE(UpgradeAllSupporter, shell_detail::MessageOf<decltype(SocketI_UIManager::UpgradeAllSupporter)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetBackpackItems, shell_detail::MessageOf<decltype(SocketI_UIManager::GetBackpackItems)>)
SHOREHOLD_UI_MESSAGE(BuyMaterialUpgrade, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyMaterialUpgrade)>)
// clang-format on
