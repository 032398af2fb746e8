// The slot machine's queries beyond SocketI_Layer: a spin, the jackpot and winners board, and the
// account.
// clang-format off
SHOREHOLD_UI_MESSAGE(Spin, shell_detail::MessageOf<decltype(SocketI_UIManager::Spin)>)
SHOREHOLD_UI_MESSAGE(SpinLeaderBoard, shell_detail::MessageOf<decltype(SocketI_UIManager::SpinLeaderBoard)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
// clang-format on
