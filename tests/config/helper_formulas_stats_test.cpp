// Stat-bar maxima, material drops, accessory economy and combat power.
#include <limits>
#include <map>

#include "tests/config/helper_formulas_fixture.h"

namespace config_test {
namespace {

// ------------------------------------------------------------------ stat bars

class StatBarTest : public FormulaTest {
 protected:
  // Starts with no maxima and no weapon classes filled in. Each test sets only the classes it
  // needs, and the unset ones serve as the fallback cases.
  void SetUp() override {
    FormulaTest::SetUp();
    maxima = New<M::MaximumStatsConfig>();
    config->MaximumStatsConfig = maxima;
    config->WeaponTypeConfig = New<M::WeaponTypeConfig>();
  }
  // Builds maxima whose values tell the fields apart: the range is ten times the damage, so 120
  // damage goes with a range of 1200. The integer firing rate is 9 and the float one 0, which
  // shows which of them is read.
  static Ref<M::MaximumStats> Stats(int32_t damage) {
    auto stats = New<M::MaximumStats>();
    stats->MaxDamage = damage;
    stats->MaxRange = damage * 10;
    stats->MaxFiringRate = 9;
    stats->FMaxFiringRate = 0.0f;
    stats->MaxSpreadAim = 2.5f;
    return stats;
  }
  // These weapons are not added to the config. Their class is found by looking up the id in the
  // lists of WeaponTypeConfig, so the id is all they need.
  static Ref<M::Weapon> WeaponWithId(int32_t id) {
    auto weapon = New<M::Weapon>();
    weapon->Id = id;
    return weapon;
  }
  // The same object as config->MaximumStatsConfig, so sets of maxima assigned through it are
  // visible to the helper.
  Ref<M::MaximumStatsConfig> maxima;
};

TEST_F(StatBarTest, FirstWeaponClassInOrderChoosesTheMaxima) {
  auto& classes = *config->WeaponTypeConfig;
  classes.Primaries = NewList<int32_t>({1});
  // Id 1 is in two classes. Primaries is consulted before Shotguns, so weapon 1 gets a maximum
  // damage of 300 and not 120; id 2 is in Shotguns alone.
  classes.Shotguns = NewList<int32_t>({1, 2});
  // Bows has a member but no maxima are assigned for it, which is a different path to the
  // fallbacks than belonging to no class.
  classes.Bows = NewList<int32_t>({3});
  maxima->Primaries = Stats(300);
  maxima->Shotguns = Stats(120);
  EXPECT_EQ(ConfigDataHelper::GetMaximumStats(WeaponWithId(1)), maxima->Primaries);
  EXPECT_EQ(ConfigDataHelper::GetMaxDamage(WeaponWithId(1)), 300);
  EXPECT_EQ(ConfigDataHelper::GetMaxRange(WeaponWithId(2)), 1200);
  EXPECT_EQ(ConfigDataHelper::GetMaxSpreadAim(WeaponWithId(2)), 2.5f);
  // The firing-rate bar reads the float maximum even when only the integer one is set.
  EXPECT_EQ(ConfigDataHelper::GetMaxFiringRate(WeaponWithId(2)), 0.0f);
  // A class without a set of maxima (Bows) and a weapon in no class get the fallbacks.
  for (const auto& weapon : {WeaponWithId(3), WeaponWithId(4), Ref<M::Weapon>()}) {
    // These numbers are the fixed fallbacks and come from no table in the test. The loop runs them
    // for a class without maxima, for an unlisted weapon and for a null weapon.
    EXPECT_EQ(ConfigDataHelper::GetMaxDamage(weapon), 250);
    EXPECT_EQ(ConfigDataHelper::GetMaxDamagePVE(weapon), 250);
    EXPECT_EQ(ConfigDataHelper::GetMaxStability(weapon), 100);
    EXPECT_EQ(ConfigDataHelper::GetMaxAccuracy(weapon), 100);
    EXPECT_EQ(ConfigDataHelper::GetMaxZoomX(weapon), 30);
    EXPECT_EQ(ConfigDataHelper::GetMaxMagazineSize(weapon), 50);
    EXPECT_EQ(ConfigDataHelper::GetMaxRMagazineSize(weapon), 50);
    EXPECT_EQ(ConfigDataHelper::GetMaxReloadTime(weapon), 5);
    EXPECT_EQ(ConfigDataHelper::GetMaxThermalTime(weapon), 100);
    EXPECT_EQ(ConfigDataHelper::GetMaxRange(weapon), 2000);
    EXPECT_EQ(ConfigDataHelper::GetMaxFiringRate(weapon), 5.0f);
    EXPECT_EQ(ConfigDataHelper::GetMaxTargetAngle(weapon), 180);
    EXPECT_EQ(ConfigDataHelper::GetMaxRadiusEffect(weapon), 100);
    EXPECT_EQ(ConfigDataHelper::GetMaxVelocity(weapon), 1000);
    EXPECT_EQ(ConfigDataHelper::GetMaxSpreadNormal(weapon), 100.0f);
    EXPECT_EQ(ConfigDataHelper::GetMaxSpreadAim(weapon), 100.0f);
    EXPECT_EQ(ConfigDataHelper::GetMaxPiercingArmorPower(weapon), 100.0f);
  }
  // Only the individual bar functions supply fallbacks. GetMaximumStats itself returns null for a
  // weapon in no class and throws for a null weapon, so its direct callers must handle both.
  EXPECT_EQ(ConfigDataHelper::GetMaximumStats(WeaponWithId(4)), nullptr);
  EXPECT_THROW(ConfigDataHelper::GetMaximumStats(Ref<M::Weapon>()), NullReferenceError);
  ConfigDataHelper::data = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetMaxDamage(WeaponWithId(1)), 250);
}

TEST_F(StatBarTest, SupporterAndTurretMaxima) {
  // Only one field is set in each object, and each check below reads either that field or a
  // fallback.
  maxima->Repair = New<M::SupporterMaximumStats>();
  maxima->Repair->MaxHP = 350;
  maxima->AirDrop = New<M::SupporterMaximumStats>();
  maxima->AirDrop->MaxDamage = 75;
  maxima->Turret = New<M::TurretMaximumStats>();
  maxima->Turret->MaxHealth = 900;
  // The booster kind selects the set of maxima: RepairKit reads Repair and Airdrop reads AirDrop.
  // The integer 350 comes back as a float.
  EXPECT_EQ(ConfigDataHelper::GetMaxHP(E::BoosterType::RepairKit), 350.0f);
  EXPECT_EQ(ConfigDataHelper::GetMaxDamage(E::BoosterType::Airdrop), 75.0f);
  // Swap and ArmySupport have no set of maxima here, so the fallback of 100 applies.
  EXPECT_EQ(ConfigDataHelper::GetMaxHP(E::BoosterType::Swap), 100.0f);
  EXPECT_EQ(ConfigDataHelper::GetMaxRocket(E::BoosterType::ArmySupport), 100.0f);
  EXPECT_EQ(ConfigDataHelper::GetMaxHealth(), 900.0f);
  // The turret maxima exist but Reduce was left at 0, and that 0 is returned as it is. The
  // fallback of 100 replaces a missing object, not a zero field, as the check after the removal of
  // Turret shows.
  EXPECT_EQ(ConfigDataHelper::GetMaxReduce(), 0.0f);
  maxima->Turret = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetMaxReliability(), 100.0f);
  ConfigDataHelper::data = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetMaxHP(E::BoosterType::RepairKit), 100.0f);
  EXPECT_EQ(ConfigDataHelper::GetMaxHealth(), 100.0f);
}

