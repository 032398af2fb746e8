// Query rows of the friend search, slot machine, region and ad-setting calls (see SocketO_ApiManager.h).
