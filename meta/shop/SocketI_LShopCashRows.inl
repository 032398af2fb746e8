// The shop's incoming set beyond SocketI_Layer: the router links every query to the data manager
// while the shop is shown; unlinked, each answers none.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetSpecialEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetSpecialEvents)>)
SHOREHOLD_UI_MESSAGE(GetSpecial2Events, shell_detail::MessageOf<decltype(SocketI_UIManager::GetSpecial2Events)>)
SHOREHOLD_UI_MESSAGE(GetGoldEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetGoldEvents)>)
SHOREHOLD_UI_MESSAGE(GetPiggyBankEvent, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPiggyBankEvent)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(AdRewardFreeCrate, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeCrate)>)
SHOREHOLD_UI_MESSAGE(AdRewardFreeGold, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeGold)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(UpdateCash, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateCash)>)
SHOREHOLD_UI_MESSAGE(GetBattleChest, shell_detail::MessageOf<decltype(SocketI_UIManager::GetBattleChest)>)
SHOREHOLD_UI_MESSAGE(BuyBattleChest, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyBattleChest)>)
SHOREHOLD_UI_MESSAGE(OpenBattleChest, shell_detail::MessageOf<decltype(SocketI_UIManager::OpenBattleChest)>)
// clang-format on
