// Quality accessory lookups and economy, and the combat power of machine guns, rocket launchers
// and turrets.
#include <cmath>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/ConfigFormulaSupport.h"

namespace M = Korvane::ConfigData::Models;
using config_detail::ClampToInt32;
using config_detail::FindById;
using config_detail::LoadedConfig;

namespace {

Ref<M::AccessoryConfig> Accessories() {
  auto config = LoadedConfig();
  return config ? config->AccessoryConfig : nullptr;
}

// One part of a sale value: the array entry cut toward zero; 0 when the array is absent or too
// short. A negative index into a present array is an invalid argument.
int32_t SalePart(const Array<float>& points, int64_t index) {
  // The absent array is tested first, so a negative index raises the error only when there is an
  // array to read.
  if (!points) return 0;
  if (index < 0) throw ArgumentOutOfRangeError("index");
  if (index >= static_cast<int64_t>(points->size())) return 0;
  return TruncToInt32((*points)[static_cast<size_t>(index)]);
}

// The member pointer selects the sale table, so the cash and experience sales share this code.
// Each part is cut before the addition: parts of 1.9, 1.9 and 1.9 make 3, not 5.
int32_t SaleValue(const Ref<M::AccessoryPoint> M::AccessoryConfig::*which, int64_t quality, int64_t type,
                  int64_t level) {
  auto accessories = Accessories();
  if (!accessories) return 0;
  const auto& points = (*accessories).*which;
  if (!points) return 0;
  int64_t sum = static_cast<int64_t>(SalePart(points->QualityLevel, quality)) + SalePart(points->Type, type) +
                SalePart(points->StarLevel, level);
  // Three 32-bit parts can exceed the 32-bit range, so they are added in 64 bits and limited only
  // here.
  return ClampToInt32(sum);
}

// The experience key quality x 10 + level, wrapping as 32-bit arithmetic does.
int32_t ExpKey(int32_t quality, int32_t level) {
  // Quality 3 and level 4 give 34. Unsigned arithmetic keeps the wrap defined, since signed
  // overflow is undefined in C++. Levels of 10 and more run into the next quality's keys: quality
  // 3, level 10 is 40, as is quality 4, level 0.
  return static_cast<int32_t>(static_cast<uint32_t>(quality) * 10u + static_cast<uint32_t>(level));
}

// A stat sum s worth c.Power points per c.Point; unscaled without PowerConfig or without c.
float Scale(float s, const Ref<M::PowerConfig>& power, Ref<M::PointConfig> M::PowerConfig::*member) {
  // A sum of 50 with Point 10 and Power 3 is worth 50 / 10 * 3 = 15.
  if (!power) return s;
  const auto& c = (*power).*member;
  if (!c) return s;
  return s / c->Point * c->Power;
}

// A rating as an integer cut toward zero. A rating that is not a number (a Point of 0, a reload sum
// of 0) is 0; one beyond the 32-bit range saturates.
int32_t Rating(float sum) { return std::isfinite(sum) ? TruncToInt32(sum) : 0; }

// Collects raw stats from the base weapon, its ammo and its levels; the scaling comes once, after
// everything is added. The overload of Add follows from the attribute type, so gun and ammo
// records fill separate fields.
struct BzkSums {
  float damage = 0, rate = 0, magazine = 0, reserve = 0, velocity = 0, angle = 0;
  // The piercing bonus is worked out per record: PVEDamage 200 with PiercingArmorPower 15 adds
  // 230. A level's piercing therefore raises only the damage in that same record, not the total so
  // far.
  void Add(const M::GunAttribute& g) {
    // Armour piercing enters as a percentage bonus on damage.
    damage += g.PVEDamage + g.PVEDamage * static_cast<float>(g.PiercingArmorPower) / 100.0f;
    rate += g.FiringRate;
    magazine += static_cast<float>(g.MagazineSize);
    reserve += static_cast<float>(g.RMagazineSize);
  }
  void Add(const M::AmmoAttribute& a) {
    velocity += a.MaxVelocity;
    angle += a.TargetAngle;
  }
};

}  // namespace

