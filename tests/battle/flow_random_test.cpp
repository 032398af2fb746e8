// One seed gives one battle: every generator the battle draws from repeats its picks.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "base/Errors.h"
#include "framework/RandomExtensions.h"

namespace battle_test {
namespace {

// A mix of the draws battle code makes: engine picks, shuffles in place and into a copy, weighted
// picks.
std::vector<int> Draws() {
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) out.push_back(BattleRandom::Source().Range(0, 1000));
  auto list = NewList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9});
  RandomExtensions::Shuffle(list);
  out.insert(out.end(), list->begin(), list->end());
  for (int i = 0; i < 8; ++i) out.push_back(RandomExtensions::Random(NewArray<float>({0.2f, 0.3f, 0.5f})));
  List<int> copy = RandomExtensions::Shuffle(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9});
  out.insert(out.end(), copy->begin(), copy->end());
  return out;
}

using RandomTest = BattleFixture;

TEST_F(RandomTest, OneSeedRepeatsEveryDrawAndAnotherSeedDoesNot) {
  BattleRandom::Seed(7);
  const std::vector<int> first = Draws();
  BattleRandom::Seed(7);
  EXPECT_EQ(Draws(), first);
  EXPECT_EQ(BattleRandom::CurrentSeed(), 7u);
  BattleRandom::Seed(8);
  EXPECT_NE(Draws(), first);
}

// A script gives each call its value, whatever the call, and then the seeded sequence goes on where
// it was, as if nothing had been scripted.
TEST_F(RandomTest, ScriptedDrawsComeFirstAndTheSeededSequenceResumesUntouched) {
  BattleRandom::Seed(7);
  const std::vector<int> unscripted = Draws();
  BattleRandom::Seed(7);
  BattleStream& stream = BattleRandom::Source();
  stream.Script({3, 0.25, 7.5, 9, 0.5, 0.6, 0.5});
  EXPECT_EQ(stream.Range(0, 10), 3);
  EXPECT_EQ(stream.Value(), 0.25f);
  EXPECT_EQ(stream.Range(5.0f, 10.0f), 7.5f);
  EXPECT_EQ(stream.Range(10, 5), 9);  // (5, 10]
  EXPECT_EQ(stream.NextDouble(), 0.5);
  const ::Random::Vec2 inside = stream.InsideUnitCircle();  // one try, one value a coordinate
  EXPECT_EQ(inside.x, 0.6f);
  EXPECT_EQ(inside.y, 0.5f);
  EXPECT_FALSE(stream.Scripted());
  EXPECT_EQ(Draws(), unscripted);
}

TEST_F(RandomTest, AScriptedDrawTheCallCannotGiveIsRefusedAndSeedingDropsTheScript) {
  struct Case {
    double value;
    int min, max;
  };
  for (const Case& c : {Case{10, 0, 10}, Case{-1, 0, 10}, Case{5, 10, 5}, Case{3, 4, 4}}) {
    BattleRandom::Source().Script({c.value});
    EXPECT_THROW(BattleRandom::Source().Range(c.min, c.max), ArgumentOutOfRangeError) << c.value;
  }
  BattleRandom::Source().Script({2});
  EXPECT_THROW(BattleRandom::Source().Value(), ArgumentOutOfRangeError);
  BattleRandom::Source().Script({1, 2});
  BattleRandom::Seed(7);
  EXPECT_FALSE(BattleRandom::Source().Scripted());
}

}  // namespace
}  // namespace battle_test
