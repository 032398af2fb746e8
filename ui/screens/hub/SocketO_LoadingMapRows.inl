// The map loading screen's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMainMenu)
// clang-format on
