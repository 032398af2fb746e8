// Outgoing messages of the quests and currency deduction (members of SocketO_DataManager).