TEST_F(StatBarTest, BulletDropFromTheRequiredLevel) {
  // The required level itself already qualifies: 9 fails and 10 passes. Without a config the
  // answer is false at any level.
  maxima->LevelRequire = 10;
  EXPECT_FALSE(ConfigDataHelper::ValidateBulletDrop(9));
  EXPECT_TRUE(ConfigDataHelper::ValidateBulletDrop(10));
  ConfigDataHelper::data = nullptr;
  EXPECT_FALSE(ConfigDataHelper::ValidateBulletDrop(10));
}

// ------------------------------------------------------------------ material drops

class MaterialTest : public FormulaTest {
 protected:
  // Sets up a single drop table, for Sat in the campaign. The other materials and the other kinds
  // of map have no table, so they yield 0 until a test adds one.
  void SetUp() override {
    FormulaTest::SetUp();
    drops = New<M::MaterialDropRateConfig>();
    config->MaterialDropRateConfig = drops;
    drops->CampaignDropRate = New<M::MaterialDropRateItem>();
    // The key is the largest amount that can drop, and the array holds the weights of the amounts
    // from 0 upward. For key 2, amounts 0, 1 and 2 have weights 0.5, 0.3 and 0.2.
    drops->CampaignDropRate->Sat = MapOf<int32_t, Array<float>>({{2, NewArray<float>({0.5f, 0.3f, 0.2f})}});
  }
  // Builds a table with one map id. The first four values belong to the four materials in order;
  // for drawn drops, four optional values after them are the minimums.
  static Map<int32_t, List<int32_t>> Lists(int32_t map, std::initializer_list<int32_t> values) {
    return MapOf<int32_t, List<int32_t>>({{map, NewList<int32_t>(values)}});
  }
  // Copies the array into a vector so that a test compares the amounts and not the array objects.
  static std::vector<int32_t> V(const Array<int32_t>& a) { return {a->begin(), a->end()}; }
  Ref<M::MaterialDropRateConfig> drops;
};

