// Outgoing messages of the energy, daily gift, chests, backpack, materials, tickets and avatars (members of
// SocketO_DataManager).
