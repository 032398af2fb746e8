// The quest screen's queries beyond SocketI_Layer: the account, the quest lists, the claims and
// the change of a daily quest.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetDailyQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::GetDailyQuest)>)
SHOREHOLD_UI_MESSAGE(GetPlayerQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::GetMainQuest)>)
SHOREHOLD_UI_MESSAGE(ClaimMainQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimMainQuest)>)
SHOREHOLD_UI_MESSAGE(ClaimDailyQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimDailyQuest)>)
SHOREHOLD_UI_MESSAGE(ClaimBigQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimBigQuest)>)
SHOREHOLD_UI_MESSAGE(ChangeDailyQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::ChangeDailyQuest)>)
// clang-format on
