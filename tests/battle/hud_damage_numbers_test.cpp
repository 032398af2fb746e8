// The damage numbers in a main-mode battle offline with the feature on: about one hit in five on
// an enemy shows a number from the fixed pool, in turn, red and without text for a hit above 1,
// "1" in white for a hit of 1; with the feature off there is no pool and nothing shows.
#include <gtest/gtest.h>

#include "ModeFixture.h"
#include "battle/hud/UIHPDrop.h"
#include "engine/ui/Graphic.h"

namespace battle_test {
namespace {

class DamageNumbersTest : public ModeFixture {
 protected:
  // Hits the first live enemy `hits` times for `damage` each, one a frame; the numbers shown.
  int32_t Hit(const Ref<UIHPDrop>& drops, int hits, int damage) {
    const int32_t before = drops->Count();
    for (int i = 0; i < hits; ++i) {
      std::vector<Ref<BotNetwork>> live = LiveBots();
      if (live.empty()) break;
      live.front()->BotTakeDamage(true, 1, damage, true);
      engine.Step();
    }
    return drops->Count() - before;
  }
};

TEST_F(DamageNumbersTest, AboutOneHitInFiveShowsANumberFromThePoolInTurn) {
  config->FeatureConfig->UseUIHPDrop = true;
  Stats(11).health = 1000000;
  StartModeBattle();
  Ref<UIHPDrop> drops = EngineObject::FindObjectOfType<UIHPDrop>(true);
  ASSERT_TRUE(drops);
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 20));
  ASSERT_EQ(drops->TextPool.size(), 20u);
  const int32_t shown = Hit(drops, 400, 50);
  EXPECT_GT(shown, 400 / 5 - 30);
  EXPECT_LT(shown, 400 / 5 + 30);
  // More numbers than the pool holds: the entries are reused in turn.
  ASSERT_GT(drops->Count(), 20);
  const TextForm& last = drops->TextPool[static_cast<size_t>(drops->Count()) % 20];
  EXPECT_EQ(last.TextHP->GetText(), "");
  EXPECT_EQ(last.TextHP->color, drops->HighDamageColor);
  const float scale = last.RectPivot->Parent()->LocalScale().x;
  EXPECT_GE(scale, drops->MinSize);
  EXPECT_LE(scale, drops->MaxSize);

  const int32_t before = drops->Count();
  for (int tries = 0; tries < 200 && drops->Count() == before; ++tries) Hit(drops, 1, 1);
  ASSERT_EQ(drops->Count(), before + 1);
  const TextForm& miss = drops->TextPool[static_cast<size_t>(drops->Count()) % 20];
  EXPECT_EQ(miss.TextHP->GetText(), "1");
  EXPECT_EQ(miss.TextHP->color, drops->LowDamageColor);
}

TEST_F(DamageNumbersTest, WithTheFeatureOffThereIsNoPoolAndNothingShows) {
  StartModeBattle();
  Ref<UIHPDrop> drops = EngineObject::FindObjectOfType<UIHPDrop>(true);
  ASSERT_TRUE(drops);
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 20));
  EXPECT_TRUE(drops->TextPool.empty());
  EXPECT_EQ(Hit(drops, 50, 1), 0);
}

}  // namespace
}  // namespace battle_test
