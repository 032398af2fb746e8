// The reward popup's incoming set beyond SocketI_Layer: the doubling request.
// clang-format off
SHOREHOLD_UI_MESSAGE(AdXReward, shell_detail::MessageOf<decltype(SocketI_UIManager::AdXReward)>)
// clang-format on
