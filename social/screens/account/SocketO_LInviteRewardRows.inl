// The invite-reward screen's outgoing set beyond SocketO_Layer: its popups.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupReward, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupReward)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
// clang-format on
