// The OK popup's outgoing set beyond SocketO_Layer, as declared.
// clang-format off
SHOREHOLD_UI_VALUE(Content, Str)
SHOREHOLD_UI_VALUE(SetSprite, Ref<UiSprite>)
SHOREHOLD_UI_COMMAND(SetOKAction, Action)
SHOREHOLD_UI_COMMAND(SetCancelAction, Action)
// clang-format on
