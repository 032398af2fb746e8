// The foot soldier's walk on the real mesh: a house destination reached with one arrival, the
// retry of a destination under 1 m, the kills of a soldier that cannot walk, the partial path to
// an unreachable destination, and a stop asked by a carrier.
#include "InfantryFixture.h"

namespace enemies_test {
namespace {

TEST_F(InfantryFixture, TheSoldierWalksToItsHouseDestinationAndArrivesOnce) {
  const Vector3 goal{35, 0, 42};
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {goal});
  ASSERT_TRUE(bot);
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  // Released 0.3 s after enabling, the soldier walks (at the kind's speed, not the template's).
  ASSERT_TRUE(RunUntil([&] { return Walking(heavy); }, 0.4f));
  EXPECT_FLOAT_EQ(heavy->tempMoveSpeed, 3);
  ASSERT_TRUE(RunUntil([&] { return !Walking(heavy); }, 30));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), heavy->m_Path.Corners().back()),
            heavy->botAgent->radius + 0.1f + 1e-3f);
  EXPECT_EQ(heavy->destination.x, HumanMoveBase::kNone);
  // The arrival launched one salvo: one rocket from each launch point, and no second salvo while
  // the only destination stays under 1 m away.
  RunSeconds(5);
  EXPECT_EQ(heavy->rocketStartPosIndex, 3);
  EXPECT_FALSE(Walking(heavy));
  EXPECT_FALSE(bot->Dead);
}

TEST_F(InfantryFixture, ADestinationUnderOneMetreIsRetriedEverySecondTowardTheHouse) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {kStart + Vector3{0, 0, 0.5f}});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  RunSeconds(3);
  EXPECT_FALSE(Walking(heavy));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), kStart), 0.01f);
  // A farther house destination is taken at the next retry, within a second.
  bot->House = VehicleHouse({{35, 0, 15}});
  EXPECT_TRUE(RunUntil([&] { return Walking(heavy); }, 1.05f));
}

// A near destination given while he walks is retried a second later; the walk under way goes on
// along its path meanwhile.
TEST_F(InfantryFixture, ANearDestinationGivenWhileWalkingKeepsThePathUnderWay) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {{35, 0, 42}});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  ASSERT_TRUE(RunUntil([&] { return Walking(heavy); }, 0.4f));
  const std::vector<Vector3> corners = heavy->m_Path.Corners();
  ASSERT_FALSE(corners.empty());
  const Vector3 at = bot->GetTransform()->Position();
  heavy->SetBotMove(V(at.x, at.y, at.z + 0.5f));
  EXPECT_EQ(heavy->m_Path.Corners(), corners);
  RunSeconds(0.5f);
  EXPECT_TRUE(Walking(heavy));
  EXPECT_EQ(heavy->m_Path.Corners(), corners);
  EXPECT_GT(Vector3::Distance(bot->GetTransform()->Position(), at), 0.5f);
}

TEST_F(InfantryFixture, ASoldierThatCannotWalkDies) {
  struct Case {
    const char* name;
    bool offMesh;
  };
  for (const Case& c : {Case{"off the mesh", true}, Case{"no area it may walk", false}}) {
    SCOPED_TRACE(c.name);
    Ref<BotNetwork> bot = SpawnHeavy(c.offMesh ? Vector3{35, 40, 28} : kStart, {{35, 0, 42}});
    Ref<SoldierHeavyMove> heavy = Heavy(bot);
    RunSeconds(0.2f);
    heavy->botAgent->SetEnabled(true);
    ASSERT_FALSE(bot->Dead);
    // With no walkable area not even part of a path exists.
    if (!c.offMesh) heavy->botAgent->areaMask = 0;
    heavy->SetBotMove(nullptr);
    EXPECT_TRUE(bot->Dead);
    EXPECT_FALSE(Walking(heavy));
  }
}

TEST_F(InfantryFixture, AnUnreachableDestinationIsWalkedAsFarAsTheMeshGoes) {
  // The island's top is on the mesh, but only a partial path leads toward it.
  AddIsland();
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {{35, 0, 42}});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  // Once released (walking to its house), so the release does not choose another destination.
  ASSERT_TRUE(RunUntil([&] { return Walking(heavy); }, 0.4f));
  heavy->SetBotMove(V(40, 10, 60));
  ASSERT_FALSE(bot->Dead);
  ASSERT_EQ(heavy->m_Path.Status(), NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(heavy->m_Path.Corners().empty());
  const Vector3 end = heavy->m_Path.Corners().back();
  EXPECT_TRUE(Walking(heavy));
  ASSERT_TRUE(RunUntil([&] { return !Walking(heavy); }, 30));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), end), heavy->botAgent->radius + 0.1f + 1e-3f);
  EXPECT_FALSE(bot->Dead);
}

TEST_F(InfantryFixture, AStopPausesTheWalkAndRestoresItsSpeed) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {{35, 0, 15}});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  heavy->attackDis = 0;  // no gun attack, whose walking blend sets the speed itself
  ASSERT_TRUE(RunUntil([&] { return Walking(heavy); }, 0.4f));
  RunSeconds(0.5f);
  heavy->StopMove(0.8f);
  engine.Step();
  const Vector3 stopped = bot->GetTransform()->Position();
  RunSeconds(0.3f);
  // A second stop inside the first comes back to the walking speed, not to the pause's 0.
  heavy->StopMove(0.2f);
  RunSeconds(0.15f);
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), stopped), 1e-3f);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(heavy->tempMoveSpeed, 3);
  const Vector3 resumed = bot->GetTransform()->Position();
  RunSeconds(0.5f);
  EXPECT_GT(Vector3::Distance(bot->GetTransform()->Position(), resumed), 1);
}

}  // namespace
}  // namespace enemies_test
