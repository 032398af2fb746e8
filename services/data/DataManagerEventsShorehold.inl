// Outgoing messages of the Shorehold boards, progress and claims (members of SocketO_DataManager).
