/*
 * Turns a weapon's configuration and the player's stored levels into what the upgrade panel shows
 * for one part. Part 0 is the weapon itself, 1 to 8 are accessories and 9 upwards ammunition; part
 * p keeps its values in slot p - 1 of the record's lists. An accessory at level L buys entry L
 * next while ammunition buys entry L + 1, so lookups, waits and prices all branch at 9. ViewUpdate
 * settles a requirement first, then a running wait, then an offer. Nothing is stored between
 * calls.
 */
#include "meta/items/PartUpgradePanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>

#include "base/Numeric.h"
#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"

namespace part_panel {
namespace {

// A null list counts as empty, so the range checks and loops here need no null test of their own.
template <class T>
int32_t Count(const List<T>& list) {
  return list ? static_cast<int32_t>(list->size()) : 0;
}

// Guards per-part lists that may be null or shorter than the part number. Part 0 arrives as slot
// -1 and gets the fallback too.
template <class T>
T SlotOr(const List<T>& list, int32_t slot, T fallback) {
  return list && slot >= 0 && slot < Count(list) ? (*list)[slot] : fallback;
}

// The part number is compared with the numeric value of the accessory type, and the first match
// wins. Null means the weapon has no such accessory.
Ref<CM::Accessory> AccessoryOf(const Ref<CM::Weapon>& weapon, int32_t part) {
  if (weapon && weapon->AccessoryInfos)
    for (const Ref<CM::Accessory>& a : *weapon->AccessoryInfos)
      if (a && static_cast<int32_t>(a->AccessoryType) == part) return a;
  return nullptr;
}

Ref<CM::Ammo> AmmoOf(const Ref<CM::Weapon>& weapon, int32_t part) {
  if (weapon && weapon->AmmoInfos)
    for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos)
      if (a && static_cast<int32_t>(a->AmmoType) == part) return a;
  return nullptr;
}

int32_t Features(const Ref<CM::Weapon>& weapon) { return Count(weapon->AccessoryInfos) + Count(weapon->AmmoInfos); }

// The unlock record of the part's current level: a part's entry at L-1 (none at 0), an ammunition
// kind's at L, the weapon's own for Undefined.
Ref<CM::UnlockInfo> CurrentUnlock(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part) {
  // Part 0 returns before the record is read. For other parts the record is dereferenced, so
  // callers check it first.
  if (part == 0) return weapon->UnlockInfo;
  // Stored level 2 of part 3 selects entry 1, the upgrade bought last; stored level 2 of part 9
  // selects entry 2. An index outside the entries leaves info null, which means no wait.
  const int32_t level = SlotOr(record->AccessoryLevel, part - 1, 0);
  Ref<CM::UpgradeInfo> info;
  if (part < 9) {
    if (Ref<CM::Accessory> a = AccessoryOf(weapon, part);
        a && level >= 1 && level - 1 < Count(a->AccessoryUpgradeInfos))
      if (const auto& e = (*a->AccessoryUpgradeInfos)[level - 1]) info = e->UpgradeInfo;
  } else if (Ref<CM::Ammo> a = AmmoOf(weapon, part); a && level >= 0 && level < Count(a->AmmoUpgradeInfos)) {
    if (const auto& e = (*a->AmmoUpgradeInfos)[level]) info = e->UpgradeInfo;
  }
  return info ? info->UnlockInfo : nullptr;
}

int32_t SlotOfPart(int32_t part) { return part == 0 ? kWeaponSlot : part - 1; }

}  // namespace

PartLevel LevelOf(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part) {
  PartLevel l;
  if (!weapon || part <= 0) return l;
  // Without a record the part counts as stored level 0, so its first purchasable entry is still
  // found.
  const int32_t stored = record ? SlotOr(record->AccessoryLevel, part - 1, 0) : 0;
  // With stored level 2 an accessory yields level 2 and entry 2, ammunition level 3 and entry 3.
  // Once the index reaches count, next stays null, and that is how ViewUpdate learns the part has
  // nothing left to buy.
  if (part < 9) {
    l.level = stored;
    if (Ref<CM::Accessory> a = AccessoryOf(weapon, part)) {
      l.count = Count(a->AccessoryUpgradeInfos);
      if (stored >= 0 && stored < l.count && (*a->AccessoryUpgradeInfos)[stored])
        l.next = (*a->AccessoryUpgradeInfos)[stored]->UpgradeInfo;
    }
  } else {
    l.level = stored + 1;
    if (Ref<CM::Ammo> a = AmmoOf(weapon, part)) {
      l.count = Count(a->AmmoUpgradeInfos);
      if (stored + 1 < l.count && (*a->AmmoUpgradeInfos)[stored + 1])
        l.next = (*a->AmmoUpgradeInfos)[stored + 1]->UpgradeInfo;
    }
  }
  return l;
}

