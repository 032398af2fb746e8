// Request operations and queries of the quests and currency deduction (declarations inside C_DataManager).
