// The parts screen's ammunition panel's outgoing set beyond SocketO_Layer: the weapon it shows, the
// dialogs it asks for and the weapon changes it causes (the screen's entity passes them on to the
// screen), the screen's news of a weapon purchase, and the two purchase notices of the buy popup's
// shape.
// clang-format off
SHOREHOLD_UI_VALUE(SetWeapon, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(OnWeaponChange, List<Ref<services_detail::CM::WeaponInfo>>)
SHOREHOLD_UI_COMMAND(OnPurchaseWeaponSuccess, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_COMMAND(AddAmmoToBuy, int32_t)
SHOREHOLD_UI_EVENT(BuyAmmoSuccess)
// clang-format on
