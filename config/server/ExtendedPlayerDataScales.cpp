// The live player record's queries over the battle loadout and the weapon configuration, the
// supporter strengths and the equipped tickets' scales.
#include <algorithm>
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "framework/MainLoopClock.h"

namespace Enums = Korvane::ConfigData::Enums;
namespace M = Korvane::ConfigData::Models;

namespace {

// A null list contains nothing, so callers need no check of their own.
bool Contains(const List<int32_t>& list, int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Whether any loadout weapon's id is in ids; false without either.
bool LoadoutHasAny(const List<Ref<M::WeaponData>>& loadout, const List<int32_t>& ids) {
  if (!loadout || !ids) return false;
  for (const Ref<M::WeaponData>& w : *loadout)
    if (w && Contains(ids, w->WeaponId)) return true;
  return false;
}

// Treats a null list as empty and returns a signed number, so comparisons with indexes such as -1
// work as expected; against the unsigned size(), -1 would turn into a huge value.
template <class T>
int32_t Count(const List<T>& list) {
  return list ? static_cast<int32_t>(list->size()) : 0;
}

// An index outside the list, or a null list, yields a default value, which for a Ref is null. That
// is why CurrentWeaponIndex may be passed in while it is -1.
template <class T>
T At(const List<T>& list, int32_t index) {
  return index >= 0 && index < Count(list) ? (*list)[static_cast<size_t>(index)] : T{};
}

// Sum of the PvE damage of the first `steps` level upgrades.
float UpgradeDamage(const Ref<M::Weapon>& weapon, int32_t steps) {
  if (!weapon || !weapon->LevelUpgradeInfos) return 0.0f;
  // Caps the step count at the table's length: 5 steps over a table of 3 add up all 3. A count of
  // zero or less adds nothing, since the loop does not run.
  const int32_t n = std::min(steps, Count(weapon->LevelUpgradeInfos));
  float damage = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const Ref<M::WeaponUpgradeLevelInfo>& step = (*weapon->LevelUpgradeInfos)[static_cast<size_t>(i)];
    // A null step or one without attributes adds no damage but still uses up its place in the
    // count.
    if (step && step->GunAttribute) damage += step->GunAttribute->PVEDamage;
  }
  return damage;
}

// A weapon missing from the configuration counts as 0 damage, so the sums built on this need no
// null check.
float BaseDamage(const Ref<M::Weapon>& weapon) {
  return weapon && weapon->GunAttribute ? weapon->GunAttribute->PVEDamage : 0.0f;
}

// These ids look up both the configured supporter and the player's own entry in SupporterDatas, so
// they have to agree with the ids used in that data.
constexpr int32_t kRepairKit = 1;
constexpr int32_t kArmySupport = 2;
constexpr int32_t kHelicopterSupport = 3;
constexpr int32_t kNapalmStrike = 4;
constexpr int32_t kAirDrop = 5;

// The supporter's upgrade step at that level: the last one past the table, none below it.
Ref<M::SupporterUpgradeInfo> SupporterStep(const Ref<M::Supporter>& supporter, int32_t level) {
  if (!supporter || !supporter->UpgradeInfos || supporter->UpgradeInfos->empty() || level < 0) return nullptr;
  // With five steps, level 0 picks the first, level 4 the last, and level 7 is brought back to
  // index 4 as well.
  return At(supporter->UpgradeInfos, std::min(level, Count(supporter->UpgradeInfos) - 1));
}

}  // namespace

// ---- loadout kinds

bool ExtendedPlayerData::HaveGrenadeLauncher() const {
  return LoadoutHasAny(WeaponDatas, ConfigDataHelper::GetSecondaries());
}
bool ExtendedPlayerData::HaveTertiaryWeapon() const {
  return LoadoutHasAny(WeaponDatas, ConfigDataHelper::GetTertiaries());
}
// The test is against the configured rocket launchers; the weapon's position in the loadout plays
// no part.
bool ExtendedPlayerData::HaveSecondShoreHoldWeapon() const {
  return LoadoutHasAny(WeaponDatas, ConfigDataHelper::GetRocketLaunchers());
}

// ---- weapon in hand