TEST_F(MaterialTest, RankMapsGiveTheirFixedAmounts) {
  drops->Rank = Lists(4, {3, 0, 5, 1});
  // The replay list has only three values, one short of the four materials. It is treated as
  // absent and gives zeros, not a partial result.
  drops->RankReplay = Lists(5, {1, 2, 3});
  EXPECT_EQ(V(ConfigDataHelper::GetRankMaterialAmount(4, false)), (std::vector<int32_t>{3, 0, 5, 1}));
  EXPECT_EQ(V(ConfigDataHelper::GetRankMaterialAmount(5, true)), (std::vector<int32_t>{0, 0, 0, 0}));
  // Map 4 has a normal list but no replay list, and the replay does not fall back to the normal
  // one.
  EXPECT_EQ(V(ConfigDataHelper::GetRankMaterialAmount(4, true)), (std::vector<int32_t>{0, 0, 0, 0}));
  // Two calls must return different arrays, so a caller can change its result without changing the
  // configured amounts.
  EXPECT_NE(ConfigDataHelper::GetRankMaterialAmount(4, false), ConfigDataHelper::GetRankMaterialAmount(4, false));
}

TEST_F(MaterialTest, DrawnAmountFollowsTheWeights) {
  // The 2 selects the Sat table with key 2. The other three materials have a maximum of 0 and must
  // never drop, which the assertion in the loop checks on each draw.
  drops->Campaign = Lists(4, {2, 0, 0, 0});
  std::map<int32_t, int> counts;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    auto amounts = V(ConfigDataHelper::GetCampaignMaterialAmount(4, false));
    ASSERT_EQ(amounts[1] + amounts[2] + amounts[3], 0);
    ++counts[amounts[0]];
  }
  // For a weight of 0.5 over 4000 draws the standard deviation is about sqrt(0.25 / 4000) = 0.008,
  // so a tolerance of 0.03 leaves nearly four deviations. The fixture also seeds the shared random
  // stream before each test.
  EXPECT_NEAR(counts[0] / double(n), 0.5, 0.03);
  EXPECT_NEAR(counts[1] / double(n), 0.3, 0.03);
  EXPECT_NEAR(counts[2] / double(n), 0.2, 0.03);
  // The reads above insert any missing key from 0 to 2, so this check guards against amounts
  // outside that range.
  EXPECT_EQ(counts.size(), 3u);
}

