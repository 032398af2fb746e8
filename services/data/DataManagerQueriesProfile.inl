// Incoming queries of the subscriptions, events, offers, profile, name and currency (rows as in
// DataManagerQueries.inl).
