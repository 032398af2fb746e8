// Request operations and queries of the tutorial flags, notifications and account queries (declarations inside
// C_DataManager).
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> TutorialRewardResponseData;

RecordAnswer<services_detail::RS::ClaimRewardsResponseData> TutorialReward();
static RecordAnswer<services_detail::RS::SkipTutorialResponseData> SkipTutorial(int32_t step, int32_t type);
static CodeAnswer SkipTurretTutorial();
static RecordAnswer<services_detail::RS::SkipTutorialResponseData> PlayTutorial(int32_t) { return nullptr; }
static RecordAnswer<services_detail::RS::SkipTutorialResponseData> PlayTime(int32_t step);
RecordAnswer<services_detail::RS::GetVersionResponseData> GetVersion(
    Ref<services_detail::RQ::GetVersionRequestData> arg);
CodeAnswer UpdateRemoveAd();

// A local notification when a timed upgrade is done, and its cancellation (both on the main thread).
void PushToUnlockUpgrade(int32_t id, int32_t minutes, Str message);
void StopPush(int32_t id);
static Str GetMessageNtf(Str weaponName, Str accessoryName, int32_t level);

static Ref<services_detail::CM::TurretInfo> GetEquippedTurretInfo();
static Ref<services_detail::CM::TurretInfo> GetTurretInfoById(int32_t turretId);
static bool CheckPurchase(int32_t cash);
static Ref<services_detail::CM::RewardItem> GetItemReward(Ref<services_detail::CM::RewardItem> old,
                                                          Ref<services_detail::CM::RewardItem> newItem);
static List<int32_t> GetWeaponIds();
static bool CheckExistWeapon(int32_t weaponId);
static bool CheckExistArmor(int32_t weaponId);
static bool CheckExistTurret(int32_t weaponId);
