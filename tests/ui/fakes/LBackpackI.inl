// The incoming set of the backpack beyond SocketI_Layer, as the router uses it: the account, the
// items it lists, and buying and equipping them.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(BuyBooster, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyBooster)>)
SHOREHOLD_UI_MESSAGE(GetBackpackItems, shell_detail::MessageOf<decltype(SocketI_UIManager::GetBackpackItems)>)
SHOREHOLD_UI_MESSAGE(GetTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::GetTicket)>)
SHOREHOLD_UI_MESSAGE(BuyTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyTicket)>)
SHOREHOLD_UI_MESSAGE(EquipTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipTicket)>)
SHOREHOLD_UI_MESSAGE(EquipBooster, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipBooster)>)
SHOREHOLD_UI_MESSAGE(UpdateWeaponEquipped, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateWeaponEquipped)>)
// clang-format on
