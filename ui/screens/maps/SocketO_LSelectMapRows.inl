// The map selection's outgoing set beyond SocketO_Layer; ChooseModeAndMap reaches only its cells.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowPopupTrialMap, Ref<services_detail::CM::MapConfig>, services_detail::CE::ModeType)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundleStatus, Str, bool, Action)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundle, Str, Action)
SHOREHOLD_UI_EVENT(ChooseModeAndMap, services_detail::CE::ModeType, int32_t)
SHOREHOLD_UI_EVENT(ShowPopupEnergy)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
// clang-format on
