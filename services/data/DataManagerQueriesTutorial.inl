// Incoming queries of the tutorial flags, notifications and account queries (rows as in DataManagerQueries.inl).
