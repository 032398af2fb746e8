// The ammunition buy popup's incoming set beyond SocketI_Layer (which asks for open layers): the
// router links the account and the purchase to the data manager while the popup is shown.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(BuyAmmo, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyAmmo)>)
// clang-format on
