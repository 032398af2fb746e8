// The outgoing set of the three tutorials (the menu, chest and turret tutorials) beyond
// SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_EVENT(TutEvent, int32_t)
SHOREHOLD_UI_MESSAGE(EquipWeaponSuccess, shell_detail::CommandLike<decltype(SocketO_UIManager::EquipWeaponSuccess)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeWeaponSuccess, shell_detail::CommandLike<decltype(SocketO_UIManager::UnlockUpgradeWeaponSuccess)>)
SHOREHOLD_UI_MESSAGE(ChooseUpgradeAll, shell_detail::CommandLike<decltype(SocketO_UIManager::ChooseUpgradeAll)>)
SHOREHOLD_UI_MESSAGE(OnChooseUpgradeAllByCash, shell_detail::CommandLike<decltype(SocketO_UIManager::OnChooseUpgradeAllByCash)>)
SHOREHOLD_UI_MESSAGE(ChooseModeAndMap, shell_detail::CommandLike<decltype(SocketO_UIManager::ChooseModeAndMap)>)
SHOREHOLD_UI_MESSAGE(LayerCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerCreate)>)
SHOREHOLD_UI_MESSAGE(LayerDestroy, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerDestroy)>)
SHOREHOLD_UI_MESSAGE(SetAsLastSibling, shell_detail::EventLike<decltype(SocketO_UIManager::SetAsLastSibling)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithContentAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithContentAction)>)
SHOREHOLD_UI_MESSAGE(LinkGoogle, shell_detail::EventLike<decltype(SocketO_UIManager::LinkGoogle)>)
SHOREHOLD_UI_MESSAGE(TutEvent2, shell_detail::EventLike<decltype(SocketO_UIManager::TutEvent2)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalNewWithTab, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalNewWithTab)>)
SHOREHOLD_UI_MESSAGE(ShowCampaign, shell_detail::EventLike<decltype(SocketO_UIManager::ShowCampaign)>)
SHOREHOLD_UI_MESSAGE(OnWeaponChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnWeaponChanged)>)
SHOREHOLD_UI_MESSAGE(OnTurretChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnTurretChanged)>)
SHOREHOLD_UI_MESSAGE(UpgradeTurretWithCash, shell_detail::CommandLike<decltype(SocketO_UIManager::UpgradeTurretWithCash)>)
SHOREHOLD_UI_MESSAGE(UpdateChestTutStep, shell_detail::CommandLike<decltype(SocketO_UIManager::UpdateChestTutStep)>)
// clang-format on
