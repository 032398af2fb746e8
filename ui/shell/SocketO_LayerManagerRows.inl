// The layer stack's message set: every message but the two events is served by a stack operation.
// clang-format off
SHOREHOLD_UI_QUERY(GetLayer, Ref<E_VMF_UI_Layer>, LayerType)
SHOREHOLD_UI_QUERY(GetPreLayer, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_QUERY(GetCurrentLayer, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_QUERY(ShowLayer, Ref<E_VMF_UI_Layer>, Str)
SHOREHOLD_UI_COMMAND(HideLayerT, Ref<E_VMF_UI_Layer>, bool)
SHOREHOLD_UI_COMMAND(HideLayer, int32_t, bool)
SHOREHOLD_UI_COMMAND(HideAllLayer)
SHOREHOLD_UI_QUERY(ShowTopBar, Ref<E_VMF_UI_TopBar>, Str)
SHOREHOLD_UI_COMMAND(ShowTopBarIndex, int32_t)
SHOREHOLD_UI_COMMAND(HideTopBar)
SHOREHOLD_UI_EVENT(OnLastLayerChange, Str)
SHOREHOLD_UI_COMMAND(SetAsLastSibling, Ref<E_VMF_UI_Layer>)
// Published with each layer the stack is about to destroy, however it is removed, so that nothing
// stays linked to a destroyed layer.
SHOREHOLD_UI_EVENT(OnLayerRemoved, Ref<E_VMF_UI_Layer>)
// clang-format on
