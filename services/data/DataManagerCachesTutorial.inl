// Static caches of the tutorial flags, notifications and account queries (rows as in DataManagerCaches.inl).
