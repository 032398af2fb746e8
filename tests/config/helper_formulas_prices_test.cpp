// Upgrade prices, times, part-upgrade states and the armour, turret and supporter lookups.
#include <limits>

#include "tests/config/helper_formulas_fixture.h"

namespace config_test {
namespace {

// Checks the price, time, state and lookup functions of ConfigDataHelper against small tables
// built in memory. A test fills the config that the fixture has installed in
// ConfigDataHelper::data, calls the static functions and compares the results with numbers worked
// out by hand. Several tests then remove a table, or the whole config, and check whether the
// answer is a fallback or an exception. Such removals come late in a test, because later calls see
// them. kMax is the expected result where a price or time has no finite or 32-bit value.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Adds an empty price system and builders for weapons, turrets and video unlocks. The table of
// price factors exists but has no rows, so a test that needs a price must call Factors first.
class PriceTest : public FormulaTest {
 protected:
  void SetUp() override {
    // The base SetUp must run first: it creates config and installs it as the helper's data, and
    // the lines below write into that object.
    FormulaTest::SetUp();
    prices = New<M::GunPriceSystem>();
    prices->LevelUpradeTree = NewMap<int32_t, List<float>>();
    // config and prices refer to the same object, so a later change through prices is seen by the
    // helper. Setting config->GunPriceSystem to null takes the table away from the helper while
    // prices still holds it.
    config->GunPriceSystem = prices;
  }
  // Row upgradeCount of the price factors.
  void Factors(int32_t upgradeCount, std::initializer_list<float> factors) {
    // Setting a key again replaces its row, which the case loop of the rounding test relies on
    // when it writes row 4 once per case.
    prices->LevelUpradeTree->Set(upgradeCount, NewList<float>(factors));
  }
  // Registers a weapon for the functions that search by id. The number of levels matters beyond
  // the list itself: the cash sums use the factor row whose key equals that number, so a weapon
  // with 4 levels needs Factors(4, ...).
  Ref<M::Weapon> AddWeapon(int32_t id, int32_t gold, int32_t cash, int levels) {
    auto weapon = New<M::Weapon>();
    weapon->Id = id;
    weapon->UpgradeGoldPrice = gold;
    weapon->UpgradeCashPrice = cash;
    weapon->LevelUpgradeInfos = NewList<Ref<M::WeaponUpgradeLevelInfo>>();
    // The level entries stay blank, since the sums tested here depend on how many there are and
    // not on their contents.
    for (int i = 0; i < levels; ++i) weapon->LevelUpgradeInfos->push_back(New<M::WeaponUpgradeLevelInfo>());
    // The list is created by the first weapon added, so a test that adds none leaves
    // config->Weapons unset.
    if (!config->Weapons) config->Weapons = NewList<Ref<M::Weapon>>();
    config->Weapons->push_back(weapon);
    return weapon;
  }
  Ref<M::Turret> AddTurret(int32_t id, int32_t cash, int levels) {
    auto turret = New<M::Turret>();
    turret->Id = id;
    turret->UpgradeCashPrice = cash;
    // The purchase price is ten times the upgrade price, so a function that reads the wrong one of
    // the two gives a visibly different number.
    turret->CashPrice = cash * 10;
    turret->UpgradeInfos = NewList<Ref<M::TurretUpgradeInfo>>();
    for (int i = 0; i < levels; ++i) turret->UpgradeInfos->push_back(New<M::TurretUpgradeInfo>());
    if (!config->Turrets) config->Turrets = NewList<Ref<M::Turret>>();
    config->Turrets->push_back(turret);
    return turret;
  }
  static Ref<M::UnlockInfo> Videos(int32_t n) {
    auto unlock = New<M::UnlockInfo>();
    unlock->VideoNumber = n;
    return unlock;
  }

