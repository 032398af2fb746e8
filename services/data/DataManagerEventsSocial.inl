// Outgoing messages of the mail, social link, leaderboards, friends, slot machine and region (members of
// SocketO_DataManager).
