// The energy popup's outgoing set beyond SocketO_Layer: the dialogs and loading layer it asks its
// host for, the energy notice it is handed, the tab it asks the
// embedded shop for, and the commands of the "more energy" opening and of a battle's end screen
// (which hides the VIP offer).
// clang-format off
SHOREHOLD_UI_EVENT(ShowLoading)
SHOREHOLD_UI_EVENT(HideLoading)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_COMMAND(DisableGoVip)
SHOREHOLD_UI_MESSAGE(OnEnergyChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnEnergyChanged)>)
SHOREHOLD_UI_EVENT(EnableTab, ShopTab::Tabs, int32_t)
SHOREHOLD_UI_EVENT(ShowCashShop, ShopTab::Tabs, int32_t)
SHOREHOLD_UI_COMMAND(ShowMoreEnergy)
SHOREHOLD_UI_EVENT(ShowPopupFeature, int32_t)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
// clang-format on