TEST_F(MaterialTest, MinimumAppliesOnlyToDrawnMaterials) {
  // Maximums 2, 2, 0, 0 are followed by minimums 1, 4, 0, 9. Sat is drawn from its table and
  // raised to at least 1. The last material has a maximum of 0, so it is not drawn and its minimum
  // of 9 has no effect.
  drops->Campaign = Lists(4, {2, 2, 0, 0, 1, 4, 0, 9});
  for (int i = 0; i < 300; ++i) {
    auto amounts = V(ConfigDataHelper::GetCampaignMaterialAmount(4, false));
    ASSERT_GE(amounts[0], 1);  // draws of 0 become 1
    ASSERT_EQ(amounts[1], 0);  // Thep has no table for key 2: its minimum 4 does not apply
    ASSERT_EQ(amounts[3], 0);
  }
}

TEST_F(MaterialTest, ReplayReadsOnlyTheReplayList) {
  // With a maximum of 2 and a minimum of 2 the amount would be exactly 2 in spite of the random
  // draw. A zero result therefore proves that this list was not used.
  drops->Campaign = Lists(4, {2, 0, 0, 0, 2});
  EXPECT_EQ(V(ConfigDataHelper::GetCampaignMaterialAmount(4, true)), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(V(ConfigDataHelper::GetCampaignMaterialAmount(5, false)), (std::vector<int32_t>{0, 0, 0, 0}));
  // A replay list now exists, but its maximum for Sat is 0. The minimum of 2 alone must not
  // produce a drop.
  drops->CampaignReplay = Lists(4, {0, 0, 0, 0, 2});
  EXPECT_EQ(V(ConfigDataHelper::GetCampaignMaterialAmount(4, true)), (std::vector<int32_t>{0, 0, 0, 0}));
  // The other kinds read their own lists and tables.
  drops->BossSpecial = Lists(4, {2, 0, 0, 0, 2});
  // The list for this kind is present but its drop table is not, and the campaign table is not
  // used in its place.
  EXPECT_EQ(V(ConfigDataHelper::GetBossSpecialMaterialAmount(4, false)), (std::vector<int32_t>{0, 0, 0, 0}));
  drops->BossSpecialDropRate = drops->CampaignDropRate;
  // Now both list and table are present. Any draw from 0 to 2 is raised to the minimum of 2, so
  // the exact comparison does not depend on the random stream.
  EXPECT_EQ(ConfigDataHelper::GetBossSpecialMaterialAmount(4, false)->at(0), 2);
  EXPECT_EQ(V(ConfigDataHelper::GetSpecialMaterialAmount(4, false)), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(V(ConfigDataHelper::GetBossCampaignMaterialAmount(4, false)), (std::vector<int32_t>{0, 0, 0, 0}));
  ConfigDataHelper::data = nullptr;
  // Even without a config the result is an array of four zeros and not null, so callers can index
  // it.
  EXPECT_EQ(V(ConfigDataHelper::GetCampaignMaterialAmount(4, false)), (std::vector<int32_t>{0, 0, 0, 0}));
}

// ------------------------------------------------------------------ accessories

class AccessoryTest : public FormulaTest {
 protected:
  // Installs an accessory config without tables. Each test fills the ones it needs, and the gaps
  // stand for missing data.
  void SetUp() override {
    FormulaTest::SetUp();
    accessories = New<M::AccessoryConfig>();
    config->AccessoryConfig = accessories;
  }
  // The three arrays are looked up separately and their entries added. The test uses units for
  // quality, tens for type and hundreds for star level, so the digits of a sum show which entry
  // was read.
  static Ref<M::AccessoryPoint> Points(std::initializer_list<float> quality, std::initializer_list<float> type,
                                       std::initializer_list<float> star) {
    auto points = New<M::AccessoryPoint>();
    points->QualityLevel = NewArray<float>(quality);
    points->Type = NewArray<float>(type);
    points->StarLevel = NewArray<float>(star);
    return points;
  }
  Ref<M::AccessoryConfig> accessories;
};

// Sale cash indexes the arrays directly, sale experience from 1; each part is cut toward zero.
TEST_F(AccessoryTest, SaleValues) {
  accessories->SellPoint = Points({1.0f, 2.9f, -1.5f}, {10.0f, 20.0f}, {100.0f, 200.0f});
  accessories->UpgradePoint = Points({1.0f, 2.0f}, {10.0f, 20.0f}, {100.0f, 200.0f});
  // Experience counts from 1, so (1, 1, 1) reads the first entries: 1 + 10 + 100. The cash call
  // below uses the same arguments but reads the second entries.
  EXPECT_EQ(ConfigDataHelper::GetExpSellAccessory(1, 1, 1), 111);
  EXPECT_EQ(ConfigDataHelper::GetCashSellAccessory(1, 1, 1), 2 + 20 + 200);
  // Cutting toward zero turns -1.5 into -1, where rounding down would give -2. In the line above,
  // 2.9 becomes 2 for the same reason.
  EXPECT_EQ(ConfigDataHelper::GetCashSellAccessory(2, 0, 0), -1 + 10 + 100);
  EXPECT_EQ(ConfigDataHelper::GetCashSellAccessory(5, 1, 7), 20);  // entries past the end give 0
  // Experience index 0 means the position before the first entry, which throws, as does a negative
  // cash index. Only positions past the end count as 0.
  EXPECT_THROW(ConfigDataHelper::GetExpSellAccessory(0, 1, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(ConfigDataHelper::GetCashSellAccessory(1, -1, 1), ArgumentOutOfRangeError);
  accessories->UpgradePoint->Type = nullptr;
  // The missing Type array contributes 0 before its index is looked at, so type 0 does not throw
  // here and the sum is 1 + 100.
  EXPECT_EQ(ConfigDataHelper::GetExpSellAccessory(1, 0, 1), 101);
  accessories->SellPoint = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetCashSellAccessory(1, 1, 1), 0);
}

TEST_F(AccessoryTest, ExperienceByQualityAndLevel) {
  // The key is quality x 10 + level, so quality 3 at level 4 is key 34. The entries are not in
  // ascending order, and the sums must not depend on that.
  accessories->UpgradeExp = MapOf<int32_t, int32_t>({{36, 300}, {34, 100}, {35, 200}, {37, 400}, {40, 9}});
  EXPECT_EQ(ConfigDataHelper::GetExpUpgradeAccessory(3, 4), 100);
  // A single lookup reports a missing entry as -1, which callers must not add up. The sums below
  // skip missing entries instead.
  EXPECT_EQ(ConfigDataHelper::GetExpUpgradeAccessory(3, 9), -1);
  // The start level is counted and the end level is not: keys 34, 35 and 36 give 100 + 200 + 300,
  // without the 400 of key 37. An empty or reversed range gives 0.
  EXPECT_EQ(ConfigDataHelper::GetSumExpUpgradeAccessory(3, 4, 7), 600);
  EXPECT_EQ(ConfigDataHelper::GetSumExpUpgradeAccessory(3, 2, 6), 300);  // keys 32, 33 are missing
  EXPECT_EQ(ConfigDataHelper::GetSumExpUpgradeAccessory(3, 7, 7), 0);
  EXPECT_EQ(ConfigDataHelper::GetSumExpUpgradeAccessory(3, 8, 7), 0);
  // The widest range of levels is answered from the table alone.
  EXPECT_EQ(ConfigDataHelper::GetSumExpUpgradeAccessory(3, std::numeric_limits<int32_t>::min(), 11), 1009);
  accessories->UpgradeExp = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetExpUpgradeAccessory(3, 4), -1);
  EXPECT_EQ(ConfigDataHelper::GetSumExpUpgradeAccessory(3, 4, 7), 0);
}

TEST_F(AccessoryTest, UpgradeCashByTypeQualityAndLevel) {
  auto levels = MapOf<int32_t, int32_t>({{2, 700}});
  // The outer key is the first argument and the inner key is the level. Key 5 is present but holds
  // a null map, which is a different case from a missing key.
  accessories->MagazineCash = MapOf<int32_t, Map<int32_t, int32_t>>({{4, levels}, {5, Map<int32_t, int32_t>()}});
  // The second argument chooses the cash table, and 3 stands for MagazineCash. The zero results
  // below cover a missing level, a missing outer key, a table that was not filled and a kind with
  // no match.
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeAccessory(4, 3, 2), 700);
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeAccessory(4, 3, 3), 0);
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeAccessory(3, 3, 2), 0);
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeAccessory(4, 1, 2), 0);
  EXPECT_EQ(ConfigDataHelper::GetCashUpgradeAccessory(4, 6, 2), 0);
  // The key is found but its map is null, and this throws instead of giving 0.
  EXPECT_THROW(ConfigDataHelper::GetCashUpgradeAccessory(5, 3, 2), NullReferenceError);
}

