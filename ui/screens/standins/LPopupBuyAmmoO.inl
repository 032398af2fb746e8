// The outgoing set of the ammunition buy popup beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_VALUE(SetWeapon, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(BuyAmmoSuccess, shell_detail::EventLike<decltype(SocketO_UIManager::BuyAmmoSuccess)>)
SHOREHOLD_UI_MESSAGE(AddAmmoToBuy, shell_detail::CommandLike<decltype(SocketO_UIManager::AddAmmoToBuy)>)
// clang-format on
