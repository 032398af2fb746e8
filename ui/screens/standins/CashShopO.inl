// The outgoing set of the cash shop embedded in the energy popup, beyond SocketO_Layer, as the
// router and the popup's layer use it: the purchase it hands to the store, its dialogs, the
// account notice it is given and the tab the popup opens it on.
// clang-format off
SHOREHOLD_UI_MESSAGE(RequestBuyItem, shell_detail::EventLike<decltype(SocketO_UIManager::RequestBuyItem)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupReward, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupReward)>)
SHOREHOLD_UI_MESSAGE(OnAccountDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnAccountDataChange)>)
SHOREHOLD_UI_COMMAND(EnableTab, ShopTab::Tabs, int32_t)
// clang-format on
