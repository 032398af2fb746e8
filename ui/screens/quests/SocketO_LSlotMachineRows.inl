// The slot machine's outgoing set beyond SocketO_Layer: its dialogs, the win popup, and the board
// and currency notices the router hands it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithAction)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupReward, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupReward)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(OnJackpotLeaderboardChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnJackpotLeaderboardChanged)>)
SHOREHOLD_UI_MESSAGE(OnCurrencyChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnCurrencyChanged)>)
SHOREHOLD_UI_MESSAGE(ShowPopupRewardWithContentAndNote, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupRewardWithContentAndNote)>)
// clang-format on
