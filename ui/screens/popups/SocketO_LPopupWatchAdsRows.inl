// The watch-ads popup's outgoing set beyond SocketO_Layer: the action its watch button runs.
// clang-format off
SHOREHOLD_UI_COMMAND(UpdateContentAction, Action)
// clang-format on
