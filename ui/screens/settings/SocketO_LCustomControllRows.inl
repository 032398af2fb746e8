// The layout editor's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
// clang-format on
