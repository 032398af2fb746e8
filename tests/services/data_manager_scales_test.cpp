// The live player record's loadout, accessory, damage, supporter and ticket queries over a small
// configuration, with the backpack served by the data manager's cache.
#include <gtest/gtest.h>

#include <vector>

#include "config/helper/Config.h"
#include "framework/MainLoopClock.h"
#include "services/data/C_DataManager.h"
#include "tests/services/OfflineFixture.h"

namespace {

using namespace services_detail;
using DM = C_DataManager;
using AT = CE::AccessoryType;

// Builds the smallest attribute record the damage tests need. Only the PvE damage is set, so the
// totals in those tests come from this one field.
Ref<CM::GunAttribute> Gun(float pve) {
  auto a = New<CM::GunAttribute>();
  a->PVEDamage = pve;
  return a;
}

// Makes an item with the given number of upgrade steps. Each step is a separate, otherwise blank
// object, so tests tell steps apart by reference and not by content. With 0 steps the table exists
// but is empty, which is a different case from a missing table.
Ref<CM::Accessory> Accessory(AT type, int steps) {
  auto a = New<CM::Accessory>();
  a->AccessoryType = type;
  a->AccessoryUpgradeInfos = NewList<Ref<CM::AccessoryUpgradeInfo>>();
  for (int i = 0; i < steps; ++i) a->AccessoryUpgradeInfos->push_back(New<CM::AccessoryUpgradeInfo>());
  return a;
}

// Weapon 10: base PvE damage 100, level upgrades adding 10, 20, nothing (a step without
// attributes) and 40; a muzzle with 2 steps and a scope with 3; rocket rounds with 2 steps.
Ref<CM::Weapon> Rifle() {
  auto weapon = New<CM::Weapon>();
  weapon->Id = 10;
  weapon->GunAttribute = Gun(100);
  weapon->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>();
  // The third entry is a null attribute, so level 3 exists in the table but adds nothing. Damage
  // by level is 100, 110, 130, 130, 170, and a sum over the steps has to pass over the null.
  for (Ref<CM::GunAttribute> step : {Gun(10), Gun(20), Ref<CM::GunAttribute>(), Gun(40)})
    weapon->LevelUpgradeInfos->push_back(New<CM::WeaponUpgradeLevelInfo>(step, nullptr, nullptr));
  // The leading null entry makes each accessory search and clamp go past an empty slot before it
  // reaches the muzzle and scope.
  weapon->AccessoryInfos = NewList<Ref<CM::Accessory>>({nullptr, Accessory(AT::Muzzle, 2), Accessory(AT::Scope, 3)});
  auto rocket = New<CM::Ammo>();
  rocket->AmmoType = CE::AmmoType::Rocket;
  rocket->AmmoUpgradeInfos =
      NewList<Ref<CM::AmmoUpgradeInfo>>({New<CM::AmmoUpgradeInfo>(), New<CM::AmmoUpgradeInfo>()});
  weapon->AmmoInfos = NewList<Ref<CM::Ammo>>({rocket});
  return weapon;
}

// A supporter whose level-n step allows amounts[n] calls.
Ref<CM::Supporter> Supporter(int32_t id, int32_t levelUnlock, const std::vector<int32_t>& amounts) {
  auto s = New<CM::Supporter>();
  s->Id = id;
  s->LevelUnlock = levelUnlock;
  s->UpgradeInfos = NewList<Ref<CM::SupporterUpgradeInfo>>();
  // The position in amounts is the level itself, with no offset: {2, 3, 4} gives 2 calls at level
  // 0, 3 at level 1 and 4 at level 2.
  for (int32_t amount : amounts) {
    auto step = New<CM::SupporterUpgradeInfo>();
    step->SupporterAttribute = New<CM::SupporterAttribute>();
    step->SupporterAttribute->Amount = amount;
    s->UpgradeInfos->push_back(step);
  }
  return s;
}

// Sets just the two effects that the summing test reads. The other attributes keep their default
// values.
Ref<CM::Ticket> Ticket(int32_t id, float repairKit, float machineGun) {
  auto t = New<CM::Ticket>();
  t->Id = id;
  t->TicketAttribute = New<CM::TicketAttribute>();
  t->TicketAttribute->RepairKit = repairKit;
  t->TicketAttribute->MachineGunPowerup = machineGun;
  return t;
}

// Shared ground for the suites below. Tests change config_ and record_ directly and expect the
// queries to see it, because these are the same objects the configuration helper and
// Config::PlayerData hold, not copies.
class ScalesTest : public services_test::OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    config_ = MakeConfig();
    config_->Weapons = NewList<Ref<CM::Weapon>>({Rifle()});
    config_->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    // Each of the three lists holds a different weapon id and none holds rifle 10, so a query that
    // reads the wrong list gives a visibly wrong answer.
    config_->WeaponTypeConfig->Secondaries = NewList<int32_t>({20});
    config_->WeaponTypeConfig->Tertiaries = NewList<int32_t>({40});
    config_->WeaponTypeConfig->ShoreHoldSecondaries = NewList<int32_t>({30});
    // Supporter 2 has no upgrade table; there is no supporter 4 or 5.
    auto army = New<CM::Supporter>();
    army->Id = 2;
    // Supporter 1 unlocks at account level 3 and has three steps, supporter 3 has a single step.
    // The supporter tests depend on these amounts and on supporter 2 keeping a null table.
    config_->Supporters = NewList<Ref<CM::Supporter>>({Supporter(1, 3, {2, 3, 4}), army, Supporter(3, 0, {5})});
    config_->TicketTypeConfig = New<CM::TicketTypeConfig>();
    // Ticket 9 is configured below but left out of this list. Its large values of 5 would swamp
    // the expected sums if a ticket from outside the list were counted.
    config_->TicketTypeConfig->Shorehold = NewList<int32_t>({7, 8});
    config_->Tickets = NewList<Ref<CM::Ticket>>({Ticket(7, 0.95f, 0.25f), Ticket(8, 0.95f, 0.5f), Ticket(9, 5, 5)});
    ConfigDataHelper::SetSharedData(config_);
    // Pins the server clock to the fixture's device clock, so upgrade end times written as offsets
    // from Now() are clearly past or clearly still running.
    MainLoopClock::SetServerTime(Now());
    record_ = New<ExtendedPlayerData>();
    Config::PlayerData = record_;
    // Clears the manager's static state before the new instance is made, so that a backpack cached
    // by an earlier test cannot answer this one.
    DM::ResetForTests();
    // Its awakening (as the entity runs it) installs the backpack read of the ticket queries.
    manager_ = GameObject::Create("data")->AddComponent<DM>();
    manager_->OnComponentAwake();
  }
  // Undoes the setup in the static places that outlive a test: the manager's store is cleared and
  // the global player record replaced by a blank one before the base fixture closes down.
  void TearDown() override {
    DM::ResetForTests();
    Config::PlayerData = New<ExtendedPlayerData>();
    OfflineFixture::TearDown();
  }
  static DateTime Now() { return DateTime(services_test::DeviceClock::Now()); }
  // Puts a successful backpack response straight into the manager's static store, so ticket
  // queries find it without a request. The response is filled completely first and the store lock
  // is held just for the swap.
  static void CacheBackpack(List<Ref<CM::TicketInfo>> tickets) {
    auto backpack = New<HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    backpack->ReturnCode = ReturnCode::OK;
    backpack->Data = New<RS::GetBackpackItemsResponseData>();
    backpack->Data->TicketInfos = std::move(tickets);
    std::lock_guard lock(DM::StoreLock());
    DM::GetBackpackItemsResponseData = backpack;
  }
  // Loadout entries with their id as their one accessory level and rocket rounds.
  void Loadout(const std::vector<int32_t>& ids) {
    // Starts from a new list on each call, so a second call replaces the loadout and does not
    // extend it. An empty id vector gives an empty list, not a null one.
    record_->WeaponDatas = NewList<Ref<CM::WeaponData>>();
    for (int32_t id : ids) {
      auto ammo = NewMap<int32_t, int32_t>();
      ammo->Add(9, id);
      // The last two arguments are the scope level 1 and the weapon level 2, which the
      // weapon-in-hand test reads back.
      record_->WeaponDatas->push_back(New<CM::WeaponData>(id, NewList<int32_t>({id}), ammo, 1, 2));
    }
  }
  // Weapon 10 as the account holds it, with one upgrade time.
  static Ref<CM::WeaponInfo> Owned(List<int32_t> levels, int32_t level = 0, DateTime upgradeEnd = DateTime()) {
    auto w = New<CM::WeaponInfo>();
    w->WeaponID = 10;
    w->AccessoryLevel = std::move(levels);
    w->Level = level;
    // ValidateAccessoryLevel gives an empty result for a weapon with no upgrade times, so one
    // entry is put in even when the caller names no end time.
    w->UpgradeTime = NewList<DateTime>({upgradeEnd});
    return w;
  }

  Ref<Korvane::ConfigData::GameConfig> config_;
  Ref<ExtendedPlayerData> record_;
  Ref<DM> manager_;
};