bool CheckItemUnlockUpgrade(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part,
                            DateTime now) {
  if (!weapon || !record) return false;
  // An exception from the configuration lookup or the date arithmetic ends as no wait, and the
  // panel goes on to an offer.
  try {
    Ref<CM::UnlockInfo> unlock = CurrentUnlock(weapon, record, part);
    const int32_t slot = SlotOfPart(part);
    if (!unlock || slot < 0 || slot >= Count(record->UpgradeTime)) return false;
    // The list holds the start of the wait. Started at 10:00 with 30 minutes, it still runs at
    // 10:20; at exactly 10:30 the difference is 0 and the ad counter alone decides.
    const DateTime end = (*record->UpgradeTime)[slot].AddMinutes(ConfigDataHelper::GetWeaponTimeUpgrade(unlock));
    if ((end - now).TotalMinutes() > 0) return true;
    return SlotOr(record->Ads, slot, 0) > 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool IsMaxRate(const Ref<CM::WeaponInfo>& record, int32_t part, int32_t level, int32_t count) {
  int32_t base = 0;
  try {
    base = ConfigDataHelper::GetUpgradeBase(level, count);
  } catch (const std::exception&) {
    base = 0;
  }
  // Both rates are percentages: a base of 70 and a bought 30 make 1.0, which is certain. Part 0
  // has no slot and so no bonus.
  const float bonus = record ? SlotOr(record->UpgradeRate, part - 1, 0.0f) : 0.0f;
  return (static_cast<float>(base) + bonus) / 100.0f >= 1.0f;
}

int32_t UnlockVideos(int32_t videoMin, double secondsLeft, float reduceTimePercent, float timeR) {
  int32_t videos = videoMin;
  // Each video leaves (1 - reduceTimePercent) of the wait, so the count is a logarithm rounded up.
  // With 3600 seconds left, a factor of 0.5 and timeR 60, v is about 5.9 and the result 6, since
  // 3600 * 0.5^6 is 56. A wait already shorter than timeR makes v negative, and videoMin wins.
  if (secondsLeft / 60.0 > 0.0) {
    const double v =
        std::log(static_cast<double>(timeR) / secondsLeft) / std::log(1.0 - static_cast<double>(reduceTimePercent));
    videos = std::max(videos, TruncToInt32(v) + 1);
  }
  return videos;
}

int32_t GetPurchasedCost(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record) {
  if (!weapon || !record || !record->AccessoryLevel) return 0;
  const int32_t n = Features(weapon);
  int64_t cost = 0;
  for (int32_t i = 0; i < Count(record->AccessoryLevel); ++i) {
    const int32_t part = i + 1, level = (*record->AccessoryLevel)[i];
    if (level <= 0) continue;
    // Accessory level 3 sums entries 0 to 2, ammunition level 3 entries 1 to 3: entry 0 of an
    // ammunition kind is its starting level and is not counted as bought.
    int32_t count = 0, from = 0, to = level - 1;
    if (part < 9) {
      Ref<CM::Accessory> a = AccessoryOf(weapon, part);
      if (!a) continue;
      count = Count(a->AccessoryUpgradeInfos);
    } else {
      Ref<CM::Ammo> a = AmmoOf(weapon, part);
      if (!a) continue;
      count = Count(a->AmmoUpgradeInfos);
      from = 1;
      to = level;
    }
    for (int32_t l = from; l <= to; ++l)
      if (l < count) cost += ConfigDataHelper::GetWeaponGoldUpgrade(weapon, l, count, n);
  }
  // The sum runs in 64 bits and is capped here, so a large total cannot wrap to a negative cost
  // and raise the full-upgrade price.
  return static_cast<int32_t>(std::min<int64_t>(cost, INT32_MAX));
}

View WaitView(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part, DateTime now) {
  View v;
  v.outcome = Outcome::UnlockWait;
  // CheckItemUnlockUpgrade must have returned true for the same arguments: unlock and the
  // UpgradeTime slot are used below without a test.
  Ref<CM::UnlockInfo> unlock = CurrentUnlock(weapon, record, part);
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  const int32_t slot = SlotOfPart(part);
  const DateTime end = (*record->UpgradeTime)[slot].AddMinutes(ConfigDataHelper::GetWeaponTimeUpgrade(unlock));
  v.secondsLeft = std::max(0.0, (end - now).TotalSeconds());
  v.videos = UnlockVideos(unlock->VideoMin, v.secondsLeft, feature ? feature->ReduceTimePercent : 0,
                          feature ? feature->TimeR : 0);
  v.goldPrice = TruncToInt32((feature ? static_cast<double>(feature->VideoExchageGold) : 0.0) * v.videos);
  return v;
}

View ViewUpdate(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record, int32_t part,
                const Ref<CM::UpgradeInfo>& kept, DateTime now) {
  View v;
  if (!weapon) return v;
  PartLevel level;
  bool waiting = false;
  // For the weapon itself the previous entry is kept and waiting stays false, so its own wait is
  // shown by calling WaitView directly.
  if (part == 0) {
    v.upgradeInfo = kept;
  } else {
    level = LevelOf(weapon, record, part);
    v.upgradeInfo = level.next;
    waiting = CheckItemUnlockUpgrade(weapon, record, part, now);
  }
  // A missing requirement outranks a running wait, so this test has to stay ahead of the one on
  // waiting.
  if (v.upgradeInfo && record) {
    const auto [locked, required, requiredLevel] =
        ConfigDataHelper::GetUpgradeLocked(v.upgradeInfo, record->AccessoryLevel);
    if (locked) {
      v.outcome = Outcome::RequirementLocked;
      v.requiredPart = required;
      v.requiredLevel = requiredLevel;
      return v;
    }
  }
  if (waiting) {
    // WaitView returns a fresh view that replaces v whole; the next entry is saved first and put
    // back afterwards.
    const Ref<CM::UpgradeInfo> next = v.upgradeInfo;
    v = WaitView(weapon, record, part, now);
    v.upgradeInfo = next;
    return v;
  }
  if (v.upgradeInfo) {
    v.outcome = Outcome::UpgradeOffer;
    // Without a record the offer stands but its prices stay 0.
    if (!record) return v;
    const int32_t n = Features(weapon);
    v.goldPrice = ConfigDataHelper::GetWeaponGoldUpgrade(weapon, level.level, level.count, n);
    v.cashPrice = ConfigDataHelper::GetWeaponCashUpgrade(weapon, level.level, level.count, n);
    v.oldGoldPrice = v.upgradeInfo->OldGoldPrice;
    v.oldCashPrice = v.upgradeInfo->OldCashPrice;
    v.cashShown = v.cashPrice != 0 && !v.upgradeInfo->GoldOnly;
    v.cashViaPopup = !IsMaxRate(record, part, level.level, level.count);
    return v;
  }
  v.outcome = Outcome::NoFurtherUpgrade;
  return v;
}

std::optional<View> ViewUpdateFull(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& record) {
  if (!weapon || weapon->Lock) return std::nullopt;
  View v;
  if (!record) return v;
  // With a scale of 0.5, a full price of 10000 and 4000 already spent, the rest costs 3000. Having
  // spent the full price or more gives no positive price, and the view stays at NoFurtherUpgrade.
  const int32_t price = TruncToInt32(static_cast<double>(weapon->UnlockFullUpgradeScale) *
                                     (weapon->UpgradeGoldPrice - GetPurchasedCost(weapon, record)));
  if (weapon->UpgradeGoldPrice != 0 && price > 0) {
    v.outcome = Outcome::FullUpgrade;
    v.goldPrice = price;
  }
  return v;
}

}  // namespace part_panel
