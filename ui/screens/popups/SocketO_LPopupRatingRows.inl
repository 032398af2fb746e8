// The rating popup's outgoing set beyond SocketO_Layer: the answer it stores, true for any.
// clang-format off
SHOREHOLD_UI_EVENT(SaveRate, bool)
// clang-format on
