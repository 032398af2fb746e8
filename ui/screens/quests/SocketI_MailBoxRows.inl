// The mail box's queries: the three lists, the reads and the two claims.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetMailNews, shell_detail::MessageOf<decltype(SocketI_UIManager::GetMailNews)>)
SHOREHOLD_UI_MESSAGE(GetMailRewards, shell_detail::MessageOf<decltype(SocketI_UIManager::GetMailRewards)>)
SHOREHOLD_UI_MESSAGE(GetMailPurchases, shell_detail::MessageOf<decltype(SocketI_UIManager::GetMailPurchases)>)
SHOREHOLD_UI_MESSAGE(ReadMailNews, shell_detail::MessageOf<decltype(SocketI_UIManager::ReadMailNews)>)
SHOREHOLD_UI_MESSAGE(ReadMailRewards, shell_detail::MessageOf<decltype(SocketI_UIManager::ReadMailRewards)>)
SHOREHOLD_UI_MESSAGE(ReadMailPurchases, shell_detail::MessageOf<decltype(SocketI_UIManager::ReadMailPurchases)>)
SHOREHOLD_UI_MESSAGE(ClaimMailRewards, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimMailRewards)>)
SHOREHOLD_UI_MESSAGE(ClaimMailPurchases, shell_detail::MessageOf<decltype(SocketI_UIManager::ClaimMailPurchases)>)
// clang-format on