TEST_F(AccessoryTest, AccessoryKinds) {
  auto item = [](int32_t id, int32_t type, Str name) {
    auto a = New<M::AccessoryItem>();
    a->Id = id;
    a->Type = type;
    a->Name = name;
    a->Model = "m" + std::to_string(id);
    return a;
  };
  config->Accessories = NewList<Ref<M::AccessoryItem>>({item(15, 2, "Grip"), item(16, 2, "Grip+"), item(17, 1, "Cap")});
  // The second argument is an id to leave out, here 15. No accessory has id 0, so passing 0 leaves
  // out none.
  EXPECT_EQ(*ConfigDataHelper::GetAccessoriesIdByType(2, 15), (std::vector<int32_t>{16}));
  EXPECT_EQ(*ConfigDataHelper::GetAccessoriesIdByType(2, 0), (std::vector<int32_t>{15, 16}));
  // A type without accessories gives an empty list, while a missing table gives null further down.
  EXPECT_TRUE(ConfigDataHelper::GetAccessoriesIdByType(3, 0)->empty());
  EXPECT_EQ(ConfigDataHelper::GetAccessoryById(17)->Name, "Cap");
  EXPECT_EQ(ConfigDataHelper::GetAccessoryNameById(16), "Grip+");
  // An unknown id returns the four-letter text "null", not a null string. A null string is what a
  // missing table returns, so the two cases can be told apart; the model lookup gives an empty
  // string in both.
  EXPECT_EQ(ConfigDataHelper::GetAccessoryNameById(99), "null");
  EXPECT_EQ(ConfigDataHelper::GetAccessoryModelById(15), "m15");
  EXPECT_EQ(ConfigDataHelper::GetAccessoryModelById(99), "");
  config->Accessories = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetAccessoryNameById(16), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetAccessoriesIdByType(2, 0), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetAccessoryModelById(15), "");
}

