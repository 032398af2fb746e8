// The region list's outgoing set beyond SocketO_Layer: the region the player tapped.
// clang-format off
SHOREHOLD_UI_EVENT(PushRegion, Str, Ref<UiSprite>)
// clang-format on
