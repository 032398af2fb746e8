// The outgoing set of the weapon and turret buy popup beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_VALUE(SetWeapon, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_VALUE(SetTurret, Ref<services_detail::CM::Turret>)
SHOREHOLD_UI_VALUE(SetTextButton, Str)
SHOREHOLD_UI_VALUE(SetOKAction, Action)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(BuyAmmoSuccess, shell_detail::EventLike<decltype(SocketO_UIManager::BuyAmmoSuccess)>)
SHOREHOLD_UI_MESSAGE(ShowDownloadAssetBundleStatus, shell_detail::EventLike<decltype(SocketO_UIManager::ShowDownloadAssetBundleStatus)>)
SHOREHOLD_UI_MESSAGE(LayerCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerCreate)>)
SHOREHOLD_UI_MESSAGE(LayerDestroy, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerDestroy)>)
// clang-format on
