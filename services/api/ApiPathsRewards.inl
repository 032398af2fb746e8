// Path operations of the energy, tutorial-reward and ad-reward calls (declarations inside C_ApiManager).
