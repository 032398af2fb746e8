// The daily gift popup's queries beyond SocketI_Layer: the gift state and today's claim.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetDailyGift, shell_detail::MessageOf<decltype(SocketI_UIManager::GetDailyGift)>)
SHOREHOLD_UI_MESSAGE(ClaimDailyGift, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimDailyGift)>)
// clang-format on
