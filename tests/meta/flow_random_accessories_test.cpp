// The designer's accessory roll tool on a configuration built in memory: the server-like roll
// checked against the percents it logs (values, level, line order), its accessory and quality
// draws, a seeded run repeated, and the chest roll's lists.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "base/Numeric.h"
#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Json.h"
#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"
#include "meta/accessories/FlowRandomAccessories.h"

namespace meta_test {
namespace {

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;
using Flow = FlowRandomAccessories;

Ref<M::FRangeConfig> Range(float min, float max) {
  auto r = New<M::FRangeConfig>();
  r->Min = min;
  r->Max = max;
  return r;
}

// Zero is a legal weight here, and the initializer's order is the order the entries are added in,
// which the option rate test relies on when it compares results by position.
Map<int32_t, float> Weights(std::initializer_list<std::pair<int32_t, float>> entries) {
  auto m = NewMap<int32_t, float>();
  for (const auto& [k, v] : entries) m->Add(k, v);
  return m;
}

// An attribute record whose line k offers the members of lines[k - 1]; members 1 to 4 range from
// 10 to 20 (member m from 10 m to 20 m), 13 is a damage pair of type 2 over 0.5 to 1.5.
Ref<M::AccessoryAttribute> Attribute(std::vector<Map<int32_t, float>> lines) {
  auto a = New<M::AccessoryAttribute>();
  a->PiercingArmorPower = Range(10, 20);
  a->PVEDamage = Range(20, 40);
  a->FiringRate = Range(30, 60);
  a->MagazineSize = Range(40, 80);
  a->IncreaseDamageType = 2;
  a->IncreaseDamageValue = Range(0.5f, 1.5f);
  a->OptionRate = NewMap<int32_t, Map<int32_t, float>>();
  // Line numbers in OptionRate start at 1, so lines[0] goes under key 1. An empty vector leaves an
  // empty table rather than a null one, which is how tests build a record that exists but has no
  // lines.
  for (size_t k = 0; k < lines.size(); ++k) a->OptionRate->Add(static_cast<int32_t>(k + 1), lines[k]);
  return a;
}

// One logged draw: the member it went to, the percent still available before the draw, and the
// percent drawn.
struct Logged {
  int32_t member, maxPercent, percent;
};

class FlowRandomAccessoriesTest : public ::testing::Test {
 protected:
  // The configuration and the log handler are global, so the old values are kept here and put back
  // in TearDown. Seeding the shared stream makes every test's draws repeatable whatever ran before
  // it.
  void SetUp() override {
    saved_ = ConfigDataHelper::data;
    config = New<Korvane::ConfigData::GameConfig>();
    ConfigDataHelper::data = config;
    chests = New<M::BattleChestConfig>();
    chests->ChestItems = NewList<Ref<M::BattleChestItem>>();
    config->BattleChestConfig = chests;
    config->Accessories = NewList<Ref<M::AccessoryItem>>();
    config->AccessoryConfig = New<M::AccessoryConfig>();
    // Expected() repeats this 0.1 growth per level as a constant, so the two must change together.
    config->AccessoryConfig->UpgradeStat = 0.1f;
    RandomStream::Shared().Seed(20270101);
    // The handler captures this fixture, so it must be removed before the fixture is destroyed;
    // TearDown does that first.
    old_ = Debug::SetHandler([this](LogLevel, const std::string& m) { log.push_back(m); });
  }
  void TearDown() override {
    Debug::SetHandler(std::move(old_));
    ConfigDataHelper::data = saved_;
  }
  // The new record has no attribute records; each test sets just the qualities it wants the
  // accessory to have.
  Ref<M::AccessoryItem> AddAccessory(int32_t id) {
    auto a = New<M::AccessoryItem>();
    a->Id = id;
    config->Accessories->push_back(a);
    return a;
  }
  // A positive id asks for that accessory. A negative one asks for a random accessory of the
  // quality it negates, so -4 is expected to give quality 4.
  static Ref<M::RewardItem> Request(int32_t itemId) {
    return New<M::RewardItem>(E::RewardType::Accessory, itemId, 1, 1, 1);
  }
  // The percents the roll logged, in order.
  std::vector<Logged> Percents() const {
    // Messages that don't match are skipped, so other logging during a roll does no harm. Only
    // unsigned digits match, so a negative percent would show up as a missing entry in the count
    // checks.
    static const std::regex line("GetBaseData (\\d+), maxPercent (\\d+), percent (\\d+)");
    std::vector<Logged> out;
    std::smatch m;
    for (const std::string& entry : log)
      if (std::regex_search(entry, m, line)) out.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])});
    return out;
  }
  // The line's value at its percent, to three decimals, divided by the level's growth (1 + 0.1 a
  // level above the first), to three decimals.
  static float Expected(float min, float max, int32_t percent, int32_t level) {
    // Dividing by 100.0 moves the sum into double before rounding half to even. For 10 to 20 at 37
    // percent and level 2, v is 13.7, growth is 1.1, and 13.7 / 1.1 = 12.4545 rounds to 12.455.
    const float v = static_cast<float>(RoundToEven((min + (max - min) * percent / 100.0) * 1000.0) / 1000.0);
    const double growth = static_cast<double>(0.1f) * (level - 1) + 1.0;
    return static_cast<float>(RoundToEven(static_cast<double>(v) / growth * 1000.0) / 1000.0);
  }

  Engine engine;
  Ref<Korvane::ConfigData::GameConfig> config;
  // The same object as config->BattleChestConfig, so rates a test sets here are seen by the code
  // under test at once.
  Ref<M::BattleChestConfig> chests;
  std::vector<std::string> log;

 private:
  Ref<Korvane::ConfigData::GameConfig> saved_;
  Debug::Handler old_;
};

