// The main menu's team panel's incoming set: the router answers the first four; the campaign side
// panel answers the rest.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(FindAnonymous, shell_detail::MessageOf<decltype(SocketI_UIManager::FindAnonymous)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetEnergy, shell_detail::MessageOf<decltype(SocketI_UIManager::GetEnergy)>)
SHOREHOLD_UI_QUERY(CheckShoreHoldRecommended, bool)
SHOREHOLD_UI_QUERY(CheckRankShoreHoldRecommended, bool)
SHOREHOLD_UI_QUERY(GetScoreRequire, int32_t)
// clang-format on
