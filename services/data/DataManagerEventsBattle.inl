// Outgoing messages of the battle results, battle chests and in-battle consumables (members of SocketO_DataManager).
