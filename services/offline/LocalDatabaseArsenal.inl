// Offline emulation of the weapon, turret, supporter, ammunition and accessory operations (declarations inside
// C_LocalDatabaseManager).
