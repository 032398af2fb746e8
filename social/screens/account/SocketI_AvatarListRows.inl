// The avatar list's incoming set beyond SocketI_Layer: the account and the top list (both answered
// by the change screen's own queries), and the purchase the router links to the data manager.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetTopZDLeaderBoard, shell_detail::MessageOf<decltype(SocketI_UIManager::GetTopZDLeaderBoard)>)
SHOREHOLD_UI_MESSAGE(BuyAvatar, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyAvatar)>)
// clang-format on
