// Upgrade prices, times and part-upgrade states, and the armour, turret and supporter lookups.
#include <cmath>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/ConfigFormulaSupport.h"
#include "framework/MainLoopClock.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;
using config_detail::At;
using config_detail::ClampToInt32;
using config_detail::FindById;
using config_detail::LoadedConfig;

namespace {

// ceil((factor x base) / featuresNumber), every step in single precision: the product is rounded to
// a float before the quotient. A quotient that is not finite (featuresNumber 0) saturates, NaN is 0.
int32_t UpgradePrice(int32_t basePrice, int32_t level, int32_t upgradeCount, int32_t featuresNumber) {
  // The tree is keyed by the item's number of upgrades, and the level then picks the factor within
  // that row.
  const auto& tree = LoadedConfig()->GunPriceSystem->LevelUpradeTree;
  const List<float>* row = tree->Find(upgradeCount);
  // An item whose number of upgrades has no row is priced at 0, not at its base price.
  if (!row) return 0;
  float factor = At(*row, level);
  // With factor 1.5, base price 100 and featuresNumber 4, the product is 150, the quotient 37.5
  // and the price 38.
  float product = factor * static_cast<float>(basePrice);
  float quotient = product / static_cast<float>(featuresNumber);
  return TruncToInt32(std::ceil(quotient));
}

// ceil(WeaponUpradeLevels[level] x base) in single precision; the base price on any failure.
int32_t WeaponLevelPrice(int32_t basePrice, int32_t level) {
  // Factor 1.25 on a base price of 50 gives 62.5, so 63. Only a ShoreholdError leads to the base
  // price; other exceptions pass through to the caller.
  try {
    float factor = At(LoadedConfig()->GunPriceSystem->WeaponUpradeLevels, level);
    float product = factor * static_cast<float>(basePrice);
    return TruncToInt32(std::ceil(product));
  } catch (const ShoreholdError&) {
    return basePrice;
  }
}

// Takes the number of upgrades before the level, the reverse of the public getters that call it.
// It returns a reference into the table, which those getters copy out while the config from
// LoadedConfig() is still held.
template <class T>
const T& Row(const Map<int32_t, List<T>>& table, int32_t upgradeCount, int32_t level) {
  return At(table->Get(upgradeCount), level);
}

}  // namespace

int64_t ConfigDataHelper::GetDiscountedGoldPrice(int64_t goldPrice, float discount) {
  // Written as a negated range test so that a NaN discount also leaves the price unchanged. A
  // discount of exactly 0 or 1, or one outside that range, is ignored too.
  if (!(discount > 0.0f && discount < 1.0f)) return goldPrice;
  // The fraction is dropped in the buyer's favour: 99 gold at a discount of 0.25 is 74.25, so 74.
  return static_cast<int64_t>(std::trunc((1.0f - discount) * static_cast<float>(goldPrice)));
}

// The discount touches gold prices alone; a cash price is returned as stored.
int64_t ConfigDataHelper::GetWeaponPrice(const Ref<M::Weapon>& weapon, bool byCash, float discount) {
  if (byCash) return weapon->CashPrice;
  // One old price that is not 0, in either currency, is enough to switch the passed discount off,
  // so it is never taken from such a weapon's gold price.
  if (weapon->OldCashPrice != 0 || weapon->OldGoldPrice != 0) return weapon->GoldPrice;
  return GetDiscountedGoldPrice(weapon->GoldPrice, discount);
}

bool ConfigDataHelper::IsSoldIn(const Ref<M::BuyInfo>& entry, bool byCash) {
  // A missing entry counts as not sold. Only the price in the requested currency is examined.
  return entry && IsSoldFor(byCash ? entry->CashPrice : entry->GoldPrice);
}

// Example: stepGold 100, downTimePercent 0.5, stepTime 600 and 4 min 10 s left. The full price is
// 50 and the step has 10 minutes; 5 minutes count as left and 5 as run, so 25 is taken off and 25
// remains.
int32_t ConfigDataHelper::GetFinishNowGold(int32_t stepGold, float downTimePercent, int32_t stepTime, TimeSpan left) {
  const int32_t full = TruncToInt32(downTimePercent * static_cast<float>(stepGold));
  const int32_t stepMinutes = stepTime / 60;
  // stepTime is in seconds, so a step shorter than a minute has no whole minutes; returning here
  // avoids a division by 0 further down.
  if (stepMinutes <= 0) return full;
  const int64_t ticks = left.Ticks();
  // A started minute counts as a whole one: 4 min 10 s becomes 5. For zero or negative time the
  // plain division cuts toward zero, so -90 s becomes -1.
  const int64_t minutesLeft =
      ticks > 0 ? (ticks + TimeSpan::TicksPerMinute - 1) / TimeSpan::TicksPerMinute : ticks / TimeSpan::TicksPerMinute;
  const int64_t minutesRun = (static_cast<int64_t>(stepTime) - minutesLeft * 60) / 60;
  const float cut = static_cast<float>(full) / static_cast<float>(stepMinutes) * static_cast<float>(minutesRun);
  // The reduction is cut to a whole number before it is subtracted, so a fraction stays in the
  // price: a reduction of 7.5 takes off 7.
  return full - TruncToInt32(cut);
}

