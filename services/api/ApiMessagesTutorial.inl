// Query rows of the tutorial, bot-name, status, analytics and log calls (see SocketO_ApiManager.h).