List<Ref<M::AccessoryItem>> ConfigDataHelper::GetAccessoryItemsConfig() {
  auto config = LoadedConfig();
  return config ? config->Accessories : nullptr;
}

Ref<M::AccessoryItem> ConfigDataHelper::GetAccessoryItemById(int32_t id) {
  // An absent item list is passed straight to FindById, without a test of its own here.
  return FindById(GetAccessoryItemsConfig(), id);
}

Ref<M::AccessoryItem> ConfigDataHelper::GetAccessoryById(int32_t itemId) { return GetAccessoryItemById(itemId); }

// Three outcomes: a null string when there is no item list, the text "null" when the id is
// unknown, and otherwise the item's name.
Str ConfigDataHelper::GetAccessoryNameById(int32_t id) {
  auto items = GetAccessoryItemsConfig();
  if (!items) return nullptr;
  auto item = FindById(items, id);
  return item ? item->Name : Str("null");
}

// Unlike GetAccessoryNameById, this gives the same result for a missing item list and an unknown
// id.
Str ConfigDataHelper::GetAccessoryModelById(int32_t id) {
  auto item = GetAccessoryItemById(id);
  return item ? item->Model : Str("");
}

// Null means that there is no item list, while an empty list means that no other item of this type
// exists. Passing the id of an item as ignoreId leaves that item out of its own alternatives.
List<int32_t> ConfigDataHelper::GetAccessoriesIdByType(int32_t type, int32_t ignoreId) {
  auto items = GetAccessoryItemsConfig();
  if (!items) return nullptr;
  auto ids = NewList<int32_t>();
  for (const auto& item : *items) {
    if (item && item->Type == type && item->Id != ignoreId) ids->push_back(item->Id);
  }
  return ids;
}

Ref<M::AccessoryConfig> ConfigDataHelper::GetAccessoryConfig() { return Accessories(); }

int32_t ConfigDataHelper::GetCashUpgradeAccessory(int32_t quality, int32_t type, int32_t level) {
  auto accessories = Accessories();
  if (!accessories) return 0;
  // The order is part of the rule: type 1 reads the first table and type 5 the last, so type 3
  // reads MagazineCash. Reordering the entries would change prices.
  const Map<int32_t, Map<int32_t, int32_t>>* tables[] = {&accessories->MuzzleCash, &accessories->FlashlightCash,
                                                         &accessories->MagazineCash, &accessories->CharmCash,
                                                         &accessories->LegendaryCash};
  // Must come before the array access, which is made with type - 1 and has no check of its own.
  if (type < 1 || type > 5) return 0;
  const auto& table = *tables[type - 1];
  if (!table) return 0;
  const Map<int32_t, int32_t>* levels = table->Find(quality);
  if (!levels) return 0;
  const int32_t* cash = (*levels)->Find(level);
  return cash ? *cash : 0;
}

// Quality, type and level are used as array positions unchanged, so quality 1 reads the second
// entry. GetExpSellAccessory below counts from 1 instead.
int32_t ConfigDataHelper::GetCashSellAccessory(int32_t quality, int32_t type, int32_t level) {
  return SaleValue(&M::AccessoryConfig::SellPoint, quality, type, level);
}

int32_t ConfigDataHelper::GetExpSellAccessory(int32_t quality, int32_t type, int32_t level) {
  // Quality 1 reads entry 0 here. The values are widened before the subtraction, so that the
  // smallest 32-bit value cannot overflow; a 0 becomes -1, which SalePart rejects when the array
  // is present.
  return SaleValue(&M::AccessoryConfig::UpgradePoint, int64_t{quality} - 1, int64_t{type} - 1, int64_t{level} - 1);
}

