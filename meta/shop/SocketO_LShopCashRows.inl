// The shop's outgoing set beyond SocketO_Layer: the popups it asks for and the command the router
// opens it with.
// clang-format off
SHOREHOLD_UI_EVENT(ShowPopupReward, List<Ref<services_detail::CM::RewardItem>>, bool)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_EVENT(ShowPopupChestReward, Ref<ChestReward>)
SHOREHOLD_UI_EVENT(ShowPopupChestDetail, int32_t, int32_t)
// The product message: a real-money offer handed on to the store.
SHOREHOLD_UI_EVENT(RequestBuyItem, Ref<ShopItemInfo>)
SHOREHOLD_UI_EVENT(SetNtfTopbarShop, bool)
SHOREHOLD_UI_EVENT(SetLayerName, Str)
SHOREHOLD_UI_EVENT(SetSortingOrder, int32_t)
SHOREHOLD_UI_EVENT(TopbarHideLayerName, Str, Action)
SHOREHOLD_UI_COMMAND(EnableTab, ShopTab::Tabs, int32_t)
SHOREHOLD_UI_COMMAND(OnGoldEventDataChange, List<Ref<services_detail::CM::EventData>>)
SHOREHOLD_UI_COMMAND(OnSpecialEventDataChange, List<Ref<services_detail::CM::EventData>>)
SHOREHOLD_UI_COMMAND(OnSpecial2EventDataChange, List<Ref<services_detail::CM::EventData>>)
SHOREHOLD_UI_MESSAGE(OnAccountDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnAccountDataChange)>)
SHOREHOLD_UI_MESSAGE(OnAccountLevelChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnAccountLevelChange)>)
SHOREHOLD_UI_COMMAND(EnableEvent)
// The starter packs' time left, as the older shop's event tab shows it.
SHOREHOLD_UI_QUERY(GetTimeEvent, Str)
SHOREHOLD_UI_COMMAND(OnBack)
SHOREHOLD_UI_COMMAND(LayerCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerDestroy, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerReCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(SortingOrderChanged, int32_t)
// clang-format on
