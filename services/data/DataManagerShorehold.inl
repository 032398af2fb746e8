// Request operations and queries of the Shorehold boards, progress and claims (declarations inside C_DataManager).