Ref<M::WeaponData> ExtendedPlayerData::GetWeaponData(int32_t index) const {
  // At covers a bad index, so an index of -1 or one past the end ends in null here.
  Ref<M::WeaponData> entry = At(WeaponDatas, index);
  if (!entry) return nullptr;
  // Builds a new object, so giving the result another Level or ScopeLevel does not alter the
  // loadout entry.
  return New<M::WeaponData>(entry->WeaponId, entry->AccessoryLevel, entry->AmmoAmount, entry->ScopeLevel, entry->Level);
}

Ref<M::WeaponData> ExtendedPlayerData::GetWeaponData() const { return GetWeaponData(CurrentWeaponIndex); }

// Returns -1 when no weapon is in hand, be it for an index out of range, an absent loadout or a
// null entry.
int32_t ExtendedPlayerData::GetCurrentWeaponId() const {
  Ref<M::WeaponData> entry = At(WeaponDatas, CurrentWeaponIndex);
  return entry ? entry->WeaponId : -1;
}

// Steps to the next slot and wraps round: with three weapons the index goes 0, 1, 2, 0. From -1,
// left by a failed ChangeWeapon, it goes to 0. An empty loadout also gives 0, so the returned
// index does not prove that a weapon is there.
int32_t ExtendedPlayerData::ChangeWeaponAuto() {
  const int32_t next = CurrentWeaponIndex + 1;
  CurrentWeaponIndex = next < Count(WeaponDatas) && next >= 0 ? next : 0;
  return CurrentWeaponIndex;
}

int32_t ExtendedPlayerData::ChangeWeapon(int32_t weaponId) {
  // Cleared before the search, so an id that is not in the loadout leaves no weapon in hand
  // instead of keeping the old one. Callers can recognise this by the returned -1.
  CurrentWeaponIndex = -1;
  for (int32_t i = 0; i < Count(WeaponDatas); ++i) {
    const Ref<M::WeaponData>& w = (*WeaponDatas)[static_cast<size_t>(i)];
    if (w && w->WeaponId == weaponId) {
      CurrentWeaponIndex = i;
      break;
    }
  }
  return CurrentWeaponIndex;
}

// ---- accessory and ammunition steps

Ref<M::Accessory> ExtendedPlayerData::GetAccessory(const Ref<M::Weapon>& weapon, Enums::AccessoryType accessoryType) {
  // Lists may hold null entries, which are skipped; the first accessory of the type is the one
  // returned.
  if (!weapon || !weapon->AccessoryInfos) return nullptr;
  for (const Ref<M::Accessory>& a : *weapon->AccessoryInfos)
    if (a && a->AccessoryType == accessoryType) return a;
  return nullptr;
}

// Ammunition is asked for by accessory type, and the two enums are compared by number. This works
// only while each ammunition kind has the same value in both, so renumbering one of them means
// renumbering the other.
Ref<M::Ammo> ExtendedPlayerData::GetAmmo(const Ref<M::Weapon>& weapon, Enums::AccessoryType accessoryType) {
  if (!weapon || !weapon->AmmoInfos) return nullptr;
  for (const Ref<M::Ammo>& a : *weapon->AmmoInfos)
    if (a && static_cast<int32_t>(a->AmmoType) == static_cast<int32_t>(accessoryType)) return a;
  return nullptr;
}

// Levels are stored by type, with type 1 in slot 0. An accessory's level counts the steps taken,
// so level 3 means index 2 of the upgrade table. A level past the table gives null through At.
Ref<M::AccessoryUpgradeInfo> ExtendedPlayerData::GetPreItemUpgradeInfo(const Ref<M::WeaponInfo>& weaponInfo,
                                                                       const Ref<M::Accessory>& item) {
  if (!item || !item->AccessoryUpgradeInfos || item->AccessoryUpgradeInfos->empty()) return nullptr;
  // Without any recorded levels the weapon is treated as being at the first step.
  if (!weaponInfo || !weaponInfo->AccessoryLevel || weaponInfo->AccessoryLevel->empty())
    return item->AccessoryUpgradeInfos->front();
  // A type the level list does not reach counts as the first step.
  int32_t index = 0;
  const int32_t slot = static_cast<int32_t>(item->AccessoryType) - 1;
  if (slot >= 0 && slot < Count(weaponInfo->AccessoryLevel)) {
    index = (*weaponInfo->AccessoryLevel)[static_cast<size_t>(slot)] - 1;
    // Level 0 gives index -1: the accessory has no step yet, which is answered with null and not
    // with the first step.
    if (index < 0) return nullptr;
  }
  return At(item->AccessoryUpgradeInfos, index);
}