// ---- loadout kinds

struct KindCase {
  // One row of the loadout table. With typeRecord false the weapon type lists are taken away, and
  // with hasLoadout false the loadout is null, which must answer the same as an empty one.
  const char* name;
  bool hasLoadout;
  std::vector<int32_t> loadout;
  bool typeRecord;
  bool grenade, tertiary, second;
};

class LoadoutKindTest : public ScalesTest, public ::testing::WithParamInterface<KindCase> {};

// Each query asks whether any loadout id is in its own list: 20 makes HaveGrenadeLauncher true, 40
// HaveTertiaryWeapon and 30 HaveSecondShoreHoldWeapon. Without the type record all three are
// false, even with 20, 30 and 40 carried.
TEST_P(LoadoutKindTest, AKindIsHeldWhenALoadoutWeaponIsInItsList) {
  const KindCase& c = GetParam();
  // This takes effect after SetSharedData because the helper reads this same object.
  if (!c.typeRecord) config_->WeaponTypeConfig = nullptr;
  if (c.hasLoadout)
    Loadout(c.loadout);
  else
    record_->WeaponDatas = nullptr;
  EXPECT_EQ(record_->HaveGrenadeLauncher(), c.grenade);
  EXPECT_EQ(record_->HaveTertiaryWeapon(), c.tertiary);
  EXPECT_EQ(record_->HaveSecondShoreHoldWeapon(), c.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadoutKindTest,
                         ::testing::Values(KindCase{"NoLoadout", false, {}, true, false, false, false},
                                           KindCase{"EmptyLoadout", true, {}, true, false, false, false},
                                           KindCase{"RifleOnly", true, {10}, true, false, false, false},
                                           KindCase{"GrenadeLauncher", true, {10, 20}, true, true, false, false},
                                           KindCase{"Tertiary", true, {40}, true, false, true, false},
                                           KindCase{"RocketLauncher", true, {10, 30}, true, false, false, true},
                                           KindCase{"NoTypeRecord", true, {20, 30, 40}, false, false, false, false}),
                         [](const auto& info) { return info.param.name; });

// ---- weapon in hand

TEST_F(ScalesTest, SwitchingWeaponsCyclesTheLoadoutAndAnUnknownIdLeavesNoWeaponInHand) {
  Loadout({10, 20});
  std::vector<int32_t> seen;
  // A new record starts at index 0, so the first switch gives 1 and the second wraps past the end
  // of the two entries back to 0.
  for (int i = 0; i < 4; ++i) seen.push_back(record_->ChangeWeaponAuto());
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 1, 0}));

  // ChangeWeapon takes a weapon id but returns its index in the loadout, hence 20 in and 1 out.
  EXPECT_EQ(record_->ChangeWeapon(20), 1);
  EXPECT_EQ(record_->GetCurrentWeaponId(), 20);
  Ref<CM::WeaponData> inHand = record_->GetWeaponData();
  const Ref<CM::WeaponData>& entry = (*record_->WeaponDatas)[1];
  ASSERT_TRUE(inHand);
  // GetWeaponData hands out a new object, not the loadout entry. Replacing a field on it does not
  // change the loadout, while the lists inside are shared.
  EXPECT_NE(inHand, entry);
  // The levels and rounds are the loadout's own: a round spent through one shows in the other.
  EXPECT_EQ(inHand->AccessoryLevel, entry->AccessoryLevel);
  EXPECT_EQ(inHand->AmmoAmount, entry->AmmoAmount);
  EXPECT_EQ(inHand->WeaponId, 20);
  EXPECT_EQ(inHand->ScopeLevel, 1);
  EXPECT_EQ(inHand->Level, 2);

  // A failed search is stored as well as returned: the index becomes -1, and the queries for the
  // weapon in hand then answer -1 or null, not the weapon held before.
  EXPECT_EQ(record_->ChangeWeapon(99), -1);
  EXPECT_EQ(record_->CurrentWeaponIndex, -1);
  EXPECT_EQ(record_->GetCurrentWeaponId(), -1);
  EXPECT_FALSE(record_->GetWeaponData());
  // Index 2 is one past the end of a two-entry loadout and must give null.
  EXPECT_FALSE(record_->GetWeaponData(2));
  // From no weapon in hand the next switch takes the first.
  EXPECT_EQ(record_->ChangeWeaponAuto(), 0);

  record_->WeaponDatas = nullptr;
  // With no loadout the automatic switch still returns 0, so its result alone does not prove that
  // a weapon is in hand. The id query answers -1.
  EXPECT_EQ(record_->ChangeWeaponAuto(), 0);
  EXPECT_EQ(record_->GetCurrentWeaponId(), -1);
  EXPECT_FALSE(record_->GetWeaponData(0));
  EXPECT_EQ(record_->ChangeWeapon(10), -1);
}

