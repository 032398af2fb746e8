#include "../TankFixture.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/TankDrive.h"
#include "enemies/tracked/M109A6PaladinMove.h"
#include "enemies/tracked/TankStugIVMove.h"
#include "enemies/tracked/TankWanzeMove.h"

namespace enemies_test {
namespace {

class TankFamilyTest : public TankFixture {
 protected:
  Ref<TankStugIVMove> SpawnStug() {
    Ref<BotNetwork> bot = SpawnTank("enemy_stug_iv");
    return bot ? bot->GetComponent<TankStugIVMove>() : Ref<TankStugIVMove>();
  }
  // Sends a standing tank to `to` with its hull turned `yaw` degrees.
  void DriveFrom(const Ref<TankStugIVMove>& tank, float yaw, Vector3 to) {
    RunSeconds(0.25f);  // the agent is switched on when the tank first drives
    tank->StopVehical();
    tank->GetTransform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    tank->SetBotMove(VelmorExtensions::ToVector3D(to));
  }
};

TEST_F(TankFamilyTest, TheTankTurnsOnTheSpotUntilTheCornerLiesWithinItsCornerAngleThenDrivesToTheEnd) {
  Ref<TankStugIVMove> tank = SpawnStug();
  ASSERT_TRUE(tank);
  const Ref<Transform> t = tank->GetTransform();
  DriveFrom(tank, 90, {35, 0, 42});  // the goal straight ahead of a hull facing +z: 90 degrees off
  ASSERT_TRUE(tank->vehicleAction.Contains("BotMoveAction"));
  const Vector3 start = t->Position();
  int turning = 0;
  // The first drive step takes the path's corner; until then the tank holds whatever its spawn's
  // own drive left there.
  engine.Step();
  while (TankDrive::AngleToCorner(*t, tank->destination) >= tank->cornerAngle && turning++ < 30 * 60) {
    EXPECT_LT(Vector3::Distance(t->Position(), start), 0.01f) << "no forward motion at " << turning;
    engine.Step();
  }
  ASSERT_LT(turning, 30 * 60) << "the hull never came round";
  RunSeconds(1);
  EXPECT_GT(Vector3::Distance(t->Position(), start), 0.5f) << "it drives once the corner is ahead";
  EXPECT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotaTurretToTarget"); }, 20))
      << "the end is reached with an agent radius of 3";
  EXPECT_LT(Vector3::Distance(t->Position(), {35, 0, 42}), TankDrive::CornerReach(3) + 0.2f);
}

// On the frame its drive reaches a corner the hull of some kinds still moves on and that of others
// stands.
TEST_F(TankFamilyTest, OnTheFrameACornerIsReachedOnlySomeKindsMoveOn) {
  struct Row {
    const char* model;
    bool moves;
  };
  for (const Row& r : {Row{"enemy_stug_iv", true}, Row{"enemy_kv2", true}, Row{"enemy_tiger_i", false},
                       Row{"enemy_panzer_38t", false}}) {
    SCOPED_TRACE(r.model);
    Ref<BotNetwork> bot = SpawnTank(r.model);
    ASSERT_TRUE(bot);
    auto tank = bot->GetComponent<TankStugIVMove>();
    ASSERT_TRUE(tank);
    DriveFrom(tank, 0, {35, 0, 42});
    const Ref<Transform> t = tank->GetTransform();
    bool reached = false;
    for (int frame = 0; frame < 30 * 60 && !reached; ++frame) {
      const Vector3 before = t->Position();
      const int corner = tank->pathIter;
      engine.Step();
      if (tank->pathIter <= corner) continue;
      reached = true;
      EXPECT_EQ(Vector3::Distance(before, t->Position()) > 1e-4f, r.moves);
    }
    ASSERT_TRUE(reached) << "no corner reached";
    Manager()->HideBot(bot, false, 0);
    RunSeconds(0.1f);
  }
}

TEST_F(TankFamilyTest, EachFrameTheHullSwingsTwiceTheFrameTimeOfTheTurnItsRotaSpeedAllows) {
  struct Row {
    float rotaSpeed;  // radians a second of the forward's swing
    float turn;       // degrees the hull turns in the first frame from 60 degrees off
  };
  const float dt = 1.0f / 60;
  for (const Row& row :
       {Row{45, 2 * dt * 45 * dt * Mathf::Rad2Deg}, Row{6, 2 * dt * 6 * dt * Mathf::Rad2Deg}, Row{120, 2 * dt * 60}}) {
    Ref<TankStugIVMove> tank = SpawnStug();
    ASSERT_TRUE(tank);
    tank->rotaSpeed = row.rotaSpeed;
    DriveFrom(tank, 60, {35, 0, 42});
    const float before = tank->GetTransform()->EulerAngles().y;
    engine.Step();
    EXPECT_NEAR(before - tank->GetTransform()->EulerAngles().y, row.turn, 0.02f) << "rotaSpeed " << row.rotaSpeed;
    tank->StopVehical();
  }
}

TEST_F(TankFamilyTest, ATankWhoseAgentRadiusLeavesNoCornerDistanceIsRefusedAtRegistration) {
  TankModel small = TankTemplates::Tanks().front();
  small.hull.model = "enemy_stug_small";
  small.hull.agentRadius = 2.5f;
  try {
    TankTemplates::RegisterTank(small);
    FAIL() << "a radius of 2.5 was taken";
  } catch (const ArgumentError& e) {
    EXPECT_NE(std::string(e.what()).find("enemy_stug_small"), std::string::npos) << e.what();
  }
  small.hull.agentRadius = 2.6f;
  EXPECT_NO_THROW(TankTemplates::RegisterTank(small));
  EXPECT_FLOAT_EQ(TankDrive::CornerReach(2.6f), 0.5f);
  EXPECT_FLOAT_EQ(TankDrive::CornerReach(4), 1.5f);
}

TEST_F(TankFamilyTest, AtAStopTheTankAimsThenFiresTwoShellsFireDelayApartEachRockingTheHullAndKickingTheBarrel) {
  Ref<TankStugIVMove> tank = SpawnStug();
  ASSERT_TRUE(tank);
  EXPECT_EQ(tank->numberCannonOnTurn, 2);  // 5 s at one shell per 2 s
  auto flashes = tank->EffectFire->AddComponent<FlashCounter>();
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotaCannonToTarget"); }, 40));
  ASSERT_TRUE(RunUntil([&] { return !tank->vehicleAction.Contains("RotaCannonToTarget"); }, 20));
  const Vector3 stop = tank->GetTransform()->Position();
  // 0.5 s, the muzzle pointed at the player, 0.5 s, then the first shell.
  RunSeconds(0.95f);
  EXPECT_EQ(flashes->count, 0);
  ASSERT_TRUE(RunUntil([&] { return flashes->count == 1; }, 0.1f));
  EXPECT_TRUE(tank->vehicleAction.Contains("RoraOnFire"));
  const Ref<Transform> barrel = tank->gunFirstPath->GetTransform();
  RunSeconds(0.05f);
  // The stop rock (last key at 1 s) played backwards at twice its speed.
  EXPECT_NEAR(tank->rotaStopBody->LocalEulerAngles().x,
              Mathf::Repeat(tank->rotaBodyOnStopX.Evaluate(tank->countTime), 360), 0.01f);
  EXPECT_NEAR(tank->countTime, 1 - 2 * 0.05f, 2.5f / 60);
  RunSeconds(0.05f);
  EXPECT_NEAR(barrel->LocalPosition().z, 0.7f, 0.03f);
  RunSeconds(0.47f);
  EXPECT_FALSE(tank->vehicleAction.Contains("RoraOnFire")) << "the rock is over in half its length";
  EXPECT_NEAR(barrel->LocalPosition().z, 1.05f, 0.01f);
  // The second shell fireDelay (3 s) after the first, and the last: the tank drives on 0.5 s later.
  RunSeconds(3 - 0.6f);
  EXPECT_EQ(flashes->count, 1);
  ASSERT_TRUE(RunUntil([&] { return flashes->count == 2; }, 0.1f));
  RunSeconds(0.45f);
  EXPECT_FALSE(tank->vehicleAction.Contains("BotMoveAction"));
  EXPECT_LT(Vector3::Distance(tank->GetTransform()->Position(), stop), 0.01f);
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("BotMoveAction"); }, 0.1f));
  RunSeconds(5);
  EXPECT_EQ(flashes->count, 2);
}

