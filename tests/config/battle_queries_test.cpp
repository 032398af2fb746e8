// Enemy statistics, the bot-array overlay, kill counts of spawn lists, and the battle queries:
// stars, damage by slot, respawn prices, map records and position lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "battle_queries_fixture.h"

using namespace config_test;

namespace {

// Matches whole lines, so a line that merely contains the text does not count. Order and
// additional lines are ignored, which suits the error list, where one faulty entry may log several
// messages.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Puts four records, built as Stats(id, type), into the statistics table. Kill counts are keyed by
// type and spawn entries by id, so the two numbers must not be mixed up when reading the
// expectations.
class BotStatsTest : public BattleQueryTest {
 protected:
  void SetUp() override {
    BattleQueryTest::SetUp();
    // Id 105 shares type 2 with id 5. If entries of 105 were counted by mistake, they would
    // therefore show up under key 2.
    config->BotStats = NewList<Ref<M::EnemyStats>>({Stats(5, 2), Stats(7, 4), Stats(8, 6), Stats(105, 2)});
  }
  // Hands out the stored record itself. A test that sets CarryAttributes through it changes what
  // the later kill count reads from the table.
  Ref<M::EnemyStats> StatsById(int32_t id) { return ConfigDataHelper::GetBotStatById(id); }
};

// The twin of id 7 is appended behind the original, so getting type 4 and not 9 shows that the
// earlier record wins. An id without a record gives a null reference, which callers have to test
// before use.
TEST_F(BotStatsTest, LookupReturnsFirstRecordOfTheId) {
  auto twin = Stats(7, 9);
  config->BotStats->push_back(twin);
  EXPECT_EQ(ConfigDataHelper::GetBotStatById(7)->Type, 4);
  EXPECT_TRUE(ConfigDataHelper::GetBotStatById(99).IsNull());
}

// A carried unit counts as carry amount x spawn amount x number of carriers. How deep the cargo is
// followed depends on where the carry list comes from: the record of the id, or the BotExtend
// overlay on the spawn entry.
TEST_F(BotStatsTest, KillCountFollowsCarriedUnitsToTheirDepth) {
  // The record of 8 carries two of 7; the record of 7 carries one of 5 (never followed from it).
  StatsById(8)->CarryAttributes = NewList<Ref<M::CarryAttribute>>({Carry(2, {Spawn(7, 1)})});
  StatsById(7)->CarryAttributes = NewList<Ref<M::CarryAttribute>>({Carry(1, {Spawn(5, 1)})});

  struct Case {
    const char* name;
    List<Ref<M::BotSpawnConfig>> list;
    std::vector<std::pair<int32_t, int32_t>> expected;
  };
  // The record of id 5 carries nothing, so the type 4 units expected for this entry can come from
  // the overlay alone. The entry itself still counts by id 5 as type 2.
  auto viaOverlay = Spawn(5, 3);
  viaOverlay->BotExtend = New<M::EnemyStats>();
  viaOverlay->BotExtend->CarryAttributes = NewList<Ref<M::CarryAttribute>>({Carry(2, {Spawn(7, 1)})});
  const Case cases[] = {
      {"plain entry", NewList<Ref<M::BotSpawnConfig>>({Spawn(5, 3)}), {{2, 3}}},
      {"uncounted id", NewList<Ref<M::BotSpawnConfig>>({Spawn(105, 3)}), {}},
      // Own record: 3 x type 6, plus 2 x 1 x 3 of type 4; 7's own cargo is not followed.
      {"own record one level", NewList<Ref<M::BotSpawnConfig>>({Spawn(8, 3)}), {{6, 3}, {4, 6}}},
      // Overlay: 3 of type 2, 6 of type 4, then 7's own cargo: 1 x 1 x 6 of type 2.
      {"overlay two levels", NewList<Ref<M::BotSpawnConfig>>({viaOverlay}), {{2, 9}, {4, 6}}},
  };
  for (const Case& c : cases) {
    // A fresh map is returned for the list, keyed by the type of the record: three spawns of id 5
    // appear as {2, 3}.
    Map<int32_t, int32_t> count = ConfigDataHelper::BotKilledByBotStatConfig(c.list);
    // The pairs are compared in the order the map yields them, so the order of insertion is
    // checked too. The entry of id 8 must give 6 before 4, which a map sorted by key would fail.
    std::vector<std::pair<int32_t, int32_t>> got;
    for (auto e : *count) got.emplace_back(e.Key, e.Value);
    EXPECT_EQ(got, c.expected) << c.name;
  }
  // Id 105 has a record and still adds nothing. Leaving it out is a normal outcome, not a fault,
  // so it must not log.
  EXPECT_TRUE(errors.empty());
}

// One list holds an id without a record, a null carry attribute, and a null spawn inside a valid
// carry attribute. Each is reported through the error log, and counting goes on with whatever
// remains readable.
TEST_F(BotStatsTest, KillCountLogsFaultyEntriesAndGoesOn) {
  auto unknown = Spawn(42, 1);  // names no record
  unknown->BotExtend = New<M::EnemyStats>();
  unknown->BotExtend->CarryAttributes = NewList<Ref<M::CarryAttribute>>({nullptr, Carry(1, {Spawn(7, 2), nullptr})});
  auto count = ConfigDataHelper::BotKilledByBotStatConfig(NewList<Ref<M::BotSpawnConfig>>({unknown, Spawn(5, 1)}));
  // Two keys in total also show that neither the unknown id nor the null elements added a key of
  // their own.
  ASSERT_EQ(count->Count(), 2);
  // One carrier x carry amount 1 x two units of id 7 gives 2 under type 4.
  EXPECT_EQ(count->Get(4), 2);  // carried units of the unknown entry are kept
  EXPECT_EQ(count->Get(2), 1);  // the next entry is still counted
  // The message must match to the letter, including the two spaces after the id. Reworded log text
  // in the checker breaks these expectations.
  EXPECT_TRUE(Contains(errors, "BotId 42  Lỗi bot index 0 CarryAttributes index 0"))
      << ::testing::PrintToString(errors);
  EXPECT_TRUE(Contains(errors, "Lỗi bot index 0 CarryAttributes index 1"));
  EXPECT_TRUE(Contains(errors, "loi gi vay Object reference not set to an instance of an object."));
}

// The spawn list of the round yields type 2 three times and type 4 once. The kill table asks for
// 3, 2 and 1 of types 2, 4 and 9, which covers the three outcomes: enough present, too few
// present, and a type that does not occur.
TEST_F(BotStatsTest, CheckEnemyReportsEveryKillTableEntry) {
  auto round = New<M::FightRoundConfig>();
  round->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>({Spawn(5, 3), Spawn(7, 1)});
  // A failing entry does not end the check: key 4 fails and key 9 is still looked at. The log
  // follows the stored order of this table.
  round->BotKilled = MapOf<int32_t, int32_t>({{2, 3}, {4, 2}, {9, 1}});
  auto level = New<M::FightLevelConfig>();
  level->FightRounds = NewList<Ref<M::FightRoundConfig>>({round});
  auto mode = New<M::ModeShoreHoldConfig>();
  mode->FightConfig = New<M::FightConfig>();
  mode->FightConfig->FightLevels = NewList<Ref<M::FightLevelConfig>>({level});
  ConfigDataHelper::CheckEnemy(NewList<Ref<M::ModeShoreHoldConfig>>({mode}));
  const std::vector<std::string> expected = {
      "==================",
      "START SHORE HOLD 0",
      " ====> START NODE 0",
      " ====> START ROUND 0",
      "BotKilled -> PASS key 2 value 3",
      "BotKilled -> FAIL key 4 value1: 2, value2: 1. ==> SỐ CẦN GIẾT LỚN HƠN SỐ CÓ TRONG ROUND",
      "BotKilled -> FAIL NO KEY 9. ==> KHÔNG CÓ KEY TRONG ROUND GD CHECK LẠI",
  };
  // Comparing the full list fixes the order of the lines and also rules out further ones. The
  // zeros in the headings are positions in the mode, level and round lists.
  EXPECT_EQ(logs, expected);
}

// The check returns its findings as lines, one per fault, and names the record by id and model. A
// rate counts as a fault only together with a nonzero attackDuration, and a negative yaw time when
// a turret is present.
TEST_F(BotStatsTest, CheckEnemyStatsNamesEveryRecordWhoseDivisorsAreNotSound) {
  struct Row {
    float attackDuration, attackRate, yaw;
    bool hasTurret;
    std::vector<std::string> faults;  // parts of the lines expected, one per fault
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Rates of 0, -1 and infinity get the same message, so the test behind it is more than a
  // comparison with zero. An infinite duration is refused even with a sound rate of 2. A yaw time
  // of 0 passes; -30 does not.
  const std::vector<Row> rows{
      {5, 2, 0, true, {}},
      {0, 0, 0, false, {}},  // no attack over a duration, nothing to divide
      {5, 0, 0, false, {"attackRate 0.000000 must be above 0"}},
      {5, -1, 0, false, {"attackRate -1.000000 must be above 0"}},
      {5, inf, 0, false, {"attackRate inf must be above 0"}},
      {inf, 2, 0, false, {"attackRate 2.000000 must be above 0 to divide attackDuration inf"}},
      {5, 2, -30, true, {"TurretAttribute.YawTimeToward -30.000000 may not be below 0"}},
      {3, 0, -1, true, {"attackRate", "YawTimeToward"}},
  };
  for (const Row& row : rows) {
    auto s = New<M::EnemyStats>();
    s->Id = 31;
    s->Model = "enemy_stug_iv";
    s->attackDuration = row.attackDuration;
    s->attackRate = row.attackRate;
    // Rows without a turret leave TurretAttribute as New made it, so the yaw column has no effect
    // there.
    if (row.hasTurret) {
      s->TurretAttribute = New<M::TurretAttribute>();
      s->TurretAttribute->YawTimeToward = row.yaw;
    }
    // The leading null checks that an empty slot in the table is passed over without a line of its
    // own. Otherwise the size comparison below would be off by one.
    const std::vector<std::string> got = ConfigDataHelper::CheckEnemyStats(NewList<Ref<M::EnemyStats>>({nullptr, s}));
    // Has to stop the test on a mismatch, because the loop uses one index for both got and
    // row.faults.
    ASSERT_EQ(got.size(), row.faults.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NE(got[i].find("EnemyStats 31 (enemy_stug_iv): "), std::string::npos) << got[i];
      // Looks for a part of the line, so a row can give just a field name. In the last row this
      // also fixes the order: the attackRate fault comes before the yaw fault.
      EXPECT_NE(got[i].find(row.faults[i]), std::string::npos) << got[i];
    }
  }
}

// Builds three parallel lists in which one position describes one bot: its member names, its
// values in the main table and its values in the rank table. GetBotStatFromBotArrayConfig takes
// the bot id and reads position id - 1, while GetBotModel and GetBotLevel take the position, so id
// 3 and index 2 mean the same entry.
class BotArrayTest : public BattleQueryTest {
 protected:
  // Entry index 2 (bot id 3) in the main table and in the rank table.
  void SetUp() override {
    BattleQueryTest::SetUp();
    auto bots = New<M::BotArrayConfig>();
    bots->DataName = NewList<Ref<M::ListStringWrapper>>();
    bots->BotLevel = NewList<Ref<M::DictionaryWrapper>>();
    bots->BotLevelRank = NewList<Ref<M::DictionaryWrapper>>();
    // All three lists get the same length, so that position 2 exists in each. The entries start
    // with an empty value list under key 1, which the tests then replace where they need values.
    for (int i = 0; i < 3; ++i) {
      bots->DataName->push_back(New<M::ListStringWrapper>(NewList<Str>()));
      bots->BotLevel->push_back(Entry({}, nullptr));
      bots->BotLevelRank->push_back(Entry({}, nullptr));
    }
    config->BotArrayConfig = bots;
  }
  // Makes an entry for campaign 1 alone; any other campaign is a missing key. The second argument
  // is stored under the same key.
  static Ref<M::DictionaryWrapper> Entry(std::initializer_list<float> values, Str model) {
    auto w = New<M::DictionaryWrapper>();
    w->Dictionary = MapOf<int32_t, List<float>>({{1, NewList<float>(values)}});
    w->Models = NewMap<int32_t, Str>();
    // A null model is left out of the map, not stored as a null value. Models itself exists in
    // both cases.
    if (!model.IsNull()) w->Models->Add(1, model);
    return w;
  }
  // Replaces the member names at position 2 only. Both value tables use this one list of names, so
  // a test that fills the two tables needs a single call.
  void Names(std::initializer_list<Str> names) { (*config->BotArrayConfig->DataName)[2]->List = NewList<Str>(names); }
};

// Names and values are paired by position. The unknown name "nosuch" uses up its value 7, so Point
// still receives 9, and the eighth value, 4, has no name and is dropped.
TEST_F(BotArrayTest, OverlaySetsMembersByNameWithZeroAsExplicitZero) {
  Names({"health", "moveSpeed", "bravery", "MaxAttack", "IsBoss", "nosuch", "Point"});
  (*config->BotArrayConfig->BotLevel)[2] = Entry({0, 1.5f, 2.5f, 3.5f, 0, 7, 9, 4}, "Tank_A");
  auto s = ConfigDataHelper::GetBotStatFromBotArrayConfig(3, 1);
  ASSERT_FALSE(s.IsNull());
  // A written 0 arrives as -100, which lets a reader of the overlay tell an explicit zero from a
  // member that was not set.
  EXPECT_EQ(s->health, -100);
  EXPECT_FLOAT_EQ(s->moveSpeed, 1.5f);
  // The value 2.5 lies halfway between 2 and 3 and goes to the even 2, while 3.5 goes to 4. Plain
  // rounding up would give 3 here, and truncation would give 3 on the next line.
  EXPECT_EQ(s->bravery, 2);    // halves round to even
  EXPECT_EQ(s->MaxAttack, 4);  // likewise
  EXPECT_TRUE(s->IsBoss);      // a written zero is -100, which is not false
  EXPECT_EQ(s->Point, 9);
  EXPECT_EQ(s->Model, "Tank_A");
  // Neither the unknown name nor the surplus value counts as an error.
  EXPECT_TRUE(errors.empty());
}

// Position 2 holds 10 in the main table and 20 in the rank table under the same member name, so
// the result tells which table was read.
TEST_F(BotArrayTest, OverlayUsesTheTableOfTheCurrentMode) {
  Names({"health"});
  (*config->BotArrayConfig->BotLevel)[2] = Entry({10}, nullptr);
  (*config->BotArrayConfig->BotLevelRank)[2] = Entry({20}, "Rank");
  EXPECT_EQ(ConfigDataHelper::GetBotStatFromBotArrayConfig(3, 1)->health, 10);
  // The mode is looked up on each call: the same query gives 10 before this line and 20 after it,
  // with no reload in between.
  player->ModeType = E::ModeType::RankShoreHoldSolo;
  EXPECT_EQ(ConfigDataHelper::GetBotStatFromBotArrayConfig(3, 1)->health, 20);
  EXPECT_EQ(ConfigDataHelper::GetBotModel(2, 1), "Rank");
  player->ModeType = E::ModeType::Tutorial;  // no tutorial table configured
  // A mode whose table is absent gives null and does not fall back to the main table.
  EXPECT_TRUE(ConfigDataHelper::GetBotLevel(2, 1).IsNull());
}

// Two kinds of null are told apart here. Data that is simply absent gives null in silence, while a
// value that cannot be stored in the named member gives null and logs an error.
TEST_F(BotArrayTest, OverlayMissingOrUnfitIsNull) {
  Names({"health"});
  EXPECT_TRUE(ConfigDataHelper::GetBotStatFromBotArrayConfig(3, 1).IsNull());  // no values
  EXPECT_TRUE(ConfigDataHelper::GetBotStatFromBotArrayConfig(3, 2).IsNull());  // campaign not a key
  EXPECT_TRUE(ConfigDataHelper::GetBotStatFromBotArrayConfig(9, 1).IsNull());  // entry outside
  // Must be checked before the conversion cases below, which do add errors.
  EXPECT_TRUE(errors.empty());
  Names({"MoveType"});  // a byte cannot hold the -100 of a zero
  (*config->BotArrayConfig->BotLevel)[2] = Entry({0}, nullptr);
  EXPECT_TRUE(ConfigDataHelper::GetBotStatFromBotArrayConfig(3, 1).IsNull());
  Names({"CarryAttributes"});  // nor a list any number
  (*config->BotArrayConfig->BotLevel)[2] = Entry({1}, nullptr);
  EXPECT_TRUE(ConfigDataHelper::GetBotStatFromBotArrayConfig(3, 1).IsNull());
  // One error for each of the two conversion failures, and none from the three lookups above.
  ASSERT_EQ(errors.size(), 2u);
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // test. The rest of the message is left open.
  EXPECT_EQ(errors[0].rfind("GetBotStatFromBotArrayConfig ", 0), 0u);
}

// ---- battle queries ----

TEST_F(BattleQueryTest, StarsAndDamageScales) {
  EXPECT_EQ(ConfigDataHelper::GetStarConfig(1), 0);  // no star record
  auto stars = New<M::StarConfig>();
  stars->Star1 = 1;
  stars->Star0 = 4;
  stars->StarIncrease = 7;
  Battle()->StarConfig = stars;
  EXPECT_EQ(ConfigDataHelper::GetStarConfig(1), 1);
  EXPECT_EQ(ConfigDataHelper::GetStarConfig(4), 4);
  EXPECT_EQ(ConfigDataHelper::GetStarConfig(7), 7);
  EXPECT_EQ(ConfigDataHelper::GetStarConfig(8), 0);

  auto d = New<M::DamageConfig>();
  // Different factors per field make a mixed-up slot visible: WallHead must read HeadScale (2) and
  // WallBird must read BirdScale (5).
  d->HeadScale = 2;
  d->EyeScale = 3;
  d->BirdScale = 5;
  Battle()->ShoreHoldDamageConfig = d;
  EXPECT_EQ(ConfigDataHelper::GetDamageScale(E::DamageSlot::WallHead), 2);
  EXPECT_EQ(ConfigDataHelper::GetDamageScale(E::DamageSlot::WallEye),
            ConfigDataHelper::GetDamageScale(E::DamageSlot::Eye));
  EXPECT_EQ(ConfigDataHelper::GetDamageScale(E::DamageSlot::WallBird), 5);
  // Poison has no scale among the fields set here and gives the neutral factor 1, so multiplying
  // by it changes nothing.
  EXPECT_EQ(ConfigDataHelper::GetDamageScale(E::DamageSlot::Poison), 1);
}

// The whole table is walked, and each entry whose key is not above the level overwrites the price
// found so far. Level 7 takes 10 at key 1, then 20 at key 5, and skips key 10. Tables must
// therefore be stored in ascending order to give the price of the highest key reached.
TEST_F(BattleQueryTest, CashRespawnWalksTheTableInStoredOrder) {
  EXPECT_EQ(ConfigDataHelper::GetCashRespawn(), 0);
  Pve()->CashRespawn = MapOf<int32_t, int32_t>({{1, 10}, {5, 20}, {10, 40}});
  Battle()->PVPConfig = New<M::PVPConfig>();
  // Stored in descending order on purpose, to show that the walk neither sorts the table nor picks
  // the largest matching key.
  Battle()->PVPConfig->CashRespawn = MapOf<int32_t, int32_t>({{5, 20}, {1, 10}});
  const std::pair<int32_t, int32_t> pve[] = {{7, 20}, {10, 40}, {0, 0}, {1, 10}};
  for (auto [level, price] : pve) {
    player->AccountLevel = level;
    EXPECT_EQ(ConfigDataHelper::GetCashRespawn(), price) << level;
    // The explicit form names the table and the level itself, and must agree with the form that
    // takes both from the player.
    EXPECT_EQ(ConfigDataHelper::GetCashRespawn(false, level), price) << level;
  }
  // Stored {5: 20, 1: 10}: the last entry not above the level wins.
  player->ModeType = E::ModeType::DeathMatchPVP;
  player->AccountLevel = 7;
  // At level 7 both keys match: 5 sets 20, then 1 overwrites it with 10.
  EXPECT_EQ(ConfigDataHelper::GetCashRespawn(), 10);
  // At level 3 the first key, 5, is too high, yet the walk goes on to key 1. It does not stop at
  // the first entry above the level.
  EXPECT_EQ(ConfigDataHelper::GetCashRespawn(true, 3), 10);
}

// Without an argument the query gives the price stored under the player's GoldReSpawn, or 100 when
// the record, its table or the key is missing. With a count n it adds up the prices of the keys
// below n, and there a missing table or key adds nothing.
TEST_F(BattleQueryTest, GoldRespawnNextPriceAndSum) {
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(), 100);
  Pve()->ShoreHoldReSpawnConfig = New<M::RespawnConfig>();
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(), 100);
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(3), 0);  // no table
  Pve()->ShoreHoldReSpawnConfig->GoldRespawn = MapOf<int32_t, int32_t>({{0, 5}, {1, 10}});
  player->GoldReSpawn = 1;
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(), 10);
  player->GoldReSpawn = 2;
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(), 100);
  Pve()->ShoreHoldReSpawnConfig->GoldRespawn = MapOf<int32_t, int32_t>({{0, 5}, {2, 20}});
  // Keys 0, 1 and 2 are asked for: 5 + nothing + 20 = 25. The gap at key 1 does not bring in the
  // default of 100.
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(3), 25);
  // Key 0 has a price of 5, but a count of 0 covers no key at all. Negative counts behave the same
  // way.
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(0), 0);
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(-2), 0);
}

