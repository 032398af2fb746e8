// The battle panel's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ChooseModeAndMap, services_detail::CE::ModeType, int32_t)
SHOREHOLD_UI_EVENT(HideAndLeaveLobby, bool)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundle, Str, Action)
SHOREHOLD_UI_EVENT(ShowCampaign)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
SHOREHOLD_UI_EVENT(ShowArsenalAccessory, Ref<services_detail::CM::Weapon>)
SHOREHOLD_UI_COMMAND(OnWeaponChange, List<Ref<services_detail::CM::WeaponInfo>>)
SHOREHOLD_UI_EVENT(ShowCampaignInfo, Ref<services_detail::CM::CampaignConfig>, int32_t, bool)
SHOREHOLD_UI_EVENT(ShowShoreholdInfo, Ref<services_detail::CM::ModeShoreHoldConfig>, int32_t, bool, services_detail::CE::ModeType)
SHOREHOLD_UI_COMMAND(ShowPlayMode)
SHOREHOLD_UI_COMMAND(UpdatePlayMode)
SHOREHOLD_UI_COMMAND(ReUpdateSelected)
SHOREHOLD_UI_COMMAND(ChooseMode, services_detail::CE::ModeType)
// clang-format on
