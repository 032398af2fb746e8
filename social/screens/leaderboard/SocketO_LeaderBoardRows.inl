// The leaderboard screen's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(GetFriendID)
SHOREHOLD_UI_COMMAND(FacebookID, Str, Str)
SHOREHOLD_UI_COMMAND(FriendID, List<Str>)
SHOREHOLD_UI_MESSAGE(ShowPopupOK, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupListButton, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupListButton)>)
SHOREHOLD_UI_EVENT(ShowCampaign)
SHOREHOLD_UI_EVENT(ShowCampaignRank)
SHOREHOLD_UI_MESSAGE(ShowPopupFeature, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupFeature)>)
SHOREHOLD_UI_EVENT(ShowLoadingBackBtn)
// clang-format on
