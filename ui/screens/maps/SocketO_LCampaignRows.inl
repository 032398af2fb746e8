// The campaign node map's outgoing set beyond SocketO_Layer; the map raises only SelectCampaign
// and answers ShowInfo, SelectShoreHold and OnAccountLevelChange.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundle, Str, Action)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundleStatus, Str, bool, Action)
SHOREHOLD_UI_EVENT(ShowPopupRecommended, Ref<services_detail::CM::CampaignConfig>, bool)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(UpdateInfo, Ref<services_detail::CM::CampaignConfig>, bool)
SHOREHOLD_UI_COMMAND(LayerCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerReCreate, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(LayerDestroy, Ref<E_VMF_UI_Layer>)
SHOREHOLD_UI_COMMAND(ShowInfo, Ref<services_detail::CM::CampaignConfig>, int32_t, bool)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
SHOREHOLD_UI_EVENT(ShowPopupEnergy)
SHOREHOLD_UI_EVENT(SelectCampaign, Ref<services_detail::CM::CampaignConfig>, bool)
SHOREHOLD_UI_COMMAND(SelectShoreHold, Ref<services_detail::CM::ModeShoreHoldConfig>, bool)
SHOREHOLD_UI_COMMAND(SelectHunting, Ref<services_detail::CM::ModeHuntingConfig>, bool)
SHOREHOLD_UI_COMMAND(OnAccountLevelChange)
SHOREHOLD_UI_EVENT(ShowPopupReward, List<Ref<services_detail::CM::RewardItem>>, bool)
// clang-format on
