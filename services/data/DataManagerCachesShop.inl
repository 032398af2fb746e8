// Static caches of the energy, daily gift, chests, backpack, materials, tickets and avatars (rows as in
// DataManagerCaches.inl).
