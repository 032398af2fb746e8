// Path operations of the daily gift, chest, battle-chest and backpack calls (declarations inside C_ApiManager).
