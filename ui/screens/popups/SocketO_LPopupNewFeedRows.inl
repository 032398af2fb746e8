// The outgoing set of the news popup of new weapons beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowArsenalWithTab, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalWithTab)>)
SHOREHOLD_UI_COMMAND(SetWeaponIds, List<int32_t>)
// clang-format on
