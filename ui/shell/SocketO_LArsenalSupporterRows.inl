// The outgoing set of the supporter screen and the supporter upgrade screen beyond SocketO_Layer,
// as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithActionValue, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithActionValue)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupUpgrade, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupUpgrade)>)
SHOREHOLD_UI_MESSAGE(ShowDownloadAssetBundleStatus, shell_detail::EventLike<decltype(SocketO_UIManager::ShowDownloadAssetBundleStatus)>)
SHOREHOLD_UI_MESSAGE(ShowPopupUpgradeSuccessfull, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupUpgradeSuccessfull)>)
SHOREHOLD_UI_MESSAGE(HidePopupUpgradeSuccessfull, shell_detail::EventLike<decltype(SocketO_UIManager::HidePopupUpgradeSuccessfull)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalWithTab, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalWithTab)>)
SHOREHOLD_UI_EVENT(ViewWeapon, bool)
SHOREHOLD_UI_EVENT(ViewSupporter, bool)
SHOREHOLD_UI_EVENT(TopbarHideLayerName, Str, Action)
SHOREHOLD_UI_MESSAGE(OnSupporterChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnSupporterChanged)>)
SHOREHOLD_UI_MESSAGE(OnMaterialChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnMaterialChanged)>)
SHOREHOLD_UI_MESSAGE(LayerCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerCreate)>)
SHOREHOLD_UI_MESSAGE(LayerReCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerReCreate)>)
SHOREHOLD_UI_MESSAGE(LayerDestroy, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerDestroy)>)
SHOREHOLD_UI_COMMAND(OnBack)
SHOREHOLD_UI_VALUE(SetSupporterInfo, Ref<services_detail::CM::SupporterInfo>)
SHOREHOLD_UI_VALUE(SetSupporter, Ref<services_detail::CM::Supporter>)
SHOREHOLD_UI_VALUE(SetSupporterId, int32_t)
// clang-format on
