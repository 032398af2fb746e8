// The outgoing set of the newer hub's item panels (weapon, turret, supporter, accessory equip and
// accessory upgrade) beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithActionValue, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithActionValue)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalAccessoryWithTab, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalAccessoryWithTab)>)
SHOREHOLD_UI_MESSAGE(ShowAccessoryUpgrade, shell_detail::EventLike<decltype(SocketO_UIManager::ShowAccessoryUpgrade)>)
SHOREHOLD_UI_MESSAGE(UnlockUpgradeWeaponSuccess, shell_detail::MessageOf<decltype(SocketO_UIManager::UnlockUpgradeWeaponSuccess)>)
SHOREHOLD_UI_MESSAGE(UpdateChestTutStep, shell_detail::MessageOf<decltype(SocketO_UIManager::UpdateChestTutStep)>)
SHOREHOLD_UI_MESSAGE(UpgradeTurretWithCash, shell_detail::MessageOf<decltype(SocketO_UIManager::UpgradeTurretWithCash)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithContentAction, shell_detail::MessageOf<decltype(SocketO_UIManager::ShowPopupConfirmWithContentAction)>)
SHOREHOLD_UI_MESSAGE(TutEvent, shell_detail::CommandLike<decltype(SocketO_UIManager::TutEvent)>)
SHOREHOLD_UI_MESSAGE(TutEvent2, shell_detail::CommandLike<decltype(SocketO_UIManager::TutEvent2)>)
SHOREHOLD_UI_MESSAGE(LayerCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerCreate)>)
SHOREHOLD_UI_MESSAGE(LayerReCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerReCreate)>)
SHOREHOLD_UI_MESSAGE(LayerDestroy, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerDestroy)>)
SHOREHOLD_UI_EVENT(SetSelectedAccessory, List<Ref<AccessoryCellDto>>, Ref<AccessoryCellDto>)
// clang-format on
