// Offline emulation of the battle result, battle-chest and log operations (declarations inside C_LocalDatabaseManager).
