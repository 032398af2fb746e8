// Outgoing messages of the tutorial flags, notifications and account queries (members of SocketO_DataManager).
