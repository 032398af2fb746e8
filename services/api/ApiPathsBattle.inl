// Path operations of the battle result and end-of-battle reward calls (declarations inside C_ApiManager).

static const std::vector<PathRow>& BattleRows();

// The battle result as protobuf, with a token first when none is stored or the last is too old.
// A null request gives null and sends nothing; an answer without result bytes gives null.
static RecordAnswer<services_detail::RS::BattleResultResponseData> BattleResult(
    Ref<services_detail::RQ::BattleResultRequestData> reqData);
static RecordAnswer<services_detail::RS::BattleResultResponseData> BattleResult2(
    Ref<services_detail::RQ::BattleResultRequestData> reqData);
// A battle result that failed and will not be sent again: the battle's stars, which the device's
// database holds back to be written with its result, are dropped with it.
static void GiveUpBattleResult();
// The three end-of-battle doublings set AppName of the caller's record to the product name.
static RecordAnswer<services_detail::RS::AdRewardEndGameResponseData> AdsDoubleReward(
    Ref<services_detail::RQ::AdRewardEndGameRequestData> reqData);
static RecordAnswer<services_detail::RS::AdRewardEndGameResponseData> GoldDoubleReward(
    Ref<services_detail::RQ::AdRewardEndGameRequestData> reqData);
static CodeAnswer BoosterDoubleReward(Ref<services_detail::RQ::AdRewardEndGameRequestData> reqData);
static RecordAnswer<services_detail::RS::LevelUpRewardResponseData> StaticLevelUpReward();
static CodeAnswer Respawn();
static RecordAnswer<services_detail::RS::UseBoosterResponseData> UseBooster(
    services_detail::CE::BoosterType boosterType);
static RecordAnswer<services_detail::RS::AddBoosterResponseData> AddBooster(
    Ref<services_detail::RQ::AddBoosterRequestData> reqData);
static RecordAnswer<services_detail::RS::AddTicketResponseData> AddTicket(int32_t ticketId, int32_t amount, bool isPve);
static RecordAnswer<services_detail::RS::UseAmmoResponseData> UseAmmo(int32_t weaponId, int32_t ammoType);
static RecordAnswer<services_detail::RS::AddAmmoResponseData> AddAmmo(int32_t weaponId, int32_t ammoType,
                                                                      int32_t amount, bool isPve);
