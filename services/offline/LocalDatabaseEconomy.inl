// Offline emulation of the energy, rewards, level-up, backpack, daily-gift and tutorial-reward operations (declarations
// inside C_LocalDatabaseManager).
