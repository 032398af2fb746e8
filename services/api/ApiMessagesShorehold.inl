// Query rows of the Shorehold progress, claim and leaderboard calls (see SocketO_ApiManager.h).
