// Incoming queries of the weapons, armour, boosters, turrets, supporters and accessories (rows as in
// DataManagerQueries.inl).
