// The loading overlay's outgoing set beyond SocketO_Layer: its commands, all answered by the overlay.
// clang-format off
SHOREHOLD_UI_COMMAND(ReShow)
SHOREHOLD_UI_COMMAND(ShowBackBtn)
SHOREHOLD_UI_COMMAND(LayerCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerReCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerDestroy, Ref<E_VMF_UI_Layer>)
// clang-format on