// Uses the same slots as the accessory overload but reads the level as the index itself: level 2
// is index 2 here, where an accessory at level 2 would be at index 1. Do not merge the two without
// keeping this difference.
Ref<M::AmmoUpgradeInfo> ExtendedPlayerData::GetPreItemUpgradeInfo(const Ref<M::WeaponInfo>& weaponInfo,
                                                                  const Ref<M::Ammo>& item) {
  if (!item || !item->AmmoUpgradeInfos || item->AmmoUpgradeInfos->empty()) return nullptr;
  if (!weaponInfo || !weaponInfo->AccessoryLevel || weaponInfo->AccessoryLevel->empty())
    return item->AmmoUpgradeInfos->front();
  const int32_t slot = static_cast<int32_t>(item->AmmoType) - 1;
  // A type that the level list does not reach gives null, whereas the accessory overload falls
  // back to the first step.
  if (slot < 0 || slot >= Count(weaponInfo->AccessoryLevel)) return nullptr;
  // An ammunition's level is its step: level 0 is the first.
  return At(item->AmmoUpgradeInfos, (*weaponInfo->AccessoryLevel)[static_cast<size_t>(slot)]);
}

// Fills accessoryLevel with the weapon's levels, each lowered to the number of steps its
// configuration offers. The old list is always replaced, so the caller never gets null: it is
// empty when the weapon has no levels or no upgrade times. The times are tested only for being
// there.
void ExtendedPlayerData::ValidateAccessoryLevel(const Ref<M::WeaponInfo>& weaponInfo, List<int32_t>& accessoryLevel) {
  accessoryLevel = NewList<int32_t>();
  if (!weaponInfo || !weaponInfo->AccessoryLevel || weaponInfo->AccessoryLevel->empty() || !weaponInfo->UpgradeTime ||
      weaponInfo->UpgradeTime->empty())
    return;
  // Works on a copy so that the stored levels in weaponInfo stay untouched by the lowering below.
  accessoryLevel = New<ListVec<int32_t>>(*weaponInfo->AccessoryLevel);
  Ref<M::Weapon> weapon = ConfigDataHelper::GetWeaponById(weaponInfo->WeaponID);
  // For a weapon the configuration does not know there are no limits to apply, so the copied
  // levels are returned as they are.
  if (!weapon) return;
  // Only ever lowers: with 5 steps a level of 7 becomes 5 and a level of 3 stays 3. Types beyond
  // the end of the list are skipped. Only that upper end is tested, so the type passed in must be
  // at least 1.
  auto lower = [&](int32_t type, int32_t steps) {
    const int32_t slot = type - 1;
    if (slot < Count(accessoryLevel)) {
      int32_t& level = (*accessoryLevel)[static_cast<size_t>(slot)];
      level = std::min(level, steps);
    }
  };
  // Walks the enum by number, so all accessory types to be limited must lie between Muzzle and
  // Silencer. Values for which the weapon has no accessory are passed over.
  for (int32_t type = static_cast<int32_t>(Enums::AccessoryType::Muzzle);
       type <= static_cast<int32_t>(Enums::AccessoryType::Silencer); ++type) {
    Ref<M::Accessory> accessory = GetAccessory(weapon, static_cast<Enums::AccessoryType>(type));
    if (accessory && accessory->AccessoryUpgradeInfos) lower(type, Count(accessory->AccessoryUpgradeInfos));
  }
  // These two types are configured as ammunition and so are looked up in AmmoInfos, but their
  // levels sit in the same list as those of the accessories.
  for (Enums::AccessoryType type : {Enums::AccessoryType::Rocket, Enums::AccessoryType::Poison}) {
    Ref<M::Ammo> ammo = GetAmmo(weapon, type);
    if (ammo && ammo->AmmoUpgradeInfos) lower(static_cast<int32_t>(type), Count(ammo->AmmoUpgradeInfos));
  }
}

// ---- damage

void ExtendedPlayerData::GetCurrentAttribute(float& damage, const Ref<M::Weapon>& weaponInSD,
                                             const Ref<M::WeaponInfo>& weaponInDB) {
  // The level is asked for at the server's present time, not the device's. A weapon the player has
  // no record of counts as level 0, which makes the result 0. Note that damage receives only the
  // upgrades' share, without the base.
  const int32_t level = weaponInDB ? weaponInDB->GetLevel(MainLoopClock::ServerUtcNow()) : 0;
  damage = UpgradeDamage(weaponInSD, level);
}

