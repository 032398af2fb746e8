// Path operations of the configuration download and version calls (declarations inside C_ApiManager).
