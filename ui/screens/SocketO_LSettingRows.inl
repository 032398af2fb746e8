// The settings screen's outgoing set beyond SocketO_Layer, as far as the battle and the menu's tabs use it.
// clang-format off
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithAction, PopupConfirmEnum, Action)
SHOREHOLD_UI_EVENT(ShowPopupConfirm, PopupConfirmEnum)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowCustomControl)
SHOREHOLD_UI_EVENT(QuitGame)
// clang-format on
