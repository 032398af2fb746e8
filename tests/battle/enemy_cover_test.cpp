// A rifleman on the fixture map: it walks a real path from its spawn to its way point and on to
// the look positions of its house's hide point, never through a cover box grown by its radius,
// and each engagement fires 1 to n-1 shots (n = attackDuration / attackRate = 4) at the player.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/map/MapLayout.h"

namespace battle_test {
namespace {

// Collects the shooter's bullet count each time the start-of-attack event fires, one entry per
// engagement. The shooter must be set before the listener is added, because OnStart reads through
// it.
struct Engagements {
  std::vector<int> magazines;
  Ref<EnemyShooter> shooter;
  void OnStart() { magazines.push_back(shooter->bullets); }
};

using CoverTest = BotsFixture;

TEST_F(CoverTest, ARiflemanWalksToCoverAroundTheBoxesAndShootsOneToThreeTimes) {
  // With no spawn delay and a round of one rifleman, a single step after the start is enough to
  // have exactly one live bot to follow.
  Stats(11).TimeSpawn = 0;
  (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1)});
  StartBattle();
  ASSERT_TRUE(geometry && geometry->NavReport().ok);
  engine.Step();
  ASSERT_EQ(LiveBots().size(), 1u);
  Ref<BotNetwork> bot = LiveBots()[0];
  // The player's health doubles as the hit detector below, so it is raised far enough to outlast
  // the whole run.
  InfoExtensions::maxHealth = 100000;
  InfoExtensions::SetDefaultStats(100000, true);
  Engagements engagements;
  engagements.shooter = bot->shooter;
  bot->state->SocketO_StartActtack.AddListener(VelmorFW::EventDriven::Bind<&Engagements::OnStart>(&engagements));

  std::vector<MapBox> covers;
  for (const MapBox& box : geometry->layout->boxes)
    if (box.kind == MapBox::Kind::Cover) covers.push_back(box);
  ASSERT_FALSE(covers.empty());
  // Taken from the agent itself, so the boxes are grown by the same radius the bot walks with.
  const float radius = bot->GetComponent<NavMeshAgent>()->radius;

  std::vector<Vector3> lookPositions;
  for (const auto& hide : *bot->House->HouseHidePositions)
    for (const auto& look : *hide->LookPositions) lookPositions.push_back({look->x, look->y, look->z});
  int shotsAtALookPosition = 0;
  int lastHealth = InfoExtensions::GetHealth();
  // The position is tested after each of the 2400 steps, so a corner cut between two path points
  // is caught as well as a bad stop.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    engine.Step();
    Vector3 p = bot->GetTransform()->Position();
    for (const MapBox& box : covers) ASSERT_FALSE(box.Covers(p, radius)) << MapLayout::Format(p) << " in " << box.name;
    // A drop in health marks a frame in which the bot hit; misses leave no trace here, and several
    // hits in one frame count once.
    if (InfoExtensions::GetHealth() < lastHealth) {
      lastHealth = InfoExtensions::GetHealth();
      // Distance is measured on the ground plane, ignoring height. Look positions closer together
      // than the tolerance can each count the same hit, so only a total above zero is checked.
      for (Vector3 look : lookPositions)
        if (Vector2::Distance({p.x, p.z}, {look.x, look.z}) < 0.6f) ++shotsAtALookPosition;
    }
  }
  ASSERT_GE(engagements.magazines.size(), 2u);
  // With n = 4 the magazine is 1 to 3: never empty, never the full four.
  for (int magazine : engagements.magazines) {
    EXPECT_GE(magazine, 1);
    EXPECT_LE(magazine, 3);
  }
  EXPECT_GT(shotsAtALookPosition, 0);
  EXPECT_LT(InfoExtensions::GetHealth(), 100000);
}

TEST_F(CoverTest, ASoldierStepsOutOnlyFromAHidePointWithLookPositions) {
  Stats(11).TimeSpawn = 0;
  (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1)});
  StartBattle();
  engine.Step();
  ASSERT_EQ(LiveBots().size(), 1u);
  Ref<BotNetwork> bot = LiveBots()[0];
  Ref<EnemyNavMesh> nav = bot->GetComponent<EnemyNavMesh>();
  ASSERT_TRUE(nav && bot->shooter);
  const Vector3 bare{1, 0, 1};
  // The hide point's list of look positions is empty, yet Fire keeps that point and still goes
  // from None to ComingOut.
  nav->SetCurrentHidePoint(StateController::HidePoint{bare, {}});
  bot->shooter->isReloading = false;
  bot->shooter->Status = EnemyShooter::ShooterStatus::None;
  bot->shooter->Fire(bot->GetTransform());
  ASSERT_TRUE(nav->CurrentHidePoint());
  EXPECT_EQ(nav->CurrentHidePoint()->Hide, bare) << "no other hide point is sought";
  EXPECT_EQ(bot->shooter->Status, EnemyShooter::ShooterStatus::ComingOut);
}

TEST_F(CoverTest, AnEmptyMagazineIsReloadedOnlyOnceTheSoldierStopsHisMoveAction) {
  Stats(11).TimeSpawn = 0;
  (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1)});
  StartBattle();
  engine.Step();
  ASSERT_EQ(LiveBots().size(), 1u);
  Ref<BotNetwork> bot = LiveBots()[0];
  Ref<EnemyShooter> shooter = bot->shooter;
  Ref<BotAnimatorController> ator = bot->GetComponent<BotAnimatorController>();
  ASSERT_TRUE(shooter && ator);
  ASSERT_EQ(shooter->botAtor, ator) << "the driver is taken from the soldier's own object";
  // An empty magazine that may be reloaded, on a soldier already showing, with his show time at 0
  // of 100 so that it does not run out during the test.
  shooter->allowReload = true;
  shooter->bullets = 0;
  shooter->isReloading = false;
  shooter->Status = EnemyShooter::ShooterStatus::StayShowing;
  shooter->timeShow = 0;
  shooter->timeShowConfig = 100;

  // No engine step runs between the two Fire calls, so the move action is the only thing that
  // differs.
  ator->SetIsMoveAction(true);
  shooter->Fire(bot->GetTransform());
  EXPECT_FALSE(shooter->isReloading) << "no reload while walking";
  ator->SetIsMoveAction(false);
  shooter->Fire(bot->GetTransform());
  EXPECT_TRUE(shooter->isReloading);
  // The reload begins in place, without leaving the showing state.
  EXPECT_EQ(shooter->Status, EnemyShooter::ShooterStatus::StayShowing);
}

}  // namespace
}  // namespace battle_test
