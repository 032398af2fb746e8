// The special-pack detail's incoming set beyond SocketI_Layer, in declaration order: queries of
// the data manager, for its host to link; the widget asks none of them.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetSpecialEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetSpecialEvents)>)
SHOREHOLD_UI_MESSAGE(GetGoldEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetGoldEvents)>)
SHOREHOLD_UI_MESSAGE(GetPlayerOffer, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPlayerOffer)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(AdRewardFreeCrate, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeCrate)>)
SHOREHOLD_UI_MESSAGE(AdRewardFreeGold, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeGold)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(UpdateCash, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateCash)>)
SHOREHOLD_UI_QUERY(GetTimeEvent, Str)
// clang-format on
