// The OK-setting popup's outgoing set beyond SocketO_Layer: three texts the popup listens to
// itself, and the actions of its two buttons.
// clang-format off
SHOREHOLD_UI_EVENT(ContentTitle, TextAnchor, Str)
SHOREHOLD_UI_EVENT(Content, TextAnchor, Array<Str>)
SHOREHOLD_UI_EVENT(PopupTitle, Str)
SHOREHOLD_UI_COMMAND(SetOKAction, Action)
SHOREHOLD_UI_COMMAND(SetCancelAction, Action)
// clang-format on
