// The incoming set of the event offer popup beyond SocketI_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetGoldEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetGoldEvents)>)
SHOREHOLD_UI_MESSAGE(GetProfile, shell_detail::MessageOf<decltype(SocketI_UIManager::GetProfile)>)
SHOREHOLD_UI_MESSAGE(GetWeaponEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetWeaponEvents)>)
SHOREHOLD_UI_MESSAGE(GetSpecialEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetSpecialEvents)>)
SHOREHOLD_UI_MESSAGE(GetTryWeaponEvents, shell_detail::MessageOf<decltype(SocketI_UIManager::GetTryWeaponEvents)>)
SHOREHOLD_UI_MESSAGE(GetPiggyBankEvent, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPiggyBankEvent)>)
SHOREHOLD_UI_MESSAGE(BuyWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::BuyWeapon)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(UpdateRemoveAd, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateRemoveAd)>)
SHOREHOLD_UI_MESSAGE(GetMailPurchases, shell_detail::MessageOf<decltype(SocketI_UIManager::GetMailPurchases)>)
SHOREHOLD_UI_MESSAGE(UpdateEventLastShow, shell_detail::MessageOf<decltype(SocketI_UIManager::UpdateEventLastShow)>)
// clang-format on