void ExtendedPlayerData::GetMaxAttribute(float& damage, const Ref<M::Weapon>& weaponInSD) {
  // Passing the table's full length sums every step, whatever the player's own level.
  damage = UpgradeDamage(weaponInSD, weaponInSD ? Count(weaponInSD->LevelUpgradeInfos) : 0);
}

// With a base of 100 and steps of 10, 15 and 20, a weapon at level 2 gives 100 + 10 + 15 = 125,
// while GetWeaponMaxDamage gives 145 for the same weapon.
float ExtendedPlayerData::GetWeaponDamage(const Ref<M::Weapon>& weapon, const Ref<M::WeaponInfo>& weaponInfo) {
  float upgrades = 0.0f;
  GetCurrentAttribute(upgrades, weapon, weaponInfo);
  return BaseDamage(weapon) + upgrades;
}

float ExtendedPlayerData::GetWeaponMaxDamage(const Ref<M::Weapon>& weapon) {
  float upgrades = 0.0f;
  GetMaxAttribute(upgrades, weapon);
  return BaseDamage(weapon) + upgrades;
}

// ---- supporters

int32_t ExtendedPlayerData::GetLevelSupporterById(int32_t supporterId) const {
  // Returns 0 both for a supporter at level 0 and for one the player has no entry for, so the
  // result cannot tell them apart. SupporterStep then picks the first step in either case.
  if (!SupporterDatas) return 0;
  for (const Ref<M::SupporterData>& s : *SupporterDatas)
    if (s && s->Id == supporterId) return s->Level;
  return 0;
}

int32_t ExtendedPlayerData::GetMaxSupporterById(int32_t supporterId) const {
  Ref<M::Supporter> supporter = ConfigDataHelper::GetSupporterById(supporterId);
  // Without the player's supporter list the amount is 0. GetSupporterAttributeById has no such
  // test and would use level 0, hence the first step, in that case.
  if (!supporter || !SupporterDatas || !supporter->UpgradeInfos) return 0;
  Ref<M::SupporterUpgradeInfo> step = SupporterStep(supporter, GetLevelSupporterById(supporterId));
  return step && step->SupporterAttribute ? step->SupporterAttribute->Amount : 0;
}

Ref<M::SupporterAttribute> ExtendedPlayerData::GetSupporterAttributeById(int32_t supporterId) const {
  Ref<M::SupporterUpgradeInfo> step =
      SupporterStep(ConfigDataHelper::GetSupporterById(supporterId), GetLevelSupporterById(supporterId));
  return step ? step->SupporterAttribute : nullptr;
}

// The maximum amounts are worked out anew on every call, so they follow a change of level at once,
// unlike the stored attributes returned by GetRepairKit and its siblings.
int32_t ExtendedPlayerData::GetMaxRepairKit() const { return GetMaxSupporterById(kRepairKit); }
int32_t ExtendedPlayerData::GetMaxArmySupport() const { return GetMaxSupporterById(kArmySupport); }
int32_t ExtendedPlayerData::GetMaxHelicopterSupport() const { return GetMaxSupporterById(kHelicopterSupport); }
int32_t ExtendedPlayerData::GetMaxNapalmStrike() const { return GetMaxSupporterById(kNapalmStrike); }
int32_t ExtendedPlayerData::GetMaxAirDrop() const { return GetMaxSupporterById(kAirDrop); }

Ref<M::SupporterAttribute> ExtendedPlayerData::GetRepairKit() {
  // The first attribute found is kept and returned from then on, so a later rise in level shows
  // only after the field has been cleared. A null result is not kept: the next call looks it up
  // again. The four getters below work alike.
  if (!repairKitAttribute) repairKitAttribute = GetSupporterAttributeById(kRepairKit);
  return repairKitAttribute;
}
Ref<M::SupporterAttribute> ExtendedPlayerData::GetArmySupport() {
  if (!armySupportAttribute) armySupportAttribute = GetSupporterAttributeById(kArmySupport);
  return armySupportAttribute;
}
Ref<M::SupporterAttribute> ExtendedPlayerData::GetHelicopterSupport() {
  if (!helicopterSupportAttribute) helicopterSupportAttribute = GetSupporterAttributeById(kHelicopterSupport);
  return helicopterSupportAttribute;
}
Ref<M::SupporterAttribute> ExtendedPlayerData::GetNapalmStrike() {
  if (!napalmStrikeAttribute) napalmStrikeAttribute = GetSupporterAttributeById(kNapalmStrike);
  return napalmStrikeAttribute;
}
Ref<M::SupporterAttribute> ExtendedPlayerData::GetAirDrop() {
  if (!airDropAttribute) airDropAttribute = GetSupporterAttributeById(kAirDrop);
  return airDropAttribute;
}

