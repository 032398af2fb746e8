// Request operations and queries of the mail, social link, leaderboards, friends, slot machine and region (declarations
// inside C_DataManager).
