// Query rows of the quest, event, invite and friend calls (see SocketO_ApiManager.h).
