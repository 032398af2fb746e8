// The backdrop's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_COMMAND(LayerCreate, Ref<E_VMF_UI_Layer>)
// clang-format on
