// The accessory inventory's incoming set beyond SocketI_Layer: the router links each query to the
// data manager while the hub that holds the inventory is shown; unlinked, each answers none.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::GetTicket)>)
SHOREHOLD_UI_MESSAGE(SellAccessory, shell_detail::MessageOf<decltype(SocketI_UIManager::SellAccessory)>)
SHOREHOLD_UI_MESSAGE(EquipAccessory, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipAccessory)>)
SHOREHOLD_UI_MESSAGE(EquipTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipTicket)>)
// clang-format on