  Ref<M::GunPriceSystem> prices;
};

// The product is rounded to single precision before the ceiling: in double precision 1.1 x 100
// would give 111 and 0.07 x 100 would give 8.
TEST_F(PriceTest, UpgradePriceRoundsUpInSinglePrecision) {
  // The expected price is factor x base / features, rounded up: 1.25 x 100 / 3 = 41.67 gives 42,
  // and 0.5 x 3 / 1 = 1.5 gives 2. A factor of 0 gives a price of 0.
  struct Case {
    float factor;
    int32_t base, features, expected;
  } cases[] = {{1.25f, 100, 3, 42}, {0.5f, 3, 1, 2}, {1.1f, 100, 1, 110}, {0.07f, 100, 1, 7}, {0.0f, 100, 1, 0}};
  for (const auto& c : cases) {
    // The case's factor sits at index 1, the level asked for below. The 9 at index 0 would make
    // the price far too high if the level were read one too low.
    Factors(4, {9.0f, c.factor});
    auto weapon = New<M::Weapon>();
    weapon->UpgradeGoldPrice = c.base;
    // The cash price is twice the gold price, so GetWeaponGoldUpgrade would fail here if it read
    // the cash field.
    weapon->UpgradeCashPrice = c.base * 2;
    auto armor = New<M::Armor>();
    armor->UpgradeGoldPrice = c.base;
    auto turret = New<M::Turret>();
    turret->UpgradeCashPrice = c.base;
    auto supporter = New<M::Supporter>();
    supporter->UpgradeGoldPrice = c.base;
    EXPECT_EQ(ConfigDataHelper::GetWeaponGoldUpgrade(weapon, 1, 4, c.features), c.expected) << c.factor;
    EXPECT_EQ(ConfigDataHelper::GetArmorGoldUpgrade(armor, 1, 4, c.features), c.expected) << c.factor;
    EXPECT_EQ(ConfigDataHelper::GetTurretCashUpgrade(turret, 1, 4, c.features), c.expected) << c.factor;
    EXPECT_EQ(ConfigDataHelper::GetSupporterGoldUpgrade(supporter, 1, 4, c.features), c.expected) << c.factor;
  }
  auto weapon = New<M::Weapon>();
  weapon->UpgradeGoldPrice = 100;
  weapon->UpgradeCashPrice = 30;
  Factors(4, {9.0f, 0.5f});
  // Cash uses its own base price with the same factor: 0.5 x 30 = 15. The next check reads level 0
  // of the row, 9 x 100 = 900.
  EXPECT_EQ(ConfigDataHelper::GetWeaponCashUpgrade(weapon, 1, 4, 1), 15);
  EXPECT_EQ(ConfigDataHelper::GetWeaponGoldUpgrade(weapon, 0, 4, 1), 900);
}

TEST_F(PriceTest, UpgradePriceWithoutRowIsZeroAndBadInputIsNotSilent) {
  Factors(4, {1.0f, 2.0f});
  auto weapon = New<M::Weapon>();
  weapon->UpgradeGoldPrice = 100;
  // Row 5 does not exist, and a missing row means a price of 0. Contrast this with the missing
  // level in row 4 below, which throws.
  EXPECT_EQ(ConfigDataHelper::GetWeaponGoldUpgrade(weapon, 0, 5, 1), 0);
  // A level outside the row is an error, not a price of 0.
  EXPECT_THROW(ConfigDataHelper::GetWeaponGoldUpgrade(weapon, 2, 4, 1), ArgumentOutOfRangeError);
  // No features to divide by: the price saturates instead of becoming undefined or free.
  EXPECT_EQ(ConfigDataHelper::GetWeaponGoldUpgrade(weapon, 1, 4, 0), kMax);
  config->GunPriceSystem = nullptr;
  // A missing price system throws here, whereas the level prices and upgrade times in the next
  // tests answer with a fallback.
  EXPECT_THROW(ConfigDataHelper::GetWeaponGoldUpgrade(weapon, 0, 4, 1), NullReferenceError);
}

TEST_F(PriceTest, WeaponLevelPriceFallsBackToTheBasePrice) {
  // This list is indexed by the level alone, with no row for the number of upgrades and no
  // division by features. Level 1 gives 1.1 x 100 = 110, and level 2 gives 2.5 x 7 = 17.5, rounded
  // up to 18.
  prices->WeaponUpradeLevels = NewList<float>({1.0f, 1.1f, 2.5f});
  auto weapon = New<M::Weapon>();
  weapon->UpgradeGoldPrice = 100;
  weapon->UpgradeCashPrice = 7;
  EXPECT_EQ(ConfigDataHelper::GetWeaponGoldUpgradeLevel(weapon, 1), 110);
  EXPECT_EQ(ConfigDataHelper::GetWeaponCashUpgradeLevel(weapon, 2), 18);
  // Index 3 is just past the three entries and -1 is before the first. Both give the unscaled base
  // price instead of an error.
  EXPECT_EQ(ConfigDataHelper::GetWeaponGoldUpgradeLevel(weapon, 3), 100);
  EXPECT_EQ(ConfigDataHelper::GetWeaponCashUpgradeLevel(weapon, -1), 7);
  config->GunPriceSystem = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetWeaponGoldUpgradeLevel(weapon, 1), 100);
}

// 1 - DownTimePercent is a single-precision value: with 0.6 it is 0.39999998, which makes 10
// minutes over one video 26, where plain double arithmetic gives 25.
TEST_F(PriceTest, UpgradeTimeFormula) {
  // The rows fit Time1Video / (1 - DownTimePercent)^(videos - 1), rounded up. With 30 minutes, 0.5
  // and 3 videos that is 30 / 0.25 = 120. A single video leaves the time unchanged even at 1.0,
  // because the power is then 0; two videos at 1.0 divide by zero, and the result saturates.
  struct Case {
    int32_t time1Video;
    float downTimePercent;
    int32_t videos, expected;
  } cases[] = {{30, 0.5f, 3, 120}, {30, 0.5f, 1, 30}, {10, 0.6f, 2, 26},
               {30, 0.0f, 5, 30},  {30, 1.0f, 1, 30}, {30, 1.0f, 2, kMax}};
  for (const auto& c : cases) {
    prices->Time1Video = c.time1Video;
    prices->DownTimePercent = c.downTimePercent;
    EXPECT_EQ(ConfigDataHelper::GetTimeUpgrade(Videos(c.videos)), c.expected) << c.downTimePercent << " " << c.videos;
    // The weapon, armour and turret variants must agree with the general formula for the same
    // unlock data.
    EXPECT_EQ(ConfigDataHelper::GetWeaponTimeUpgrade(Videos(c.videos)), c.expected);
    EXPECT_EQ(ConfigDataHelper::GetArmorTimeUpgrade(Videos(c.videos)), c.expected);
    EXPECT_EQ(ConfigDataHelper::GetTurretTimeUpgrade(Videos(c.videos)), c.expected);
  }
  // A missing unlock, price system or whole config each gives 0 minutes rather than an exception.
  // The config is removed last because the price system is reached through it.
  EXPECT_EQ(ConfigDataHelper::GetTimeUpgrade(nullptr), 0);
  config->GunPriceSystem = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetTimeUpgrade(Videos(3)), 0);
  ConfigDataHelper::data = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetTimeUpgrade(Videos(3)), 0);
}

