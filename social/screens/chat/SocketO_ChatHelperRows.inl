// The chat ticker's outgoing set.
// clang-format off
SHOREHOLD_UI_EVENT(ShowChat, Str, int32_t)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowPopupFeature, int32_t)
// clang-format on
