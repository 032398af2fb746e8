// The progress texts of LoadingText, one row each (rows as in UITextContentRows.inl).
// clang-format off
SHOREHOLD_TEXT(loading1, "loading_1", Stored, Guarded, "Checking latest version")
SHOREHOLD_TEXT(loading2, "loading_2", Stored, Guarded, "Decompressing game resource")
SHOREHOLD_TEXT(loading3, "ui_authenticating_connecting", Stored, Guarded, "Authenticating and connecting")
SHOREHOLD_TEXT(loading4, "ui_initializing_user_information", Stored, Guarded, "Initializing user information")
SHOREHOLD_TEXT(loading5, "ui_initializing_loading_configuration", Stored, Guarded, "Initializing and loading configuration")
SHOREHOLD_TEXT(loading6, "loading_6", Stored, Guarded, "Initializing and loading user information")
SHOREHOLD_TEXT(loading7, "ui_initializing_completed", Stored, Guarded, "Initalizing completed!")
SHOREHOLD_TEXT(loading8, "ui_prepare_battle", Stored, Guarded, "Prepare for the battle")
// clang-format on
