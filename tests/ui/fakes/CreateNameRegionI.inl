// The nickname and region screen's incoming set beyond SocketI_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetListRegion, shell_detail::MessageOf<decltype(SocketI_UIManager::GetListRegion)>)
SHOREHOLD_UI_MESSAGE(CheckNickname, shell_detail::MessageOf<decltype(SocketI_UIManager::CheckNickname)>)
SHOREHOLD_UI_MESSAGE(UpdateNickNameAndRegion, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateNickNameAndRegion)>)
SHOREHOLD_UI_MESSAGE(UpdateNickNameAndRegionWithGold, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateNickNameAndRegionWithGold)>)
SHOREHOLD_UI_MESSAGE(GetGameVersion, shell_detail::MessageOf<decltype(SocketI_UIManager::GetCurrentGameVersion)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetTopZDLeaderBoard, shell_detail::MessageOf<decltype(SocketI_UIManager::GetTopZDLeaderBoard)>)
// clang-format on
