// Outgoing messages of the subscriptions, events, offers, profile, name and currency (members of SocketO_DataManager).
