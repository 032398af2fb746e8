// The main menu's team panel's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(ShowFriend)
SHOREHOLD_UI_EVENT(ShowPopupEnergy)
SHOREHOLD_UI_EVENT(ShowPopupListButton, Ref<services_detail::CM::PlayerInfoLeaderboard>, Vector3)
SHOREHOLD_UI_EVENT(ShowPopupConfirmWithContentAction, Str, Action, Action)
SHOREHOLD_UI_EVENT(ShowSelectMap)
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_EVENT(ChooseMode, services_detail::CE::ModeType)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundle, Str, Action)
SHOREHOLD_UI_EVENT(ShowCampaign)
SHOREHOLD_UI_EVENT(ShowCampaignRank)
// clang-format on
