// The arsenal's records and helper: the level a weapon shows while a timed step runs, the list
// selection, combat power from the power table, the accessory records built from the account
// (levelled lines, sort key, order) and the equip checks, on a configuration the test builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"
#include "meta/arsenal/ArsenalItemRules.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/CellRecords.h"
#include "services/RequestResponeHandler.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using VelmorFW::EventDriven::Bind;

// A fixed instant keeps the timed cases independent of the real clock; every upgrade time below is
// an offset from it, and the fixture sets the service clock to the same value.
const DateTime kNow = DateTime::FromUnixSeconds(1772366400);  // 2026-03-01 12:00 UTC

// The list may be null, and the tests pass both null and empty lists on purpose, because the two
// must read alike: no step is running.
WeaponCellDto Weapon(int32_t level, List<DateTime> times) {
  WeaponCellDto w;
  w.Level = level;
  w.UpgradeTime = std::move(times);
  return w;
}

// The stored level is already the new one while a step runs, so the shown level is one less until
// the end time. The end is inclusive: a step ending exactly at the asked time counts as done. In
// the "ended" row only the first time decides, as the later entry 99 seconds ahead holds nothing
// back. Level 0 has no lower level to show, so it stays 0 and counts as free even with a step
// pending.
TEST(CellRecords, ATimedStepShowsTheOldLevelUntilItEnds) {
  struct Case {
    const char* name;
    int32_t level;
    List<DateTime> times;
    int32_t shown;
    bool free;
  } cases[] = {
      {"step running", 3, NewList<DateTime>({kNow.AddSeconds(1)}), 2, false},
      {"ends now", 3, NewList<DateTime>({kNow}), 3, true},
      {"ended", 3, NewList<DateTime>({kNow.AddSeconds(-1), kNow.AddSeconds(99)}), 3, true},
      {"level 0", 0, NewList<DateTime>({kNow.AddSeconds(60)}), 0, true},
  };
  for (const Case& c : cases) {
    WeaponCellDto w = Weapon(c.level, c.times);
    EXPECT_EQ(w.GetLevel(kNow), c.shown) << c.name;
    EXPECT_EQ(w.GetLockCountDown(kNow), c.free) << c.name;
  }
  EXPECT_EQ(Weapon(2, nullptr).GetLevel(kNow), 2) << "no upgrade times: the stored level";
  EXPECT_EQ(Weapon(2, NewList<DateTime>()).GetLevel(kNow), 2);
  EXPECT_TRUE(Weapon(2, nullptr).GetLockCountDown(kNow)) << "no upgrade times: no step holds it";
  EXPECT_TRUE(Weapon(2, NewList<DateTime>()).GetLockCountDown(kNow));

  // This record is given both levels outright, 4 before and 5 after, instead of taking one off the
  // stored level. The switch again happens at the end time itself, not a second later.
  SupporterCellDto supporter(4, 5, kNow.AddSeconds(30));
  EXPECT_EQ(supporter.GetLevel(kNow), 4);
  EXPECT_EQ(supporter.GetLevel(kNow.AddSeconds(30)), 5);
}

TEST(CellRecords, AnOwnedRecordFillsTheCellAndAListItLacksLeavesTheCells) {
  // The cell starts locked and with empty lists, so the checks can tell what the fill wrote from
  // what it left alone.
  WeaponCellDto cell;
  cell.IsLock = true;
  cell.AccessoryLevel = NewList<int32_t>();
  cell.UpgradeTime = NewList<DateTime>();
  cell.Ads = NewList<int32_t>();
  cell.UpgradeRate = NewList<float>();
  CM::WeaponInfo owned(7, CE::WeaponState::Equipped, NewList<int32_t>({1, 2}), nullptr, nullptr, 3, nullptr,
                       NewList<float>({0.5f}), 4);
  cell.FillOwned(owned);
  EXPECT_TRUE(cell.IsPurchase);
  EXPECT_FALSE(cell.IsLock);
  EXPECT_EQ(cell.WeaponState, CE::WeaponState::Equipped);
  EXPECT_EQ(cell.ScopeLevel, 3);
  EXPECT_EQ(cell.Level, 4);
  EXPECT_EQ(cell.AccessoryLevel, owned.AccessoryLevel) << "shared with the account's record";
  EXPECT_EQ(cell.UpgradeRate, owned.UpgradeRate);
  ASSERT_TRUE(cell.UpgradeTime && cell.Ads) << "a list the record lacks never leaves the cell without one";
  EXPECT_TRUE(cell.UpgradeTime->empty());
  EXPECT_TRUE(cell.Ads->empty());
  EXPECT_EQ(cell.GetLevel(kNow), 4);
}

