// Incoming queries of the ad rewards, level-up and reward items (rows as in DataManagerQueries.inl).
