// The quest screen's outgoing set beyond SocketO_Layer: its dialogs, the reward dialog, the
// change-quest popup, and the quest-list notices the router hands it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithAction)>)
SHOREHOLD_UI_MESSAGE(ShowPopupReward, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupReward)>)
SHOREHOLD_UI_MESSAGE(ShowPopupChangeQuest, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupChangeQuest)>)
SHOREHOLD_UI_MESSAGE(HidePopupChangeQuest, shell_detail::EventLike<decltype(SocketO_UIManager::HidePopupChangeQuest)>)
SHOREHOLD_UI_MESSAGE(OnMainQuestChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnMainQuestChange)>)
SHOREHOLD_UI_MESSAGE(OnDailyQuestChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnDailyQuestChange)>)
// clang-format on