// -1 marks a missing entry, so that it differs from an upgrade whose stored cost is 0.
int32_t ConfigDataHelper::GetExpUpgradeAccessory(int32_t quality, int32_t level) {
  auto accessories = Accessories();
  if (!accessories || !accessories->UpgradeExp) return -1;
  const int32_t* exp = accessories->UpgradeExp->Find(ExpKey(quality, level));
  return exp ? *exp : -1;
}

// The sum over the levels currentLevel..level-1 is taken over the table's entries: each key stands
// for exactly one level, so a wide range of levels costs no more than the table's size.
int32_t ConfigDataHelper::GetSumExpUpgradeAccessory(int32_t quality, int32_t currentLevel, int32_t level) {
  auto accessories = Accessories();
  // An empty or reversed range costs nothing, and a missing table also gives 0 here, not the -1 of
  // GetExpUpgradeAccessory.
  if (!accessories || !accessories->UpgradeExp || currentLevel >= level) return 0;
  int64_t sum = 0;
  for (auto entry : *accessories->UpgradeExp) {
    // Turns a key back into a level by taking off the quality's base: for quality 3, key 34 minus
    // 30 is level 4. The unsigned subtraction wraps just as ExpKey does, so both agree over the
    // whole range.
    int32_t l = static_cast<int32_t>(static_cast<uint32_t>(entry.Key) - static_cast<uint32_t>(ExpKey(quality, 0)));
    // The upper level is excluded: going from 2 to 5 at quality 3 adds the entries 32, 33 and 34.
    if (l >= currentLevel && l < level) sum += entry.Value;
  }
  return ClampToInt32(sum);
}

// Adds the level gains to the base stats, converts each total into points and sums the points.
// Without a GunAttribute the result is 0, whatever the levels hold.
int32_t ConfigDataHelper::GetMachineGunPower(int32_t itemId, int32_t itemLevel) {
  auto config = LoadedConfig();
  auto weapon = config ? FindById(config->Weapons, itemId) : nullptr;
  if (!weapon || !weapon->GunAttribute) return 0;
  const auto& base = *weapon->GunAttribute;
  float piercing = static_cast<float>(base.PiercingArmorPower), damage = base.PVEDamage, rate = base.FiringRate,
        reload = base.ReloadTime, magazine = static_cast<float>(base.MagazineSize);
  if (const auto& levels = weapon->LevelUpgradeInfos) {
    // Level 3 adds entries 0, 1 and 2, and level 0 leaves the base stats alone. A level beyond the
    // list adds just the entries that exist.
    for (int64_t i = 0; i < static_cast<int64_t>(levels->size()) && i < itemLevel; ++i) {
      const auto& entry = (*levels)[static_cast<size_t>(i)];
      if (!entry || !entry->GunAttribute) continue;
      const auto& g = *entry->GunAttribute;
      piercing += static_cast<float>(g.PiercingArmorPower);
      damage += g.PVEDamage;
      rate += g.FiringRate;
      reload += g.ReloadTime;
      magazine += static_cast<float>(g.MagazineSize);
    }
  }
  // The config is known to be present here, because a weapon was found through it; PowerConfig may
  // still be null, which Scale accepts.
  const auto& power = config->PowerConfig;
  piercing = Scale(piercing, power, &M::PowerConfig::MArmorPiercing);
  damage = Scale(damage, power, &M::PowerConfig::MPVEDamage);
  rate = Scale(rate, power, &M::PowerConfig::MFiringRate);
  magazine = Scale(magazine, power, &M::PowerConfig::MMagazineSize);
  // A shorter reload is worth more points.
  if (power && power->MReloadTime) reload = 1.0f / (reload / power->MReloadTime->Point * power->MReloadTime->Power);
  // With Point 2 and Power 0.25, a reload sum of 4 is worth 1 / 0.5 = 2 points and a sum of 2 is
  // worth 4. Without MReloadTime the raw sum is added. The fractions of all parts are added before
  // the single cut.
  return Rating(piercing + damage + rate + reload + magazine);
}

