// The daily quest popup's outgoing set beyond SocketO_Layer: its dialogs, the reward and chest
// dialogs, and the daily-quest notice the router hands it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithAction)>)
SHOREHOLD_UI_MESSAGE(OnDailyQuestChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnDailyQuestChange)>)
SHOREHOLD_UI_MESSAGE(AddItemProcess, shell_detail::EventLike<decltype(SocketO_UIManager::AddItemProcess)>)
SHOREHOLD_UI_MESSAGE(ShowPopupRewardWithContentAndNote, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupRewardWithContentAndNote)>)
SHOREHOLD_UI_MESSAGE(ShowPopupChestReward, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupChestReward)>)
// clang-format on
