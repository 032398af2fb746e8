// The campaign map's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ShowPopupOffer)
SHOREHOLD_UI_EVENT(ShowCashShop, ShopTab::Tabs, int32_t)
SHOREHOLD_UI_EVENT(ShowPopupOkSprite, Ref<UiSprite>, Str, Action, Action)
SHOREHOLD_UI_EVENT(ShowPopupOkAction, Str, Action, Action)
SHOREHOLD_UI_EVENT(ShowShoreholdInfo, Ref<services_detail::CM::ModeShoreHoldConfig>, int32_t, bool, services_detail::CE::ModeType)
SHOREHOLD_UI_EVENT(OnMoveRightPanel, bool)
SHOREHOLD_UI_EVENT(ShowShoreHoldCommingSoon)
SHOREHOLD_UI_EVENT(OnGetShoreholdProcessDone)
SHOREHOLD_UI_EVENT(ShowPopupReward, List<Ref<services_detail::CM::RewardItem>>, bool)
SHOREHOLD_UI_EVENT(ShowPopupChestReward, Ref<ChestReward>)
SHOREHOLD_UI_EVENT(OnShoreholdClaimDone, int32_t)
SHOREHOLD_UI_EVENT(OnGetShoreholdRankInfoDone)
SHOREHOLD_UI_EVENT(ShowInfoRank, Ref<services_detail::RS::GetShoreholdRankInfoItem>)
SHOREHOLD_UI_COMMAND(OnAccountLevelChange)
SHOREHOLD_UI_COMMAND(TutEvent, int32_t)
// clang-format on