// ---- accessory and ammunition steps

struct StepCase {
  // One row of the step table. expectedStep is the zero-based position in the item's upgrade
  // table, not the stored level.
  const char* name;
  bool ammo;  // the rocket rounds (2 steps), else the scope (3 steps)
  bool hasLevels;
  std::vector<int32_t> levels;
  int expectedStep;  // -1: none
};

class UpgradeStepTest : public ScalesTest, public ::testing::WithParamInterface<StepCase> {};

// The two overloads of GetPreItemUpgradeInfo read a stored level differently. An accessory level
// counts from 1, so scope level 3 is step 2 and level 0 is none. An ammunition level is the index
// itself, so rocket level 1 is step 1 and level 0 is step 0. They also differ when the level list
// is too short: the accessory gets its first step, the ammunition none. With a null level list
// both get the first step.
TEST_P(UpgradeStepTest, TheReachedStepFollowsTheStoredLevel) {
  const StepCase& c = GetParam();
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(10);
  // A null list and a list too short to hold the item's slot are separate cases, so hasLevels
  // decides whether a list is made at all.
  Ref<CM::WeaponInfo> owned = Owned(c.hasLevels ? New<ListVec<int32_t>>(c.levels.begin(), c.levels.end()) : nullptr);
  if (c.ammo) {
    Ref<CM::Ammo> rocket = ExtendedPlayerData::GetAmmo(weapon, AT::Rocket);
    ASSERT_TRUE(rocket);
    Ref<CM::AmmoUpgradeInfo> step = ExtendedPlayerData::GetPreItemUpgradeInfo(owned, rocket);
    // The expected step is compared by reference with the entry in the configured table. The steps
    // have equal content, so only identity shows which one was chosen.
    if (c.expectedStep < 0)
      EXPECT_FALSE(step);
    else
      EXPECT_EQ(step, (*rocket->AmmoUpgradeInfos)[static_cast<size_t>(c.expectedStep)]);
  } else {
    Ref<CM::Accessory> scope = ExtendedPlayerData::GetAccessory(weapon, AT::Scope);
    ASSERT_TRUE(scope);
    Ref<CM::AccessoryUpgradeInfo> step = ExtendedPlayerData::GetPreItemUpgradeInfo(owned, scope);
    if (c.expectedStep < 0)
      EXPECT_FALSE(step);
    else
      EXPECT_EQ(step, (*scope->AccessoryUpgradeInfos)[static_cast<size_t>(c.expectedStep)]);
  }
}