// ------------------------------------------------------------------ combat power

class PowerTest : public FormulaTest {
 protected:
  // Builds the stats of a weapon or the increments of one level, since both use the same type. The
  // reserve magazine is left at 0 unless given, as only the rocket launcher test sets it.
  static Ref<M::GunAttribute> Gun(int32_t piercing, float damage, float rate, float reload, int32_t magazine,
                                  int32_t reserve = 0) {
    auto g = New<M::GunAttribute>();
    g->PiercingArmorPower = piercing;
    g->PVEDamage = damage;
    g->FiringRate = rate;
    g->ReloadTime = reload;
    g->MagazineSize = magazine;
    g->RMagazineSize = reserve;
    return g;
  }
  static Ref<M::AmmoAttribute> Ammo(float velocity, float angle) {
    auto a = New<M::AmmoAttribute>();
    a->MaxVelocity = velocity;
    a->TargetAngle = angle;
    return a;
  }
  // A stat is rated as stat / point x power, so a stat of 100 with a point of 50 and a power of 1
  // is worth 2. A stat without such an entry counts unscaled.
  static Ref<M::PointConfig> Point(float point, float power) {
    auto p = New<M::PointConfig>();
    p->Point = point;
    p->Power = power;
    return p;
  }
  Ref<M::Weapon> AddWeapon(int32_t id, Ref<M::GunAttribute> base,
                           std::initializer_list<Ref<M::WeaponUpgradeLevelInfo>> levels) {
    auto w = New<M::Weapon>();
    w->Id = id;
    // The base stats may be null, in which case the weapon is found but its machine gun rating is
    // 0.
    w->GunAttribute = std::move(base);
    w->LevelUpgradeInfos = NewList<Ref<M::WeaponUpgradeLevelInfo>>(levels);
    if (!config->Weapons) config->Weapons = NewList<Ref<M::Weapon>>();
    config->Weapons->push_back(w);
    return w;
  }
  static Ref<M::WeaponUpgradeLevelInfo> Level(Ref<M::GunAttribute> gun, Ref<M::AmmoAttribute> ammo = nullptr) {
    auto l = New<M::WeaponUpgradeLevelInfo>();
    l->GunAttribute = std::move(gun);
    l->AmmoAttribute = std::move(ammo);
    return l;
  }
};