TEST_F(TankFamilyTest, ShellsPerStopAreTheDurationOverTheRateTruncatedAndAStopWithNoneDrivesOnUnfired) {
  const struct {
    float duration, rate;
    int shells;
  } rows[] = {{5, 2, 2}, {3, 1, 3}, {0.5f, 1, 0}, {3, 0, 0}, {-5, 2, 0}, {5, -2, 0}};
  for (const auto& r : rows)
    EXPECT_EQ(TankStugIVMove::ShellsPerStop(r.duration, r.rate), r.shells) << r.duration << " / " << r.rate;

  Stats("enemy_stug_iv")->attackRate = 0;
  Ref<TankStugIVMove> tank = SpawnStug();
  ASSERT_TRUE(tank);
  EXPECT_EQ(tank->numberCannonOnTurn, 0);
  auto flashes = tank->EffectFire->AddComponent<FlashCounter>();
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotaCannonToTarget"); }, 40));
  ASSERT_TRUE(RunUntil([&] { return !tank->vehicleAction.Contains("RotaCannonToTarget"); }, 20));
  // 0.5 s, the 0.5 s before a first shell and the 0.5 s after the salvo: then it drives on.
  EXPECT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("BotMoveAction"); }, 2));
  EXPECT_EQ(flashes->count, 0);
}

