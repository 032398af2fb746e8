// The parts screen's outgoing messages its entity links, beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_COMMAND(OnWeaponChange, List<Ref<services_detail::CM::WeaponInfo>>)
SHOREHOLD_UI_EVENT(OnPurchaseWeaponSuccess, Ref<services_detail::CM::Weapon>)
// clang-format on
