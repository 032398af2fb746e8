// Request operations and queries of the subscriptions, events, offers, profile, name and currency (declarations inside
// C_DataManager).
