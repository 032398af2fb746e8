// Path operations of the tutorial, bot-name, status, analytics and log calls (declarations inside C_ApiManager).