// The scope sits at index 4 and the rocket rounds at index 8 of the level list.
INSTANTIATE_TEST_SUITE_P(Cases, UpgradeStepTest,
                         ::testing::Values(StepCase{"AccessoryLevel0IsNone", false, true, {0, 0, 0, 0, 0}, -1},
                                           StepCase{"AccessoryLevel1IsTheFirstStep", false, true, {0, 0, 0, 0, 1}, 0},
                                           StepCase{"AccessoryAtTheLastStep", false, true, {0, 0, 0, 0, 3}, 2},
                                           StepCase{"AccessoryPastTheTable", false, true, {0, 0, 0, 0, 4}, -1},
                                           StepCase{"AccessoryOutsideTheListIsTheFirstStep", false, true, {3, 3}, 0},
                                           StepCase{"AccessoryWithoutLevels", false, false, {}, 0},
                                           StepCase{
                                               "AmmoLevel0IsTheFirstStep", true, true, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
                                           StepCase{"AmmoAtTheLastStep", true, true, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 1},
                                           StepCase{"AmmoPastTheTable", true, true, {0, 0, 0, 0, 0, 0, 0, 0, 2}, -1},
                                           StepCase{"AmmoNegativeLevel", true, true, {0, 0, 0, 0, 0, 0, 0, 0, -1}, -1},
                                           StepCase{"AmmoOutsideTheListIsNone", true, true, {3, 3}, -1},
                                           StepCase{"AmmoWithoutLevels", true, false, {}, 0}),
                         [](const auto& info) { return info.param.name; });

// The lookups must give null for a missing weapon and for an item type the weapon does not list,
// and the step query must accept that null as its item. Callers can then chain the two without a
// check in between.
TEST_F(ScalesTest, TheStepLookupsAnswerNothingForAMissingWeaponOrItem) {
  EXPECT_FALSE(ExtendedPlayerData::GetAccessory(nullptr, AT::Muzzle));
  EXPECT_FALSE(ExtendedPlayerData::GetAmmo(nullptr, AT::Rocket));
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(10);
  EXPECT_FALSE(ExtendedPlayerData::GetAccessory(weapon, AT::Grip));
  EXPECT_FALSE(ExtendedPlayerData::GetAmmo(weapon, AT::Poison));
  Ref<CM::WeaponInfo> owned = Owned(NewList<int32_t>({1}));
  // The null is given a type here because a bare nullptr could not choose between the accessory
  // and ammunition overloads.
  EXPECT_FALSE(ExtendedPlayerData::GetPreItemUpgradeInfo(owned, Ref<CM::Accessory>()));
  EXPECT_FALSE(ExtendedPlayerData::GetPreItemUpgradeInfo(owned, Ref<CM::Ammo>()));
  // The stored muzzle level 1 would pick step 0, but the table is empty, so the answer is none and
  // not an access past its end.
  EXPECT_FALSE(ExtendedPlayerData::GetPreItemUpgradeInfo(owned, Accessory(AT::Muzzle, 0)));
}

// ValidateAccessoryLevel writes its result through the second argument and limits each level to
// the number of steps of the configured item in that slot. Muzzle 5 with 2 steps becomes 2 and
// scope 7 with 3 steps becomes 3.
TEST_F(ScalesTest, AccessoryLevelsAreClampedToTheConfiguredStepsInACopy) {
  // Muzzle 5 > 2 steps; the ammo accessory (not configured) kept; scope 7 > 3; rocket 4 > 2;
  // poison (not configured) kept; fire is never clamped.
  List<int32_t> levels = NewList<int32_t>({5, 9, 0, 0, 7, 0, 0, 0, 4, 3, 6});
  Ref<CM::WeaponInfo> owned = Owned(levels);
  List<int32_t> valid;
  ExtendedPlayerData::ValidateAccessoryLevel(owned, valid);
  ASSERT_TRUE(valid);
  EXPECT_EQ(*valid, (std::vector<int32_t>{2, 9, 0, 0, 3, 0, 0, 0, 2, 3, 6}));
  // The account's own list must come through unchanged, since Owned holds the same list object as
  // levels.
  EXPECT_EQ(*levels, (std::vector<int32_t>{5, 9, 0, 0, 7, 0, 0, 0, 4, 3, 6}));

  // A short list is clamped as far as it reaches.
  ExtendedPlayerData::ValidateAccessoryLevel(Owned(NewList<int32_t>({5})), valid);
  EXPECT_EQ(*valid, (std::vector<int32_t>{2}));

  // A weapon the configuration does not know keeps its levels.
  owned->WeaponID = 77;
  ExtendedPlayerData::ValidateAccessoryLevel(owned, valid);
  EXPECT_EQ(*valid, *levels);
  // Even when nothing is clamped the caller gets a separate list, so later edits to the result do
  // not reach the account's levels.
  EXPECT_NE(valid, levels);

  // No upgrade times, no levels, no weapon: an empty list.
  owned->WeaponID = 10;
  owned->UpgradeTime = NewList<DateTime>();
  // At this point valid still holds eleven levels from the previous call, so an empty result shows
  // that the argument is replaced and not left as it was.
  ExtendedPlayerData::ValidateAccessoryLevel(owned, valid);
  ASSERT_TRUE(valid);
  EXPECT_TRUE(valid->empty());
  ExtendedPlayerData::ValidateAccessoryLevel(Owned(NewList<int32_t>()), valid);
  EXPECT_TRUE(valid->empty());
  // A null weapon gives an empty list too, so the caller need not check the result for null.
  ExtendedPlayerData::ValidateAccessoryLevel(nullptr, valid);
  ASSERT_TRUE(valid);
  EXPECT_TRUE(valid->empty());
}

// ---- damage

struct DamageCase {
  // One row of the damage table. A negative upgradeEndSeconds is an upgrade that has finished, a
  // positive one is still running.
  const char* name;
  int32_t level;
  double upgradeEndSeconds;  // from now
  float damage;
};

class WeaponDamageTest : public ScalesTest, public ::testing::WithParamInterface<DamageCase> {};

// Damage is the base plus the steps up to the owned level, less the step still being built. Level
// 2 finished gives 100 + 10 + 20 = 130, but with an hour left only 100 + 10 = 110. Level 9 passes
// the end of the four-step table and stops at the full 170.
TEST_P(WeaponDamageTest, TheLevelUpgradesReachedAddToTheBaseDamage) {
  const DamageCase& c = GetParam();
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(10);
  auto owned = Owned(NewList<int32_t>({0}), c.level, Now().AddSeconds(c.upgradeEndSeconds));
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetWeaponDamage(weapon, owned), c.damage);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeaponDamageTest,
                         ::testing::Values(DamageCase{"Level0", 0, -60, 100}, DamageCase{"Level2Done", 2, -60, 130},
                                           DamageCase{"Level2Running", 2, 3600, 110},
                                           DamageCase{"StepWithoutAttributes", 3, -60, 130},
                                           DamageCase{"TopLevel", 4, -60, 170},
                                           DamageCase{"PastTheTable", 9, -60, 170}),
                         [](const auto& info) { return info.param.name; });

