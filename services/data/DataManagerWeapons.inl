// Request operations of the weapon level, upgrade-all and finish-now upgrades, and of the armour,
// booster and gold-for-cash exchange (declarations inside C_DataManager).

// ---- weapons -------------------------------------------------------------------------------
// The four set the request's NoUpdateStep from the tutorial's progress before they call.
RecordAnswer<services_detail::RS::UpgradeWeaponResponseData> UpgradeAllWeapon(
    Ref<services_detail::RQ::UpgradeAllWeaponRequestData> reqData);
RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData> UpgradeWeaponLevel(
    Ref<services_detail::RQ::UpgradeWeaponLevelRequestData> reqData);
RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData> UnlockUpgradeWeaponLevel(
    Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData> reqData);
RecordAnswer<services_detail::RS::UnlockUpgradeWeaponResponseData> UnlockUpgradeWeapon(
    Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData> reqData);

// Replaces the backpack's material list (when a backpack is cached), publishes it, and writes the
// backpack file when `updateLocal`.
void UpdateMaterialInfos(List<Ref<services_detail::CM::MaterialInfo>> materialInfos, bool updateLocal);
static bool InBounds(int32_t index, int32_t length);
// Gold of the level steps the owned weapon has already paid for, by the device clock.
static int32_t GetWeaponPurchasedCost(const Ref<services_detail::CM::WeaponInfo>& weaponInDB,
                                      const Ref<services_detail::CM::Weapon>& weaponInSD);
void UpdateCurrencyUpgradeWeapon(const Ref<services_detail::RQ::UpgradeAllWeaponRequestData>& reqData);
void UpdateCurrencyUpgradeWeapon(const Ref<services_detail::RQ::UpgradeWeaponLevelRequestData>& reqData);
// `purchasedGold` is the gold the server says the finish cost; used as it stands for the whole
// weapon, else the price is recomputed from the time still to run.
void UpdateCurrencyUpgradeWeapon(const Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData>& reqData,
                                 int32_t purchasedGold);
// The analytics of the weapon requests: the purchase and upgrade events of the weapon's class
// (nothing for a weapon that is not configured or belongs to no class).
static void LogWeaponPurchased(int32_t weaponId);
static void LogWeaponUpgraded(int32_t weaponId);
static void LogWeaponPartUpgraded(int32_t weaponId, int32_t accessoryType);

// ---- armour, boosters and the exchange -----------------------------------------------------
// None of these writes the account file: the change reaches it with the next request that saves.
RecordAnswer<services_detail::RS::BuyArmorResponseData> BuyArmor(int32_t arg1, bool arg2);
RecordAnswer<services_detail::RS::EquipArmorResponseData> EquipArmor(int32_t arg1);
RecordAnswer<services_detail::RS::AdUpgradeRateArmorResponseData> AdUpgradeRateArmor(
    Ref<services_detail::RQ::AdUpgradeRateArmorRequestData> arg);
RecordAnswer<services_detail::RS::UpgradeArmorResponseData> UpgradeArmor(
    Ref<services_detail::RQ::UpgradeArmorRequestData> arg1);
RecordAnswer<services_detail::RS::UpgradeAllArmorResponseData> UpgradeAllArmor(
    Ref<services_detail::RQ::UpgradeAllArmorRequestData> arg);
RecordAnswer<services_detail::RS::UnlockUpgradeArmorResponseData> UnlockUpgradeArmor(
    Ref<services_detail::RQ::UnlockUpgradeArmorRequestData> arg1);
RecordAnswer<services_detail::RS::BuyBoosterResponseData> BuyBooster(
    Ref<services_detail::RQ::BuyBoosterRequestData> requestData);
RecordAnswer<services_detail::RS::EquipBoosterResponseData> EquipBooster(
    Ref<services_detail::RQ::EquipBoosterRequestData> requestData);
// Takes the exchange's gold; the cash it buys is credited when the reward it is shown as is taken.
RecordAnswer<services_detail::RS::ShopCashResponseData> UpdateCash(int32_t cashId);

// Merge: each incoming entry replaces the first cached one of its armour or is appended; without
// a list, the equipped entry of armour `arg1` is taken off.
void UpdateArmorInfo(int32_t arg1, List<Ref<services_detail::CM::ArmorInfo>> itemInfos);
// Replace: an entry of an armour not owned is not added.
void UpdateArmorInfo(Ref<services_detail::CM::ArmorInfo> itemInfo);
// Operation 1 replaces the entries of the booster's type, any other adds to their amounts; an
// unheld booster is appended.
void UpdateBoosterInfo(Ref<services_detail::CM::BoosterInfo> itemInfo, int32_t operation);
void UpdateCurrencyPurchaseArmor(const Ref<services_detail::RQ::UpgradeArmorRequestData>& req);
void UpdateCurrencyUpgradeArmor(const Ref<services_detail::RQ::UpgradeArmorRequestData>& req);
void UpdateCurrencyUpgradeAllArmor(int32_t armorID, int32_t purchasedGold);
void UpdateCurrencyUnlockUpgradeArmor(int32_t armorID, bool CashBy, int32_t purchasedGold);
void UpdateCurrencyBuyBooster(const Ref<services_detail::RQ::BuyBoosterRequestData>& requestData);
