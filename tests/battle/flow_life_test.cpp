// A dead bot is hidden after 7 s and reused by the next spawn of its model; a player's shot that
// passes close to a bot's muzzle surprises it.
#include <gtest/gtest.h>

#include <algorithm>

#include "BotsFixture.h"

namespace battle_test {
namespace {

using LifeTest = BotsFixture;

TEST_F(LifeTest, ADeadBotIsHiddenAfterSevenSecondsAndReusedForItsModel) {
  Stats(11).TimeSpawn = 0;
  (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1)});
  StartBattle();
  engine.Step();
  ASSERT_EQ(LiveBots().size(), 1u);
  Ref<BotNetwork> bot = LiveBots()[0];
  bot->BotTakeDamage(true, 1, 10000, false);
  EXPECT_TRUE(bot->Dead);
  RunSeconds(6.9f);
  EXPECT_TRUE(bot->GetGameObject()->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(bot->GetGameObject()->ActiveSelf());
  ASSERT_EQ(Manager()->BotHides.size(), 1u);
  EXPECT_FALSE(bot->House);

  Manager()->HideAll(NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1)}), 1);
  engine.Step();
  EXPECT_TRUE(Manager()->BotHides.empty());
  EXPECT_EQ(Manager()->Bots.size(), 1u);  // the same bot, not a new one
  EXPECT_TRUE(bot->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(bot->Dead);
  EXPECT_EQ(bot->Health, 120);
  EXPECT_EQ(bot->Profile->CurrentHouseID, 3);
  EXPECT_TRUE(bot->House);
}

TEST_F(LifeTest, AShotAlongABotsMuzzleSurprisesIt) {
  Stats(11).TimeSpawn = 0;
  (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1)});
  StartBattle();
  engine.Step();
  Ref<BotNetwork> bot = LiveBots()[0];
  Ref<Transform> player = PlayerManager::myPlayer;
  ASSERT_TRUE(player);
  Vector3 from = player->Position();
  Vector3 muzzle = bot->shooter->Muzzle->Position();
  Vector3 along = from + (muzzle - from).Normalized() * 10;
  // Half the threatening angle is 7.5 degrees.
  Vector3 aside = Quaternion::AngleAxis(8, Vector3::Up()) * (muzzle - from);
  Vector3 near = Quaternion::AngleAxis(7, Vector3::Up()) * (muzzle - from);
  struct {
    const char* name;
    Ref<Transform> shooter;
    Vector3 point;
    bool surprised;
  } cases[] = {
      {"along the line to the muzzle", player, along, true},
      {"7 degrees off", player, from + near, true},
      {"8 degrees off", player, from + aside, false},
      {"fired by something else", bot->GetTransform(), along, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bot->state->isSurprising = false;
    bot->state->threatenBy = nullptr;
    Manager()->ThreatenBot(c.shooter, c.point);
    EXPECT_EQ(bot->state->isSurprising, c.surprised);
    if (c.surprised) {
      EXPECT_EQ(bot->state->threatenBy.Get(), player.Get());
      EXPECT_EQ(bot->state->threatenFrom, from);
    }
  }
  // The bot steps aside after it was asked: the old line misses it and the new one finds it.
  bot->GetTransform()->SetPosition(bot->GetTransform()->Position() +
                                   Quaternion::AngleAxis(90, Vector3::Up()) * (muzzle - from).Normalized() * 20);
  const Vector3 moved = bot->shooter->Muzzle->Position();
  bot->state->isSurprising = false;
  Manager()->ThreatenBot(player, along);
  EXPECT_FALSE(bot->state->isSurprising) << "the muzzle's old place was kept";
  Manager()->ThreatenBot(player, from + (moved - from).Normalized() * 10);
  EXPECT_TRUE(bot->state->isSurprising);
}

}  // namespace
}  // namespace battle_test