TEST_F(FlowRandomAccessoriesTest, FourLinesRollFromTheLastDownEachFromWhatTheEarlierLeft) {
  Ref<M::AccessoryItem> item = AddAccessory(7);
  // Each line offers a single member equal to its line number, so the logged member tells which
  // line was rolled.
  item->Legend = Attribute({Weights({{1, 1}}), Weights({{2, 1}}), Weights({{3, 1}}), Weights({{4, 1}})});
  // The index in a rate array is the number of lines; all the weight on index 4 forces four lines.
  chests->LegendRate = NewArray<float>({0, 0, 0, 0, 1});
  for (int round = 0; round < 20; ++round) {
    log.clear();
    // Only the legend record exists, so the quality is 4.
    Ref<M::RewardItem> rolled = Flow::GetAccessoryItemByRandom(Request(7));
    ASSERT_TRUE(rolled);
    EXPECT_EQ(rolled->Quality, 4);
    EXPECT_EQ(rolled->ItemId, 7);
    const std::vector<Logged> lines = Percents();
    ASSERT_EQ(lines.size(), 4u);
    // Each draw must stay below what is left, so at least 1 percent remains and the sum stays
    // under 100. Draws of 40, 35, 20 and 4 would log maximums of 100, 60, 25 and 5 and add up to
    // 99, which is level 5.
    int32_t left = 100, sum = 0;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i].member, static_cast<int32_t>(4 - i));
      EXPECT_EQ(lines[i].maxPercent, left);
      EXPECT_LT(lines[i].percent, left);
      left -= lines[i].percent;
      sum += lines[i].percent;
    }
    EXPECT_LT(sum, 100);
    EXPECT_EQ(rolled->Level, Flow::GetLevelByTotalPercent(sum));
    ASSERT_EQ(rolled->Base->Count(), 4);
    for (const Logged& l : lines) {
      const float m = static_cast<float>(l.member);
      EXPECT_FLOAT_EQ(rolled->Base->Get(l.member), Expected(10 * m, 20 * m, l.percent, rolled->Level));
    }
    EXPECT_EQ(rolled->ObjectId, Str(""));
  }
}

TEST_F(FlowRandomAccessoriesTest, ADamagePairKeepsItsTypeNumberAndScalesItsValue) {
  Ref<M::AccessoryItem> item = AddAccessory(7);
  item->Common = Attribute({Weights({{13, 1}})});
  chests->CommonRate = NewArray<float>({0, 1});
  Ref<M::RewardItem> rolled = Flow::GetAccessoryItemByRandom(Request(7));
  ASSERT_TRUE(rolled && rolled->Base);
  const std::vector<Logged> lines = Percents();
  ASSERT_EQ(lines.size(), 1u);
  // Member 13 holds the damage type, so it must come out as exactly 2 whatever the level; just the
  // value under 14 is interpolated and divided by the growth.
  EXPECT_EQ(rolled->Base->Get(13), 2.0f);
  EXPECT_FLOAT_EQ(rolled->Base->Get(14), Expected(0.5f, 1.5f, lines[0].percent, rolled->Level));
}

TEST_F(FlowRandomAccessoriesTest, ARandomAccessoryComesFromItsTypesTable) {
  struct Case {
    bool byQuality;
    int32_t expected;
  };
  // Index 4 is the type whose tables are the Legendary ones, so both cases draw from those.
  chests->TypeRate = NewArray<float>({0, 0, 0, 0, 1});
  chests->LegendaryRate = Weights({{88, 1}});
  chests->LegendRate = NewArray<float>({1});
  for (int32_t id : {77, 88}) AddAccessory(id)->Legend = Attribute({});
  for (const Case& c : std::vector<Case>{{true, 77}, {false, 88}}) {
    chests->LegendaryRateWithQuality = NewMap<int32_t, Map<int32_t, float>>();
    // The table by quality wins when it has an entry for the requested quality 4, giving 77. With
    // the entry under 3 instead, the draw falls back to LegendaryRate and gives 88.
    chests->LegendaryRateWithQuality->Add(c.byQuality ? 4 : 3, Weights({{77, 1}}));
    Ref<M::RewardItem> rolled = Flow::GetAccessoryItemByRandom(Request(-4));
    ASSERT_TRUE(rolled);
    EXPECT_EQ(rolled->ItemId, c.expected);
    EXPECT_EQ(rolled->Quality, 4);
    // No lines: level 1 and an empty base.
    EXPECT_EQ(rolled->Level, 1);
    EXPECT_TRUE(rolled->Base->Empty());
  }
}

TEST_F(FlowRandomAccessoriesTest, TheQualityIsDrawnAmongTheRecordsTheAccessoryHas) {
  Ref<M::AccessoryItem> item = AddAccessory(5);
  item->Common = Attribute({});
  item->Epic = Attribute({});
  chests->CommonRate = NewArray<float>({1});
  chests->EpicRate = NewArray<float>({1});
  std::map<int32_t, int> seen;
  // Rare and Legend records are absent, so just 1 and 3 may turn up. An even draw gives about 200
  // of each in 400, with a standard deviation of 10, so the bound of 150 leaves ample room.
  for (int i = 0; i < 400; ++i) ++seen[Flow::GetAccessoryItemByRandom(Request(5))->Quality];
  // The size is checked before seen[1] and seen[3] are read, because operator[] would insert a
  // missing key and hide its absence.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[1], 150);
  EXPECT_GT(seen[3], 150);
}

TEST_F(FlowRandomAccessoriesTest, MissingPiecesGiveNoRewardAndTheLogSaysNull) {
  struct Case {
    const char* what;
    int32_t accessoryId;
  };
  AddAccessory(5)->Common = Attribute({});
  AddAccessory(6);  // no attribute records
  chests->TypeRate = NewArray<float>({1});
  // Type index 0 draws from this table, so the -5 request can still find accessory 5; what it
  // lacks is a record for quality 5.
  chests->MuzzleRate = Weights({{5, 1}});
  chests->CommonRate = NewArray<float>({1});
  for (const Case& c :
       std::vector<Case>{{"unknown accessory", 99}, {"no record of the quality", 6}, {"quality past legend", -5}}) {
    SCOPED_TRACE(c.what);
    Ref<FlowRandomAccessories> tool = GameObject::Create("tool")->AddComponent<FlowRandomAccessories>();
    tool->accessoryId = c.accessoryId;
    // Clearing after the component is set up means the last message checked below comes from this
    // call.
    log.clear();
    tool->OnChestOpenLikeServer();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "null");
  }
}

