// Request operations and queries of the ad rewards, level-up and reward items (declarations inside C_DataManager).
//
// Reward items: the server (or the offline database) has already booked a reward; these mirror it
// in the cached account, backpack and energy, item by item in list order. The instance form
// publishes the change events; the static form serves the battle scenes and publishes nothing.
// Both save the touched files unless the reward came from the offline database.
void AddItemProcess(List<Ref<services_detail::CM::RewardItem>> Reward, bool isLocal);
static void StaticAddItemProcess(List<Ref<services_detail::CM::RewardItem>> Reward, bool isLocal);

// The cache merges: operation 1 replaces the matching entries, any other value adds the amount.
static void StaticUpdateBoosterInfo(Ref<services_detail::CM::BoosterInfo> itemInfo, int32_t operation);
static void StaticUpdateTicketInfo(Ref<services_detail::CM::TicketInfo> itemInfo, int32_t operation);
void UpdateTicketInfo(Ref<services_detail::CM::TicketInfo> itemInfo, int32_t operation);
static void StaticUpdateMaterialInfo(Ref<services_detail::CM::MaterialInfo> itemInfo, int32_t operation);
void UpdateMaterialInfo(Ref<services_detail::CM::MaterialInfo> materialInfo, int32_t operation);
void UpdateMaterialInfos(List<Ref<services_detail::CM::MaterialInfo>> materialInfos);

// Ad rewards and level-up: the answer is kept in the field of the operation's name and returned.
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardFreeResponseData;
CodeAnswer AdRewardNewMapResponseData;
RecordAnswer<services_detail::RS::AdRewardFreeCrateResponseData> AdRewardFreeCrateResponseData;
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardFreeGoldResponseData;
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardEndGameResponseData;
RecordAnswer<services_detail::RS::IntResponseData> CheckLevelUpResponseData;
RecordAnswer<services_detail::RS::LevelUpRewardResponseData> LevelUpRewardResponseData;

RecordAnswer<services_detail::RS::AdXRewardResponseData> AdXReward(Ref<services_detail::RQ::AdXRewardRequestData> arg);
// The general free-ad reward: nothing is sent while no free ad is left today.
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardFree();
CodeAnswer AdRewardNewMap(Str AdUnitID);
RecordAnswer<services_detail::RS::AdRewardFreeCrateResponseData> AdRewardFreeCrate(Str AdUnitID);
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardFreeGold(Str AdUnitID);
RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardEndGame(Str AdUnitID);
// Null unless the answer is OK (the field keeps it either way).
RecordAnswer<services_detail::RS::IntResponseData> CheckLevelUp();
RecordAnswer<services_detail::RS::LevelUpRewardResponseData> LevelUpReward();

private:
void AddWeapon(const Ref<services_detail::CM::RewardItem>& item);
void UpdateCurrency(const Ref<services_detail::CM::RewardItem>& item);
void UpdateBooster(const Ref<services_detail::CM::RewardItem>& item);
void UpdateLevel(const Ref<services_detail::CM::RewardItem>& item);
void UpdateEnergy(const Ref<services_detail::CM::RewardItem>& item);
void UpdateTicket(const Ref<services_detail::CM::RewardItem>& item);
void UpdateMaterial(const Ref<services_detail::CM::RewardItem>& item);
void UpdateAvatar(const Ref<services_detail::CM::RewardItem>& item);
static void UpdateAmmo(const Ref<services_detail::CM::RewardItem>& item);
static void StaticAddWeapon(const Ref<services_detail::CM::RewardItem>& item);
static void AddTurret(const Ref<services_detail::CM::RewardItem>& item);
static void StaticUpdateCurrency(const Ref<services_detail::CM::RewardItem>& item);
static void StaticUpdateAmmo(const Ref<services_detail::CM::RewardItem>& item);
static void StaticUpdateEnergy(const Ref<services_detail::CM::RewardItem>& item);
static void StaticUpdateTicket(const Ref<services_detail::CM::RewardItem>& item);
static void StaticUpdateMaterial(const Ref<services_detail::CM::RewardItem>& item);
static void StaticUpdateAccessory(const Ref<services_detail::CM::RewardItem>& item);
static void UpdateRewardLevelUp(const RecordAnswer<services_detail::RS::LevelUpRewardResponseData>& answer,
                                C_DataManager* self);

public:
