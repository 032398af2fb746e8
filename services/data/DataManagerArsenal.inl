// Request operations and queries of the weapons, armour, boosters, turrets, supporters and accessories (declarations
// inside C_DataManager).

// ---- weapons -------------------------------------------------------------------------------
// Prices are not sent back by the server: the deductions recompute them from the configuration
// with the levels from before the answer's entry replaces the cached one.
RecordAnswer<services_detail::RS::BuyAmmoResponseData> BuyAmmo(Ref<services_detail::RQ::BuyAmmoRequestData> reqData);
RecordAnswer<services_detail::RS::BuyWeaponResponseData> BuyWeapon(
    Ref<services_detail::RQ::BuyWeaponRequestData> request);
RecordAnswer<services_detail::RS::EquipWeaponResponseData> EquipWeapon(int32_t arg1);
RecordAnswer<services_detail::RS::EquipScopeResponseData> EquipScope(int32_t arg1, int32_t arg2);
RecordAnswer<services_detail::RS::AdUpgradeRateWeaponResponseData> AdUpgradeRateWeapon(
    Ref<services_detail::RQ::AdUpgradeRateWeaponRequestData> req);
RecordAnswer<services_detail::RS::UpgradeWeaponResponseData> UpgradeWeapon(
    Ref<services_detail::RQ::UpgradeWeaponRequestData> reqData);

// Merge: each incoming entry replaces the first cached one of its weapon or is appended; the
// cached list is replaced by a new one.
void UpdateWeaponInfo(List<Ref<services_detail::CM::WeaponInfo>> weaponInfos);
// Replace: an entry of a weapon not owned is not added.
void UpdateWeaponInfo(Ref<services_detail::CM::WeaponInfo> weaponInfo);
void UpdateEquipScope(int32_t weaponId, int32_t scopeLevel);
void UpdateCurrencyBuyWeapon(int32_t weaponID, bool byWithCash, int64_t currentCash, int64_t currentGold);
void UpdateCurrencyUpgradeWeapon(const Ref<services_detail::RQ::UpgradeWeaponRequestData>& reqData);

// ---- accessories ---------------------------------------------------------------------------
RecordAnswer<services_detail::RS::EquipAccessoryResponseData> EquipAccessoryResponseData;
RecordAnswer<services_detail::RS::UpgradeAccessoryResponseData> UpgradeAccessoryResponseData;
RecordAnswer<services_detail::RS::SellAccessoryResponseData> SellAccessoriesResponseData;
RecordAnswer<services_detail::RS::SellAccessoryResponseData> SellAccessoryResponseData;
RecordAnswer<services_detail::RS::EquipAccessoryResponseData> EquipAccessory(
    Ref<services_detail::RQ::EquipAccessoryRequestData> req);
RecordAnswer<services_detail::RS::UpgradeAccessoryResponseData> UpgradeAccessory(
    Ref<services_detail::RQ::UpgradeAccessoryRequestData> req);
// The sales remove the sold accessories and credit the sale's cash.
RecordAnswer<services_detail::RS::SellAccessoryResponseData> SellAccessories(
    Ref<services_detail::RQ::SellAccessoriesRequestData> req);
RecordAnswer<services_detail::RS::SellAccessoryResponseData> SellAccessory(
    Ref<services_detail::RQ::SellAccessoryRequestData> req);
// A new list of the cached accessories mounted on the weapon; null without an accessory list.
static List<Ref<services_detail::CM::AccessoryInfo>> GetEquippedAccessory(int32_t weaponId);

// ---- turrets and supporters ----------------------------------------------------------------
// A step upgrade pays the next level's price, computed before the answer's entry is applied.
RecordAnswer<services_detail::RS::UpgradeTurretResponseData> UpgradeTurret(
    Ref<services_detail::RQ::UpgradeTurretRequestData> arg1);
RecordAnswer<services_detail::RS::UpgradeSupporterResponseData> UpgradeSupporter(
    Ref<services_detail::RQ::UpgradeSupporterRequestData> arg1);
// Replace: a turret not owned is not added.
void UpdateTurretInfo(Ref<services_detail::CM::TurretInfo> itemInfo);
// Replace, or append a supporter not held yet; the live record's supporters follow.
void UpdateSupporterInfo(Ref<services_detail::CM::SupporterInfo> itemInfo);
void UpdateCurrencyUpgradeTurret(const Ref<services_detail::RQ::UpgradeTurretRequestData>& req);
void UpdateCurrencyUpgradeSupporter(const Ref<services_detail::RQ::UpgradeSupporterRequestData>& req);