// The weapon sum starts at the current level, the turret sum one level above it.
TEST_F(PriceTest, CashSumsOverLevels) {
  // With a base price of 1 the sums are simply the factors of the levels counted. The second
  // argument is the last level, counted in; the third is the current level.
  AddWeapon(5, 0, 1, 4);
  AddTurret(8, 1, 4);
  Factors(4, {1.0f, 2.0f, 4.0f, 8.0f});
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeWeapon(5, 3, 1), 2 + 4 + 8);
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeTurret(8, 3, 1), 4 + 8);
  // The last level lies below the current one, so the range is empty and costs 0. Unknown ids also
  // cost 0.
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeWeapon(5, 0, 1), 0);
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeWeapon(6, 3, 1), 0);
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeTurret(9, 3, 1), 0);
  EXPECT_EQ(ConfigDataHelper::GetCashBuyTurret(8), 10);
  EXPECT_EQ(ConfigDataHelper::GetCashBuyTurret(9), 0);
}

TEST_F(PriceTest, CashSumBeyondThe32BitRangeIsClamped) {
  // One level costs 2000000000, which still fits in 32 bits. Levels 0 to 2 together cost
  // 6000000000, so the sum must be held in a wider type before it is clamped.
  AddWeapon(5, 0, 2000000000, 3);
  Factors(3, {1.0f, 1.0f, 1.0f});
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeWeapon(5, 2, 0), kMax);
}

TEST_F(PriceTest, GoldForUnlockingByVideos) {
  prices->Gold1Video = 50;
  // The price is the gold for one video times the number of videos, 50 x 3 = 150. Further down,
  // 2000000000 x 3 exceeds the 32-bit range and is clamped.
  EXPECT_EQ(ConfigDataHelper::GetGoldUnlockUpgrade(Videos(3)), 150);
  EXPECT_EQ(ConfigDataHelper::GetGoldUnlockUpgrade(nullptr), 0);
  prices->Gold1Video = 2000000000;
  EXPECT_EQ(ConfigDataHelper::GetGoldUnlockUpgrade(Videos(3)), kMax);
}