TEST_F(FlowRandomAccessoriesTest, ASeededRunLogsTheSameRoll) {
  Ref<M::AccessoryItem> item = AddAccessory(5);
  item->Common = Attribute({Weights({{1, 0.5f}, {2, 0.5f}}), Weights({{1, 0.5f}, {3, 0.5f}})});
  // Both qualities share one record, and each may get zero, one or two lines, so the runs cover
  // varied rolls.
  item->Rare = item->Common;
  chests->CommonRate = NewArray<float>({0.2f, 0.4f, 0.4f});
  chests->RareRate = chests->CommonRate;
  std::vector<std::string> runs[2];
  for (auto& run : runs) {
    // Reseeding before each run puts the stream back at the same point; without it the second run
    // would carry on from where the first stopped.
    RandomStream::Shared().Seed(99);
    log.clear();
    Ref<FlowRandomAccessories> tool = GameObject::Create("tool")->AddComponent<FlowRandomAccessories>();
    tool->accessoryId = 5;
    for (int i = 0; i < 10; ++i) tool->OnChestOpenLikeServer();
    run = log;
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Guards against two runs that match merely because both ended in a failed roll.
  EXPECT_NE(runs[0].back(), "null");
}

// A taken option's weight is split equally among the free ones: with 0.5 taken from 0.5, 0.3 and
// 0.2, each of the other two gains 0.25, giving 0.55 and 0.45. Only the keys of the taken map
// count, not its values; a key the line doesn't offer changes nothing, and a line with no free
// option gives an empty map.
TEST_F(FlowRandomAccessoriesTest, OptionRatesShareATakenOptionAmongTheFreeOnes) {
  struct Case {
    Map<int32_t, float> line, taken;
    std::vector<std::pair<int32_t, float>> expected;
  };
  for (const Case& c : std::vector<Case>{
           {Weights({{1, 0.5f}, {2, 0.3f}, {3, 0.2f}}), Weights({{1, 9}}), {{2, 0.55f}, {3, 0.45f}}},
           {Weights({{1, 0.4f}, {2, 0.3f}, {3, 0.3f}}), Weights({{3, 0}}), {{1, 0.55f}, {2, 0.45f}}},
           {Weights({{1, 0.5f}, {2, 0.5f}}), Weights({{7, 0}}), {{1, 0.5f}, {2, 0.5f}}},
           {Weights({{1, 1}}), Weights({{1, 0}}), {}},
       }) {
    Map<int32_t, float> free = Flow::GetOptionRateByLine(c.line, c.taken);
    std::vector<std::pair<int32_t, float>> got;
    for (auto e : *free) got.push_back({e.Key, e.Value});
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, c.expected[i].first);
      EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-6);
    }
  }
  // The configuration's own table is left alone.
  Map<int32_t, float> line = Weights({{1, 0.5f}, {2, 0.5f}});
  Flow::GetOptionRateByLine(line, Weights({{1, 0}}));
  EXPECT_EQ(line->Count(), 2);
}

// Bands are 20 wide and include their upper end, so 20 is still 1 and 21 is 2. The two functions
// differ at zero, which gives level 1 but 5 stars; a percent above 100 drops back to level 1.
TEST_F(FlowRandomAccessoriesTest, LevelsAndStarsByTheirBands) {
  const std::vector<std::pair<int32_t, int32_t>> levels = {{0, 1},  {20, 1}, {21, 2},  {40, 2}, {41, 3},
                                                           {80, 4}, {81, 5}, {100, 5}, {101, 1}};
  for (const auto& [percent, level] : levels) EXPECT_EQ(Flow::GetLevelByTotalPercent(percent), level) << percent;
  const std::vector<std::pair<int32_t, int32_t>> stars = {{0, 5},  {1, 1},  {20, 1}, {21, 2},
                                                          {60, 3}, {61, 4}, {80, 4}, {81, 5}};
  for (const auto& [sum, star] : stars) EXPECT_EQ(Flow::CalculateStar(sum), star) << sum;
}

