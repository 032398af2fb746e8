// Query rows of the configuration download and version calls (see SocketO_ApiManager.h).
