// The reward popup's incoming set beyond SocketI_Layer: the doubling request; the chest screens,
// which use this set too, also read and open chests through it.
// clang-format off
SHOREHOLD_UI_MESSAGE(AdXReward, shell_detail::MessageOf<decltype(SocketI_UIManager::AdXReward)>)
SHOREHOLD_UI_MESSAGE(GetChest, shell_detail::MessageOf<decltype(SocketI_UIManager::GetChest)>)
SHOREHOLD_UI_MESSAGE(OpenChest, shell_detail::MessageOf<decltype(SocketI_UIManager::OpenChest)>)
SHOREHOLD_UI_MESSAGE(GetBattleChest, shell_detail::MessageOf<decltype(SocketI_UIManager::GetBattleChest)>)
SHOREHOLD_UI_MESSAGE(OpenBattleChest, shell_detail::MessageOf<decltype(SocketI_UIManager::OpenBattleChest)>)
SHOREHOLD_UI_MESSAGE(ReduceTimeBattleChest, shell_detail::MessageOf<decltype(SocketI_UIManager::ReduceTimeBattleChest)>)
SHOREHOLD_UI_MESSAGE(StartCooldownBattleChest, shell_detail::MessageOf<decltype(SocketI_UIManager::StartCooldownBattleChest)>)
// clang-format on
