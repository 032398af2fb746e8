// Path operations of the supporter and booster calls (declarations inside C_ApiManager).
