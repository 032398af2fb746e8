// Offline emulation of the weapon, turret, supporter, ammunition and accessory operations (declarations inside
// C_LocalDatabaseManager).
//
// Each call runs in the common shape of OfflineCall.h: every check comes before the first change, so a refusal
// leaves the account as it was; a success (and the refusals that the server must still see) is queued under the
// online path and saved. Times are the device's UTC clock unless a comment names the server clock.

// ---- weapons -----------------------------------------------------------------------------
// A weapon is bought at the price the arsenal shows and checks (ConfigDataHelper::GetWeaponPrice):
// its gold price less the share of the player's weapon offer that names it.
static RecordAnswer<services_detail::RS::BuyWeaponResponseData> BuyWeapon(
    Ref<services_detail::RQ::BuyWeaponRequestData> reqData);
// The player's weapon offers as the server listed them, handed over by whoever holds them (the data
// manager whenever its list changes; a game server, its own); none until then. Kept as a copy.
static void SetWeaponOffers(const List<Ref<services_detail::CM::EventData>>& offers);
static List<Ref<services_detail::CM::EventData>> WeaponOffers();
static RecordAnswer<services_detail::RS::EquipWeaponResponseData> EquipWeapon(int32_t arg1);
// The equip rule: with forceUpdate the weapon becomes the only equipped one of its class. The weapons it set to
// None, in account order, then the weapon itself.
static List<Ref<services_detail::CM::WeaponInfo>> EquipWeapon(const Ref<services_detail::CM::WeaponInfo>& weaponInDB,
                                                              bool forceUpdate);
// Whether the two weapons stand in one of the eight class lists.
static bool ListContains(int32_t id, int32_t id2);
static RecordAnswer<services_detail::RS::EquipScopeResponseData> EquipScope(
    Ref<services_detail::RQ::EquipScopeRequestData> reqData);

// Lookups over a weapon's configuration.
static Ref<services_detail::CM::Accessory> GetAccessory(int32_t accessoryType,
                                                        const Ref<services_detail::CM::Weapon>& weaponInSD);
static Ref<services_detail::CM::Ammo> GetAmmo(int32_t ammoType, const Ref<services_detail::CM::Weapon>& weaponInSD);
static Ref<services_detail::CM::UpgradeInfo> GetUpgradeInfoAccessory(const Ref<services_detail::CM::Weapon>& weaponInSD,
                                                                     int32_t accessoryType, int32_t accessoryLevel);
static Ref<services_detail::CM::UpgradeInfo> GetUpgradeInfoAmmo(const Ref<services_detail::CM::Weapon>& weaponInSD,
                                                                int32_t accessoryType, int32_t accessoryLevel);
// The number of scope levels of the weapon; 5 without a scope accessory.
static int32_t GetLevelScope(const List<Ref<services_detail::CM::Accessory>>& GetAllAccessory);
static bool InBounds(int32_t index, int32_t length) { return index >= 0 && index < length; }