TEST_F(PriceTest, GoldForOneMoreSupporterByKindAndMap) {
  auto buy = New<M::BuyMoreSupporterConfig>();
  // The keys are thresholds: the price comes from the largest key not above the given id. Id 7
  // falls between 5 and 10 and costs 20, while id 10 reaches its own key and costs 40.
  buy->GoldPurchaseRepairKitWithScore = MapOf<int32_t, int32_t>({{0, 5}, {1, 10}, {5, 20}, {10, 40}});
  buy->GoldPurchaseAirdrop = 33;
  // With key 0 as the sole entry, any higher id such as 99 gets its price of 7. The airdrop price
  // above is a single number and ignores the id.
  buy->GoldPurchaseBzkWithScore = MapOf<int32_t, int32_t>({{0, 7}});
  config->BuyMoreSupporterConfig = buy;
  struct Case {
    E::BoosterType kind;
    int32_t id, expected;
  } cases[] = {
      {E::BoosterType::RepairKit, 7, 20}, {E::BoosterType::RepairKit, 10, 40}, {E::BoosterType::RepairKit, 0, 5},
      {E::BoosterType::Airdrop, 7, 33},   {E::BoosterType::Bzk, 99, 7},        {E::BoosterType::Respawn, 7, 0},
      {E::BoosterType::HealthKit, 7, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConfigDataHelper::GetGoldBuyMoreSupporter(c.kind, c.id), c.expected) << static_cast<int>(c.kind);
  }
  config->BuyMoreSupporterConfig = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetGoldBuyMoreSupporter(E::BoosterType::RepairKit, 7), 0);
}

TEST_F(PriceTest, SuccessRateTables) {
  prices->CashUpradeTree = MapOf<int32_t, List<float>>({{3, NewList<float>({0.5f, 0.25f, 0.1f})}});
  prices->CashUpradeBase = MapOf<int32_t, List<int32_t>>({{3, NewList<int32_t>({60, 50, 40})}});
  prices->CashUpradeMax = MapOf<int32_t, List<int32_t>>({{3, NewList<int32_t>({90, 80, 70})}});
  // The first argument is the index within the row and the second is the row's key, so (1, 3)
  // reads the second entry of row 3.
  EXPECT_EQ(ConfigDataHelper::GetUpgradeTree(1, 3), 0.25f);
  EXPECT_EQ(ConfigDataHelper::GetUpgradeBase(2, 3), 40);
  EXPECT_EQ(ConfigDataHelper::GetUpgradeMax(0, 3), 90);
  // A missing row throws here, unlike the missing factor row in the upgrade prices, which gives 0.
  EXPECT_THROW(ConfigDataHelper::GetUpgradeMax(0, 4), KeyNotFoundError);
}

