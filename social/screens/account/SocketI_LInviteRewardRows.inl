// The invite-reward screen's incoming set beyond SocketI_Layer: the router links all but GetLayer
// to the data manager.
// clang-format off
SHOREHOLD_UI_MESSAGE(AdRewardFreeCrate, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeCrate)>)
SHOREHOLD_UI_MESSAGE(AdRewardFreeGold, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeGold)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(ClaimInviteCycle, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimInviteCycle)>)
// clang-format on
