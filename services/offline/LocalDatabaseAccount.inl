// Offline emulation of the the account, profile, name, region and cash operations (declarations inside
// C_LocalDatabaseManager).
