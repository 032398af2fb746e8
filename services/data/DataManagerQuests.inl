// Request operations and queries of the quests and currency deduction (declarations inside C_DataManager).
//
// Main-quest progress is made on the device: the cached list moves forward as the account changes
// (currency spent, items collected or upgraded, a level reached, a social network linked).
RecordAnswer<services_detail::RS::GetQuestsResponseData> GetMainQuestsResponseData;
RecordAnswer<services_detail::RS::GetQuestsResponseData> GetDailyQuestsResponseData;
// Game-clock seconds of the last main-quest fetch (fetches within a second answer null).
float TimeGetMainQuest = -1000.0f;
float TimeGetDailyQuest = -1000.0f;

void UpdateMainQuest(int32_t qIType, services_detail::CE::QuestType questType, int32_t value, int32_t qIType2,
                     int32_t qIType3, int32_t itemID, int32_t collectPoint);
void UpdateQuest_SpentCurrency(services_detail::CE::CurrencyId itemType, int32_t value);
void UpdateQuest_ReachLevel(ReachPointType itemType, int32_t value);
void UpdateQuest_ConnectSocial(services_detail::CE::ConnectSocialType itemType);
void UpdateQuest_CollectItem(CollectItemType collectItemType, int32_t itemID, int32_t amount);
void UpdateQuest_UpgradeItem(UpgradeType upgradeType, int32_t itemID, int32_t point, int32_t value);
void UpdateQuest_UpgradeWeapon(int32_t WeaponID, Ref<services_detail::CM::WeaponInfo> currentItemData);
struct WeaponPartBonus {
  float damage = 0, stability = 0, accuracy = 0, zoomX = 0, cipSize = 0, reloadTime = 0, thermalTime = 0;
  int32_t currentUpgrade = 0;
  float maxVelocity = 0, gravity = 0, throwAngleOffset = 0;
};
// The summed part-upgrade bonuses of an owned weapon.
static WeaponPartBonus GetCurrentAttribute(const Ref<services_detail::CM::Weapon>& weapon,
                                           const Ref<services_detail::CM::WeaponInfo>& currentItemData);
static int32_t GetWeaponDamage(int32_t weaponId);
void ValidateQuestRewardWeapon(int32_t weaponId);
void UpdateMainQuestInGame();
static int32_t SortMainQuest(const Ref<services_detail::CM::QuestPlayer>& a,
                             const Ref<services_detail::CM::QuestPlayer>& b);
static bool GetRewardScale(const Ref<services_detail::CM::RewardItem>& rewardItem);
static bool GetQuestPurchase(services_detail::CE::QuestType questType, int32_t qIType);

// Deducts a price from the cached balance (cash or gold), with spend-quest progress and an event.
void UpdateCurrency(bool byWithCash, int32_t amount);
// Sets the cached cash or gold to the balance the server reported.
void UpdateCurrency2(bool byWithCash, int64_t amount);
static void StaticUpdateCurrency(bool byWithCash, int32_t amount);

// Quest requests.
RecordAnswer<services_detail::RS::GetQuestsResponseData> GetMainQuest();
RecordAnswer<services_detail::RS::GetQuestsResponseData> GetDailyQuest();
RecordAnswer<services_detail::RS::ChangeDailyQuestResponseData> ChangeDailyQuest(
    Ref<services_detail::RQ::ChangeDailyQuestRequestData> arg1);
RecordAnswer<services_detail::RS::ClaimQuestResponseData> ClaimMainQuest(
    Ref<services_detail::RQ::ClaimQuestRequestData> arg1);
RecordAnswer<services_detail::RS::ClaimQuestResponseData> ClaimDailyQuest(
    Ref<services_detail::RQ::ClaimQuestRequestData> arg1);
RecordAnswer<services_detail::RS::ClaimQuestResponseData> ClaimBigQuest(
    Ref<services_detail::RQ::ClaimQuestRequestData> arg1);
CodeAnswer UnlockDailyQuest(Ref<services_detail::RQ::UnlockDailyQuestRequestData> arg1);
// Stores the game clock in `time`; true when less than `minTime` passed since its previous value.
static bool CheckTimeCall(float& time, float minTime);
