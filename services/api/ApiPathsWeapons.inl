// Path operations of the weapon calls (declarations inside C_ApiManager).
