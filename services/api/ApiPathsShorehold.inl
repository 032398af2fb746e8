// Path operations of the Shorehold progress, claim and leaderboard calls (declarations inside C_ApiManager).