// The chest roll: a quality per reward entry (the change-rate bonus by chests opened before), a
// type, an accessory and a number of lines per quality, and the lines with their names and stars.
TEST_F(FlowRandomAccessoriesTest, TheChestRollFillsItsListsFromTheChestsRewards) {
  auto chest = New<M::BattleChestItem>();
  chest->Id = 3;
  chests->ChestItems->push_back(chest);
  auto entry = [](std::vector<int32_t> ids, Array<float> odds, Map<int32_t, float> change) {
    auto r = New<M::RandomReward>();
    r->RewardItems = NewList<Ref<M::RewardItem>>();
    for (int32_t id : ids) r->RewardItems->push_back(New<M::RewardItem>(E::RewardType::Accessory, id, 1, 1));
    r->Probabilities = odds;
    r->ChangeRate = change;
    r->MaxChangeRate = 10;
    return r;
  };
  chest->AccessoryRewards = New<M::RandomRewardType>();
  // The first entry has one reward and no odds, so its quality is fixed at -1. In the second, the
  // change rate moves the odds by the turn: {1, 0} at turn 0 becomes {0, 1} at turn 1, which picks
  // -3.
  chest->AccessoryRewards->RandomRewards = NewList<Ref<M::RandomReward>>(
      {entry({-1}, nullptr, nullptr), entry({-1, -3}, NewArray<float>({1, 0}), Weights({{0, -1}, {1, 1}}))});
  chests->TypeRate = NewArray<float>({0, 1});
  chests->FlashightRate = Weights({{150, 1}});
  chests->CommonRate = NewArray<float>({0, 1});
  // Common gets one line and Epic two, so the number of lines also shows which quality's rates
  // were used.
  chests->EpicRate = NewArray<float>({0, 0, 1});
  Ref<M::AccessoryItem> item = AddAccessory(150);
  item->Common = Attribute({Weights({{2, 1}})});
  item->Epic = Attribute({Weights({{1, 0.5f}, {2, 0.5f}}), Weights({{1, 0.5f}, {2, 0.5f}})});

  struct Case {
    int32_t openTurn, secondQuality, secondLines;
  };
  // Turns 10 and 11 repeat the results of 0 and 1, since the bonus starts over once MaxChangeRate,
  // here 10, is reached.
  for (const Case& c : std::vector<Case>{{0, -1, 1}, {1, -3, 2}, {10, -1, 1}, {11, -3, 2}}) {
    SCOPED_TRACE(c.openTurn);
    Ref<FlowRandomAccessories> placed = GameObject::Create("tool")->AddComponent<FlowRandomAccessories>();
    placed->chestId = 3;
    placed->openTurn = c.openTurn;
    // chestId and openTurn must be set before this step, during which the component looks up its
    // chest's rewards; the roll below depends on that list.
    engine.Step();
    ASSERT_EQ(placed->accessoriesConfig, chest->AccessoryRewards->RandomRewards);
    FlowRandomAccessories& tool = *placed;
    tool.RandomAccessoryReward();
    EXPECT_EQ(*tool.qualityId, (std::vector<int32_t>{-1, c.secondQuality}));
    EXPECT_EQ(*tool.accessoryType, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(*tool.accessoryModelId, (std::vector<int32_t>{150, 150}));
    EXPECT_EQ(*tool.numberOfOptions, (std::vector<int32_t>{1, c.secondLines}));
    ASSERT_EQ(tool.accessories->size(), 2u);
    EXPECT_EQ((*tool.accessories)[1], item);
    ASSERT_EQ(tool.optionDetails->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      // Each line's weight is in its name; the value sits that far into the member's range, and
      // the stars follow the weights' sum. Two lines never draw the same member.
      Map<Str, float> lines = (*tool.optionDetails)[i];
      ASSERT_EQ(lines->Count(), (*tool.numberOfOptions)[i]);
      int32_t sum = 0;
      std::vector<std::string> members;
      for (auto line : *lines) {
        static const std::regex named("(\\w+) - tr\u1ecdng s\u1ed1 ([0-9.]+)");
        std::smatch m;
        // The match results point into this string, so it has to be a named local that outlives
        // the reads of m.
        const std::string name = line.Key.Value();
        ASSERT_TRUE(std::regex_search(name, m, named)) << name;
        const float weight = std::stof(m[2]);
        members.push_back(m[1]);
        // Rounding, not truncating, recovers the whole percent, as a float weight times 100 may
        // land just under it.
        sum += static_cast<int32_t>(std::lround(weight * 100));
        // In both ranges the width equals the low end (10 to 20, 20 to 40), so low + low * weight
        // is the interpolation: 20 at weight 0.35 gives 27.
        const float low = m[1] == "PiercingArmorPower" ? 10.0f : 20.0f;
        EXPECT_NEAR(line.Value, low + low * weight, 1e-3) << name;
      }
      if (members.size() == 2) {
        EXPECT_NE(members[0], members[1]);
      }
      EXPECT_EQ((*tool.accessoryStar)[i], Flow::CalculateStar(sum));
    }
  }
}

}  // namespace
}  // namespace meta_test
