// The skiff's crew figures as its weak points (a hit, a kill reported to the carrier, the jump as
// the carrier unloads, the fire and the return to idle), and the patrol ships sailing the water
// mesh to their attack point and firing their salvo only once they stand still.
#include <set>

#include "../BoatFixture.h"
#include "battle/enemy/EnemyCarry.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/boats/PatrolShips.h"
#include "enemies/boats/SkiffHealth.h"

namespace enemies_test {
namespace {

class SkiffTest : public BoatFixture {
 protected:
  void SetUp() override {
    BoatFixture::SetUp();
    bot = SpawnOne(Manager(), kSkiff, {10, 0, 20});
    ASSERT_TRUE(bot);
    crew = bot->GetComponent<SkiffHealth>();
    ASSERT_TRUE(crew);
    ASSERT_EQ(crew->Animators.size(), 4u);
    engine.RunFrames(2);
  }
  Ref<BM::WeakPointAttribute> Point(int i) const { return (*bot->Kind()->Weaknesses)[static_cast<size_t>(i)]; }
  void Shoot(int i, int damage) {
    bot->BotTakeDamage(Point(i), 1, damage, crew->Weaknesses[static_cast<size_t>(i)]->GetTransform()->Position(),
                       false);
  }
  bool In(int figure, const char* state) const {
    return crew->Animators[static_cast<size_t>(figure)]->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  bool ColliderOn(int i) const { return crew->Weaknesses[static_cast<size_t>(i)]->GetGameObject()->ActiveSelf(); }

  Ref<BotNetwork> bot;
  Ref<SkiffHealth> crew;
};

TEST_F(SkiffTest, EveryFigureStandsIdleWithItsWeakPointOn) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(In(i, "Idle")) << i;
    EXPECT_TRUE(ColliderOn(i)) << i;
    EXPECT_EQ(crew->FigureIndex(Point(i)), i);
  }
}

TEST_F(SkiffTest, AHitPlaysTheFiguresHitAndLeavesItsWeakPointOn) {
  Shoot(1, 40);
  engine.RunFrames(2);
  EXPECT_TRUE(In(1, "Hit"));
  EXPECT_TRUE(In(2, "Idle"));
  RunSeconds(2.5f);
  EXPECT_TRUE(ColliderOn(1));
  EXPECT_EQ(kills->Of(kRifle), 0);
  EXPECT_EQ(Point(1)->CurrentHealth, 60);
}

TEST_F(SkiffTest, BreakingAFigureKillsItAndReportsOneCarriedSoldierAtOnce) {
  Shoot(2, 100);
  EXPECT_EQ(kills->Of(kRifle), 1);  // the carrier counts one of its soldiers as killed
  engine.RunFrames(2);
  EXPECT_TRUE(In(2, "Die"));
  EXPECT_TRUE(ColliderOn(2));  // still shown for 2 s
  RunSeconds(2.1f);
  EXPECT_FALSE(ColliderOn(2));
  EXPECT_FALSE(crew->Animators[2]->Enabled());
  EXPECT_TRUE(ColliderOn(1));
  EXPECT_FALSE(bot->Dead);
}

TEST_F(SkiffTest, UnloadingThreeOfFourFiguresMakesThreeJumpAndDropsEveryWeakPointAfterTheWait) {
  bot->carry->SpawnBot();
  engine.RunFrames(2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(In(i, "Jump")) << i;
  EXPECT_TRUE(In(3, "Idle"));
  RunSeconds(1.3f);
  EXPECT_TRUE(ColliderOn(0));
  RunSeconds(0.2f);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(ColliderOn(i)) << i;
}

TEST_F(SkiffTest, FiringPlaysTheFirstFiguresFireThenIdleAfterTheWait) {
  bot->Fire.Publish();
  engine.RunFrames(2);
  EXPECT_TRUE(In(0, "Fire"));
  RunSeconds(1);
  bot->Fire.Publish();  // a second shot restarts the wait
  RunSeconds(1);
  EXPECT_FALSE(In(0, "Idle"));
  RunSeconds(0.6f);
  EXPECT_TRUE(In(0, "Idle"));
}

// ---- patrol ships

struct ShipCase {
  const char* name;
  int32_t kind;
  float attackDuration, attackRate;
  int shots;  // projectiles of one salvo
};

// Counts the restarts of the muzzle flash it sits on: one per shot.
class FlashCounter : public Component {
 public:
  int restarts = 0;

 protected:
  void OnEnable() override { ++restarts; }
};

class PatrolShipTest : public BoatFixture, public ::testing::WithParamInterface<ShipCase> {
 protected:
  // The ids of the rockets active now.
  static std::set<const RocketMove*> ActiveRockets() {
    std::set<const RocketMove*> out;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
      if (r->GetGameObject()->ActiveInHierarchy()) out.insert(r.Get());
    return out;
  }
};

TEST_P(PatrolShipTest, SailsTheWaterMeshToItsPointAndFiresItsSalvoOnlyOnceItStandsStill) {
  const ShipCase c = GetParam();
  Stats(c.kind).attackDuration = c.attackDuration;
  Stats(c.kind).attackRate = c.attackRate;
  const SeaLayer& sea = BuildSea();
  const Vector3 goal{10, SeaLayer::kWaterY, sea.waterLineZ + 30};
  Ref<BotNetwork> bot = SpawnAt(c.kind, {10, SeaLayer::kWaterY, sea.waterLineZ + 60}, goal);
  ASSERT_TRUE(bot);
  Ref<PatrolShipMove> ship = bot->GetComponent<PatrolShipMove>();
  ASSERT_TRUE(ship);
  // The spawn enabled the ship before the test gave it its house: enable it again with it.
  bot->GetGameObject()->SetActive(false);
  bot->GetGameObject()->SetActive(true);
  Ref<FlashCounter> flash = ship->EffectFire->AddComponent<FlashCounter>();
  engine.RunFrames(2);
  ASSERT_TRUE(ship->botAgent->IsOnNavMesh());
  EXPECT_EQ(ship->botAgent->agentTypeID, BoatTemplates::kWaterAgent);
  EXPECT_FLOAT_EQ(ship->botAgent->speed, 3);

  // Sailing: it moves toward its point and fires nothing; the salvo starts at rest at the goal.
  float speedWhileSailing = 0;
  bool started = false;
  for (int f = 0; f < static_cast<int>(25 / kFrame) && !started; ++f) {
    engine.Step();
    speedWhileSailing = std::max(speedWhileSailing, ship->botAgent->Velocity().Magnitude());
    started = !ship->Atk;
    if (!started) {
      ASSERT_EQ(flash->restarts, 0) << "a shot while sailing";
    }
  }
  ASSERT_TRUE(started);
  EXPECT_GT(speedWhileSailing, 2.5f);
  EXPECT_EQ(ship->botAgent->Velocity().SqrMagnitude(), 0);
  EXPECT_LT(Flat(bot->GetTransform()->Position(), goal), 1.5f);

  // The salvo: its shots, each a pooled projectile on its way, then the 30 s pause.
  RunSeconds(1.5f + 0.5f * static_cast<float>(c.shots));
  EXPECT_EQ(flash->restarts, c.shots);
  EXPECT_FALSE(ActiveRockets().empty());
  EXPECT_FALSE(ship->Atk);
}

INSTANTIATE_TEST_SUITE_P(Ships, PatrolShipTest,
                         ::testing::Values(ShipCase{"ShellsThree", 84, 6, 2, 3},
                                           ShipCase{"ShellsAFractionRoundsUp", 84, 5, 2, 3},
                                           ShipCase{"RocketsTwoPassesOverFourLaunchers", 85, 4, 2, 8},
                                           // No rate: one shot, not a division by zero.
                                           ShipCase{"ShellsWithoutARateFireOne", 84, 6, 0, 1}),
                         [](const ::testing::TestParamInfo<ShipCase>& info) { return info.param.name; });

using PatrolShipRouteTest = BoatFixture;

TEST_F(PatrolShipRouteTest, AShipPushedOffItsPointHeadsBackWithinFiveSecondsTurningSlowly) {
  const SeaLayer& sea = BuildSea();
  const Vector3 goal{10, SeaLayer::kWaterY, sea.waterLineZ + 30};
  Ref<BotNetwork> bot = SpawnAt(kGunShip, goal, goal);
  ASSERT_TRUE(bot);
  bot->GetGameObject()->SetActive(false);
  bot->GetGameObject()->SetActive(true);
  Ref<PatrolShipMove> ship = bot->GetComponent<PatrolShipMove>();
  RunSeconds(1);
  ASSERT_TRUE(ship->botAgent->IsOnNavMesh());
  const float turnBefore = ship->botAgent->angularSpeed;
  // Pushed 20 m out to sea and left without a path.
  ship->botAgent->Warp(goal + Vector3{0, 0, 20});
  ship->botAgent->ResetPath();
  ship->timecheck = 0;
  RunSeconds(4.9f);
  EXPECT_FALSE(ship->botAgent->HasPath());
  EXPECT_FLOAT_EQ(ship->botAgent->angularSpeed, turnBefore);
  RunSeconds(0.2f);
  EXPECT_TRUE(ship->botAgent->HasPath());
  EXPECT_FLOAT_EQ(ship->botAgent->angularSpeed, 10);
  EXPECT_LT(Flat(ship->botAgent->Destination(), goal), 0.5f);
  // Within 14.14 m it is left alone.
  ship->botAgent->Warp(goal + Vector3{0, 0, 10});
  ship->botAgent->ResetPath();
  RunSeconds(5.2f);
  EXPECT_FALSE(ship->botAgent->HasPath());
}

}  // namespace
}  // namespace enemies_test
