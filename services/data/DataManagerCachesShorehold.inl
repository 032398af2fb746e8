// Static caches of the Shorehold boards, progress and claims (rows as in DataManagerCaches.inl).
