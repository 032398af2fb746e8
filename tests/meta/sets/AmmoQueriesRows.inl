// The two queries the ammunition panel asks through the parts screen, beyond SocketI_Layer.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(BuyAmmo, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyAmmo)>)
// clang-format on
