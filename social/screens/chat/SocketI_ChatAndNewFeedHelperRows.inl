// The chat-and-news ticker's incoming set.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetMailNews, shell_detail::MessageOf<decltype(SocketI_UIManager::GetMailNews)>)
// clang-format on
