/*
 * Checks when three tracked tanks turn, fire and drive on, by stepping the engine frame by frame.
 * The tests follow an attack through the names held in vehicleAction or turretAction, whose
 * appearance and removal mark its phases. Shells are timed by a counter on the fire effect,
 * rockets by comparing the set of active ones from one look to the next. Expected times carry a
 * tolerance of one to a few frames at 60 a second.
 */
#include <set>

#include "../TankFixture.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/tracked/Tank_Tiger133_move.h"
#include "enemies/tracked/Tank_Tiger_I_Move.h"

namespace enemies_test {
namespace {

class TankTurretTest : public TankFixture {
 protected:
  // Each frame's launches of rockets owned by `bot`: a rocket becoming active.
  struct Launches {
    std::set<RocketMove*> active;
    std::vector<float> times;
    // Must be called every frame: a rocket seen in two looks running counts once, while one that
    // drops out of a look and comes back counts as a new launch. The raw pointers serve only to
    // tell rockets apart.
    void Look(const Ref<BotNetwork>& bot) {
      std::set<RocketMove*> now;
      for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
        if (r->bot == bot) now.insert(r.Get());
      for (RocketMove* r : now)
        if (!active.count(r)) times.push_back(Time::TimeSinceLevelLoad());
      active = std::move(now);
    }
  };
};

TEST_F(TankTurretTest, TheTurretTankLaysItsTurretNotItsHullAndFiresItsShellsThreeSecondsApart) {
  // Two shells: the fixture's player does not outlive a third.
  Stats("enemy_tiger_133")->attackRate = 3;
  // Duration over rate gives the shells of one stop, 6 / 3 = 2, and the rate is also the gap
  // between them.
  Stats("enemy_tiger_133")->attackDuration = 6;
  Ref<BotNetwork> bot = SpawnTank("enemy_tiger_133");
  ASSERT_TRUE(bot);
  auto tank = bot->GetComponent<Tank_Tiger133_move>();
  EXPECT_EQ(tank->numberCannonOnTurn, 2);
  auto flashes = tank->EffectFire->AddComponent<FlashCounter>();
  // The action has to be seen first, because its absence alone would also hold before the aim
  // begins.
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotaCannonToTarget"); }, 40));
  const Quaternion hull = tank->GetTransform()->Rotation();
  ASSERT_TRUE(RunUntil([&] { return !tank->vehicleAction.Contains("RotaCannonToTarget"); }, 20));
  EXPECT_LT(Quaternion::Angle(tank->GetTransform()->Rotation(), hull), 0.01f) << "the hull is not turned";
  std::vector<float> shots;
  ASSERT_TRUE(RunUntil(
      [&] {
        // At most one time is added per check, so the list catches up with the counter shot by
        // shot.
        if (flashes->count > static_cast<int>(shots.size())) shots.push_back(Time::TimeSinceLevelLoad());
        return tank->vehicleAction.Contains("BotMoveAction");
      },
      15));
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NEAR(shots[1] - shots[0], 3, 1.5f / 60);
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - shots[1], 0.5f, 1.5f / 60) << "it drives on 0.5 s after the last";
}

TEST_F(TankTurretTest, TheRocketTurretTankFiresOnTheMoveEveryFiveSecondsAtMostTheFirstTenSecondsAfterItsStart) {
  Ref<BotNetwork> bot = SpawnTank("enemy_tiger_i");
  ASSERT_TRUE(bot);
  const float enabled = Time::TimeSinceLevelLoad() - 8.0f / 60;
  auto tank = bot->GetComponent<Tank_Tiger_I_Move>();
  Launches launches;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    launches.Look(bot);
    engine.Step();
  }
  // Rockets leave only in the first half of the first route's distance, 5 s apart at least.
  ASSERT_FALSE(launches.times.empty()) << "no fire on the move";
  EXPECT_GE(launches.times[0] - enabled, 10 - 1.0f / 60);
  for (size_t i = 1; i < launches.times.size(); ++i)
    EXPECT_GE(launches.times[i] - launches.times[i - 1], 5 - 1.0f / 60) << "launch " << i;
  EXPECT_TRUE(tank->isCaculateDistanceToEnd);
}

TEST_F(TankTurretTest, TheStopAndShootTankFiresHalfASecondAfterItsTurretIsOnTargetAndLeavesAtOneAndThreeQuarters) {
  Ref<BotNetwork> bot = SpawnTank("enemy_kv2");
  ASSERT_TRUE(bot);
  auto tank = bot->GetComponent<Tank_KV2_Move>();
  Launches launches;
  bool aiming = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        launches.Look(bot);
        // turretAction is empty before the aim as well as after it; the flag tells the two apart.
        if (!tank->RotaBotTurret->turretAction.Empty()) aiming = true;
        return aiming && tank->RotaBotTurret->turretAction.Empty();
      },
      40));
  EXPECT_FALSE(tank->vehicleAction.Contains("BotMoveAction")) << "the turret aims at a stop";
  EXPECT_TRUE(launches.times.empty()) << "nothing on the move";
  // The turret has just come on target and stopped: the rocket 0.5 s later, the drive 1.75 s later.
  const float onTarget = Time::TimeSinceLevelLoad();
  ASSERT_TRUE(RunUntil(
      [&] {
        // Looking goes on until the tank drives, so the count below covers the whole stop.
        launches.Look(bot);
        return tank->vehicleAction.Contains("BotMoveAction");
      },
      5));
  ASSERT_EQ(launches.times.size(), 1u);
  EXPECT_NEAR(launches.times[0] - onTarget, 0.5f, 2.5f / 60);
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - onTarget, 1.75f, 2.5f / 60);
}

}  // namespace
}  // namespace enemies_test
