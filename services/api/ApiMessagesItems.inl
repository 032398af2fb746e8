// Query rows of the ticket, material, accessory and avatar calls (see SocketO_ApiManager.h).
