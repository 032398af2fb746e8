// The incoming set of the cash shop embedded in the energy popup, beyond SocketI_Layer: the
// account, the gold events, the free rewards and the exchange it asks for.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(GetGoldEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetGoldEvents)>)
SHOREHOLD_UI_MESSAGE(AdRewardFreeCrate, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeCrate)>)
SHOREHOLD_UI_MESSAGE(AdRewardFreeGold, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeGold)>)
SHOREHOLD_UI_MESSAGE(UpdateCash, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateCash)>)
// clang-format on
