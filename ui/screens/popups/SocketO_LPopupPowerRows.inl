// The power popup's outgoing set beyond SocketO_Layer: the request it is handed, and where its
// two buttons lead.
// clang-format off
SHOREHOLD_UI_COMMAND(Init, PowerRequireData)
SHOREHOLD_UI_EVENT(ShowArsenalNewWithTab, int32_t, ArsenalTabType)
SHOREHOLD_UI_EVENT(ShowMatchMaking)
// clang-format on
