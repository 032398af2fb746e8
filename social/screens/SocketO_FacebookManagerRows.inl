// The social-network link component's outgoing set.
// clang-format off
SHOREHOLD_UI_COMMAND(GetFriendID)
SHOREHOLD_UI_EVENT(FacebookID, Str, Str)
SHOREHOLD_UI_EVENT(FriendID, List<Str>)
// clang-format on
