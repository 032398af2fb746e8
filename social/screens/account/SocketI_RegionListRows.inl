// The region list's incoming set beyond SocketI_Layer: its owner screen's answers.
// clang-format off
SHOREHOLD_UI_QUERY(GetCurrentName, Str)
SHOREHOLD_UI_QUERY(GetListName, List<Str>)
SHOREHOLD_UI_QUERY(GetListSprite, List<Ref<UiSprite>>)
SHOREHOLD_UI_QUERY(GetRegionAmount, int32_t)
// clang-format on
