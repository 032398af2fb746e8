// The feature popup's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_COMMAND(MessageStatus, int32_t)
SHOREHOLD_UI_COMMAND(HideAction, Action)
// clang-format on