// This and the seven functions after it differ only in the base price they hand to UpgradePrice; a
// change to the rounding or the tree lookup there affects weapons, armour, turrets and supporters
// alike.
int32_t ConfigDataHelper::GetWeaponGoldUpgrade(const Ref<M::Weapon>& weapon, int32_t level, int32_t upgradeCount,
                                               int32_t featuresNumber) {
  return UpgradePrice(weapon->UpgradeGoldPrice, level, upgradeCount, featuresNumber);
}
int32_t ConfigDataHelper::GetWeaponCashUpgrade(const Ref<M::Weapon>& weapon, int32_t level, int32_t upgradeCount,
                                               int32_t featuresNumber) {
  return UpgradePrice(weapon->UpgradeCashPrice, level, upgradeCount, featuresNumber);
}
int32_t ConfigDataHelper::GetArmorGoldUpgrade(const Ref<M::Armor>& armor, int32_t level, int32_t upgradeCount,
                                              int32_t featuresNumber) {
  return UpgradePrice(armor->UpgradeGoldPrice, level, upgradeCount, featuresNumber);
}
int32_t ConfigDataHelper::GetArmorCashUpgrade(const Ref<M::Armor>& armor, int32_t level, int32_t upgradeCount,
                                              int32_t featuresNumber) {
  return UpgradePrice(armor->UpgradeCashPrice, level, upgradeCount, featuresNumber);
}
int32_t ConfigDataHelper::GetTurretGoldUpgrade(const Ref<M::Turret>& item, int32_t level, int32_t upgradeCount,
                                               int32_t featuresNumber) {
  return UpgradePrice(item->UpgradeGoldPrice, level, upgradeCount, featuresNumber);
}
int32_t ConfigDataHelper::GetTurretCashUpgrade(const Ref<M::Turret>& item, int32_t level, int32_t upgradeCount,
                                               int32_t featuresNumber) {
  return UpgradePrice(item->UpgradeCashPrice, level, upgradeCount, featuresNumber);
}
int32_t ConfigDataHelper::GetSupporterGoldUpgrade(const Ref<M::Supporter>& item, int32_t level, int32_t upgradeCount,
                                                  int32_t featuresNumber) {
  return UpgradePrice(item->UpgradeGoldPrice, level, upgradeCount, featuresNumber);
}
int32_t ConfigDataHelper::GetSupporterCashUpgrade(const Ref<M::Supporter>& item, int32_t level, int32_t upgradeCount,
                                                  int32_t featuresNumber) {
  return UpgradePrice(item->UpgradeCashPrice, level, upgradeCount, featuresNumber);
}

// Uses the single WeaponUpradeLevels list, which does not depend on the number of upgrades, so the
// price can differ from that of GetWeaponGoldUpgrade at the same level.
int32_t ConfigDataHelper::GetWeaponGoldUpgradeLevel(const Ref<M::Weapon>& weapon, int32_t level) {
  return WeaponLevelPrice(weapon->UpgradeGoldPrice, level);
}
int32_t ConfigDataHelper::GetWeaponCashUpgradeLevel(const Ref<M::Weapon>& weapon, int32_t level) {
  return WeaponLevelPrice(weapon->UpgradeCashPrice, level);
}

