// Static caches of the subscriptions, events, offers, profile, name and currency (rows as in DataManagerCaches.inl).
