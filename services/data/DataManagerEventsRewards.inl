// Outgoing messages of the ad rewards, level-up and reward items (members of SocketO_DataManager).
