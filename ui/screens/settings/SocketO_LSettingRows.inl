// The settings screen's outgoing set beyond SocketO_Layer, as far as the battle and the menu's tabs use it,
// and the device's account list the router hands it.
// clang-format off
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithAction, PopupConfirmEnum, Action)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowCustomControl)
SHOREHOLD_UI_EVENT(QuitGame)
SHOREHOLD_UI_EVENT(LinkFacebook)
SHOREHOLD_UI_EVENT(SwitchServer, Str)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
SHOREHOLD_UI_EVENT(ClearAccountData)
SHOREHOLD_UI_EVENT(ShowPopupFeature, int32_t)
SHOREHOLD_UI_MESSAGE(OnAccountsDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnAccountsDataChange)>)
// clang-format on