TEST_F(TankFamilyTest, TheTracksBreakAtTwoThirdsThenOneThirdEachStageTakenSeparatelyAndAReusedTankStartsWhole) {
  Ref<BotNetwork> bot = SpawnTank("enemy_stug_iv");
  ASSERT_TRUE(bot);
  Ref<TankStugIVEffect> effect = bot->GetComponent<TankStugIVEffect>();
  ASSERT_EQ(effect->HpOnLive, 300);
  // From full health to 200: only the first stage, and the health is held at two thirds.
  bot->BotTakeDamage(true, 1, 700, false);
  EXPECT_EQ(bot->Health, 600);
  EXPECT_EQ(effect->CurrentStep, 1);
  // The weakest track (the right one, 50 of 100) breaks first.
  EXPECT_TRUE(effect->BurnWheel[1]->ActiveSelf());
  EXPECT_FALSE(effect->BlinkWheel[1]->ActiveSelf());
  EXPECT_FALSE(effect->WeakPoint[1]->ActiveSelf());
  EXPECT_FALSE(effect->BurnWheel[0]->ActiveSelf());
  EXPECT_TRUE(effect->WeakPoint[0]->ActiveSelf());
  EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kDamaged));
  EXPECT_FLOAT_EQ(bot->Kind()->BodyScaleDamage, 0.2f);
  bot->BotTakeDamage(true, 1, 299, false);
  EXPECT_EQ(effect->CurrentStep, 1) << "above one third";
  bot->BotTakeDamage(true, 1, 1, false);
  EXPECT_EQ(effect->CurrentStep, 0);
  EXPECT_EQ(bot->Health, 300);
  EXPECT_TRUE(effect->BurnWheel[0]->ActiveSelf());
  EXPECT_FALSE(effect->WeakPoint[0]->ActiveSelf());
  EXPECT_TRUE(effect->StepShown(TankStugIVEffect::kHeavyDamage));
  EXPECT_FLOAT_EQ(bot->Kind()->BodyScaleDamage, 1) << "body hits do full damage";
  bot->BotTakeDamage(true, 1, 1000, false);
  ASSERT_TRUE(bot->Dead);
  EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kWreck));
  EXPECT_FALSE(effect->StepShown(TankStugIVEffect::kHeavyDamage));

  // Served again for a level whose record has its own scale: that scale holds, not the first life's.
  Manager()->HideBot(bot, false, 0);
  Stats("enemy_stug_iv")->BodyScaleDamage = 0.5f;
  Ref<BotNetwork> again = SpawnTank("enemy_stug_iv", {42, 0, 20});
  ASSERT_EQ(again, bot) << "the pooled tank serves again";
  RunSeconds(0.2f);  // its effect starts 0.1 s after it is shown
  EXPECT_FLOAT_EQ(again->Kind()->BodyScaleDamage, 0.5f);
  EXPECT_FLOAT_EQ(effect->saveBodyDamageScale, 0.5f);
  EXPECT_EQ(effect->CurrentStep, 2);
  EXPECT_FALSE(effect->BurnWheel[1]->ActiveSelf());
  EXPECT_TRUE(effect->BlinkWheel[1]->ActiveSelf());
  EXPECT_TRUE(effect->WeakPoint[1]->ActiveSelf());
}

}  // namespace
}  // namespace enemies_test
