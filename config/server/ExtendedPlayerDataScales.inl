// Included inside the class body of ExtendedPlayerData: the queries over the battle loadout and
// the weapon configuration, the supporter strengths and the equipped tickets' scales.

// ---- loadout kinds -------------------------------------------------------------------------------
// Whether a loadout weapon is a grenade launcher (secondary), a tertiary weapon or a second
// Shorehold weapon (rocket launcher); false without a loadout.
bool HaveGrenadeLauncher() const;
bool HaveTertiaryWeapon() const;
bool HaveSecondShoreHoldWeapon() const;

// ---- weapon in hand --------------------------------------------------------------------------------
// A new entry sharing the loadout entry's accessory list and ammunition map; null outside the loadout.
Ref<Korvane::ConfigData::Models::WeaponData> GetWeaponData(int32_t index) const;
Ref<Korvane::ConfigData::Models::WeaponData> GetWeaponData() const;
// -1 when the current index is outside the loadout.
int32_t GetCurrentWeaponId() const;
// The next loadout weapon, back to the first after the last; without a loadout the first index.
int32_t ChangeWeaponAuto();
// The index of the first loadout weapon of that id, or -1; stored as the current index.
int32_t ChangeWeapon(int32_t weaponId);

// ---- accessory and ammunition steps -----------------------------------------------------------------
static Ref<Korvane::ConfigData::Models::Accessory> GetAccessory(
    const Ref<Korvane::ConfigData::Models::Weapon>& weapon, Korvane::ConfigData::Enums::AccessoryType accessoryType);
static Ref<Korvane::ConfigData::Models::Ammo> GetAmmo(const Ref<Korvane::ConfigData::Models::Weapon>& weapon,
                                                      Korvane::ConfigData::Enums::AccessoryType accessoryType);
// The step the account weapon has reached: an accessory's level counts from 1 (0: none yet), an
// ammunition's from 0; null past the table or for a level below its start.
static Ref<Korvane::ConfigData::Models::AccessoryUpgradeInfo> GetPreItemUpgradeInfo(
    const Ref<Korvane::ConfigData::Models::WeaponInfo>& weaponInfo,
    const Ref<Korvane::ConfigData::Models::Accessory>& item);
static Ref<Korvane::ConfigData::Models::AmmoUpgradeInfo> GetPreItemUpgradeInfo(
    const Ref<Korvane::ConfigData::Models::WeaponInfo>& weaponInfo, const Ref<Korvane::ConfigData::Models::Ammo>& item);
// A copy of the weapon's accessory levels, the accessories and the rocket and poison rounds each
// lowered to the steps the configuration offers; empty for a weapon never upgraded.
static void ValidateAccessoryLevel(const Ref<Korvane::ConfigData::Models::WeaponInfo>& weaponInfo,
                                   List<int32_t>& accessoryLevel);

// ---- damage -----------------------------------------------------------------------------------------
// The PvE damage the level upgrades add: up to the account weapon's level on the server clock (a
// running upgrade not counted yet), or all of them.
static void GetCurrentAttribute(float& damage, const Ref<Korvane::ConfigData::Models::Weapon>& weaponInSD,
                                const Ref<Korvane::ConfigData::Models::WeaponInfo>& weaponInDB);
static void GetMaxAttribute(float& damage, const Ref<Korvane::ConfigData::Models::Weapon>& weaponInSD);
static float GetWeaponDamage(const Ref<Korvane::ConfigData::Models::Weapon>& weapon,
                             const Ref<Korvane::ConfigData::Models::WeaponInfo>& weaponInfo);
static float GetWeaponMaxDamage(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);

// ---- supporters (1 repair kit, 2 infantry, 3 helicopter, 4 napalm, 5 air drop) ---------------------
// The record's level of the supporter; 0 without an entry.
int32_t GetLevelSupporterById(int32_t supporterId) const;
// The calls the supporter has at the record's level. A level past the upgrade table takes its
// last step.
int32_t GetMaxSupporterById(int32_t supporterId) const;
Ref<Korvane::ConfigData::Models::SupporterAttribute> GetSupporterAttributeById(int32_t supporterId) const;
int32_t GetMaxRepairKit() const;
int32_t GetMaxArmySupport() const;
int32_t GetMaxHelicopterSupport() const;
int32_t GetMaxNapalmStrike() const;
int32_t GetMaxAirDrop() const;
// Kept until the loadout is rebuilt or the supporters reset; an absent attribute is looked up again.
Ref<Korvane::ConfigData::Models::SupporterAttribute> GetRepairKit();
Ref<Korvane::ConfigData::Models::SupporterAttribute> GetArmySupport();
Ref<Korvane::ConfigData::Models::SupporterAttribute> GetHelicopterSupport();
Ref<Korvane::ConfigData::Models::SupporterAttribute> GetNapalmStrike();
Ref<Korvane::ConfigData::Models::SupporterAttribute> GetAirDrop();
bool IsUnlockRepairKit() const;
bool IsUnlockArmySupport() const;
bool IsUnlockHelicopterSupport() const;
bool IsUnlockNapalmStrike() const;
bool IsUnlockAirDrop() const;

// ---- Shorehold ticket effects: 1 (scales) or 0 (counts) with no ticket equipped ---------------------
float GetMachineGunDamageScale() const;
float GetSupportGunDamageScale() const;
float GetHealScale() const;
float GetArmorScale() const;
float GetMissileSpawnRate() const;
float GetHealSpawnRate() const;
float ScaleSupportGunAmmo() const;
int32_t RepairKitAmount() const;
int32_t InfantryCallAmount() const;
int32_t HelicopterCalllAmount() const;
int32_t NapalmCallAmount() const;
int32_t AirDropAmount() const;
// The equipped Shorehold tickets of the backpack that a battle spends, each id once.
List<int32_t> GetSpendTicket() const;

// ---- sniper ticket effects ----------------------------------------------------------------------------
int32_t GetTicketTime() const;
// The reward multiplier for killing that enemy, at least 1.
float GetTicketRewardScale(const Ref<Korvane::ConfigData::Models::EnemyStats>& spawn) const;
// One ticket's own configured reward scale for that boss type (its general scale when the type
// has none), 0 when it has neither.
static float GetTicketRewardScale(const Ref<Korvane::ConfigData::Models::Ticket>& ticketInSD,
                                  Korvane::ConfigData::Enums::BossType bossType);
// A ticket attribute's reward scale for a boss type; 0 for a type without one.
static float BossRewardScale(const Ref<Korvane::ConfigData::Models::TicketAttribute>& ticket,
                             Korvane::ConfigData::Enums::BossType bossType);
