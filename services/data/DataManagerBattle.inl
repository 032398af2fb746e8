// Request operations and queries of the battle results, battle chests and in-battle consumables (declarations inside
// C_DataManager).

// ---- battle chests -------------------------------------------------------------------------
// The last answer of each chest request.
RecordAnswer<services_detail::RS::BuyBattleChestResponseData> BuyBattleChestResponseData;
RecordAnswer<services_detail::RS::ReduceTimeBattleChestResponseData> ReduceTimeBattleChestResponseData;
RecordAnswer<services_detail::RS::OpenBattleChestResponseData> OpenBattleChestResponseData;
RecordAnswer<services_detail::RS::StartCountdownBattleChestResponseData> StartCountdownBattleChestResponseData;

// The battle-chest record, fetched once (again when it came from the offline database and the
// device is online); null after a failure. Every call also runs CheckFreeBattleChest.
RecordAnswer<services_detail::RS::GetBattleChestResponseData> GetBattleChest();
// A shop chest bought with cash or gold: the price leaves the cached balance when it is covered.
RecordAnswer<services_detail::RS::BuyBattleChestResponseData> BuyBattleChest(
    Ref<services_detail::RQ::BuyBattleChestRequestData> req);
// A countdown shortened (by an ad or gold); a chest the speed-up opened leaves its slot.
RecordAnswer<services_detail::RS::ReduceTimeBattleChestResponseData> ReduceTimeBattleChest(
    Ref<services_detail::RQ::ReduceTimeBattleChestRequestData> req);
// A chest opened: gold spent, the battle slot emptied, a free chest's refill restarted and saved.
RecordAnswer<services_detail::RS::OpenBattleChestResponseData> OpenBattleChest(
    Ref<services_detail::RQ::OpenBattleChestRequestData> req);
// A battle slot's countdown started at the server's time.
RecordAnswer<services_detail::RS::StartCountdownBattleChestResponseData> StartCooldownBattleChest(
    Ref<services_detail::RQ::StartCountdownBattleChestRequestData> req);
// Publishes OnFreeChestChanged: true when some free chest's refill time has passed.
void CheckFreeBattleChest();
// The free or shop chest place of a chest id; null for any other id or without a record.
static Ref<services_detail::CM::BattleChestInfo> GetBattleChestInfo(int32_t battleChestId);

// ---- in-battle consumables (static: the battle scene has no data manager component) --------
// Each replays the offline queue, calls the API client and mirrors an OK answer in the cached
// account or backpack; none publishes or saves (the next account or backpack save carries it).
static RecordAnswer<services_detail::RS::UseBoosterResponseData> UseBooster(
    services_detail::CE::BoosterType boosterType);
static RecordAnswer<services_detail::RS::AddBoosterResponseData> AddBooster(
    Ref<services_detail::RQ::AddBoosterRequestData> reqData);
static RecordAnswer<services_detail::RS::AddTicketResponseData> AddTicket(int32_t ticketId, int32_t amount, bool isPve);
static RecordAnswer<services_detail::RS::UseAmmoResponseData> UseAmmo(int32_t weaponId, int32_t ammoType);
static RecordAnswer<services_detail::RS::AddAmmoResponseData> AddAmmo(int32_t weaponId, int32_t ammoType,
                                                                      int32_t amount, bool isPve);
// The cached weapon's rounds of one ammunition type change by amount; a use never goes below 0,
// and a type the weapon's map lacks is left alone.
static void UpdateWeaponAmmo(int32_t weaponId, int32_t ammoType, int32_t amount);
// Serves the live player record's battle reports with the operations above.
static void InstallBattleReports();
