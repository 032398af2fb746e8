// One seed gives one battle: every generator the battle draws from repeats its picks.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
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

}  // namespace
}  // namespace battle_test
