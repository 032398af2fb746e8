// The outgoing set of the character selection screen.
// clang-format off
SHOREHOLD_UI_EVENT(RequestShow_CreateNameRegion)
SHOREHOLD_UI_EVENT(RequestHide_SelectCharacter)
// clang-format on
