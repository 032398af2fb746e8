// The chat-and-news ticker's outgoing set beyond the chat ticker's.
// clang-format off
SHOREHOLD_UI_EVENT(ShowSpin)
SHOREHOLD_UI_COMMAND(ShowNewVersion, bool)
// clang-format on
