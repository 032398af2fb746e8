// The buy popup's incoming set beyond SocketI_Layer: the router links each query to the data
// manager while the popup is shown.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetBackpackItems, shell_detail::MessageOf<decltype(SocketI_UIManager::GetBackpackItems)>)
SHOREHOLD_UI_MESSAGE(GetTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::GetTicket)>)
SHOREHOLD_UI_MESSAGE(BuyBooster, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyBooster)>)
SHOREHOLD_UI_MESSAGE(BuyTicket, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyTicket)>)
SHOREHOLD_UI_MESSAGE(BuyMaterial, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyMaterial)>)
// clang-format on