// The maximum ignores what the account owns: 100 + 10 + 20 + 40 = 170, with the null step adding
// nothing. GetMaxAttribute gives the upgrades alone, 70.
TEST_F(ScalesTest, TheFullDamageCountsEveryLevelUpgrade) {
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(10);
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetWeaponMaxDamage(weapon), 170);
  // The starting value of -1 shows that the function overwrites its output and does not add to it.
  // The same is done again below for the case without a table.
  float upgrades = -1;
  ExtendedPlayerData::GetMaxAttribute(upgrades, weapon);
  EXPECT_FLOAT_EQ(upgrades, 70);
  // With no upgrade table the maximum falls back to the base of 100, and an owned level of 2 adds
  // 0.
  weapon->LevelUpgradeInfos = nullptr;
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetWeaponMaxDamage(weapon), 100);
  upgrades = -1;
  ExtendedPlayerData::GetCurrentAttribute(upgrades, weapon, Owned(nullptr, 2));
  EXPECT_FLOAT_EQ(upgrades, 0);
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetWeaponMaxDamage(nullptr), 0);
}

// ---- supporters

struct SupporterCase {
  // One row of the supporter table. An id may occur twice in levels, and the first entry is the
  // one that counts.
  const char* name;
  bool hasList;
  std::vector<std::pair<int32_t, int32_t>> levels;  // id, level
  int32_t id;
  int32_t max;
  int32_t attributeAmount;  // -1: no attribute
};

class SupporterTest : public ScalesTest, public ::testing::WithParamInterface<SupporterCase> {};