namespace {
// The required level itself is enough: with LevelUnlock 10, an account at level 10 has the
// supporter. One that is not configured counts as locked.
bool Unlocked(int32_t supporterId, int32_t accountLevel) {
  Ref<M::Supporter> supporter = ConfigDataHelper::GetSupporterById(supporterId);
  return supporter && accountLevel >= supporter->LevelUnlock;
}
}  // namespace

bool ExtendedPlayerData::IsUnlockRepairKit() const { return Unlocked(kRepairKit, AccountLevel); }
bool ExtendedPlayerData::IsUnlockArmySupport() const { return Unlocked(kArmySupport, AccountLevel); }
bool ExtendedPlayerData::IsUnlockHelicopterSupport() const { return Unlocked(kHelicopterSupport, AccountLevel); }
bool ExtendedPlayerData::IsUnlockNapalmStrike() const { return Unlocked(kNapalmStrike, AccountLevel); }
bool ExtendedPlayerData::IsUnlockAirDrop() const { return Unlocked(kAirDrop, AccountLevel); }

// ---- Shorehold ticket effects
// Without a summed attribute the record behaves as with no ticket equipped.

namespace {
// The member pointer chooses which bonus to read, so the null test is written once. With no
// attribute the 0 leaves the scales below at exactly 1.
float Effect(const Ref<M::TicketAttribute>& t, float M::TicketAttribute::*member) { return t ? (*t).*member : 0.0f; }
// A summed call count, truncated toward zero.
int32_t Calls(const Ref<M::TicketAttribute>& t, float M::TicketAttribute::*member) {
  return static_cast<int32_t>(Effect(t, member));
}
}  // namespace

// Bonuses are fractions on top of 1: a MachineGunPowerup of 0.25 gives a scale of 1.25.
float ExtendedPlayerData::GetMachineGunDamageScale() const {
  return 1.0f + Effect(shoreholdTicketAttribute, &M::TicketAttribute::MachineGunPowerup);
}
float ExtendedPlayerData::GetSupportGunDamageScale() const {
  return 1.0f + Effect(shoreholdTicketAttribute, &M::TicketAttribute::SupportGunPowerup);
}
float ExtendedPlayerData::GetHealScale() const {
  return 1.0f + Effect(shoreholdTicketAttribute, &M::TicketAttribute::DurabilityBonus);
}
float ExtendedPlayerData::GetArmorScale() const {
  return 1.0f + Effect(shoreholdTicketAttribute, &M::TicketAttribute::ArmorBonus);
}
// The ticket's value is subtracted here, so a larger one lowers the result: 0.25 gives 0.75.
// GetHealSpawnRate works the same way.
float ExtendedPlayerData::GetMissileSpawnRate() const {
  return 1.0f - Effect(shoreholdTicketAttribute, &M::TicketAttribute::MissileSpawnRate);
}
float ExtendedPlayerData::GetHealSpawnRate() const {
  return 1.0f - Effect(shoreholdTicketAttribute, &M::TicketAttribute::HealSpawnRate);
}
// Returns the bare bonus without the added 1, so no ticket means 0 here and not 1. Do not use it
// as a multiplier in the way of the scales above.
float ExtendedPlayerData::ScaleSupportGunAmmo() const {
  return Effect(shoreholdTicketAttribute, &M::TicketAttribute::ScaleAmmoSupportGun);
}
int32_t ExtendedPlayerData::RepairKitAmount() const {
  return Calls(shoreholdTicketAttribute, &M::TicketAttribute::RepairKit);
}
int32_t ExtendedPlayerData::InfantryCallAmount() const {
  return Calls(shoreholdTicketAttribute, &M::TicketAttribute::InfantryCall);
}
int32_t ExtendedPlayerData::HelicopterCalllAmount() const {
  return Calls(shoreholdTicketAttribute, &M::TicketAttribute::HelicopterCall);
}
int32_t ExtendedPlayerData::NapalmCallAmount() const {
  return Calls(shoreholdTicketAttribute, &M::TicketAttribute::NapalmCall);
}
int32_t ExtendedPlayerData::AirDropAmount() const {
  return Calls(shoreholdTicketAttribute, &M::TicketAttribute::AirDrop);
}

