// Path operations of the ticket, material, accessory and avatar calls (declarations inside C_ApiManager).
