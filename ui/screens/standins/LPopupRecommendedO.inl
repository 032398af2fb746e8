// The outgoing set of the gear recommended before a campaign battle beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupBuyWeapon, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupBuyWeapon)>)
SHOREHOLD_UI_MESSAGE(ShowPopBuyTurret, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopBuyTurret)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowDownloadAssetBundleStatus, shell_detail::EventLike<decltype(SocketO_UIManager::ShowDownloadAssetBundleStatus)>)
SHOREHOLD_UI_MESSAGE(ShowMatchMaking, shell_detail::EventLike<decltype(SocketO_UIManager::ShowMatchMaking)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalTurretWithID, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalTurretWithID)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalShieldWithID, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalShieldWithID)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalAccessory, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalAccessory)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalAccessoryAndBuyAmmo, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalAccessoryAndBuyAmmo)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalWithTab, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalWithTab)>)
SHOREHOLD_UI_MESSAGE(OnWeaponChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnWeaponChanged)>)
SHOREHOLD_UI_COMMAND(UpdateCampaignInfo, Ref<services_detail::CM::CampaignConfig>, bool)
// clang-format on