// Keeps each index the callback receives, in order, so a test can check both how many changes were
// raised and their values.
struct SelectionSpy {
  std::vector<int32_t> seen;
  void Changed(int32_t i) { seen.push_back(i); }
};

// The owned-item index finds each held id's first record and nothing for an id not held, whether
// the ids lie close together or far apart, and forgets everything when rebuilt.
TEST(OwnedIndex, FindsTheFirstRecordOfEachHeldIdOnly) {
  struct Row {
    const char* what;
    std::vector<int32_t> held;  // in the account's order
    std::vector<int32_t> absent;
  };
  // The absent ids sit mostly right beside held ones, to catch a lookup that settles for a near
  // match. In the row of extremes the distance from the smallest to the largest id is 4294967295,
  // which does not fit in int32_t, so arithmetic on ids has to allow for that.
  const Row rows[] = {
      {"close ids out of order", {5, 3, 4, 9, 1}, {0, 2, 6, 10, -1}},
      {"ids far apart", {1, 2000000, -7, 150000}, {0, 3, 1999999, 2000001, -6}},
      {"one id", {42}, {41, 43}},
      {"the extremes", {INT32_MIN, INT32_MAX, 0}, {1, INT32_MIN + 1, INT32_MAX - 1}},
      {"a repeated id", {8, 2, 8, 2}, {3}},
  };
  // One index serves all the rows, so Clear has to drop the earlier ids: 3 is held in the first
  // row and must be absent in the second.
  arsenal_rules::OwnedIndex<CM::TurretInfo> index;
  for (const Row& r : rows) {
    index.Clear();
    std::vector<Ref<CM::TurretInfo>> records;
    for (int32_t id : r.held) {
      records.push_back(New<CM::TurretInfo>());
      records.back()->TurretID = id;
      index.Add(id, records.back());
    }
    // The order of use is Clear, Add for each record, Seal, and only then lookups.
    index.Seal();
    for (size_t i = 0; i < r.held.size(); ++i) {
      const int32_t id = r.held[i];
      // For the held ids 8, 2, 8, 2 the third and fourth lookups must lead back to records 0 and
      // 1, not to the later duplicates.
      const size_t first = std::find(r.held.begin(), r.held.end(), id) - r.held.begin();
      const Ref<CM::TurretInfo>* found = index.Find(id);
      ASSERT_TRUE(found) << r.what << " " << id;
      // Compares the objects' addresses, since records with a repeated id could not be told apart
      // by their id.
      EXPECT_EQ(found->Get(), records[first].Get()) << r.what << " " << id;
    }
    for (int32_t id : r.absent) EXPECT_FALSE(index.Contains(id)) << r.what << " " << id;
  }
  index.Clear();
  // Sealing with nothing added is allowed and leaves an index that finds nothing.
  index.Seal();
  EXPECT_FALSE(index.Contains(42));
}

TEST(CellRecords, WritingTheSameSelectionTwiceRaisesOneChange) {
  auto spy = std::make_shared<SelectionSpy>();
  WeaponScrollViewContext context;
  // -1 stands for no selection; 0 is a real index, which is why the last write below must raise a
  // change.
  EXPECT_EQ(context.SelectedIndex(), -1);
  context.OnSelectedIndexChanged = Bind<&SelectionSpy::Changed>(spy);
  context.SetSelectedIndex(2);
  context.SetSelectedIndex(2);
  context.SetSelectedIndex(0);
  EXPECT_EQ(spy->seen, (std::vector<int32_t>{2, 0}));
}

