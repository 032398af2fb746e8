// The special-pack detail's outgoing set beyond SocketO_Layer, in declaration order. The widget
// handles ShowPackDetail and SetSortingOrder and raises PurchaseEvent and EnableEvent; the others
// are declared for its host.
// clang-format off
SHOREHOLD_UI_EVENT(ShowPopupReward, List<Ref<services_detail::CM::RewardItem>>, bool)
SHOREHOLD_UI_MESSAGE(RequestBuyItem, shell_detail::EventLike<decltype(SocketO_UIManager::RequestBuyItem)>)
SHOREHOLD_UI_EVENT(ShowPopupResult, Str)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_COMMAND(EnableTab, ShopTab::Tabs)
SHOREHOLD_UI_MESSAGE(OnGoldEventDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnGoldEventDataChange)>)
SHOREHOLD_UI_MESSAGE(OnSpecialEventDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnSpecialEventDataChange)>)
SHOREHOLD_UI_COMMAND(LayerCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerDestroy, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerReCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_MESSAGE(OnAccountDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnAccountDataChange)>)
SHOREHOLD_UI_COMMAND(ShowPackDetail, Ref<ShopCellDto>)
SHOREHOLD_UI_COMMAND(SetSortingOrder, int32_t)
SHOREHOLD_UI_EVENT(PurchaseEvent, int32_t)
SHOREHOLD_UI_EVENT(EnableEvent)
// clang-format on
