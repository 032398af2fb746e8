// Request operations and queries of the energy, daily gift, chests, backpack, materials, tickets and avatars
// (declarations inside C_DataManager).