// Builds a small configuration and installs it in the static ConfigDataHelper::data that the
// helper reads. Googletest makes a new fixture for each test, so a test may null out parts of
// config_ without affecting the next one.
class ArsenalHelperTest : public ::testing::Test {
 protected:
  ArsenalHelperTest() {
    config_ = New<Korvane::ConfigData::GameConfig>();
    auto power = New<CM::PowerConfig>();
    // Each pair is a divisor and a factor: a value adds value / first * second. Armour piercing of
    // 10 gives 10 / 10 * 5 = 5. Reload time is the exception, where the quotient is inverted so
    // that a shorter reload rates higher.
    power->MArmorPiercing = New<CM::PointConfig>(10.0f, 5.0f);
    power->MPVEDamage = New<CM::PointConfig>(50.0f, 1.0f);
    power->MFiringRate = New<CM::PointConfig>(1.0f, 3.0f);
    power->MReloadTime = New<CM::PointConfig>(4.0f, 1.0f);
    power->BDamage = New<CM::PointConfig>(1.0f, 1.0f);
    power->BFiringRate = New<CM::PointConfig>(2.0f, 1.0f);
    power->TReduce = New<CM::PointConfig>(1.0f, 0.5f);
    power->THealth = New<CM::PointConfig>(100.0f, 1.0f);
    config_->PowerConfig = power;
    config_->AccessoryConfig = New<CM::AccessoryConfig>();
    // Each level above 1 adds a tenth of the base value, so at level 3 a base of 50 becomes 50 *
    // 1.2 = 60.
    config_->AccessoryConfig->UpgradeStat = 0.1f;
    config_->Accessories = NewList<Ref<CM::AccessoryItem>>();
    // One id from each hundred, because the helper derives the accessory type from the id's range.
    for (int32_t id : {5, 150, 250, 350, 450}) {
      auto item = New<CM::AccessoryItem>();
      item->Id = id;
      item->Model = Str("Deco" + std::to_string(id));
      // WeaponIds lists the weapons the item does not fit. The other items have no list and so fit
      // every weapon.
      if (id == 5) item->WeaponIds = NewList<int32_t>({12});
      config_->Accessories->push_back(item);
    }
    auto weapon = New<CM::Weapon>();
    weapon->Id = 7;
    // Maps an accessory type to the weapon level that opens its slot. A type without an entry is
    // open at any level.
    weapon->UnlockAccessoryType = NewMap<int32_t, int32_t>();
    weapon->UnlockAccessoryType->Add(1, 1);  // suppressors from level 1
    weapon->UnlockAccessoryType->Add(3, 4);  // magazines from level 4
    config_->Weapons = NewList<Ref<CM::Weapon>>({weapon});
    // The helper and config_ share one object, so what a test later changes through config_ is
    // what the helper sees.
    ConfigDataHelper::data = config_;
    // CheckLevelSupport takes no time argument, so the running step in EquipChecks depends on this
    // clock.
    RequestResponeHandler::SetTime(kNow);
  }
  // Clears the static pointer so that no later test runs on this configuration.
  ~ArsenalHelperTest() override { ConfigDataHelper::data = nullptr; }

  // The parameter order differs from the constructor's, which takes the weapon before the level
  // and the quality after the map. They are all integers, so a swap would still compile. The order
  // of the pairs in base matters too, as the record's lines follow it.
  static Ref<CM::AccessoryInfo> Info(const char* object, int32_t item, int32_t level, int32_t quality, int32_t weapon,
                                     std::vector<std::pair<int32_t, float>> base) {
    auto map = NewMap<int32_t, float>();
    for (auto [type, value] : base) map->Add(type, value);
    return New<CM::AccessoryInfo>(Str(object), item, weapon, level, map, quality, 0);
  }

  Ref<Korvane::ConfigData::GameConfig> config_;
};

