// Query rows of the energy, tutorial-reward and ad-reward calls (see SocketO_ApiManager.h).
