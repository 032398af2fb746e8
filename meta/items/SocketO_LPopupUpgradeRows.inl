// The upgrade popup's outgoing set beyond SocketO_Layer: the item the router opens it for, the
// dialogs it asks for and the weapon change it announces after a successful part upgrade.
// clang-format off
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_COMMAND(SetItemInfo, int32_t, services_detail::CE::AccessoryType, CollectItemType)
SHOREHOLD_UI_EVENT(OnWeaponChange2, List<Ref<services_detail::CM::WeaponInfo>>, bool)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
// clang-format on