// The sums are formed in 64 bits and clamped: a long range of high levels must not wrap into a
// small or negative price.
int32_t ConfigDataHelper::GetCashUpgradeWeapon(int32_t itemId, int32_t itemLevel, int32_t currentLevel) {
  auto weapon = config_detail::FormulaWeaponById(itemId);
  if (!weapon) return 0;
  // The length of the weapon's own level list selects the row of the price tree, so adding a level
  // to a weapon moves it to another row.
  int32_t upgradeCount = static_cast<int32_t>(weapon->LevelUpgradeInfos->size());
  int64_t sum = 0;
  // Both ends are included: from 2 to 4 the levels 2, 3 and 4 are charged, and a currentLevel
  // above itemLevel costs 0. The 64-bit counter lets the loop end even when itemLevel is the
  // largest 32-bit value.
  for (int64_t level = currentLevel; level <= itemLevel; ++level) {
    // Each level's price is rounded up on its own before it is added. The final 1 is
    // featuresNumber, so the price is not divided among features.
    sum += GetWeaponCashUpgrade(weapon, static_cast<int32_t>(level), upgradeCount, 1);
  }
  return ClampToInt32(sum);
}

int32_t ConfigDataHelper::GetCashUpgradeTurret(int32_t itemId, int32_t itemLevel, int32_t currentLevel) {
  auto turret = GetTurretById(itemId);
  if (!turret) return 0;
  int32_t upgradeCount = static_cast<int32_t>(turret->UpgradeInfos->size());
  int64_t sum = 0;
  // Starts one level after the current one, unlike the weapon sum: from 2 to 4 only levels 3 and 4
  // are charged. The widening comes before the + 1, which could otherwise overflow.
  for (int64_t level = static_cast<int64_t>(currentLevel) + 1; level <= itemLevel; ++level) {
    sum += GetTurretCashUpgrade(turret, static_cast<int32_t>(level), upgradeCount, 1);
  }
  return ClampToInt32(sum);
}

int32_t ConfigDataHelper::GetCashBuyTurret(int32_t itemId) {
  auto turret = GetTurretById(itemId);
  // An unknown id gives 0, the same value as a turret whose cash price is 0.
  return turret ? turret->CashPrice : 0;
}

int32_t ConfigDataHelper::GetGoldUnlockUpgrade(const Ref<M::UnlockInfo>& unlockInfo) {
  if (!unlockInfo) return 0;
  // VideoNumber 3 at a Gold1Video of 20 costs 60. One factor is widened first, so the
  // multiplication itself runs in 64 bits and the clamp sees the true product.
  int64_t gold = static_cast<int64_t>(unlockInfo->VideoNumber) * LoadedConfig()->GunPriceSystem->Gold1Video;
  return ClampToInt32(gold);
}

// Each case passes ClosestTo the booster's score-dependent prices, the map id and the booster's
// plain price. A new booster needs its own case, since unlisted types are priced at 0.
int32_t ConfigDataHelper::GetGoldBuyMoreSupporter(E::BoosterType boosterType, int32_t shoreholdId) {
  auto config = LoadedConfig();
  if (!config || !config->BuyMoreSupporterConfig) return 0;
  const auto& buy = *config->BuyMoreSupporterConfig;
  switch (boosterType) {
    case E::BoosterType::RepairKit:
      return M::BuyMoreSupporterConfig::ClosestTo(buy.GoldPurchaseRepairKitWithScore, shoreholdId,
                                                  buy.GoldPurchaseRepairKit);
    case E::BoosterType::ArmySupport:
      return M::BuyMoreSupporterConfig::ClosestTo(buy.GoldPurchaseInfantryWithScore, shoreholdId,
                                                  buy.GoldPurchaseInfantry);
    case E::BoosterType::HelicopterSupport:
      return M::BuyMoreSupporterConfig::ClosestTo(buy.GoldPurchaseHelicopterWithScore, shoreholdId,
                                                  buy.GoldPurchaseHelicopter);
    case E::BoosterType::NapalmStrike:
      return M::BuyMoreSupporterConfig::ClosestTo(buy.GoldPurchaseNapalmWithScore, shoreholdId, buy.GoldPurchaseNapalm);
    case E::BoosterType::Airdrop:
      return M::BuyMoreSupporterConfig::ClosestTo(buy.GoldPurchaseAirdropWithScore, shoreholdId,
                                                  buy.GoldPurchaseAirdrop);
    case E::BoosterType::Bzk:
      return M::BuyMoreSupporterConfig::ClosestTo(buy.GoldPurchaseBzkWithScore, shoreholdId, buy.GoldPurchaseBzk);
    default:
      return 0;
  }
}

