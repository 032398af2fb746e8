// The outgoing set of the popup that offers a rewarded video beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_COMMAND(UpdateContentAction, Action)
// clang-format on
