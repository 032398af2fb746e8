// Path operations of the account, login and social-link calls (declarations inside C_ApiManager).
