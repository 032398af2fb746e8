// Static caches of the ad rewards, level-up and reward items (rows as in DataManagerCaches.inl).