// Without PowerConfig the rating is the sum of the raw stat sums, the reload not inverted.
TEST_F(PowerTest, MachineGunAddsTheLevelsBelowItsLevel) {
  // The base stats add up to 10 + 100 + 2 + 3 + 30 = 145. The first level adds 1 + 10 + 0.5 - 0.5
  // + 5 = 16 and the third 2 + 20 + 10 = 32. The second level is null and the fourth has no gun
  // stats, so they add nothing.
  AddWeapon(1, Gun(10, 100.0f, 2.0f, 3.0f, 30),
            {Level(Gun(1, 10.0f, 0.5f, -0.5f, 5)), nullptr, Level(Gun(2, 20.0f, 0.0f, 0.0f, 10)), Level(nullptr)});
  struct Case {
    int32_t level, expected;
  } cases[] = {{0, 145}, {1, 161}, {2, 161}, {3, 193}, {9, 193}, {-1, 145}};
  // At level n the first n entries count, so level 1 gives 161 and level 3 gives 193. Level 9
  // stops at the end of the list, and -1 counts as the base weapon.
  for (const auto& c : cases) EXPECT_EQ(ConfigDataHelper::GetMachineGunPower(1, c.level), c.expected) << c.level;
  AddWeapon(2, nullptr, {});
  EXPECT_EQ(ConfigDataHelper::GetMachineGunPower(2, 0), 0);
  EXPECT_EQ(ConfigDataHelper::GetMachineGunPower(3, 0), 0);
}

TEST_F(PowerTest, MachineGunStatsAreScaledAndAShortReloadIsWorthMore) {
  AddWeapon(1, Gun(10, 100.0f, 2.0f, 2.0f, 30), {});
  auto power = New<M::PowerConfig>();
  power->MArmorPiercing = Point(10.0f, 5.0f);  // 10 -> 5
  power->MPVEDamage = Point(50.0f, 1.0f);      // 100 -> 2
  power->MFiringRate = Point(1.0f, 3.0f);      // 2 -> 6
  power->MReloadTime = Point(4.0f, 1.0f);      // 1 / (2 / 4 x 1) -> 2
  config->PowerConfig = power;                 // magazine unscaled: 30
  EXPECT_EQ(ConfigDataHelper::GetMachineGunPower(1, 0), 5 + 2 + 6 + 2 + 30);
  (*config->Weapons)[0]->GunAttribute->ReloadTime = 4.0f;  // 1 / (4 / 4) -> 1
  EXPECT_EQ(ConfigDataHelper::GetMachineGunPower(1, 0), 5 + 2 + 6 + 1 + 30);
  // A reload of 0 or a Point of 0 leaves no finite rating: 0, not an undefined conversion.
  (*config->Weapons)[0]->GunAttribute->ReloadTime = 0.0f;
  EXPECT_EQ(ConfigDataHelper::GetMachineGunPower(1, 0), 0);
}

