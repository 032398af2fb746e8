// Offline emulation of the energy, rewards, level-up, backpack, daily-gift and tutorial-reward operations (declarations
// inside C_LocalDatabaseManager).

// ---- reward grants ------------------------------------------------------------------------
// Applies a reward list to the cached account, backpack and energy record and saves what changed.
// All or nothing: every configuration lookup a reward needs is made before the first change, so a
// failure (which reaches the caller) leaves every record as it was.
static void StaticAddItemProcess(const List<Ref<services_detail::CM::RewardItem>>& rewards);
// The same without the saves, for emulated calls that save in their own common shape: answers the
// files changed (OfflineFiles flags).
static uint16_t ApplyRewards(const List<Ref<services_detail::CM::RewardItem>>& rewards);
// Settles Quantity of every reward: a fixed amount (QuantityMax 0) is `amount` or else QuantityMin;
// a range draws from QuantityMin up to QuantityMax excluded; a reversed range is left alone.
static void SetRewardQuantity(const List<Ref<services_detail::CM::RewardItem>>& rewards, int32_t amount);
// Adds `amount` of a material to the cached backpack (loaded when needed), without saving.
static void HandleMaterialChange(int32_t ticketId, int32_t amount);

// ---- energy -------------------------------------------------------------------------------
static RecordAnswer<services_detail::RS::GetEnergyResponseData> GetEnergy();

// ---- backpack -----------------------------------------------------------------------------
static RecordAnswer<services_detail::RS::GetBackpackItemsResponseData> GetBackpackItems();
static RecordAnswer<services_detail::RS::GetTicketResponseData> GetTicket();

// ---- daily gift ---------------------------------------------------------------------------
static RecordAnswer<services_detail::RS::GetDailyGiftResponseData> GetDailyGift21();
