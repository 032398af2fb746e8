// Request operations and queries of the tutorial flags, notifications and account queries (declarations inside
// C_DataManager).
