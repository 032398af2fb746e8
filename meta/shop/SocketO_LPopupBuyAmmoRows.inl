// The ammunition buy popup's outgoing set beyond SocketO_Layer: the weapon it is opened for, the
// dialogs it asks for, the news of a purchase, and the menu tutorial's amount the router relays.
// clang-format off
SHOREHOLD_UI_VALUE(SetWeapon, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(OnWeaponChange, List<Ref<services_detail::CM::WeaponInfo>>)
SHOREHOLD_UI_EVENT(BuyAmmoSuccess)
SHOREHOLD_UI_COMMAND(AddAmmoToBuy, int32_t)
// clang-format on