TEST_F(PowerTest, RocketLauncherCountsPiercingAsADamageBonus) {
  // Piercing of 25 raises the base damage by 25 percent, 200 x 1.25 = 250. The level's 20 damage
  // is added without that bonus, which gives 270 and not 275.
  auto w = AddWeapon(1, Gun(25, 200.0f, 1.0f, 0.0f, 4, 12), {Level(Gun(0, 20.0f, 0.0f, 0.0f, 1), Ammo(5.0f, 1.0f))});
  auto ammo = New<M::Ammo>();
  auto first = New<M::AmmoUpgradeInfo>();
  first->AmmoAttribute = Ammo(50.0f, 10.0f);
  // The ammo figures come from the first entry, 50 and 10. The second entry has no AmmoAttribute.
  ammo->AmmoUpgradeInfos = NewList<Ref<M::AmmoUpgradeInfo>>({first, New<M::AmmoUpgradeInfo>()});
  w->AmmoInfos = NewList<Ref<M::Ammo>>({ammo});
  EXPECT_EQ(ConfigDataHelper::GetBzkGunPower(1, 0), 250 + 1 + 4 + 12 + 50 + 10);
  // The level raises the magazine from 4 to 5, and its own ammo stats raise velocity to 55 and
  // angle to 11. The reserve of 12 stays the same.
  EXPECT_EQ(ConfigDataHelper::GetBzkGunPower(1, 1), 270 + 1 + 5 + 12 + 55 + 11);
  auto power = New<M::PowerConfig>();
  power->BDamage = Point(10.0f, 1.0f);
  power->BMaxVelocity = Point(5.0f, 2.0f);
  config->PowerConfig = power;
  // The scaling applies to the damage after the piercing bonus: 250 / 10 x 1 = 25. Velocity
  // becomes 50 / 5 x 2 = 20, and the stats without an entry stay as they are.
  EXPECT_EQ(ConfigDataHelper::GetBzkGunPower(1, 0), 25 + 1 + 4 + 12 + 20 + 10);
  w->AmmoInfos = NewList<Ref<M::Ammo>>({Ref<M::Ammo>()});
  // A null entry in the ammo list throws, whereas an unknown weapon id gives a rating of 0.
  EXPECT_THROW(ConfigDataHelper::GetBzkGunPower(1, 0), NullReferenceError);
  EXPECT_EQ(ConfigDataHelper::GetBzkGunPower(2, 0), 0);
}

// Each turret level holds the full stats of that level: the rating takes the last level reached.
TEST_F(PowerTest, TurretUsesTheLevelReachedNotASum) {
  auto turret = New<M::Turret>();
  turret->Id = 4;
  turret->UpgradeInfos = NewList<Ref<M::TurretUpgradeInfo>>();
  for (auto [reduce, health] : {std::pair{10, 100}, std::pair{20, 200}, std::pair{30, 300}}) {
    auto level = New<M::TurretUpgradeInfo>();
    level->TurretParam = New<M::TurretParam>();
    level->TurretParam->Reduce = reduce;
    level->TurretParam->Health = health;
    // Reliability is large and must not show up in any expected total, which proves that it is not
    // part of the rating.
    level->TurretParam->Reliability = 1000;
    turret->UpgradeInfos->push_back(level);
  }
  config->Turrets = NewList<Ref<M::Turret>>({turret});
  // Level 0 already reads the first entry, 10 + 100, unlike the guns, where level 0 means the base
  // stats alone. Level 7 is past the end and uses the last entry, while a negative level reaches
  // none and gives 0.
  EXPECT_EQ(ConfigDataHelper::GetTurretPower(4, 0), 110);
  EXPECT_EQ(ConfigDataHelper::GetTurretPower(4, 1), 220);
  EXPECT_EQ(ConfigDataHelper::GetTurretPower(4, 7), 330);
  EXPECT_EQ(ConfigDataHelper::GetTurretPower(4, -1), 0);
  auto power = New<M::PowerConfig>();
  power->TReduce = Point(1.0f, 2.0f);
  power->THealth = Point(100.0f, 1.0f);
  config->PowerConfig = power;
  // Reduce gives 20 / 1 x 2 = 40 and Health gives 200 / 100 x 1 = 2.
  EXPECT_EQ(ConfigDataHelper::GetTurretPower(4, 1), 40 + 2);
  EXPECT_EQ(ConfigDataHelper::GetTurretPower(5, 1), 0);
  EXPECT_EQ(ConfigDataHelper::GetPowerConfig(), power);
}

}  // namespace
}  // namespace config_test
