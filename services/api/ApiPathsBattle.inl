// Path operations of the battle result and end-of-battle reward calls (declarations inside C_ApiManager).
