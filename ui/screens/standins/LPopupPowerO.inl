// The power popup's outgoing set beyond SocketO_Layer, as declared.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowArsenalNewWithTab, int32_t, ArsenalTabType)
SHOREHOLD_UI_COMMAND(Init, PowerRequireData)
// clang-format on
