// The parts screen's ammunition panel's incoming set beyond SocketI_Layer (whose GetLayer has no
// owner on this screen): the account and the purchase, answered by the screen's queries.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(BuyAmmo, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyAmmo)>)
// clang-format on
