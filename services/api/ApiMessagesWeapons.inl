// Query rows of the weapon calls (see SocketO_ApiManager.h).
