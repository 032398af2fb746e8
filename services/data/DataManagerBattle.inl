// Request operations and queries of the battle results, battle chests and in-battle consumables (declarations inside
// C_DataManager).