// This getter and the two below take the level first and swap the arguments for Row. Both are
// plain integers, so a mix-up would compile without complaint.
float ConfigDataHelper::GetUpgradeTree(int32_t level, int32_t upgradeCount) {
  return Row(LoadedConfig()->GunPriceSystem->CashUpradeTree, upgradeCount, level);
}
int32_t ConfigDataHelper::GetUpgradeBase(int32_t level, int32_t upgradeCount) {
  return Row(LoadedConfig()->GunPriceSystem->CashUpradeBase, upgradeCount, level);
}
int32_t ConfigDataHelper::GetUpgradeMax(int32_t level, int32_t upgradeCount) {
  return Row(LoadedConfig()->GunPriceSystem->CashUpradeMax, upgradeCount, level);
}

// 1 - DownTimePercent is formed in single precision and widened; the power, the quotient and the
// rounding are in double precision. A DownTimePercent of 1 or more makes the divisor 0 or negative:
// an infinite time saturates, a NaN one is 0.
int32_t ConfigDataHelper::GetTimeUpgrade(const Ref<M::UnlockInfo>& unlockInfo) {
  auto config = LoadedConfig();
  if (!unlockInfo || !config || !config->GunPriceSystem) return 0;
  const auto& prices = *config->GunPriceSystem;
  // With Time1Video 60 and DownTimePercent 0.5, a VideoNumber of 3 gives the divisor 0.5 x 0.5 =
  // 0.25 and a time of 240.
  float keep = 1.0f - prices.DownTimePercent;
  // The exponent is one less than VideoNumber, so a VideoNumber of 1 makes the divisor 1 and
  // leaves Time1Video unchanged.
  double divisor = std::pow(static_cast<double>(keep), static_cast<double>(unlockInfo->VideoNumber) - 1.0);
  return TruncToInt32(std::ceil(static_cast<double>(prices.Time1Video) / divisor));
}
// The weapon, armour and turret variants share one formula; WaitingUpgradeSlot goes through this
// one whatever the upgrade belongs to.
int32_t ConfigDataHelper::GetWeaponTimeUpgrade(const Ref<M::UnlockInfo>& unlockInfo) {
  return GetTimeUpgrade(unlockInfo);
}
int32_t ConfigDataHelper::GetArmorTimeUpgrade(const Ref<M::UnlockInfo>& unlockInfo) {
  return GetTimeUpgrade(unlockInfo);
}
int32_t ConfigDataHelper::GetTurretTimeUpgrade(const Ref<M::UnlockInfo>& unlockInfo) {
  return GetTimeUpgrade(unlockInfo);
}

// The two overloads let calling code treat accessory and ammo upgrades alike; info must not be
// null.
Ref<M::UpgradeInfo> ConfigDataHelper::UpgradeInfoOf(const Ref<M::AccessoryUpgradeInfo>& info) {
  return info->UpgradeInfo;
}
Ref<M::UpgradeInfo> ConfigDataHelper::UpgradeInfoOf(const Ref<M::AmmoUpgradeInfo>& info) { return info->UpgradeInfo; }

// A slot waits while its time is still running, and after that for as long as its ads count is
// above 0.
bool ConfigDataHelper::WaitingUpgradeSlot(const Ref<M::UpgradeInfo>& upgradeInfo, const List<DateTime>& upgradeTime,
                                          const List<int32_t>& ads, int32_t index) {
  // Without an UnlockInfo there is nothing to wait for, and the time list is not read at all.
  if (!upgradeInfo || !upgradeInfo->UnlockInfo) return false;
  // Measured against the server's clock and not the device's. The comparison below uses minutes,
  // so GetTimeUpgrade's result is taken as minutes here.
  double elapsedMinutes = (MainLoopClock::ServerUtcNow() - At(upgradeTime, index)).TotalMinutes();
  if (elapsedMinutes < GetWeaponTimeUpgrade(upgradeInfo->UnlockInfo)) return true;
  // Reached only once the time is up. A missing ads list, or one too short for the index, means
  // that nothing is outstanding.
  return ads && index >= 0 && index < static_cast<int64_t>(ads->size()) && (*ads)[index] > 0;
}

Ref<M::UpgradeInfo> ConfigDataHelper::GetWeaponUpgradeInfo(const Ref<M::Weapon>& weaponInSD, int32_t level,
                                                           E::AccessoryType accessoryType) {
  try {
    for (const auto& accessory : *weaponInSD->AccessoryInfos) {
      // The first accessory of the type decides; later ones of the same type are not tried, even
      // if this one has no entry for the level.
      if (accessory->AccessoryType == accessoryType) return At(accessory->AccessoryUpgradeInfos, level)->UpgradeInfo;
    }
  } catch (const ShoreholdError&) {
  }
  // Reached when the weapon has no accessory of this type and also after a ShoreholdError, so
  // callers see one null for both.
  return nullptr;
}

