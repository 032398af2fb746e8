// Offline emulation of the battle result, battle-chest and log operations (declarations inside C_LocalDatabaseManager).

// ---- battle result --------------------------------------------------------------------------
// Applies a battle's result on the device and queues it (as its protobuf encoding) for the
// server. All or nothing: when applying fails, every cached record is restored, the result is
// still queued so that the server applies it, and the answer is 500.
static RecordAnswer<services_detail::RS::BattleResultResponseData> LocalBattleResult(
    Ref<services_detail::RQ::BattleResultRequestData> reqData);
// The result's rules on the cached account (loaded when needed), rank information, energy,
// backpack and battle chests, without saving: `changedFiles` gains the OfflineFiles flags of the
// records changed. Null when the account has no account information. Hold StoreLock().
static Ref<services_detail::RS::BattleResultResponseData> UpdateUserData(
    Ref<services_detail::RQ::BattleResultRequestData> reqData, uint16_t& changedFiles);
// Puts the next chest of the battle-chest routine into the first empty slot, without saving;
// true when a chest was placed. When no slot is free nothing changes (the routine keeps its
// position, so the chest comes with the next battle that finds a free slot).
static bool UpdateBattleChest();

// ---- battle chests --------------------------------------------------------------------------
// A copy of the cached chests (the cache itself never leaves the database).
static RecordAnswer<services_detail::RS::GetBattleChestResponseData> GetBattleChest();
// Starts a slot's countdown: 609 without a chest, 646 when already counting, 648 while another
// slot counts.
static RecordAnswer<services_detail::RS::StartCountdownBattleChestResponseData> StartCooldownBattleChest(
    Ref<services_detail::RQ::StartCountdownBattleChestRequestData> reqData);
// Moves a counting slot's start back, by ad for free or with gold (609, 647, 628).
static RecordAnswer<services_detail::RS::ReduceTimeBattleChestResponseData> ReduceTimeBattleChest(
    Ref<services_detail::RQ::ReduceTimeBattleChestRequestData> reqData);
// Opens a chest of a fast-open kind (any other kind answers 641) and grants its rewards; a free
// chest answers 611 during its cooldown.
static RecordAnswer<services_detail::RS::OpenBattleChestResponseData> OpenBattleChest(
    Ref<services_detail::RQ::OpenBattleChestRequestData> reqData);
// Buying a chest needs the server: 641.
static RecordAnswer<services_detail::RS::BuyBattleChestResponseData> BuyBattleChest(
    Ref<services_detail::RQ::BuyBattleChestRequestData> reqData);
