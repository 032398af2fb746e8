// Request operations and queries of the Shorehold boards, progress and claims (declarations inside C_DataManager).
// Map leaderboards: the local top list per map, for the whole run of the app.
static Map<int32_t, List<Ref<services_detail::RS::MShoreholdLeaderboard>>> LeaderboardShoreholds;
CodeAnswer UpdateProcessAccountResponseData;

static RecordAnswer<services_detail::RS::GetLeaderBoardShoreholdResponseData> GetLeaderBoardShorehold(
    int32_t shoreholdId);
static RecordAnswer<services_detail::RS::GetLeaderBoardShoreholdResponseData> GetLeaderBoardShoreholdRank(
    int32_t score);
// Uploads a run only when it improves the map's board or carries stars; returns the sorted list.
static List<Ref<services_detail::RS::MShoreholdLeaderboard>> UpdateLeaderBoardShorehold(
    Ref<services_detail::RQ::UpdateLeaderBoardShoreholdRequestData> reqData);
RecordAnswer<services_detail::RS::GetShoreholdProcessResponseData> GetShoreholdProcess();
RecordAnswer<services_detail::RS::GetShoreholdRankInfoResponseData> GetShoreholdRankInfo();
RecordAnswer<services_detail::RS::GetDefeatStatisticsResponseData> GetDefeatStatistics();
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimDownload(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimBoss(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimId(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> ShoreholdClaimStar(
    Ref<services_detail::RQ::ShoreholdClaimRequestData> reqData);
CodeAnswer UpdateProcessAccount(Ref<services_detail::RQ::UpdateProcessAccountRequestData> requestData);

static int32_t GetCurrentShoreHoldStar(int32_t shoreholdId);
// The stars of the ten battle ids from `firstId` on, read under one hold of the store.
static std::array<int32_t, 10> GetShoreHoldStarRow(int32_t firstId);
static int32_t GetToTalStarZD(int32_t shoreHoldMode);
static Array<int32_t> GetCurrentShoreHoldStarPos(int32_t shoreholdId);
static bool GetClaimStarReward(int32_t EpisodeId);
static bool GetClaimBossReward(int32_t EpisodeId);
static bool GetClaimDownloadMapReward(int32_t EpisodeId);
static bool GetActiveClaimDownloadMapReward(int32_t EpisodeId);
static bool IsMaxShowTurretTut(int32_t shoreholdId);
static void SetClaimStarReward(int32_t EpisodeId);
static void SetClaimBossReward(int32_t EpisodeId);
static void SetClaimDownloadMapReward(int32_t EpisodeId);

// The battle-result step's updates of the caches (no request, no lock of a fetch, no event but
// the level change's).
static void UpdateBattleResult(int32_t exp, int32_t cashDrop, int32_t cash, int32_t gold, int32_t HealthKitCount,
                               int32_t FinderCount, int32_t BandageCount, int32_t rankPoint, int32_t soloWin);
static void UpdatCashAndGold(int64_t cash, int64_t gold);
static void UpdatEnergy(int32_t energy, DateTime dateTime);
static void UpdateFamer(Ref<services_detail::CM::FarmRemain> cash, Ref<services_detail::CM::FarmRemain> healthKit,
                        Ref<services_detail::CM::FarmRemain> finder, Ref<services_detail::CM::FarmRemain> bandage,
                        Ref<services_detail::CM::FarmRemain> rocket, Ref<services_detail::CM::FarmRemain> grenade);
static void UpdateTicket(List<int32_t> spendTicket);
static void UpdateMaterial(Array<int32_t> materials);
static void UpdateDefeat(int32_t shoreholdId);
static bool UpdateShoreHoldScore(int32_t shoreHoldScore);
static void UpdateShoreHoldBossScore(int32_t mapId);
static void UpdateShoreHoldTryWeaponScore(int32_t mapId);
static void UpdateLocalRankInfoData(int32_t betIndex, int32_t timePlayed, int32_t changedRank, bool shoreHoldRankMode);
static void UpdatePiggyBankEvent();
static void StaticUpdateExpAndLevel(int32_t newExp, int32_t newLevel);
void UpdateExpAndLevel(int32_t newExp, int32_t newLevel);
static bool IsRePlay();
static bool IsRePlay(int32_t nodeId);
static bool IsNormalNodeRePlay(int32_t episodeId, int32_t nodeId);
static bool IsRePlayBossMode();
static bool IsRePlayBossMode(int32_t EpisodeId);
// A weapon trial is played again once the account has won it (its score is among the trials won).
static bool IsRePlayTryWeaponMode(int32_t score);

// Battle chests earned in battle: the next chest of the configured routine into the first empty
// slot.
static int32_t UpdateBattleChest();
static bool IsReceiveBattleChest();
static int32_t GetNumberOfChestInMainMenu();
static bool IsBattleChestTut();
