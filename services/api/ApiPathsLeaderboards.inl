// Path operations of the leaderboard, subscription, mail and level-up calls (declarations inside C_ApiManager).
