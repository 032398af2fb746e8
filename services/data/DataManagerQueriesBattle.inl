// Incoming queries of the battle results, battle chests and in-battle consumables (rows as in DataManagerQueries.inl).
