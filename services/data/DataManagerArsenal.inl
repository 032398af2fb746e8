// Request operations and queries of the weapons, armour, boosters, turrets, supporters and accessories (declarations
// inside C_DataManager).
