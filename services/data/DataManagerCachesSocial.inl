// Static caches of the mail, social link, leaderboards, friends, slot machine and region (rows as in
// DataManagerCaches.inl).
