// The top bar's queries beyond SocketI_Layer, of the router's types.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(TutorialReward, shell_detail::MessageOf<decltype(SocketI_UIManager::TutorialReward)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(CheckLevelUp, shell_detail::MessageOf<decltype(SocketI_UIManager::CheckLevelUp)>)
SHOREHOLD_UI_MESSAGE(LevelUpReward, shell_detail::MessageOf<decltype(SocketI_UIManager::LevelUpReward)>)
SHOREHOLD_UI_MESSAGE(UpdateRegion, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateRegion)>)
SHOREHOLD_UI_MESSAGE(GetEnergy, shell_detail::MessageOf<decltype(SocketI_UIManager::GetEnergy)>)
SHOREHOLD_UI_MESSAGE(UpdateEventLastShow, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateEventLastShow)>)
SHOREHOLD_UI_MESSAGE(GetSubscription, shell_detail::MessageOf<decltype(SocketI_UIManager::GetSubscription)>)
// clang-format on
