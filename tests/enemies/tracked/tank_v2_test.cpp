#include "../TankFixture.h"
#include "enemies/ground/D_TANKVer2_move.h"

namespace enemies_test {
namespace {

class TankV2Test : public VehiclesFixture {
 protected:
  static constexpr int32_t kTank = 25;

  // A tank of statistics 25: 3 s salvos at one shell per 0.7 s, the given cannon and drive styles.
  Ref<D_TANKVer2_move> SpawnTank(int cannonStyle, int moveStyle, Vector3 at = kStart) {
    auto stats = FixtureJeep();
    stats->Id = kTank;
    stats->Model = "enemy_tank_v2";
    stats->moveSpeed = 6;
    stats->attackDuration = 3;
    stats->attackRate = 0.7f;
    stats->MoveType = static_cast<uint8_t>(moveStyle);
    auto turret = New<BM::TurretAttribute>();
    turret->StyleTurret = cannonStyle;
    turret->YawTimeToward = 180;
    turret->DelayTime = 0.3f;
    stats->TurretAttribute = turret;
    config->BotStats->push_back(stats);
    Ref<BotNetwork> bot = SpawnJeep(at, kTank);
    if (!bot) return {};
    Ref<D_TANKVer2_move> tank = bot->GetComponent<D_TANKVer2_move>();
    flashes = tank->EffectFire->AddComponent<FlashCounter>();
    return tank;
  }

  Ref<FlashCounter> flashes;
};

TEST_F(TankV2Test, AtEveryStopTheTankAimsFiresItsSalvoOfFourAndDrivesOn) {
  Ref<D_TANKVer2_move> tank = SpawnTank(D_TANKVer2_move::kFireAtStops, 0);
  ASSERT_TRUE(tank);
  EXPECT_EQ(tank->numberrockonturn, 4);  // floor(3 / 0.7)
  // Progress is judged as on the speed-state base, by the tank's speed: (0.3 x 6) squared.
  EXPECT_NEAR(tank->distanceCheckStruck, 3.24f, 1e-4f);
  int frames = 0;
  while (tank->allowShoot == 0 && frames++ < 30 * 60) engine.Step();
  ASSERT_EQ(tank->allowShoot, 1) << "the tank never stopped";
  EXPECT_EQ(flashes->count, 0);
  const Vector3 stop = tank->GetTransform()->Position();
  EXPECT_TRUE(tank->vehicleAction.Contains("StopAim"));
  // Aim, a second's wait, four shells 0.3 s apart and 0.3 s after the last.
  RunSeconds(1.0f);
  RunSeconds(1.0f + 4 * 0.3f + 0.1f);
  EXPECT_EQ(flashes->count, 4);
  EXPECT_LT(Vector3::Distance(tank->GetTransform()->Position(), stop), 0.05f);
  RunSeconds(3);
  EXPECT_GT(Vector3::Distance(tank->GetTransform()->Position(), stop), 1.0f) << "it drives on after its salvo";
  EXPECT_EQ(flashes->count, 4);
}

TEST_F(TankV2Test, FireOnTheMoveWaitsForTheFirstStopAndAKilledTankFiresNoMore) {
  Ref<D_TANKVer2_move> tank = SpawnTank(D_TANKVer2_move::kFireOnTheMove, 0);
  ASSERT_TRUE(tank);
  int frames = 0;
  while (tank->allowShoot == 0 && frames++ < 30 * 60) engine.Step();
  ASSERT_EQ(tank->allowShoot, 1);
  EXPECT_EQ(flashes->count, 0) << "nothing before the first stop";
  EXPECT_TRUE(tank->vehicleAction.Contains("BotMoveAction")) << "sent on at once";
  while (flashes->count == 0 && frames++ < 40 * 60) engine.Step();
  ASSERT_EQ(flashes->count, 1) << "a salvo on the move once the delay is over";
  EXPECT_GE(tank->attactDelay, 5);
  EXPECT_LE(tank->attactDelay, 6);
  tank->botNet->BotTakeDamage(true, 1, 100000, false);
  ASSERT_TRUE(tank->botNet->Dead);
  RunSeconds(2);
  EXPECT_EQ(flashes->count, 1);
}

TEST_F(TankV2Test, ACornerDrivingTankTurnsOnTheSpotAtASharpCornerThenRampsUpAndReachesItsEnd) {
  Ref<D_TANKVer2_move> tank = SpawnTank(D_TANKVer2_move::kFireAtStops, D_TANKVer2_move::kCornerDriving);
  ASSERT_TRUE(tank);
  RunSeconds(0.25f);  // the agent is switched on when the tank first drives
  tank->StopVehical();
  // Facing away from a destination behind it.
  Ref<Transform> t = tank->GetTransform();
  t->SetRotation(Quaternion::Euler(0, 180, 0));
  auto to = New<BM::Vector3D>();
  to->x = 35;
  to->y = 0;
  to->z = 42;
  tank->SetBotMove(to);
  ASSERT_TRUE(tank->vehicleAction.Contains("BotMoveAction"));
  const Vector3 start = t->Position();
  engine.RunFrames(10);
  EXPECT_LT(Vector3::Distance(t->Position(), start), 0.01f) << "it turns on the spot";
  EXPECT_EQ(tank->countTimeSpeedUp, 0);
  int frames = 0;
  while (tank->allowShoot == 0 && frames++ < 20 * 60) engine.Step();
  EXPECT_EQ(tank->allowShoot, 1) << "the end is reached with an agent radius of 2";
  EXPECT_LT(Vector3::Distance(t->Position(), {35, 0, 42}), tank->CornerReach() + 0.2f);
  EXPECT_FLOAT_EQ(tank->CornerReach(), 0.5f);
}

// Like every mover on the speed-state base the tank replans its path as it drives: a wall that
// rises across its way ends its next path short of the wall.
TEST_F(TankV2Test, ATankReplansItsPathWhenAWallRisesAcrossIt) {
  Ref<D_TANKVer2_move> tank = SpawnTank(D_TANKVer2_move::kFireAtStops, 0, {43, 0, 28});
  ASSERT_TRUE(tank);
  RunSeconds(0.25f);  // the tank starts driving 0.3 s after it is enabled
  tank->StopVehical();
  tank->StopAllCoroutines();  // a retry of its own first order is not to run
  tank->botAgent->SetEnabled(true);
  tank->SetBotMove(V(43, 0, 42));
  ASSERT_TRUE(tank->vehicleAction.Contains("BotMoveAction"));
  ASSERT_EQ(tank->m_Path.Status(), NavMeshPathStatus::PathComplete);
  NavMeshBuildSource wall;
  wall.mesh = Mesh::Box({400, 3, 1}, {0, 1.5f, 34});
  wall.solid = true;
  RebuildWith(std::move(wall));

  ASSERT_TRUE(RunUntil([&] { return tank->m_Path.Status() == NavMeshPathStatus::PathPartial; }, 3));
  EXPECT_LT(tank->m_Path.Corners().back().z, 34);
}

}  // namespace
}  // namespace enemies_test
