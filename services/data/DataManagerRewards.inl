// Request operations and queries of the ad rewards, level-up and reward items (declarations inside C_DataManager).
