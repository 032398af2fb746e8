// Query rows of the account, login and social-link calls (see SocketO_ApiManager.h).