// ---- timed level upgrades ------------------------------------------------------------------
static RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData> UpgradeWeaponLevel(
    Ref<services_detail::RQ::UpgradeWeaponLevelRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData> UnlockUpgradeWeaponLevel(
    Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeWeaponResponseData> UpgradeAllWeapon(
    Ref<services_detail::RQ::UpgradeAllWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData> UpgradeTurretLevel(
    Ref<services_detail::RQ::UpgradeTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData> UnlockUpgradeTurretLevel(
    Ref<services_detail::RQ::UnlockUpgradeTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeAllTurretResponseData> UpgradeAllTurret(
    Ref<services_detail::RQ::UpgradeAllTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData> UpgradeSupporterLevel(
    Ref<services_detail::RQ::UpgradeSupporterRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData> UnlockUpgradeSupporterLevel(
    Ref<services_detail::RQ::UnlockUpgradeSupporterRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeAllSupporterResponseData> UpgradeAllSupporter(
    Ref<services_detail::RQ::UpgradeAllSupporterRequestData> reqData);

// Gold of the level steps already paid (the server clock decides which steps are in effect).
static int32_t GetWeaponPurchasedCost(const Ref<services_detail::CM::WeaponInfo>& weaponInDB,
                                      const Ref<services_detail::CM::Weapon>& weaponInSD);
// Gold of the part steps already paid; unlock_amount counts them.
static int32_t GetWeaponPurchasedCost(const Ref<services_detail::CM::WeaponInfo>& weaponInDB,
                                      const Ref<services_detail::CM::Weapon>& weaponInSD, int32_t& unlock_amount);
// The weapon's UpgradeGoldPrice; total_unlock counts the part steps of its accessories and ammunition.
static int32_t GetWeaponTotalCost(const Ref<services_detail::CM::Weapon>& weaponInSD,
                                  const List<Ref<services_detail::CM::Accessory>>& GetAllAccessory,
                                  const List<Ref<services_detail::CM::Ammo>>& GetAllAmmo, int32_t& total_unlock);
static int32_t GetTurretPurchasedCost(const Ref<services_detail::CM::TurretInfo>& itemInDB,
                                      const Ref<services_detail::CM::Turret>& itemInSD, int32_t& unlock_amount);
static int32_t GetTurretTotalCost(const Ref<services_detail::CM::Turret>& itemInSD, int32_t& total_unlock);
static int32_t GetSupporterPurchasedCost(const Ref<services_detail::CM::SupporterInfo>& itemInDB,
                                         const Ref<services_detail::CM::Supporter>& itemInSD, int32_t& unlock_amount);
static int32_t GetSupporterTotalCost(const Ref<services_detail::CM::Supporter>& itemInSD, int32_t& total_unlock);

// ---- turrets -------------------------------------------------------------------------------
static RecordAnswer<services_detail::RS::BuyTurretResponseData> BuyTurret(
    Ref<services_detail::RQ::BuyTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::EquipTurretResponseData> EquipTurret(
    Ref<services_detail::RQ::EquipTurretRequestData> reqData);
// The equip rule: every other turret goes to None; with forceUpdate this one becomes Equipped.
static List<Ref<services_detail::CM::TurretInfo>> EquipTurret(const Ref<services_detail::CM::TurretInfo>& turretInDB,
                                                              bool forceUpdate);
// Whether the turret still waits for ads or for its own unlock time (device clock).
static bool CheckTurretLocked(const Ref<services_detail::CM::TurretInfo>& itemInDB,
                              const Ref<services_detail::CM::Turret>& itemInSD);

// ---- chance upgrades, ad bonuses and unlock waits ------------------------------------------
static RecordAnswer<services_detail::RS::UpgradeWeaponResponseData> UpgradeWeapon(
    Ref<services_detail::RQ::UpgradeWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::AdUpgradeRateWeaponResponseData> AdUpgradeRateWeapon(
    Ref<services_detail::RQ::AdUpgradeRateWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::UnlockUpgradeWeaponResponseData> UnlockUpgradeWeapon(
    Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeTurretResponseData> UpgradeTurret(
    Ref<services_detail::RQ::UpgradeTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::AdUpgradeRateTurretResponseData> AdUpgradeRateTurret(
    Ref<services_detail::RQ::AdUpgradeRateTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UnlockUpgradeTurretResponseData> UnlockUpgradeTurret(
    Ref<services_detail::RQ::UnlockUpgradeTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeSupporterResponseData> UpgradeSupporter(
    Ref<services_detail::RQ::UpgradeSupporterRequestData> reqData);
static RecordAnswer<services_detail::RS::AdUpgradeRateSupporterResponseData> AdUpgradeRateSupporter(
    Ref<services_detail::RQ::AdUpgradeRateSupporterRequestData> reqData);

// ---- ammunition ----------------------------------------------------------------------------
static RecordAnswer<services_detail::RS::BuyAmmoResponseData> BuyAmmo(
    Ref<services_detail::RQ::BuyAmmoRequestData> reqData);
static RecordAnswer<services_detail::RS::UseAmmoResponseData> UseAmmo(
    Ref<services_detail::RQ::UseAmmoRequestData> reqData);

// ---- quality accessories -------------------------------------------------------------------
static RecordAnswer<services_detail::RS::UpgradeAccessoryResponseData> UpgradeAccessory(
    Ref<services_detail::RQ::UpgradeAccessoryRequestData> reqData);
static RecordAnswer<services_detail::RS::SellAccessoryResponseData> SellAccessories(
    Ref<services_detail::RQ::SellAccessoriesRequestData> reqData);
static RecordAnswer<services_detail::RS::SellAccessoryResponseData> SellAccessory(
    Ref<services_detail::RQ::SellAccessoryRequestData> reqData);
static RecordAnswer<services_detail::RS::EquipAccessoryResponseData> EquipAccessory(
    Ref<services_detail::RQ::EquipAccessoryRequestData> reqData);
