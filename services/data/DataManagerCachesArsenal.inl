// Static caches of the weapons, armour, boosters, turrets, supporters and accessories (rows as in
// DataManagerCaches.inl).
