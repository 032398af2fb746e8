// Outgoing messages of the weapons, armour, boosters, turrets, supporters and accessories (members of
// SocketO_DataManager).
