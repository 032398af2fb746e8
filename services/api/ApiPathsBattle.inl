// Path operations of the battle result and end-of-battle reward calls (declarations inside C_ApiManager).

// One row of the table of path operations: the call pattern's row, the offline twin's name
// (nullptr: none) and the transport choices that a few operations make differently. The group
// tables below are what the operations run by, and what the tests read.
struct PathRow {
  ApiPath call;
  const char* twin = nullptr;
  bool bearer = true;  // false: neither the scheme nor the token goes out (no Authorization header)
  bool gzip = true;    // the transport's compression flag
  bool raw = false;    // the whole body is the request's protobuf bytes, with no envelope
  // Without network the request is not sent and the fixed result comes back (rows without N or
  // this flag send whatever the network state).
  bool skipOffline = false;
};
static const std::vector<PathRow>& BattleRows();
// Sends one request of a row as the row says (base address, bearer, compression); a GET when
// `envelope` is null.
static nlohmann::json SendRow(const PathRow& row, const nlohmann::json* envelope);

// The battle result as protobuf, with a token first when none is stored or the last is too old.
// A null request gives null and sends nothing; an answer without result bytes gives null.
static RecordAnswer<services_detail::RS::BattleResultResponseData> BattleResult(
    Ref<services_detail::RQ::BattleResultRequestData> reqData);
static RecordAnswer<services_detail::RS::BattleResultResponseData> BattleResult2(
    Ref<services_detail::RQ::BattleResultRequestData> reqData);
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
