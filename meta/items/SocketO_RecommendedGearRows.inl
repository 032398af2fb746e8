// The recommended-gear popup's outgoing set beyond SocketO_Layer: the dialogs and screens its
// buttons and cells open, and the refreshes its hosts hand it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(OnWeaponChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnWeaponChanged)>)
SHOREHOLD_UI_MESSAGE(OnTurretChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnTurretChanged)>)
SHOREHOLD_UI_MESSAGE(ShowPopupBuyWeapon, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupBuyWeapon)>)
SHOREHOLD_UI_MESSAGE(ShowPopBuyTurret, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopBuyTurret)>)
SHOREHOLD_UI_COMMAND(UpdateCampaignInfo, Ref<services_detail::CM::CampaignConfig>, bool)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowDownloadAssetBundleStatus, shell_detail::EventLike<decltype(SocketO_UIManager::ShowDownloadAssetBundleStatus)>)
SHOREHOLD_UI_MESSAGE(ShowMatchMaking, shell_detail::EventLike<decltype(SocketO_UIManager::ShowMatchMaking)>)
SHOREHOLD_UI_MESSAGE(ShowPopupBuyAmmo, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupBuyAmmo)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalWithTab, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalWithTab)>)
SHOREHOLD_UI_MESSAGE(RequestBuyItem, shell_detail::EventLike<decltype(SocketO_UIManager::RequestBuyItem)>)
// clang-format on
