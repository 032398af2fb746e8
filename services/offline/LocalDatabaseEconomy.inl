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
// Copies of a configured reward list (never null), so that the quantity roll never writes into
// the configuration that other threads read.
static List<Ref<services_detail::CM::RewardItem>> CopyRewards(
    const List<Ref<services_detail::CM::RewardItem>>& rewards);
// Adds `amount` of a material to the cached backpack (loaded when needed), without saving.
static void HandleMaterialChange(int32_t ticketId, int32_t amount);

// ---- energy -------------------------------------------------------------------------------
static RecordAnswer<services_detail::RS::GetEnergyResponseData> GetEnergy();
// One purchase of energy with gold: 636 when full, 628 when gold is short.
static RecordAnswer<services_detail::RS::BuyEnergyResponseData> BuyEnergy(
    Ref<services_detail::RQ::BuyEnergyRequestData> reqData);

// ---- level-up rewards ---------------------------------------------------------------------
// Raises the cached account's level as far as its experience reaches and pays the rewards of
// every level gained; the request is queued whatever the outcome.
static RecordAnswer<services_detail::RS::LevelUpRewardResponseData> LevelUpRewardWithApp(
    Ref<services_detail::RQ::LevelUpRewardAsyncWithAppRequestData> reqData);
// The same rule on the given account, collecting the rewards into `rewards` (not queued).
static RecordAnswer<services_detail::RS::LevelUpRewardResponseData> CheckLevelUpWithApp(
    Ref<services_detail::RS::GetAccountResponseData> account, List<Ref<services_detail::CM::RewardItem>> rewards,
    Str appName);

// ---- backpack -----------------------------------------------------------------------------
static RecordAnswer<services_detail::RS::GetBackpackItemsResponseData> GetBackpackItems();
static RecordAnswer<services_detail::RS::GetTicketResponseData> GetTicket();
static RecordAnswer<services_detail::RS::BuyTicketResponseData> BuyTicket(
    Ref<services_detail::RQ::BuyTicketRequestData> reqData);
// Toggles a held ticket between equipped and not.
static RecordAnswer<services_detail::RS::EquipTicketResponseData> EquipTicket(
    Ref<services_detail::RQ::EquipTicketRequestData> reqData);
static RecordAnswer<services_detail::RS::BuyMaterialResponseData> BuyMaterial(
    Ref<services_detail::RQ::BuyMaterialRequestData> reqData);
// The materials of an upgrade in one purchase, with gold only.
static RecordAnswer<services_detail::RS::BuyMaterialUpgradeResponseData> BuyMaterialUpgrade(
    Ref<services_detail::RQ::BuyMaterialUpgradeRequestData> reqData);

// ---- daily gift ---------------------------------------------------------------------------
static RecordAnswer<services_detail::RS::GetDailyGiftResponseData> GetDailyGift21();
// Claims today's gift on the record the last read left (618 when claimed already).
static RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData> ClaimDailyGift21();

// ---- free ad rewards ------------------------------------------------------------------------
// Spends one of the account's free ad rewards (609 when none is left) and queues the claim.
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardFree(
    Ref<services_detail::RQ::AdRewardFreeCrateRequestData> reqData);

// ---- tutorial rewards and supporter purchases ----------------------------------------------
// The menu tutorial's reward, once, at tutorial step 1; any other step answers 609.
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> TutorialReward();
static RecordAnswer<services_detail::RS::SkipTutorialResponseData> SkipTutorial(
    Ref<services_detail::RQ::SkipTutorialRequestData> reqData);
static CodeAnswer SkipTurretTutorial();
// One more supporter call during a battle, with gold, priced by the battle's score.
static RecordAnswer<services_detail::RS::MoreSupporterResponseData> MoreSupporter(
    Ref<services_detail::RQ::MoreSupporterRequestData> reqData);
