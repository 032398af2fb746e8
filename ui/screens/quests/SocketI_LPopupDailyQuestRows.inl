// The daily quest popup's queries beyond SocketI_Layer: the account, the daily quests, a claim,
// the unlock of a locked quest and the day's big chest.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetDailyQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::GetDailyQuest)>)
SHOREHOLD_UI_MESSAGE(ClaimDailyQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimDailyQuest)>)
SHOREHOLD_UI_MESSAGE(UnlockDailyQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::UnlockDailyQuest)>)
SHOREHOLD_UI_MESSAGE(ClaimBigQuest, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimBigQuest)>)
// clang-format on
