// The menu tutorial's outgoing set beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_EVENT(TutEvent, int32_t)
SHOREHOLD_UI_MESSAGE(EquipWeaponSuccess, shell_detail::CommandLike<decltype(SocketO_UIManager::EquipWeaponSuccess)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeWeaponSuccess, shell_detail::CommandLike<decltype(SocketO_UIManager::UnlockUpgradeWeaponSuccess)>)
SHOREHOLD_UI_MESSAGE(ChooseUpgradeAll, shell_detail::CommandLike<decltype(SocketO_UIManager::ChooseUpgradeAll)>)
SHOREHOLD_UI_MESSAGE(OnChooseUpgradeAllByCash, shell_detail::CommandLike<decltype(SocketO_UIManager::OnChooseUpgradeAllByCash)>)
SHOREHOLD_UI_MESSAGE(ChooseModeAndMap, shell_detail::CommandLike<decltype(SocketO_UIManager::ChooseModeAndMap)>)
// clang-format on