// A record is chosen by map name together with turret index. The position queries read from the
// chosen record and differ in what they give when there is none, so callers have to expect both a
// null and an empty list.
TEST_F(BattleQueryTest, MapRecordFollowsMapNameAndTurretPosition) {
  // Without a map list: the built-in record with a few empty lists.
  auto builtIn = ConfigDataHelper::GetMapHouseConfig();
  ASSERT_FALSE(builtIn.IsNull());
  EXPECT_EQ(builtIn->LevelRequire, 1);
  EXPECT_EQ(builtIn->Name, "");
  ASSERT_FALSE(ConfigDataHelper::GetFlyPosition().IsNull());
  EXPECT_TRUE(ConfigDataHelper::GetFlyPosition()->empty());
  // The built-in record holds no tank list, and that null is passed on as it is.
  EXPECT_TRUE(ConfigDataHelper::GetTankPosition().IsNull());

  // Each record gets its own TankPositions list, so comparing list pointers reveals which record a
  // position query used.
  auto record = [](const char* name, int32_t turret) {
    auto m = New<M::MapConfig>();
    m->Name = name;
    m->TurretIndex = turret;
    m->TurretAmount = 2;
    m->TankPositions = NewList<Ref<M::MapHouse>>({New<M::MapHouse>()});
    return m;
  };
  auto other = record("scene_ShoreHold2", 0);
  auto first = record("scene_ShoreHold1", 0);
  auto second = record("scene_ShoreHold1", 1);
  // The null and the other map stand in front, so the search has to step over both. Two records
  // share one name and differ in TurretIndex alone.
  Battle()->MapConfigs = NewList<Ref<M::MapConfig>>({nullptr, other, first, second});
  player->MapName = "scene_ShoreHold1";
  // Lookup by name ignores the turret index and returns the first match, as the stored object and
  // not a copy.
  EXPECT_EQ(ConfigDataHelper::GetMapConfig("scene_ShoreHold1").Get(), first.Get());
  // Names are compared with regard to case.
  EXPECT_TRUE(ConfigDataHelper::GetMapConfig("scene_shorehold1").IsNull());
  EXPECT_EQ(ConfigDataHelper::GetMapHouseConfig().Get(), first.Get());
  EXPECT_EQ(ConfigDataHelper::GetTankPosition().Get(), first->TankPositions.Get());
  ConfigDataHelper::SetTurretIndex(1);
  EXPECT_EQ(ConfigDataHelper::GetTankPosition().Get(), second->TankPositions.Get());
  ConfigDataHelper::SetTurretIndex(2);
  // The map is known, but none of its records has turret index 2. A map list is present, so the
  // built-in record is not used either.
  EXPECT_TRUE(ConfigDataHelper::GetMapHouseConfig().IsNull());
  ASSERT_FALSE(ConfigDataHelper::GetTankPosition().IsNull());
  // Here the missing record yields an empty list, unlike the null that came from the built-in
  // record above.
  EXPECT_TRUE(ConfigDataHelper::GetTankPosition()->empty());
  EXPECT_TRUE(ConfigDataHelper::GetContainerPosition()->empty());
}

