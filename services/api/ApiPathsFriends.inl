// Path operations of the friend search, slot machine, region and ad-setting calls (declarations inside C_ApiManager).
