// The stand-in screens: SHOREHOLD_STANDIN(X, "E_X" layer name, out rows, in rows, wants a top
// bar, top-bar index, background). Each is generated from its declared message sets; its own
// part of the menus replaces it.
// clang-format off
SHOREHOLD_STANDIN(LCampaignRank, "E_LCampaignRank", "ui/screens/standins/None.inl", "ui/screens/standins/None.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenal, "E_LArsenal", "ui/screens/standins/None.inl", "ui/screens/standins/None.inl", true, 0, false)
SHOREHOLD_STANDIN(LPopupPower, "E_LPopupPower", "ui/screens/standins/LPopupPowerO.inl", "ui/screens/standins/None.inl", false, 0, false)
SHOREHOLD_STANDIN(LTutorial, "E_LTutorial", "ui/screens/standins/LTutorialO.inl", "ui/screens/standins/None.inl", false, 0, false)
SHOREHOLD_STANDIN(LPopupOffer, "E_LPopupOffer", "ui/screens/standins/LPopupOfferO.inl", "ui/screens/standins/LPopupOfferI.inl", false, 0, false)
SHOREHOLD_STANDIN(LPopupListButton, "E_LPopupListButton", "ui/screens/standins/LPopupListButtonO.inl", "ui/screens/standins/LPopupListButtonI.inl", false, 0, false)
SHOREHOLD_STANDIN(LPopupRecommended, "E_LPopupRecommended", "ui/screens/standins/LPopupRecommendedO.inl", "ui/screens/standins/LPopupRecommendedI.inl", false, 0, false)
SHOREHOLD_STANDIN(LPopupBuyAmmo, "E_LPopupBuyAmmo", "ui/screens/standins/LPopupBuyAmmoO.inl", "ui/screens/standins/LPopupBuyAmmoI.inl", false, 0, false)
SHOREHOLD_STANDIN(LPopupBuyWeapon, "E_LPopupBuyWeapon", "ui/screens/standins/LPopupBuyWeaponO.inl", "ui/screens/standins/LPopupBuyWeaponI.inl", false, 0, false)
SHOREHOLD_STANDIN(LPopupChestReward_New, "E_LPopupChestReward_New", "ui/screens/standins/LPopupChestReward_NewO.inl", "ui/screens/standins/None.inl", false, 0, false)
// clang-format on
