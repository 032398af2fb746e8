// The trial map popup's outgoing set beyond SocketO_Layer: the map and mode the router hands it,
// and what its start and its tests open.
// clang-format off
SHOREHOLD_UI_VALUE(ModeType, services_detail::CE::ModeType)
SHOREHOLD_UI_VALUE(MapConfig, Ref<services_detail::CM::MapConfig>)
SHOREHOLD_UI_EVENT(HideSelectMap)
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundleStatus, Str, bool, Action)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundle, Str, Action)
SHOREHOLD_UI_EVENT(ChooseModeAndMap, services_detail::CE::ModeType, int32_t)
SHOREHOLD_UI_EVENT(ShowPopupEnergy)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
// clang-format on
