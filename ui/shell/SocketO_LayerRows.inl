// The base messages of every layer's outgoing set (and the router's).
// clang-format off
SHOREHOLD_UI_QUERY(GetLayer, Ref<E_VMF_UI_Layer>, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_QUERY(GetCurrentLayer, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_QUERY(ShowLayer, Ref<E_VMF_UI_Layer>, Str)
SHOREHOLD_UI_EVENT(HideLayerT, Ref<E_VMF_UI_Layer>, bool)
SHOREHOLD_UI_EVENT(HideLayer, int32_t, bool)
SHOREHOLD_UI_EVENT(HideAllLayer)
SHOREHOLD_UI_EVENT(ShowTopBarAlpha, int32_t)
SHOREHOLD_UI_EVENT(SetAlphaTopbar, int32_t)
SHOREHOLD_UI_EVENT(HideTopBar)
SHOREHOLD_UI_EVENT(HideThis)
SHOREHOLD_UI_EVENT(ShowLoading)
SHOREHOLD_UI_EVENT(HideLoading)
SHOREHOLD_UI_EVENT(HideMainMenu)
// clang-format on
