// Offline emulation of the Shorehold progress, claims, rank information and defeat operations (declarations inside
// C_LocalDatabaseManager).
