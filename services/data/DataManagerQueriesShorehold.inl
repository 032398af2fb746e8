// Incoming queries of the Shorehold boards, progress and claims (rows as in DataManagerQueries.inl).