// Returns the state, the accessory's current level, and the type and level still required. State 1
// means an unmet requirement, 2 a suggested upgrade and 0 everything else; the last two values
// carry meaning only with state 1.
std::tuple<int32_t, int32_t, E::AccessoryType, int32_t> ConfigDataHelper::GetAnimState(
    const Ref<M::Weapon>& weaponInSD, const List<int32_t>& accessoryLevels, E::AccessoryType accessoryType) {
  int32_t level = 0;
  try {
    // Accessory types count from 1 and the list from 0, so type 3 reads position 2. The level is
    // stored outside the try block so that the handler can still return it if a later step fails.
    level = At(accessoryLevels, static_cast<int64_t>(accessoryType) - 1);
    auto info = GetWeaponUpgradeInfo(weaponInSD, level, accessoryType);
    if (!info) return {0, level, E::AccessoryType::Undefined, 0};
    // Once a requirement map exists, even an empty one, Suggest is not consulted: the state is
    // then 1 or 0, never 2.
    if (info->LevelRequires) {
      for (auto require : *info->LevelRequires) {
        // The first unmet requirement in the map's order is reported and the rest are not
        // examined. Holding exactly the required level is enough.
        if (At(accessoryLevels, static_cast<int64_t>(require.Key) - 1) < require.Value) {
          return {1, level, require.Key, require.Value};
        }
      }
      return {0, level, E::AccessoryType::Undefined, 0};
    }
    return {info->Suggest ? 2 : 0, level, E::AccessoryType::Undefined, 0};
  } catch (const ShoreholdError&) {
    return {0, level, E::AccessoryType::Undefined, 0};
  }
}

// Applies the same requirement test as GetAnimState but has no handler of its own, so an error
// raised while reading accessoryLevel reaches the caller.
std::tuple<bool, E::AccessoryType, int32_t> ConfigDataHelper::GetUpgradeLocked(const Ref<M::UpgradeInfo>& upgradeInfo,
                                                                               const List<int32_t>& accessoryLevel) {
  if (upgradeInfo && upgradeInfo->LevelRequires) {
    for (auto require : *upgradeInfo->LevelRequires) {
      if (At(accessoryLevel, static_cast<int64_t>(require.Key) - 1) < require.Value) {
        return {true, require.Key, require.Value};
      }
    }
  }
  // Missing upgrade info or a missing requirement map counts as not locked.
  return {false, E::AccessoryType::Undefined, 0};
}

bool ConfigDataHelper::GetWeaponSuggest(const Ref<M::Weapon>& weaponInSD, int32_t level,
                                        E::AccessoryType accessoryType) {
  auto info = GetWeaponUpgradeInfo(weaponInSD, level, accessoryType);
  // False covers both an upgrade that is not suggested and one that GetWeaponUpgradeInfo could not
  // find.
  return info && info->Suggest;
}

Ref<M::Armor> ConfigDataHelper::GetArmorById(int32_t id) {
  auto config = LoadedConfig();
  return config ? FindById(config->Armors, id) : nullptr;
}

Ref<M::Turret> ConfigDataHelper::GetTurretById(int32_t id) {
  auto config = LoadedConfig();
  return config ? FindById(config->Turrets, id) : nullptr;
}

// Unlike the armour and turret lookups, this one turns a ShoreholdError into null, so callers need
// only a null test for that case.
Ref<M::Supporter> ConfigDataHelper::GetSupporterById(int32_t id) {
  try {
    auto config = LoadedConfig();
    return config ? FindById(config->Supporters, id) : nullptr;
  } catch (const ShoreholdError&) {
    return nullptr;
  }
}

namespace {
template <class T>
List<int32_t> IdsOf(const List<Ref<T>>& items) {
  // A null list stays null and an empty one stays empty, so callers can still tell missing data
  // from no items.
  if (!items) return nullptr;
  auto ids = NewList<int32_t>();
  ids->reserve(items->size());
  // Keeps the order and any duplicates of the configured list; the entries must not be null.
  for (const auto& item : *items) ids->push_back(item->Id);
  return ids;
}
}  // namespace

// Null when no configuration is loaded or when it has no turret list.
List<int32_t> ConfigDataHelper::GetAllTurretId() {
  auto config = LoadedConfig();
  return config ? IdsOf(config->Turrets) : nullptr;
}

List<int32_t> ConfigDataHelper::GetAllSupporterId() {
  auto config = LoadedConfig();
  return config ? IdsOf(config->Supporters) : nullptr;
}
