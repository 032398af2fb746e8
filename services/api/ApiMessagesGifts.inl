// Query rows of the daily gift, chest, battle-chest and backpack calls (see SocketO_ApiManager.h).
