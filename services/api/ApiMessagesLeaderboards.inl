// Query rows of the leaderboard, subscription, mail and level-up calls (see SocketO_ApiManager.h).
