// The stand-in screens: SHOREHOLD_STANDIN(X, "E_X" layer name, out rows, in rows, wants a top
// bar, top-bar index, background). Each is generated from its declared message sets; its own
// part of the menus replaces it.
// clang-format off
SHOREHOLD_STANDIN(LMainMenu, "E_LMainMenu", "ui/screens/standins/LMainMenuO.inl", "ui/screens/standins/LMainMenuI.inl", true, 0, false)
SHOREHOLD_STANDIN(LDownloadData, "E_LDownloadData", "ui/screens/standins/None.inl", "ui/screens/standins/None.inl", false, 0, false)
SHOREHOLD_STANDIN(LCampaign, "E_LCampaign", "ui/screens/standins/None.inl", "ui/screens/standins/None.inl", true, 0, false)
SHOREHOLD_STANDIN(LCampaignRank, "E_LCampaignRank", "ui/screens/standins/None.inl", "ui/screens/standins/None.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenal, "E_LArsenal", "ui/screens/standins/None.inl", "ui/screens/standins/None.inl", true, 0, false)
SHOREHOLD_STANDIN(LPopupPower, "E_LPopupPower", "ui/screens/standins/LPopupPowerO.inl", "ui/screens/standins/None.inl", false, 0, false)
SHOREHOLD_STANDIN(LTutorial, "E_LTutorial", "ui/screens/standins/LTutorialO.inl", "ui/screens/standins/None.inl", false, 0, false)
// clang-format on
