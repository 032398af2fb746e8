// Path operations of the daily gift, chest, battle-chest and backpack calls (declarations inside C_ApiManager).
static const std::vector<PathRow>& GiftsRows();

static RecordAnswer<services_detail::RS::GetDailyGiftResponseData> GetDailyGift();
// A failed request answers OfflineMode (641) itself, so that a transport failure never grants the
// claim offline; only without network does the offline database claim.
static RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData> ClaimDailyGift();
static RecordAnswer<services_detail::RS::GetChestResponseData> GetChest();
static RecordAnswer<services_detail::RS::OpenChestResponseData> OpenChest(
    Ref<services_detail::RQ::OpenChestRequestData> arg);
static RecordAnswer<services_detail::RS::GetBattleChestResponseData> GetBattleChest();
static RecordAnswer<services_detail::RS::OpenBattleChestResponseData> OpenBattleChest(
    Ref<services_detail::RQ::OpenBattleChestRequestData> reqData);
static RecordAnswer<services_detail::RS::BuyBattleChestResponseData> BuyBattleChest(
    Ref<services_detail::RQ::BuyBattleChestRequestData> reqData);
static RecordAnswer<services_detail::RS::ReduceTimeBattleChestResponseData> ReduceTimeBattleChest(
    Ref<services_detail::RQ::ReduceTimeBattleChestRequestData> reqData);
static RecordAnswer<services_detail::RS::StartCountdownBattleChestResponseData> StartCooldownBattleChest(
    Ref<services_detail::RQ::StartCountdownBattleChestRequestData> reqData);
static RecordAnswer<services_detail::RS::GetBackpackItemsResponseData> GetBackpackItems();
