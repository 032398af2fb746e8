// Query rows of the supporter and booster calls (see SocketO_ApiManager.h).
