// The stand-in screens: SHOREHOLD_STANDIN(X, "E_X" layer name, out rows, in rows, wants a top
// bar, top-bar index, background). Each is generated from its declared message sets; its own
// part of the menus replaces it.
// clang-format off
SHOREHOLD_STANDIN(LArsenalStandIn, "E_LArsenal", "ui/screens/standins/LArsenalO.inl", "ui/screens/standins/LArsenalI.inl", true, 0, false)
SHOREHOLD_STANDIN(LBackpackStandIn, "E_LBackpack", "ui/screens/standins/LBackpackO.inl", "ui/screens/standins/LBackpackI.inl", true, 0, false)
SHOREHOLD_STANDIN(LPopupBuyWeaponStandIn, "E_LPopupBuyWeapon", "ui/screens/standins/LPopupBuyWeaponO.inl", "ui/screens/standins/LPopupBuyWeaponI.inl", false, 0, false)
SHOREHOLD_STANDIN(LArsenalWeaponStandIn, "E_LArsenalWeapon", "ui/screens/standins/LArsenalAccessoryO.inl", "ui/screens/standins/LArsenalAccessoryI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalWeaponNewStandIn, "E_LArsenalWeapon_New", "ui/screens/standins/ArsenalWeaponNO.inl", "ui/screens/standins/ArsenalWeaponNI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalShieldStandIn, "E_LArsenalShield", "ui/screens/standins/LArsenalShieldO.inl", "ui/screens/standins/LArsenalShieldI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalTurretStandIn, "E_LArsenalTurret", "ui/screens/standins/LArsenalTurretO.inl", "ui/screens/standins/LArsenalTurretI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalTurretUpgradeStandIn, "E_LArsenalTurretUpgrade", "ui/screens/standins/LArsenalTurretO.inl", "ui/screens/standins/LArsenalTurretI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalTurretNewStandIn, "E_LArsenalTurret_New", "ui/screens/standins/ArsenalWeaponNO.inl", "ui/screens/standins/ArsenalWeaponNI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalSupporterStandIn, "E_LArsenalSupporter", "ui/screens/standins/LArsenalSupporterO.inl", "ui/screens/standins/LArsenalSupporterI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalSupporterUpgradeStandIn, "E_LArsenalSupporterUpgrade", "ui/screens/standins/LArsenalSupporterO.inl", "ui/screens/standins/LArsenalSupporterI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalSupporterNewStandIn, "E_LArsenalSupporter_New", "ui/screens/standins/ArsenalWeaponNO.inl", "ui/screens/standins/ArsenalWeaponNI.inl", true, 0, false)
SHOREHOLD_STANDIN(LArsenalAccessoryNew, "E_LArsenalAccessory_New", "ui/screens/standins/ArsenalWeaponNO.inl", "ui/screens/standins/ArsenalWeaponNI.inl", true, 0, false)
SHOREHOLD_STANDIN(LAccessoryPack, "E_LAccessoryPack", "ui/screens/standins/None.inl", "ui/screens/standins/None.inl", true, 0, false)
SHOREHOLD_STANDIN(LAccessoryUpgrade, "E_LAccessoryUpgrade", "ui/screens/standins/ArsenalWeaponNO.inl", "ui/screens/standins/ArsenalWeaponNI.inl", true, 0, false)
// clang-format on
