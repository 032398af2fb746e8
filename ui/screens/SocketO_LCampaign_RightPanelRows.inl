// The campaign right panel's outgoing set beyond SocketO_Layer: what Play and the checks publish,
// and the commands the router and the layer's entity hand it.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundleStatus, Str, bool, Action)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowPopupOkWithAnchorAndAction, Ref<PopupOkeSettingData>)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
SHOREHOLD_UI_EVENT(ShowPopupEnergy)
SHOREHOLD_UI_EVENT(ShowPopupPower, PowerRequireData)
SHOREHOLD_UI_EVENT(ShowMainMenu)
SHOREHOLD_UI_EVENT(UpdateShoreHoldInfo, Ref<services_detail::CM::ModeShoreHoldConfig>, int32_t, bool)
SHOREHOLD_UI_EVENT(UpdateShoreHoldInfo2, Ref<services_detail::CM::ModeShoreHoldConfig>, int32_t, bool)
SHOREHOLD_UI_COMMAND(LayerCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerDestroy, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(ShowShoreholdInfo, Ref<services_detail::CM::ModeShoreHoldConfig>, int32_t, bool, services_detail::CE::ModeType)
SHOREHOLD_UI_COMMAND(ShowShoreHoldCommingSoon)
SHOREHOLD_UI_COMMAND(OnMoveRightPanel, bool)
SHOREHOLD_UI_QUERY(CheckShoreHoldRecommended, bool)
SHOREHOLD_UI_QUERY(GetScoreRequire, int32_t)
SHOREHOLD_UI_QUERY(CheckFullSlotChest, bool)
SHOREHOLD_UI_QUERY(GetPowerRequireData, PowerRequireData)
// clang-format on