// Unlike GetMachineGunPower, this still rates a weapon without a GunAttribute, from its ammo and
// level records.
int32_t ConfigDataHelper::GetBzkGunPower(int32_t itemId, int32_t itemLevel) {
  auto config = LoadedConfig();
  auto weapon = config ? FindById(config->Weapons, itemId) : nullptr;
  if (!weapon) return 0;
  BzkSums s;
  if (weapon->GunAttribute) s.Add(*weapon->GunAttribute);
  // Only the first upgrade of the first ammo entry counts as the base; further ammo entries and
  // upgrades do not enter the rating.
  if (weapon->AmmoInfos && !weapon->AmmoInfos->empty()) {
    const auto& ammo = (*weapon->AmmoInfos)[0];
    const auto& upgrades = ammo->AmmoUpgradeInfos;  // an absent first ammo entry is a fault of the data
    if (upgrades && !upgrades->empty() && (*upgrades)[0] && (*upgrades)[0]->AmmoAttribute) {
      s.Add(*(*upgrades)[0]->AmmoAttribute);
    }
  }
  if (const auto& levels = weapon->LevelUpgradeInfos) {
    // As for machine guns, level n adds the first n entries, but here one entry may raise gun
    // stats, ammo stats or both.
    for (int64_t i = 0; i < static_cast<int64_t>(levels->size()) && i < itemLevel; ++i) {
      const auto& entry = (*levels)[static_cast<size_t>(i)];
      if (!entry) continue;
      if (entry->GunAttribute) s.Add(*entry->GunAttribute);
      if (entry->AmmoAttribute) s.Add(*entry->AmmoAttribute);
    }
  }
  const auto& power = config->PowerConfig;
  // Armour piercing has no line of its own here, since BzkSums has already folded it into the
  // damage.
  float damage = Scale(s.damage, power, &M::PowerConfig::BDamage);
  float rate = Scale(s.rate, power, &M::PowerConfig::BFiringRate);
  float magazine = Scale(s.magazine, power, &M::PowerConfig::BMagazineSize);
  float reserve = Scale(s.reserve, power, &M::PowerConfig::BRankMagazineSize);
  float velocity = Scale(s.velocity, power, &M::PowerConfig::BMaxVelocity);
  float angle = Scale(s.angle, power, &M::PowerConfig::BTargetAngle);
  return Rating(damage + rate + magazine + reserve + velocity + angle);
}

int32_t ConfigDataHelper::GetTurretPower(int32_t itemId, int32_t itemLevel) {
  auto config = LoadedConfig();
  auto turret = config ? FindById(config->Turrets, itemId) : nullptr;
  if (!turret) return 0;
  // These stay 0 when the turret has no usable level entry, and the rating is then 0 as well.
  float reduce = 0, health = 0;
  if (const auto& levels = turret->UpgradeInfos) {
    // Each level holds the full stats of that level: the last one reached replaces the others.
    for (int64_t i = 0; i < static_cast<int64_t>(levels->size()) && i <= itemLevel; ++i) {
      // The bound is inclusive, so level 2 visits entries 0, 1 and 2 and ends with the stats of
      // entry 2. The weapon loops add gains and stop one entry earlier.
      const auto& entry = (*levels)[static_cast<size_t>(i)];
      // An entry without stats is passed over, so the values of the nearest earlier level stay in
      // force.
      if (!entry || !entry->TurretParam) continue;
      reduce = static_cast<float>(entry->TurretParam->Reduce);
      health = static_cast<float>(entry->TurretParam->Health);
    }
  }
  const auto& power = config->PowerConfig;
  return Rating(Scale(reduce, power, &M::PowerConfig::TReduce) + Scale(health, power, &M::PowerConfig::THealth));
}

Ref<M::PowerConfig> ConfigDataHelper::GetPowerConfig() {
  auto config = LoadedConfig();
  return config ? config->PowerConfig : nullptr;
}