// The record's level is used as an index into the supporter's steps. For supporter 1 with amounts
// {2, 3, 4}, level 1 gives 3 and level 7 is held to the last step, 4. An id without an entry
// counts as level 0 and gives 2, while a negative level gives no step at all.
TEST_P(SupporterTest, TheRecordsLevelPicksTheUpgradeStep) {
  const SupporterCase& c = GetParam();
  record_->SupporterDatas = nullptr;
  if (c.hasList) {
    // The null entry at the front checks that the search by id steps over empty slots.
    record_->SupporterDatas = NewList<Ref<CM::SupporterData>>({nullptr});
    for (auto [id, level] : c.levels) record_->SupporterDatas->push_back(New<CM::SupporterData>(id, level));
  }
  // The two queries part ways when the whole level list is null: the maximum is 0, while the
  // attribute still falls back to level 0 and its amount of 2.
  EXPECT_EQ(record_->GetMaxSupporterById(c.id), c.max);
  Ref<CM::SupporterAttribute> attribute = record_->GetSupporterAttributeById(c.id);
  if (c.attributeAmount < 0) {
    EXPECT_FALSE(attribute);
  } else {
    ASSERT_TRUE(attribute);
    EXPECT_EQ(attribute->Amount, c.attributeAmount);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SupporterTest,
                         ::testing::Values(SupporterCase{"Level1", true, {{1, 1}}, 1, 3, 3},
                                           SupporterCase{"FirstEntryOfTheIdCounts", true, {{1, 2}, {1, 0}}, 1, 4, 4},
                                           SupporterCase{"NoEntryIsLevel0", true, {{3, 0}}, 1, 2, 2},
                                           SupporterCase{"PastTheTableTakesTheLastStep", true, {{1, 7}}, 1, 4, 4},
                                           SupporterCase{"NegativeLevelHasNoStep", true, {{1, -1}}, 1, 0, -1},
                                           SupporterCase{"NoUpgradeTable", true, {{2, 0}}, 2, 0, -1},
                                           SupporterCase{"NotConfigured", true, {{5, 0}}, 5, 0, -1},
                                           SupporterCase{"NoLevelsHasNoMaximum", false, {}, 1, 0, 2}),
                         [](const auto& info) { return info.param.name; });

// The attribute getters keep the first attribute they find, while the maximum queries read the
// current level. A maximum and an attribute can therefore disagree until ResetSupporter drops what
// was kept.
TEST_F(ScalesTest, SupporterAttributesAreKeptUntilTheSupportersReset) {
  record_->SupporterDatas =
      NewList<Ref<CM::SupporterData>>({New<CM::SupporterData>(1, 2), New<CM::SupporterData>(5, 1)});
  EXPECT_EQ(record_->GetMaxRepairKit(), 4);
  // Supporter 3 has no entry in the record, so it counts as level 0 and its single step gives 5.
  EXPECT_EQ(record_->GetMaxHelicopterSupport(), 5);
  EXPECT_EQ(record_->GetMaxArmySupport(), 0);
  EXPECT_EQ(record_->GetMaxNapalmStrike(), 0);
  EXPECT_EQ(record_->GetMaxAirDrop(), 0);
  Ref<CM::SupporterAttribute> repair = record_->GetRepairKit();
  ASSERT_TRUE(repair);
  EXPECT_EQ(repair->Amount, 4);
  EXPECT_FALSE(record_->GetAirDrop());

  // A level change shows only once the kept attribute is dropped; a missing one is looked up again.
  (*record_->SupporterDatas)[0]->Level = 0;
  config_->Supporters->push_back(Supporter(5, 0, {1, 6}));
  // The level is now 0, which would give 2 calls, but the attribute found earlier at level 2 is
  // returned again, as the same object.
  EXPECT_EQ(record_->GetRepairKit(), repair);
  // The earlier lookup of supporter 5 found nothing, and that miss was not kept. Once the
  // configuration has it, level 1 gives the second amount, 6.
  ASSERT_TRUE(record_->GetAirDrop());
  EXPECT_EQ(record_->GetAirDrop()->Amount, 6);
  EXPECT_EQ(record_->GetMaxAirDrop(), 6);

  // The reset puts supporters 1 to 4 at level 0 and leaves the air drop without an entry.
  record_->ResetSupporter();
  ASSERT_TRUE(record_->GetRepairKit());
  EXPECT_EQ(record_->GetRepairKit()->Amount, 2);
  ASSERT_TRUE(record_->GetAirDrop());
  // With its entry gone, supporter 5 counts as level 0, so the amount falls from 6 to 1. This also
  // shows that the kept attribute was dropped.
  EXPECT_EQ(record_->GetAirDrop()->Amount, 1);
  EXPECT_FALSE(record_->GetArmySupport());
  ASSERT_TRUE(record_->GetHelicopterSupport());
  EXPECT_EQ(record_->GetHelicopterSupport()->Amount, 5);
  EXPECT_FALSE(record_->GetNapalmStrike());
}

// The unlock level is inclusive: supporter 1 needs level 3, so 2 is refused and 3 accepted.
// Supporters 4 and 5 are not configured and stay locked at account level 999, so a missing record
// does not read as free.
TEST_F(ScalesTest, ASupporterUnlocksAtItsLevelAndNeverWithoutConfiguration) {
  record_->AccountLevel = 2;
  EXPECT_FALSE(record_->IsUnlockRepairKit());
  EXPECT_TRUE(record_->IsUnlockArmySupport());
  record_->AccountLevel = 3;
  EXPECT_TRUE(record_->IsUnlockRepairKit());
  record_->AccountLevel = 999;
  EXPECT_TRUE(record_->IsUnlockHelicopterSupport());
  EXPECT_FALSE(record_->IsUnlockNapalmStrike());
  EXPECT_FALSE(record_->IsUnlockAirDrop());
}

// ---- Shorehold tickets

void ExpectNoTicketEffects(const ExtendedPlayerData& r) {
  // The damage, heal, armor and spawn values are factors, so 1 means no change. The support gun
  // ammo scale and the call counts are neutral at 0.
  EXPECT_EQ(r.GetMachineGunDamageScale(), 1.0f);
  EXPECT_EQ(r.GetSupportGunDamageScale(), 1.0f);
  EXPECT_EQ(r.GetHealScale(), 1.0f);
  EXPECT_EQ(r.GetArmorScale(), 1.0f);
  EXPECT_EQ(r.GetMissileSpawnRate(), 1.0f);
  EXPECT_EQ(r.GetHealSpawnRate(), 1.0f);
  EXPECT_EQ(r.ScaleSupportGunAmmo(), 0.0f);
  EXPECT_EQ(r.RepairKitAmount(), 0);
  EXPECT_EQ(r.InfantryCallAmount(), 0);
  EXPECT_EQ(r.HelicopterCalllAmount(), 0);
  EXPECT_EQ(r.NapalmCallAmount(), 0);
  EXPECT_EQ(r.AirDropAmount(), 0);
  // A list must come back even when there is nothing to spend. The null check stops this helper
  // before the next line would read through an empty reference.
  ASSERT_TRUE(r.GetSpendTicket());
  EXPECT_TRUE(r.GetSpendTicket()->empty());
}

TEST_F(ScalesTest, WithNoTicketEquippedEveryScaleIsOneAndEveryCountZero) {
  ExpectNoTicketEffects(*record_);
  // A null attribute record must give the same neutral values as a blank one.
  record_->shoreholdTicketAttribute = nullptr;
  ExpectNoTicketEffects(*record_);
  // An empty backpack spends nothing either.
  CacheBackpack(NewList<Ref<CM::TicketInfo>>());
  EXPECT_TRUE(record_->GetSpendTicket()->empty());
}

// Effects are summed per equipped stack, while the list of spent tickets names each id once. The
// backpack therefore has two usable stacks of ticket 7, to make the two rules give different
// results.
TEST_F(ScalesTest, EquippedShoreholdTicketsScaleTheBattleAndAreSpentOnce) {
  // Two equipped stacks of ticket 7, ticket 8 equipped, and stacks that do not count: an empty
  // one, one not equipped, one outside the Shorehold list.
  CacheBackpack(NewList<Ref<CM::TicketInfo>>(
      {nullptr, New<CM::TicketInfo>(9, 3, CE::TicketState::Equipped),
       New<CM::TicketInfo>(8, 1, CE::TicketState::Equipped), New<CM::TicketInfo>(7, 2, CE::TicketState::Equipped),
       New<CM::TicketInfo>(7, 0, CE::TicketState::Equipped), New<CM::TicketInfo>(7, 1, CE::TicketState::Equipped),
       New<CM::TicketInfo>(8, 4, CE::TicketState::None)}));
  // The ids come in backpack order, so 8 stands before 7, and the second stack of 7 adds no second
  // entry.
  EXPECT_EQ(*record_->GetSpendTicket(), (std::vector<int32_t>{8, 7}));

  // A stack counts once whatever its amount: the stack of two tickets adds one effect, otherwise
  // the repair kits would sum to 3.8 and give 3. The machine gun scale is 1 + 0.5 + 0.25 + 0.25 =
  // 2. The fraction is cut after summing, as cutting each 0.95 first would leave 0.
  record_->CalculateTicket();
  // 0.95 three times is 2.85 repair kits: two calls.
  EXPECT_EQ(record_->RepairKitAmount(), 2);
  EXPECT_FLOAT_EQ(record_->GetMachineGunDamageScale(), 2.0f);

  // Writing through this reference sets the record's totals directly, which tests the getters
  // apart from the ticket sum.
  auto& t = *record_->shoreholdTicketAttribute;
  t.RepairKit = 1.9f;
  t.InfantryCall = 2.0f;
  t.HelicopterCall = 0.99f;
  t.NapalmCall = -1.5f;
  t.AirDrop = 3.5f;
  t.MissileSpawnRate = 0.25f;
  t.HealSpawnRate = 0.5f;
  t.ScaleAmmoSupportGun = 0.3f;
  t.ArmorBonus = 0.1f;
  t.DurabilityBonus = 0.2f;
  t.SupportGunPowerup = 0.4f;
  // Call counts are cut toward zero, not rounded or floored: 1.9 gives 1, 0.99 gives 0 and -1.5
  // gives -1. A negative total is passed on as it is.
  EXPECT_EQ(record_->RepairKitAmount(), 1);
  EXPECT_EQ(record_->InfantryCallAmount(), 2);
  EXPECT_EQ(record_->HelicopterCalllAmount(), 0);
  EXPECT_EQ(record_->NapalmCallAmount(), -1);
  EXPECT_EQ(record_->AirDropAmount(), 3);
  // Spawn rates subtract the ticket value from 1, so 0.25 gives 0.75. The armor, heal and damage
  // scales below add it instead, so 0.1 gives 1.1, and the ammo scale is returned without the 1.
  EXPECT_FLOAT_EQ(record_->GetMissileSpawnRate(), 0.75f);
  EXPECT_FLOAT_EQ(record_->GetHealSpawnRate(), 0.5f);
  EXPECT_FLOAT_EQ(record_->ScaleSupportGunAmmo(), 0.3f);
  EXPECT_FLOAT_EQ(record_->GetArmorScale(), 1.1f);
  EXPECT_FLOAT_EQ(record_->GetHealScale(), 1.2f);
  EXPECT_FLOAT_EQ(record_->GetSupportGunDamageScale(), 1.4f);

  // Without the Shorehold list nothing is spent.
  config_->TicketTypeConfig = nullptr;
  EXPECT_TRUE(record_->GetSpendTicket()->empty());
}

// ---- sniper tickets

struct ScaleRewardCase {
  // One row of the reward table: four boss flags, the ticket scales for three of them, the general
  // scale and the expected total. The fourth scale is fixed at 0.7 in the test body.
  const char* name;
  bool main, sub, big, uncanny;
  float mainScale, subScale, bigScale, all;
  float expected;
};

class EnemyRewardTest : public ScalesTest, public ::testing::WithParamInterface<ScaleRewardCase> {};

// The total is 1 plus the general scale plus the scale of one boss flag. A set flag whose scale is
// zero or negative is passed over for the next set flag, and a scale without its flag is ignored.
// With 0.5 for the main boss and -3 in general the sum is -1.5, which is raised to 1.
TEST_P(EnemyRewardTest, TheFirstBossFlagWithAScaleDecides) {
  const ScaleRewardCase& c = GetParam();
  auto& t = *record_->sniperTicketAttribute;
  t.MainRewardScale = c.mainScale;
  t.SubRewardScale = c.subScale;
  t.BigRewardScale = c.bigScale;
  t.UncannyRewardScale = 0.7f;
  t.AllRewardScale = c.all;
  auto enemy = New<CM::EnemyStats>();
  enemy->IsBoss = c.main;
  enemy->IsSubBoss = c.sub;
  enemy->IsBigBoss = c.big;
  enemy->IsUncannyBoss = c.uncanny;
  EXPECT_FLOAT_EQ(record_->GetTicketRewardScale(enemy), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyRewardTest,
    ::testing::Values(ScaleRewardCase{"MainBoss", true, false, false, false, 0.5f, 0, 0, 0.25f, 1.75f},
                      ScaleRewardCase{"MainWithoutScaleIsNotASubBoss", true, false, false, false, 0, 0.5f, 0, 0.25f,
                                      1.25f},
                      ScaleRewardCase{"ZeroScalePassesToTheNextFlag", true, true, true, false, 0, 0, 0.3f, 0, 1.3f},
                      ScaleRewardCase{"NegativeScalePasses", false, true, false, true, 0, -0.5f, 0, 0, 1.7f},
                      ScaleRewardCase{"NoBoss", false, false, false, false, 0.5f, 0.5f, 0.5f, 0.25f, 1.25f},
                      ScaleRewardCase{"NeverBelowOne", true, false, false, false, 0.5f, 0, 0, -3, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScalesTest, ATicketsOwnRewardScaleFallsBackToItsGeneralScale) {
  auto ticket = New<CM::Ticket>();
  ticket->TicketAttribute = New<CM::TicketAttribute>();
  ticket->TicketAttribute->SubRewardScale = 0.5f;
  ticket->TicketAttribute->AllRewardScale = 0.2f;
  // The ticket's own positive scale replaces the general one here. The two are not added, so the
  // result is 0.5 and not 0.7.
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetTicketRewardScale(ticket, CE::BossType::Sub), 0.5f);
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetTicketRewardScale(ticket, CE::BossType::Main), 0.2f);
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetTicketRewardScale(ticket, CE::BossType::None), 0.2f);
  ticket->TicketAttribute->AllRewardScale = -1;
  // The general scale is used because the main scale is 0, but a negative fallback is raised to 0.
  // A ticket without attributes and a null ticket give 0 as well.
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetTicketRewardScale(ticket, CE::BossType::Main), 0);
  ticket->TicketAttribute = nullptr;
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetTicketRewardScale(ticket, CE::BossType::Sub), 0);
  EXPECT_FLOAT_EQ(ExtendedPlayerData::GetTicketRewardScale(Ref<CM::Ticket>(), CE::BossType::Sub), 0);

  // The battle total adds 1 and the general scale, also to a type without a scale of its own.
  record_->sniperTicketAttribute->OccultRewardScale = 0.5f;
  record_->sniperTicketAttribute->AllRewardScale = 0.25f;
  record_->sniperTicketAttribute->Time = 30;
  // Unlike the query for a single ticket, this one adds both scales: 1 + 0.25 + 0.5 = 1.75. For
  // None there is just 1 + 0.25.
  EXPECT_FLOAT_EQ(record_->GetTotalTicketRewardScale(CE::BossType::Occult), 1.75f);
  EXPECT_FLOAT_EQ(record_->GetTotalTicketRewardScale(CE::BossType::None), 1.25f);
  EXPECT_EQ(record_->GetTicketTime(), 30);
}

}  // namespace
