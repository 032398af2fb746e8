// Static caches of the quests and currency deduction (rows as in DataManagerCaches.inl).
