// Outgoing messages of the battle results, battle chests and in-battle consumables (members of SocketO_DataManager).
// Whether some free chest is ready to open.
Void<bool> OnFreeChestChanged;
// The account's gold, then its cash, after a change.
Void<int64_t, int64_t> OnCurrencyChanged;
