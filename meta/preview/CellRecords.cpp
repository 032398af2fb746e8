/*
 * Fills list records and works out, for a timed level step, which level to show and whether the
 * step still holds the item. The stored level already counts the running step, so the weapon,
 * turret and supporter records give one less until the end time is reached. The caller passes the
 * time in, so no clock is read here.
 */
#include "meta/preview/CellRecords.h"

#include <utility>

WeaponCellDto::WeaponCellDto(int32_t id, bool isPurchase, bool isLock, meta_detail::CE::WeaponState weaponState,
                             List<int32_t> accessoryLevel, List<DateTime> upgradeTime,
                             List<Ref<meta_detail::CM::EventData>> eventData, Map<int32_t, int32_t> ammoAmount,
                             int32_t scopeLevel, List<int32_t> ads, List<float> upgradeRate, int32_t level,
                             bool isLockCountDown)
    : ID(id),
      IsPurchase(isPurchase),
      IsLock(isLock),
      WeaponState(weaponState),
      AccessoryLevel(std::move(accessoryLevel)),
      UpgradeTime(std::move(upgradeTime)),
      EventData(std::move(eventData)),
      AmmoAmount(std::move(ammoAmount)),
      ScopeLevel(scopeLevel),
      Ads(std::move(ads)),
      UpgradeRate(std::move(upgradeRate)),
      Level(level),
      IsLockCountDown(isLockCountDown) {}

void WeaponCellDto::FillOwned(const meta_detail::CM::WeaponInfo& owned) {
  IsPurchase = true;
  IsLock = false;
  WeaponState = owned.WeaponState;
  // Lists are shared handles, so the cell then refers to the account's list; without the null
  // test, a record lacking one would wipe what the cell holds.
  if (owned.AccessoryLevel) AccessoryLevel = owned.AccessoryLevel;
  if (owned.UpgradeTime) UpgradeTime = owned.UpgradeTime;
  ScopeLevel = owned.ScopeLevel;
  Level = owned.Level;
  if (owned.Ads) Ads = owned.Ads;
  if (owned.UpgradeRate) UpgradeRate = owned.UpgradeRate;
}

int32_t WeaponCellDto::GetLevel(DateTime utcNow) const {
  if (Level == 0) return 0;
  // A record without a running step's end time shows what it stores.
  if (!UpgradeTime || UpgradeTime->empty()) return Level;
  // Stored level 3 with its end time still ahead shows 2; at the exact end time it shows 3.
  return utcNow >= (*UpgradeTime)[0] ? Level : Level - 1;
}

bool WeaponCellDto::GetLockCountDown(DateTime utcNow) const {
  // A record without a running step's end time (a weapon whose steps run on no clock) is held by
  // none, as GetLevel shows its stored level.
  if (Level == 0 || !UpgradeTime || UpgradeTime->empty()) return true;
  return utcNow >= (*UpgradeTime)[0];
}

int32_t TurretCellDto::GetLevel(DateTime utcNow) const {
  if (TurretLevel == 0) return 0;
  return utcNow < UpgradeTime ? TurretLevel - 1 : TurretLevel;
}

bool TurretCellDto::GetLockCountDown(DateTime utcNow) const { return TurretLevel == 0 || utcNow >= UpgradeTime; }

ItemCellDto::ItemCellDto(int32_t id, bool isPurchase, bool isLock, meta_detail::CE::WeaponState weaponState,
                         List<int32_t> accessoryLevel, List<DateTime> upgradeTime,
                         List<Ref<meta_detail::CM::EventData>> eventData, Map<int32_t, int32_t> ammoAmount,
                         int32_t scopeLevel, bool isWeapon, bool isTurret, bool isAmmo)
    : IsWeapon(isWeapon), IsTurret(isTurret), IsAmmo(isAmmo) {
  // The base part is default-built, so its fields are assigned here. Level is not among them:
  // GetLevel gives 0 until it is set, for example by FillOwned.
  ID = id;
  IsPurchase = isPurchase;
  IsLock = isLock;
  WeaponState = weaponState;
  AccessoryLevel = std::move(accessoryLevel);
  UpgradeTime = std::move(upgradeTime);
  EventData = std::move(eventData);
  AmmoAmount = std::move(ammoAmount);
  ScopeLevel = scopeLevel;
}

int32_t SupporterCellDto::GetLevel(DateTime utcNow) const {
  if (Level == 0) return 0;
  return utcNow >= UpgradeTime ? Level : Level - 1;
}

void ScrollViewSelection::SetSelectedIndex(int32_t value) {
  if (value == selectedIndex) return;
  // Stored before the call, so a handler reading the selection sees the new value, and one setting
  // the same value again stops at the check above.
  selectedIndex = value;
  if (OnSelectedIndexChanged) OnSelectedIndexChanged(value);
}
