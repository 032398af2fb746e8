// The outgoing set of the event offer popup beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowArsenal, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenal)>)
SHOREHOLD_UI_MESSAGE(ShowCashShop, shell_detail::EventLike<decltype(SocketO_UIManager::ShowShopCash)>)
SHOREHOLD_UI_MESSAGE(ShowPopupNewFeed, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupNewFeed)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithContentAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithContentAction)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithAction)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(LayerCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerCreate)>)
SHOREHOLD_UI_MESSAGE(LayerDestroy, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerDestroy)>)
SHOREHOLD_UI_MESSAGE(BuyProduct, shell_detail::EventLike<decltype(SocketO_UIManager::BuyProduct)>)
SHOREHOLD_UI_MESSAGE(OnMailPurchasesResponseDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnMailPurchasesResponseDataChange)>)
// clang-format on
