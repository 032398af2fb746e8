// Incoming queries of the quests and currency deduction (rows as in DataManagerQueries.inl).
