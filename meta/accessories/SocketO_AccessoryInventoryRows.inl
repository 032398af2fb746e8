// The accessory inventory's outgoing set beyond SocketO_Layer (which holds the loading overlay's
// pair): the dialogs, the reward popup and the feeding upgrade screen.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmWithContentAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithContentAction)>)
SHOREHOLD_UI_MESSAGE(ShowPopupReward, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupReward)>)
SHOREHOLD_UI_MESSAGE(ShowAccessoryUpgrade, shell_detail::EventLike<decltype(SocketO_UIManager::ShowAccessoryUpgrade)>)
// clang-format on