// A draw is stored as the current turret index and also returned. Its upper bound is the
// TurretAmount of the record for the player's current map.
TEST_F(BattleQueryTest, RandomTurretIndexDrawsWithinTheMapsPositions) {
  auto m = New<M::MapConfig>();
  m->Name = "scene_ShoreHold3";
  m->TurretAmount = 3;
  Battle()->MapConfigs = NewList<Ref<M::MapConfig>>({m});
  // Lies outside the range 0 to 2 of this map, so a draw made by mistake could not pass for the
  // unchanged index.
  ConfigDataHelper::SetTurretIndex(7);
  EXPECT_EQ(ConfigDataHelper::RandomTurretIndex(), 7);  // current map has no record: unchanged
  player->MapName = "scene_ShoreHold3";
  bool seen[3] = {};
  // With even draws, the chance that 200 of them miss one of the three positions is about 3 x
  // (2/3)^200, which is negligible, so the test does not fail at random.
  for (int i = 0; i < 200; ++i) {
    int32_t t = ConfigDataHelper::RandomTurretIndex();
    // These two bounds must be assertions that end the test, since t is used as an index into
    // seen.
    ASSERT_GE(t, 0);
    ASSERT_LT(t, 3);
    EXPECT_EQ(ConfigDataHelper::GetTurretIndex(), t);
    seen[t] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  // A single position leaves 0 as the one possible result. The amount is read again at each draw,
  // so changing the record is enough.
  m->TurretAmount = 1;
  EXPECT_EQ(ConfigDataHelper::RandomTurretIndex(), 0);
}

}  // namespace
