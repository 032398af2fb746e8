// The base queries and events of every layer's incoming set (and the router's).
// clang-format off
SHOREHOLD_UI_QUERY(GetLayer, Ref<E_VMF_UI_Layer>, LayerType)
SHOREHOLD_UI_QUERY(GetLastLayer, Str)
SHOREHOLD_UI_QUERY(GetPreLayer, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_QUERY(GetCurrentLayer, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_QUERY(ShowLayer, Ref<E_VMF_UI_Layer>, Str)
SHOREHOLD_UI_EVENT(HideLayerT, Ref<E_VMF_UI_Layer>, bool)
SHOREHOLD_UI_EVENT(HideLayer, int32_t, bool)
SHOREHOLD_UI_EVENT(HideAllLayer)
SHOREHOLD_UI_QUERY(ShowTopbar, Ref<E_VMF_UI_TopBar>, Str)
SHOREHOLD_UI_EVENT(ShowTopBarIndex, int32_t)
SHOREHOLD_UI_EVENT(HideTopBar)
SHOREHOLD_UI_EVENT(HideThis)
// clang-format on
