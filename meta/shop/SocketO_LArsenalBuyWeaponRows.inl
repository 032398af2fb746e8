// The weapon and turret buy popup's outgoing set beyond SocketO_Layer: what the opener sets, the
// layer notices the router relays, and the events it links to its dialogs and download layer.
// The ammunition rows mirror the arsenal's ammunition panel; this popup sends none of them.
// clang-format off
SHOREHOLD_UI_MESSAGE(LayerCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerCreate)>)
SHOREHOLD_UI_MESSAGE(LayerDestroy, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerDestroy)>)
SHOREHOLD_UI_VALUE(SetWeapon, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_VALUE(SetTurret, Ref<services_detail::CM::Turret>)
SHOREHOLD_UI_VALUE(SetTextButton, Str)
SHOREHOLD_UI_VALUE(SetOKAction, Action)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(OnWeaponChange, List<Ref<services_detail::CM::WeaponInfo>>)
SHOREHOLD_UI_COMMAND(OnPurchaseWeaponSuccess, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_COMMAND(AddAmmoToBuy, int32_t)
SHOREHOLD_UI_EVENT(BuyAmmoSuccess)
SHOREHOLD_UI_MESSAGE(ShowDownloadAssetBundleStatus, shell_detail::EventLike<decltype(SocketO_UIManager::ShowDownloadAssetBundleStatus)>)
// clang-format on
