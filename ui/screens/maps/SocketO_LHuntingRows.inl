// The hunting panel's outgoing set beyond SocketO_Layer, as its holder links it; the panel raises
// only SelectHunting and answers SelectCampaign and OnAccountLevelChange.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundle, Str, Action)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundleStatus, Str, bool, Action)
SHOREHOLD_UI_EVENT(ShowPopupRecommended, Ref<services_detail::CM::CampaignConfig>, bool)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(UpdateInfo, Ref<services_detail::CM::CampaignConfig>, bool)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
SHOREHOLD_UI_EVENT(ShowPopupEnergy)
SHOREHOLD_UI_EVENT(SelectHunting, Ref<services_detail::CM::ModeHuntingConfig>, bool)
SHOREHOLD_UI_COMMAND(LayerCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerReCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerDestroy, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(ShowInfo, Ref<services_detail::CM::CampaignConfig>, int32_t, bool)
SHOREHOLD_UI_COMMAND(SelectCampaign, Ref<services_detail::CM::CampaignConfig>, bool)
SHOREHOLD_UI_COMMAND(SelectShoreHold, Ref<services_detail::CM::ModeShoreHoldConfig>, bool)
SHOREHOLD_UI_COMMAND(OnAccountLevelChange)
// clang-format on
