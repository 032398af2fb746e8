// Path operations of the armour and turret calls (declarations inside C_ApiManager).
