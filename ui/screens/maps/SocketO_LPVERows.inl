// The PvE region panel's outgoing set beyond SocketO_Layer.
// clang-format off
SHOREHOLD_UI_EVENT(ShowMatchMaking)
SHOREHOLD_UI_EVENT(ShowDownloadAssetBundle, Str, Action)
// clang-format on
