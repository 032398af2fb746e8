// The battle-result layer's outgoing set beyond SocketO_Layer: the two ways out it offers, for
// whoever opens the layer to answer.
// clang-format off
SHOREHOLD_UI_COMMAND(ShowMainMenu)
SHOREHOLD_UI_COMMAND(ReMatch)
// clang-format on