List<int32_t> ExtendedPlayerData::GetSpendTicket() const {
  List<int32_t> spent = NewList<int32_t>();
  // The reader is a hook that may be unset; it is tested before the call, and an unset one ends in
  // an empty list.
  List<Ref<M::TicketInfo>> tickets = AccountReads::TicketData ? AccountReads::TicketData() : nullptr;
  List<int32_t> shorehold = ConfigDataHelper::GetTicketShorehold();
  if (!tickets || !shorehold) return spent;
  for (const Ref<M::TicketInfo>& ticket : *tickets) {
    if (!ticket || ticket->State != Enums::TicketState::Equipped || ticket->Amount < 1) continue;
    // An id is listed once even if several equipped entries share it: entries 7, 7 and 9 give 7
    // and 9, in the order of the ticket list.
    if (Contains(shorehold, ticket->Id) && !Contains(spent, ticket->Id)) spent->push_back(ticket->Id);
  }
  return spent;
}

// ---- sniper ticket effects

int32_t ExtendedPlayerData::GetTicketTime() const { return sniperTicketAttribute ? sniperTicketAttribute->Time : 0; }

float ExtendedPlayerData::GetTicketRewardScale(const Ref<M::EnemyStats>& spawn) const {
  const Ref<M::TicketAttribute>& t = sniperTicketAttribute;
  if (!t) return 1.0f;
  // The first boss flag whose scale counts; a flag with no scale passes on to the next.
  float r = 1.0f;
  if (spawn) {
    // The order of the rows is the order of precedence. With IsBoss set but a MainRewardScale of
    // 0, and IsSubBoss set with 0.5, the sub boss row decides and r becomes 1.5.
    const std::pair<bool, float> flags[] = {
        {spawn->IsBoss, t->MainRewardScale},
        {spawn->IsSubBoss, t->SubRewardScale},
        {spawn->IsBigBoss, t->BigRewardScale},
        {spawn->IsOccultBoss, t->OccultRewardScale},
        {spawn->IsAssassinBoss, t->AssassinRewardScale},
        {spawn->IsSpecialBoss, t->SpecialRewardScale},
        {spawn->IsUncannyBoss, t->UncannyRewardScale},
    };
    for (const auto& [flag, scale] : flags)
      if (flag && scale > 0) {
        r = scale + 1.0f;
        break;
      }
  }
  // The bonus for all enemies is added on top, so 1.5 and 0.25 give 1.75, and it applies even
  // without a spawn. The result never falls below 1.
  return std::max(r + t->AllRewardScale, 1.0f);
}

float ExtendedPlayerData::GetTicketRewardScale(const Ref<M::Ticket>& ticketInSD, Enums::BossType bossType) {
  if (!ticketInSD || !ticketInSD->TicketAttribute) return 0.0f;
  const Ref<M::TicketAttribute>& t = ticketInSD->TicketAttribute;
  const float own = BossRewardScale(t, bossType);
  if (own > 0) return own;
  return t->AllRewardScale > 0 ? t->AllRewardScale : 0.0f;
}

// Shared with GetTotalTicketRewardScale. The 0 for a null attribute or an unlisted type suits both
// callers: it adds nothing to the total, and it makes the ticket overload fall back on
// AllRewardScale. A new boss type needs its own case here to have any effect.
float ExtendedPlayerData::BossRewardScale(const Ref<M::TicketAttribute>& t, Enums::BossType bossType) {
  if (!t) return 0.0f;
  switch (bossType) {
    case Enums::BossType::Main:
      return t->MainRewardScale;
    case Enums::BossType::Sub:
      return t->SubRewardScale;
    case Enums::BossType::Big:
      return t->BigRewardScale;
    case Enums::BossType::Occult:
      return t->OccultRewardScale;
    case Enums::BossType::Asassin:
      return t->AssassinRewardScale;
    case Enums::BossType::Special:
      return t->SpecialRewardScale;
    case Enums::BossType::Uncanny:
      return t->UncannyRewardScale;
    default:
      return 0.0f;
  }
}
