// Query rows of the battle result and end-of-battle reward calls (see SocketO_ApiManager.h).
