// Query rows of the armour and turret calls (see SocketO_ApiManager.h).
