// Path operations of the quest, event, invite and friend calls (declarations inside C_ApiManager).