TEST_F(ArsenalHelperTest, CombatPowerRatesEachFamilyAndRoundsItsOwnWay) {
  // Values are positional. The launcher row {2, 1} gives 2 / 1 + 1 / 2 = 2.5, which rounds to 2,
  // while the machine gun's 125 / 50 = 2.5 rounds to 3. Defence {4, 300} gives 4 * 0.5 + 300 / 100
  // = 5, and its third value adds nothing.
  struct Case {
    const char* name;
    int32_t (*rate)(const std::vector<float>&);
    std::vector<float> values;
    int32_t power;
  } cases[] = {
      // 10/10*5 + 100/50*1 + 2/1*3 + 1/(2/4*1) = 5 + 2 + 6 + 2; the magazine has no rule.
      {"machine gun", &ArsenalHelpper::GetCombatPowerPoint_MachineGun, {10, 100, 2, 2, 30}, 15},
      {"a spread value after the five is ignored",
       &ArsenalHelpper::GetCombatPowerPoint_MachineGun,
       {10, 100, 2, 2, 30, 99},
       15},
      {"no reload term for a reload of 0", &ArsenalHelpper::GetCombatPowerPoint_MachineGun, {10, 100, 2, 0, 30}, 13},
      {"machine-gun halves go up", &ArsenalHelpper::GetCombatPowerPoint_MachineGun, {0, 125, 0, 0, 0}, 3},
      {"launcher halves go to even", &ArsenalHelpper::GetCombatPowerPoint_Bazoka, {2, 1, 0, 0, 0, 0, 0}, 2},
      {"launcher 3.5 goes to 4", &ArsenalHelpper::GetCombatPowerPoint_Bazoka, {3, 1, 0, 0, 0, 0, 0}, 4},
      {"defence halves go to even", &ArsenalHelpper::GetDefensePoint, {5, 0, 77}, 2},
      {"defence", &ArsenalHelpper::GetDefensePoint, {4, 300}, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rate(c.values), c.power) << c.name;
  config_->PowerConfig = nullptr;
  EXPECT_EQ(ArsenalHelpper::GetCombatPowerPoint_MachineGun({10, 100, 2, 2, 30}), 0) << "no power table";
}

TEST_F(ArsenalHelperTest, AccessoryRecordsCarryLevelledLinesAndAnUnlevelledBasePower) {
  // Type 2 is put before type 1 so that position and type disagree, which lets the checks below
  // tell the two apart.
  auto cell = ArsenalHelpper::ConvertAccessoryInfoToAccessoryCellDto(Info("a1", 250, 3, 2, 7, {{2, 50}, {1, 10}}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->Type, AccessoryTabType::Magazine);
  EXPECT_EQ(cell->AccessoryDetail->Quality, AccessoryQuality::Rare);
  ASSERT_EQ(cell->AccessoryDetail->Attributes->size(), 2u);
  EXPECT_EQ((*cell->AccessoryDetail->Attributes)[0]->attributeType, AccessoryAttributeType::PVEDamage);
  EXPECT_FLOAT_EQ((*cell->AccessoryDetail->Attributes)[0]->value, 60.0f);
  EXPECT_FLOAT_EQ((*cell->AccessoryDetail->Attributes)[1]->value, 12.0f);
  EXPECT_EQ(cell->Base->Get(0), 50.0f) << "keyed by position, not type";
  EXPECT_EQ(cell->Base->Get(1), 10.0f);
  // The levelled values 12 and 60 would give 6 + 1.2 = 7.2 instead, so 6 shows that the level is
  // left out.
  EXPECT_EQ(cell->PowerBase, 5 + 1) << "from the base values 10 and 50";
  // Rare counts as 1, and being on a weapon adds 6 where a loose item adds 1. The hundreds hold
  // that sum, the tens the level and the units the type's rank; the same item unequipped would get
  // 234.
  EXPECT_EQ(cell->SortIndex, (1 + 6) * 100 + 3 * 10 + 4);

  auto noBase = Info("x", 5, 1, 1, 0, {});
  // Info always builds a map, so the null has to be set afterwards. A missing base yields no
  // record at all.
  noBase->Base = nullptr;
  EXPECT_FALSE(ArsenalHelpper::ConvertAccessoryInfoToAccessoryCellDto(noBase));
  auto list = NewList<Ref<CM::AccessoryInfo>>({Info("a", 5, 1, 1, 0, {{1, 1}}), Info("b", 999, 1, 1, 0, {{1, 1}})});
  EXPECT_EQ(ArsenalHelpper::ConvertListAccessoryInfoToListAccessoryCellDto(list)->size(), 1u)
      << "an item the configuration lacks is left out";
  // An empty input gives null, not an empty list, so callers must check before using the result.
  EXPECT_FALSE(ArsenalHelpper::ConvertListAccessoryInfoToListAccessoryCellDto(NewList<Ref<CM::AccessoryInfo>>()));
  config_->AccessoryConfig = nullptr;
  EXPECT_FALSE(ArsenalHelpper::ConvertAccessoryInfoToAccessoryCellDto(Info("a", 5, 1, 1, 0, {{1, 1}})));
}

TEST_F(ArsenalHelperTest, EquippedAccessoriesLeadThenQualityLevelAndType) {
  auto make = [](const char* id, int32_t item, int32_t level, AccessoryQuality q, int32_t weapon) {
    auto c = New<AccessoryCellDto>(ArsenalHelpper::GetAccessoryTypeByID(item), item, Str(id), Str(), level, weapon,
                                   nullptr, 0, New<AccessoryDetail>(q, NewList<Ref<NAttribute::AccessoryAttribute>>()));
    return c;
  };
  // The input is out of order on purpose. An equipped item gets at least 600, above the 400s of a
  // loose legendary one, so even a common charm leads. The epic item falls in the 300s, between
  // legendary and rare.
  auto cells = NewList<Ref<AccessoryCellDto>>({
      make("legend special", 450, 5, AccessoryQuality::Legendary, 0),  // 400 + 50 + 5
      make("equipped charm", 350, 1, AccessoryQuality::Common, 7),     // 600 + 10 + 1
      make("rare magazine", 250, 2, AccessoryQuality::Rare, 0),        // 200 + 20 + 4
      make("rare suppressor", 5, 2, AccessoryQuality::Rare, 0),        // 200 + 20 + 3
      make("level 6", 150, 6, AccessoryQuality::Epic, 0),
  });
  ArsenalHelpper::SortAccessoies(cells);
  std::vector<std::string> order;
  for (const auto& c : *cells) order.push_back(c->ObjectID.ValueOr(""));
  EXPECT_EQ(order, (std::vector<std::string>{"equipped charm", "legend special", "level 6", "rare magazine",
                                             "rare suppressor"}));
  EXPECT_EQ((*cells)[0]->SortIndex, 611);
  // A record must compare equal to itself, or the ordering would be inconsistent for sorting.
  EXPECT_EQ(AccessoryIDComparer::Compare(*(*cells)[3], *(*cells)[3]), 0);
  EXPECT_EQ(ArsenalHelpper::GetListSortByQuality(cells)->size(), 4u) << "level 6 is left out";
  // All is not a type that can be filtered on, so the result is null and not the full list.
  EXPECT_FALSE(ArsenalHelpper::GetAccessoriesByType(cells, AccessoryTabType::All));
  EXPECT_EQ(ArsenalHelpper::GetAccessoriesByType(cells, AccessoryTabType::Magazine)->size(), 1u);
  EXPECT_EQ(ArsenalHelpper::GetAccessoryTypeByID(0), AccessoryTabType::Suppessor);
  // An id beyond the known ranges falls back to the suppressor type and is not reported as an
  // error.
  EXPECT_EQ(ArsenalHelpper::GetAccessoryTypeByID(600), AccessoryTabType::Suppessor);
}

TEST_F(ArsenalHelperTest, EquipChecks) {
  AccessoryCellDto suppressor(AccessoryTabType::Suppessor, 5, Str("s"), Str(), 1, 0, nullptr, 0, nullptr);
  AccessoryCellDto magazine(AccessoryTabType::Magazine, 250, Str("m"), Str(), 1, 0, nullptr, 0, nullptr);
  AccessoryCellDto charm(AccessoryTabType::Charm, 350, Str("c"), Str(), 1, 0, nullptr, 0, nullptr);
  // The stored level already meets the magazine's requirement of 4, but the check has to go by the
  // shown level.
  WeaponCellDto level3 = Weapon(4, NewList<DateTime>({kNow.AddSeconds(60)}));  // shows 3 while its step runs
  struct Case {
    const char* name;
    bool result, expected;
  } cases[] = {
      {"a weapon the item excludes", ArsenalHelpper::CheckAccessorySupportWeapon(suppressor, 12), false},
      {"any other weapon", ArsenalHelpper::CheckAccessorySupportWeapon(suppressor, 7), true},
      {"an item without a weapon list", ArsenalHelpper::CheckAccessorySupportWeapon(magazine, 12), true},
      {"slot open at level 1", ArsenalHelpper::CheckLevelSupport(suppressor, level3, 7), true},
      {"magazine needs the finished level 4", ArsenalHelpper::CheckLevelSupport(magazine, level3, 7), false},
      {"a slot the table leaves out", ArsenalHelpper::CheckLevelSupport(charm, level3, 7), true},
      {"a weapon without a table", ArsenalHelpper::CheckLevelSupport(magazine, level3, 99), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;

  // A separate copy, so that setting its weapon and index leaves the magazine used above
  // unchanged.
  auto on7 = New<AccessoryCellDto>(magazine);
  on7->WeaponsUsing = 7;
  on7->Index = 4;
  auto cells = NewList<Ref<AccessoryCellDto>>({on7});
  // Index 1 is not the index of the magazine already on weapon 7, which is 4, so another accessory
  // holds the slot.
  EXPECT_TRUE(ArsenalHelpper::CheckCurrentWeaponUsingDifferenAccessory(cells, AccessoryTabType::Magazine, 1, 7));
  EXPECT_FALSE(ArsenalHelpper::CheckCurrentWeaponUsingDifferenAccessory(cells, AccessoryTabType::Magazine, 4, 7))
      << "the record being equipped itself";
  // Returns the object id of the accessory that has to come off weapon 7 to free the slot.
  EXPECT_EQ(ArsenalHelpper::GetObjIdUnEquipedByWeaponIdAndAccessoryType(cells, AccessoryTabType::Magazine, 7), "m");
  EXPECT_EQ(ArsenalHelpper::GetIncreaseValueAttributeNameByIncreaseType(AccessoryAttributeType::IncreaseDamageValue2),
            "IncreaseDamageType2");
  EXPECT_EQ(ArsenalHelpper::GetIncreaseValueAttributeNameByIncreaseType(AccessoryAttributeType::IncreaseDamageType),
            "?????");
}

}  // namespace
}  // namespace meta_test