// Thirty minutes per upgrade; the slot is waiting while fewer than thirty minutes have passed on
// the server clock, or while videos were watched for it.
TEST_F(PriceTest, WaitingUpgradeRunsOnTheServerClock) {
  prices->Time1Video = 30;
  auto part = New<M::AccessoryUpgradeInfo>();
  part->UpgradeInfo = New<M::UpgradeInfo>();
  // One video makes the waiting time exactly Time1Video, whatever DownTimePercent holds.
  part->UpgradeInfo->UnlockInfo = Videos(1);
  auto ammo = New<M::AmmoUpgradeInfo>();
  // The ammo part shares the same upgrade data, so both overloads must give the same answer.
  ammo->UpgradeInfo = part->UpgradeInfo;
  const DateTime now(2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  SetServerNow(now);
  auto weapon = New<M::WeaponInfo>();
  // One start time per slot: slot 0 began 29.5 minutes ago and still waits, slot 1 began exactly
  // 30 minutes ago and is done. The limit itself therefore no longer counts as waiting.
  weapon->UpgradeTime = NewList<DateTime>({now.AddMinutes(-29.5), now.AddMinutes(-30)});
  EXPECT_TRUE(ConfigDataHelper::GetWeaponWaitingUpgrade(part, weapon, 0));
  EXPECT_TRUE(ConfigDataHelper::GetWeaponWaitingUpgrade(ammo, weapon, 0));
  EXPECT_FALSE(ConfigDataHelper::GetWeaponWaitingUpgrade(part, weapon, 1));
  // Half a minute of game time later the first slot is done as well.
  MainLoopClock::CurrentTime = 30.0f;
  EXPECT_FALSE(ConfigDataHelper::GetWeaponWaitingUpgrade(part, weapon, 0));
  // Ads holds one count per slot. Slot 0 waits again although its time is over; slot 1 has no
  // entry in the list, which counts as no videos watched.
  weapon->Ads = NewList<int32_t>({1});
  EXPECT_TRUE(ConfigDataHelper::GetWeaponWaitingUpgrade(part, weapon, 0));
  EXPECT_FALSE(ConfigDataHelper::GetWeaponWaitingUpgrade(part, weapon, 1));

  EXPECT_FALSE(ConfigDataHelper::GetWeaponWaitingUpgrade(part, Ref<M::WeaponInfo>(), 0));
  // The typed empty reference selects the accessory overload, which a bare nullptr would not
  // identify.
  EXPECT_FALSE(ConfigDataHelper::GetWeaponWaitingUpgrade(Ref<M::AccessoryUpgradeInfo>(), weapon, 0));
  part->UpgradeInfo->UnlockInfo = nullptr;
  // Slot 0 still has a watched video in Ads, yet without unlock data it is not waiting.
  EXPECT_FALSE(ConfigDataHelper::GetWeaponWaitingUpgrade(part, weapon, 0));
}

class PartStateTest : public PriceTest {
 protected:
  // A weapon whose Muzzle part has two levels: level 0 requires Scope at 2 and is recommended,
  // level 1 has no requirement and is recommended.
  void SetUp() override {
    PriceTest::SetUp();
    auto requires0 = New<M::UpgradeInfo>();
    // Both requirements can be unmet at once, and the tests then expect Grip, the first entry, to
    // be named.
    requires0->LevelRequires =
        MapOf<E::AccessoryType, int32_t>({{E::AccessoryType::Grip, 1}, {E::AccessoryType::Scope, 2}});
    requires0->Suggest = true;
    auto free1 = New<M::UpgradeInfo>();
    free1->Suggest = true;
    auto muzzle = New<M::Accessory>();
    muzzle->AccessoryType = E::AccessoryType::Muzzle;
    muzzle->AccessoryUpgradeInfos = NewList<Ref<M::AccessoryUpgradeInfo>>();
    for (const auto& info : {requires0, free1}) {
      auto level = New<M::AccessoryUpgradeInfo>();
      level->UpgradeInfo = info;
      muzzle->AccessoryUpgradeInfos->push_back(level);
    }
    weapon = New<M::Weapon>();
    weapon->AccessoryInfos = NewList<Ref<M::Accessory>>({muzzle});
    // Kept so that tests can pass the level 0 data directly and check that a lookup returns this
    // very object.
    first = requires0;
  }
  // Part levels indexed by part type - 1: Muzzle, Ammo, Body, Grip, Scope.
  static List<int32_t> Levels(int32_t muzzle, int32_t grip, int32_t scope) {
    // Ammo and Body stay at 0, since no requirement in this fixture refers to them.
    return NewList<int32_t>({muzzle, 0, 0, grip, scope});
  }
  Ref<M::Weapon> weapon;
  Ref<M::UpgradeInfo> first;
};

TEST_F(PartStateTest, AnimStateNamesTheFirstUnmetRequirement) {
  using T = std::tuple<int32_t, int32_t, E::AccessoryType, int32_t>;
  const auto muzzle = E::AccessoryType::Muzzle, none = E::AccessoryType::Undefined;
  // The tuple holds the state, the part's current level, the part that blocks it and the level
  // that part needs. State 0 is upgradable, 1 locked and 2 recommended. Grip and Scope are both
  // too low here, and Grip is reported.
  EXPECT_EQ(ConfigDataHelper::GetAnimState(weapon, Levels(0, 0, 1), muzzle), T(1, 0, E::AccessoryType::Grip, 1));
  EXPECT_EQ(ConfigDataHelper::GetAnimState(weapon, Levels(0, 1, 1), muzzle), T(1, 0, E::AccessoryType::Scope, 2));
  // Requirements met: upgradable, the recommendation is not looked at.
  EXPECT_EQ(ConfigDataHelper::GetAnimState(weapon, Levels(0, 1, 2), muzzle), T(0, 0, none, 0));
  // At level 1 there are no requirements, so the recommendation decides and the state is 2.
  EXPECT_EQ(ConfigDataHelper::GetAnimState(weapon, Levels(1, 0, 0), muzzle), T(2, 1, none, 0));
  // No such level or part, or levels too short to read: upgradable.
  EXPECT_EQ(ConfigDataHelper::GetAnimState(weapon, Levels(2, 0, 0), muzzle), T(0, 2, none, 0));
  EXPECT_EQ(ConfigDataHelper::GetAnimState(weapon, Levels(0, 0, 0), E::AccessoryType::Body), T(0, 0, none, 0));
  // Scope would be read at index 4 of a two-entry list, so its level is reported as 0. In the last
  // check Muzzle can be read but the required parts cannot, and that does not lock it.
  EXPECT_EQ(ConfigDataHelper::GetAnimState(weapon, NewList<int32_t>({1, 0}), E::AccessoryType::Scope),
            T(0, 0, none, 0));
  EXPECT_EQ(ConfigDataHelper::GetAnimState(weapon, NewList<int32_t>({0}), muzzle), T(0, 0, none, 0));
}

TEST_F(PartStateTest, LockedSuggestAndUpgradeInfo) {
  using T = std::tuple<bool, E::AccessoryType, int32_t>;
  // This is the same requirement check without the part lookup: Grip is satisfied, Scope is at 1
  // and needs 2. Missing upgrade data counts as unlocked.
  EXPECT_EQ(ConfigDataHelper::GetUpgradeLocked(first, Levels(0, 1, 1)), T(true, E::AccessoryType::Scope, 2));
  EXPECT_EQ(ConfigDataHelper::GetUpgradeLocked(first, Levels(0, 1, 2)), T(false, E::AccessoryType::Undefined, 0));
  EXPECT_EQ(ConfigDataHelper::GetUpgradeLocked(nullptr, Levels(0, 0, 0)), T(false, E::AccessoryType::Undefined, 0));
  EXPECT_EQ(ConfigDataHelper::GetWeaponUpgradeInfo(weapon, 0, E::AccessoryType::Muzzle), first);
  EXPECT_EQ(ConfigDataHelper::GetWeaponUpgradeInfo(weapon, 5, E::AccessoryType::Muzzle), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetWeaponUpgradeInfo(nullptr, 0, E::AccessoryType::Muzzle), nullptr);
  EXPECT_TRUE(ConfigDataHelper::GetWeaponSuggest(weapon, 1, E::AccessoryType::Muzzle));
  // The weapon has no Scope part, so nothing is recommended for it and the call does not fail.
  EXPECT_FALSE(ConfigDataHelper::GetWeaponSuggest(weapon, 1, E::AccessoryType::Scope));
  EXPECT_FALSE(ConfigDataHelper::GetWeaponSuggest(nullptr, 1, E::AccessoryType::Muzzle));
}

TEST_F(PriceTest, ArmourTurretAndSupporterLookups) {
  AddTurret(8, 1, 0);
  AddTurret(3, 1, 0);
  // The second turret with id 8 has a different price. The lookup must return the first match,
  // while the id list below keeps both, in config order.
  AddTurret(8, 2, 0);
  auto supporter = New<M::Supporter>();
  supporter->Id = 4;
  config->Supporters = NewList<Ref<M::Supporter>>({supporter});
  auto armor = New<M::Armor>();
  armor->Id = 2;
  config->Armors = NewList<Ref<M::Armor>>({armor});
  EXPECT_EQ(ConfigDataHelper::GetTurretById(8), (*config->Turrets)[0]);
  EXPECT_EQ(ConfigDataHelper::GetSupporterById(4), supporter);
  EXPECT_EQ(ConfigDataHelper::GetArmorById(2), armor);
  EXPECT_EQ(ConfigDataHelper::GetArmorById(3), nullptr);
  EXPECT_EQ(*ConfigDataHelper::GetAllTurretId(), (std::vector<int32_t>{8, 3, 8}));
  // This compares the list objects, not their contents: each call builds a new list, so a caller
  // that changes its copy does not affect the next one.
  EXPECT_NE(ConfigDataHelper::GetAllTurretId(), ConfigDataHelper::GetAllTurretId());
  EXPECT_EQ(*ConfigDataHelper::GetAllSupporterId(), (std::vector<int32_t>{4}));
  config->Supporters = nullptr;
  // A missing table gives a null list rather than an empty one, so callers must check before they
  // iterate.
  EXPECT_EQ(ConfigDataHelper::GetAllSupporterId(), nullptr);
  ConfigDataHelper::data = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetAllTurretId(), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetTurretById(8), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetSupporterById(4), nullptr);
}

}  // namespace
}  // namespace config_test
