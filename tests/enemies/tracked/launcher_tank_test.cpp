// The tracked missile launcher: at each stop it lays its turret on the player's support helicopter
// when one is in the air and fires a homing missile at it from every shown tube, otherwise an
// artillery rocket at the player from every tube; a helicopter lost before the attack turns the
// salvo into rockets, and a launcher that carries nothing fires nothing and drives on.
#include <set>

#include "../TankFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "battle/projectile/RocketPanzerwerfer.h"
#include "enemies/tracked/Tank9K35Move.h"
#include "enemies/tracked/TankMarkIVMove.h"
#include "enemies/tracked/TankTemplates.h"
#include "enemies/vehicles/FlameSpray.h"
#include "engine/core/Time.h"

namespace enemies_test {
namespace {

constexpr int32_t kLauncher = 95, kArtilleryRocket = 96, kHeli = 97, kTwinFlame = 98;

// What one stop's salvo launched, each shot with its second from the first.
struct Salvo {
  std::vector<float> missiles, rockets;
  std::vector<Ref<RocketMove>> missileMovers;
};

class LauncherTankTest : public TankFixture {
 protected:
  void SetUp() override {
    TankFixture::SetUp();
    KeepThePlayerAlive();
    auto launcher = FixtureJeep();
    launcher->Id = kLauncher;
    launcher->Model = LauncherTankTemplates::kMissileLauncher;
    launcher->health = 900;
    launcher->moveSpeed = 6;
    launcher->lowHealthPercent = 0.3f;
    launcher->TurretAttribute = New<BM::TurretAttribute>();
    launcher->TurretAttribute->YawTimeToward = 90;
    launcher->TurretAttribute->PitchTimeToward = 0.5f;
    auto carry = New<BM::CarryAttribute>();
    carry->Amount = 1;
    carry->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kArtilleryRocket, 1)});
    launcher->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({carry});
    config->BotStats->push_back(launcher);
    auto rocket = FixtureRifleman();
    rocket->Id = kArtilleryRocket;
    rocket->Model = "enemy_artillery_rocket";
    rocket->health = 50;
    rocket->TimeSpawn = 0;
    config->BotStats->push_back(rocket);
    // A friendly kind-6 bot stands in for the support helicopter, whose flight needs the
    // helicopter supporter equipped.
    auto heli = FixtureRifleman();
    heli->Id = kHeli;
    heli->Type = 6;
    heli->health = 500;
    heli->moveSpeed = 0;
    heli->TimeSpawn = 0;
    config->BotStats->push_back(heli);
  }
  // The stand-in, spawned as one of the player's friends.
  Ref<BotNetwork> SpawnHeli() {
    auto entry = FixtureSpawn(kHeli, 1);
    entry->FriendCount = 1;
    auto list = NewList<Ref<BM::BotSpawnConfig>>({entry});
    std::vector<Ref<BotNetwork>> made = Manager()->SpawnBotCore(
        Manager()->GetAllStat(list), list, NewList<Vector3>({{30, 0, 40}}), BotManager::SpawnType::None, {}, true, 2);
    engine.RunFrames(8);
    return made.empty() ? Ref<BotNetwork>() : made.front();
  }
  Ref<Tank9K35Move> SpawnLauncher() {
    Ref<BotNetwork> bot = SpawnJeep(kStart, kLauncher);
    return bot ? bot->GetComponent<Tank9K35Move>() : Ref<Tank9K35Move>();
  }
  // Runs to the first stop's turret laying (`onLaid` then runs once), then records the salvo
  // until the turret starts back to forward.
  Salvo RunSalvo(const Ref<Tank9K35Move>& tank, const std::function<void()>& onLaid = {}) {
    Salvo s;
    EXPECT_TRUE(RunUntil([&] { return tank->turnTurretDone; }, 40)) << "no stop";
    if (onLaid) onLaid();
    std::set<const RocketMove*> seen;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>()) seen.insert(r.Get());
    std::set<const RocketPanzerwerfer*> seenRockets;
    const float start = Time::TimeSinceLevelLoad();
    EXPECT_TRUE(RunUntil(
        [&] {
          const float t = Time::TimeSinceLevelLoad() - start;
          for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
            if (seen.insert(r.Get()).second) {
              s.missiles.push_back(t);
              s.missileMovers.push_back(r);
            }
          for (const Ref<RocketPanzerwerfer>& r : Live<RocketPanzerwerfer>())
            if (seenRockets.insert(r.Get()).second) s.rockets.push_back(t);
          return tank->vehicleAction.Contains("RotaTurretToForward");
        },
        10))
        << "the salvo never ends";
    return s;
  }
  static void ExpectApart(const std::vector<float>& shots, float gap) {
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], gap, 1.5f * kFrame) << "shot " << i;
  }
};

TEST_F(LauncherTankTest, WithTheHelicopterInTheAirEveryShownTubeFiresAHomingMissileAtIt) {
  struct Row {
    int hidden;
    size_t shots;
  };
  for (const Row row : {Row{0, 6}, Row{2, 4}}) {
    SCOPED_TRACE(row.hidden);
    Ref<BotNetwork> heli = SpawnHeli();
    ASSERT_TRUE(heli);
    Ref<Tank9K35Move> tank = SpawnLauncher();
    ASSERT_TRUE(tank);
    EXPECT_FLOAT_EQ(tank->turretRotaSpeed, 90) << "the turret attribute's yaw speed";
    EXPECT_FLOAT_EQ(tank->rotaRocketLanchTime, 0.5f);
    ASSERT_EQ(tank->rocketLanchsPos.size(), 6u);
    for (int i = 0; i < row.hidden; ++i) tank->rocketLanchsPos[i]->GetGameObject()->SetActive(false);
    const Salvo s = RunSalvo(tank, [&] {
      EXPECT_EQ(tank->heliSupport, heli) << "the stop's search finds the helicopter";
      // The turret is laid on the helicopter, not on the player.
      Vector3 to = tank->rotaTurret->InverseTransformPoint(heli->GetTransform()->Position());
      EXPECT_NEAR(std::atan2(to.x, to.z) * Mathf::Rad2Deg, 0, 2.5f);
    });
    ASSERT_EQ(s.missiles.size(), row.shots);
    EXPECT_TRUE(s.rockets.empty());
    ExpectApart(s.missiles, 0.2f);
    for (const Ref<RocketMove>& m : s.missileMovers) {
      EXPECT_EQ(m->target, heli->legal);
      EXPECT_TRUE(m->isFollowRocket);
    }
    ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("BotMoveAction"); }, 2)) << "drives on";
    heli->GetGameObject()->SetActive(false);
    tank->botNet->GetGameObject()->SetActive(false);
  }
}

TEST_F(LauncherTankTest, WithoutAHelicopterOrWhenItIsLostBeforeTheAttackTheTubesFireArtilleryRockets) {
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost);
    Ref<BotNetwork> heli = lost ? SpawnHeli() : Ref<BotNetwork>();
    Ref<Tank9K35Move> tank = SpawnLauncher();
    ASSERT_TRUE(tank);
    const Salvo s = RunSalvo(tank, [&] {
      EXPECT_EQ(tank->heliSupport, heli);
      if (heli) heli->BotTakeDamage(true, 1, 100000, false);
    });
    EXPECT_TRUE(s.missiles.empty());
    ASSERT_EQ(s.rockets.size(), 6u);
    // Half a second's wait for the lost helicopter, then one rocket a tube.
    EXPECT_NEAR(s.rockets.front(), tank->rotaRocketLanchTime + 0.5f, 3 * kFrame);
    ExpectApart(s.rockets, 0.2f);
    EXPECT_FALSE(tank->heliSupport);
    tank->botNet->GetGameObject()->SetActive(false);
    for (const Ref<RocketPanzerwerfer>& r : Live<RocketPanzerwerfer>()) r->GetGameObject()->SetActive(false);
  }
}

TEST_F(LauncherTankTest, ALauncherCarryingNothingFiresNothingAndDrivesOnAfterLowering) {
  for (const auto& s : *config->BotStats)
    if (s->Id == kLauncher) (*s->CarryAttributes)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({});
  Ref<BotNetwork> heli = SpawnHeli();
  Ref<Tank9K35Move> tank = SpawnLauncher();
  ASSERT_TRUE(tank);
  EXPECT_FALSE(tank->rocketconfig);
  const Salvo s = RunSalvo(tank);
  EXPECT_TRUE(s.missiles.empty());
  EXPECT_TRUE(s.rockets.empty());
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("BotMoveAction"); }, 2)) << "drives on";
  ASSERT_TRUE(RunUntil([&] { return !tank->vehicleAction.Contains("RotaTurretToForward"); }, 5));
  EXPECT_LT(Quaternion::Angle(tank->rotaTurret->LocalRotation(), Quaternion::Identity()), 0.5f) << "back to forward";
  EXPECT_NEAR(TUtilities::ConvertAngle180(tank->rotaRocketlanch->LocalEulerAngles().x), 0, 0.5f) << "lowered";
}

TEST_F(LauncherTankTest, AZeroYawSpeedInItsStatisticsKeepsTheTurretSpeedSoTheStopStillFires) {
  for (const auto& s : *config->BotStats)
    if (s->Id == kLauncher) s->TurretAttribute->YawTimeToward = 0;
  Ref<Tank9K35Move> tank = SpawnLauncher();
  ASSERT_TRUE(tank);
  EXPECT_FLOAT_EQ(tank->turretRotaSpeed, 30);
  EXPECT_EQ(RunSalvo(tank).rockets.size(), 6u);
}

TEST_F(LauncherTankTest, ItsDamagedStepShowsAtLowHealthWithoutBlowingItselfUp) {
  Ref<Tank9K35Move> tank = SpawnLauncher();
  ASSERT_TRUE(tank);
  auto effect = tank->botNet->GetComponent<Tank9K35Effect>();
  ASSERT_TRUE(effect);
  tank->botNet->BotTakeDamage(true, 1, 700, false);
  RunSeconds(0.2f);
  EXPECT_TRUE(effect->StepShown(0));
  RunSeconds(15);
  EXPECT_FALSE(tank->botNet->Dead);
}

// The twin flame-turret tank held where the test puts it: its drive is taken off once it runs, so
// that each check sees the hull and the player exactly as placed.
class TwinFlameTankTest : public TankFixture {
 protected:
  void SetUp() override {
    TankFixture::SetUp();
    KeepThePlayerAlive();
    auto s = FixtureJeep();
    s->Id = kTwinFlame;
    s->Model = LauncherTankTemplates::kTwinFlameTank;
    s->health = 900;
    s->moveSpeed = 5;
    s->Flame = New<BM::SkillPoison>();
    s->Flame->Health = 5;
    s->Flame->Time = 2;
    config->BotStats->push_back(s);
  }
  Ref<TankMarkIVMove> SpawnHeld() {
    Ref<BotNetwork> bot = SpawnJeep(kStart, kTwinFlame);
    Ref<TankMarkIVMove> tank = bot ? bot->GetComponent<TankMarkIVMove>() : Ref<TankMarkIVMove>();
    if (!tank) return tank;
    RunUntil([&] { return tank->vehicleAction.Contains("BotMoveAction"); }, 2);
    tank->vehicleAction.Clear();
    tank->CancelInvoke("CheckAttackFlame");
    tank->botAgent->SetIsStopped(false);
    return tank;
  }
  // Faces the hull to `yaw` and puts the player at `bearing` degrees around the tank (0 along the
  // world's +Z axis), `distance` away.
  static void Place(const Ref<TankMarkIVMove>& tank, float yaw, float bearing, float distance = 15) {
    tank->myTrans->SetRotation(Quaternion::Euler(0, yaw, 0));
    const float r = bearing * Mathf::Deg2Rad;
    PlayerManager::myPlayer->SetPosition(tank->myTrans->Position() +
                                         Vector3{std::sin(r) * distance, 0, std::cos(r) * distance});
  }
  static std::vector<Ref<FlameSpray>> Balls() { return GameObject::FindObjectsOfType<FlameSpray>(); }
};

TEST_F(TwinFlameTankTest, ThePlayersSideChoosesTheTurretAndOnlyATankSouthOfThePlayerThrowsAFlameBall) {
  struct Row {
    float yaw, bearing;  // the hull's heading; the player around the tank
    bool tracks, left, flame;
  };
  // The player north of the tank puts the tank at 180 degrees from the player.
  const Row rows[] = {
      {90, 0, true, true, true},      // heading east, the player on the left
      {-90, 0, true, false, true},    // heading west, the player on the right
      {0, 270, true, true, false},    // the player abeam on the left, the tank east of the player
      {0, 0, false, true, false},     // straight ahead
      {180, 0, false, true, false},   // straight behind
      {90, -50, false, true, false},  // 140 degrees off the heading: behind the side
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.yaw << " " << row.bearing);
    Ref<TankMarkIVMove> tank = SpawnHeld();
    ASSERT_TRUE(tank);
    const size_t before = Balls().size();
    Place(tank, row.yaw, row.bearing);
    tank->CheckAttackFlame();
    engine.Step();
    EXPECT_EQ(tank->rotaTurret, row.tracks);
    EXPECT_EQ(tank->vehicleAction.Contains("RotaTurretToTarget"), row.tracks);
    if (row.tracks) {
      EXPECT_EQ(tank->isLeft, row.left);
    }
    EXPECT_EQ(tank->attackFlameDelay, row.flame);
    EXPECT_EQ(Balls().size() - before, row.flame ? 1u : 0u);
    if (row.flame) {
      const Ref<Transform> nozzle = row.left ? tank->flamePosL : tank->flamePosR;
      Ref<FlameSpray> ball = Balls().back();
      EXPECT_TRUE(ball->bezier.has_value()) << "thrown along its curve";
      EXPECT_LT(Vector3::Distance(ball->GetTransform()->Position(), nozzle->Position()), 0.5f) << "from its side";
    }
    tank->botNet->GetGameObject()->SetActive(false);
  }
}

TEST_F(TwinFlameTankTest, TheSideTurretTurnsOntoThePlayerAndItsGunPitches) {
  Ref<TankMarkIVMove> tank = SpawnHeld();
  ASSERT_TRUE(tank);
  // 20 degrees ahead of the left beam: the left turret, facing the beam, turns 20 degrees.
  Place(tank, 0, -70);
  PlayerManager::myPlayer->SetPosition(PlayerManager::myPlayer->Position() + Vector3{0, -1.5f, 0});
  tank->CheckAttackFlame();
  ASSERT_TRUE(tank->isLeft);
  RunSeconds(1.5f);
  const Vector3 player = PlayerManager::myPlayer->Position();
  EXPECT_NEAR(TUtilities::GetAngleYOfDirAndPoin(*tank->rotaTurretL, player), 0, 2);
  EXPECT_GT(TUtilities::ConvertAngle180(tank->rotaCanonL->LocalEulerAngles().x), 0) << "pitched down at the player";
  EXPECT_NEAR(TUtilities::ConvertAngle180(tank->rotaTurretR->LocalEulerAngles().y), 90, 0.5f) << "the right one rests";
  // The player moves ahead: the turret stops tracking.
  Place(tank, 0, 0);
  tank->CheckAttackFlame();
  EXPECT_FALSE(tank->rotaTurret);
  EXPECT_FALSE(tank->vehicleAction.Contains("RotaTurretToTarget"));
}

TEST_F(TwinFlameTankTest, FlameBallsComeAtLeastFiveSecondsApartAndAStoppedTankThrowsNone) {
  Ref<TankMarkIVMove> tank = SpawnHeld();
  ASSERT_TRUE(tank);
  Place(tank, 90, 0);
  const size_t before = Balls().size();
  std::vector<float> throws;
  for (int i = 0; i < 13; ++i) {  // 6.5 s of checks
    const size_t n = Balls().size();
    tank->CheckAttackFlame();
    if (Balls().size() > n) throws.push_back(0.5f * static_cast<float>(i));
    RunSeconds(0.5f);
    tank->vehicleAction.Clear();
    Place(tank, 90, 0);
  }
  ASSERT_EQ(Balls().size() - before, 2u);
  ASSERT_EQ(throws.size(), 2u);
  EXPECT_NEAR(throws[1] - throws[0], 5, 0.5f + 0.01f);
  tank->botAgent->SetIsStopped(true);
  RunSeconds(5.5f);
  const size_t stopped = Balls().size();
  tank->CheckAttackFlame();
  EXPECT_EQ(Balls().size(), stopped);
  EXPECT_TRUE(tank->rotaTurret) << "a stopped tank still tracks";
}

TEST_F(TwinFlameTankTest, AtTheEndOfItsPathItTurnsToThePlayerFiresOneShellAndDrivesOn) {
  Ref<BotNetwork> bot = SpawnJeep(kStart, kTwinFlame);
  Ref<TankMarkIVMove> tank = bot ? bot->GetComponent<TankMarkIVMove>() : Ref<TankMarkIVMove>();
  ASSERT_TRUE(tank);
  const Vector3 start = tank->myTrans->Position();
  ASSERT_TRUE(RunUntil([&] { return tank->vehicleAction.Contains("RotaToAttackCannon"); }, 40)) << "no stop";
  EXPECT_GT(Flat(tank->myTrans->Position(), start), 3) << "it drove";
  EXPECT_TRUE(tank->botAgent->IsStopped());
  std::set<const RocketMove*> seen;
  for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>()) seen.insert(r.Get());
  size_t shells = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
          if (seen.insert(r.Get()).second) ++shells;
        return tank->vehicleAction.Contains("BotMoveAction");
      },
      10))
      << "drives on";
  EXPECT_EQ(shells, 1u);
  bot->BotTakeDamage(true, 1, 100000, false);
  RunSeconds(0.2f);
  EXPECT_TRUE(tank->vehicleAction.Empty()) << "its death ends every frame's work";
  EXPECT_FALSE(tank->botAgent->Enabled());
}

TEST_F(TwinFlameTankTest, AFlameTemplateWithoutItsSprayIsPlacedButNotThrown) {
  Ref<TankMarkIVMove> tank = SpawnHeld();
  ASSERT_TRUE(tank);
  tank->flameSpraySource = GameObject::Create("PlainBall");
  tank->flameSpraySource->AddComponent<PooledComponent>();
  tank->flameSpraySource->SetActive(false);
  Place(tank, -90, 0);
  const size_t before = Balls().size();
  tank->CheckAttackFlame();
  engine.Step();
  EXPECT_EQ(Balls().size(), before);
  bool placed = false;
  for (const Ref<PooledComponent>& p : GameObject::FindObjectsOfType<PooledComponent>())
    placed = placed || (p->GetGameObject()->Name() == "PlainBall" &&
                        Vector3::Distance(p->GetTransform()->Position(), tank->flamePosR->Position()) < 0.5f);
  EXPECT_TRUE(placed) << "at the right nozzle";
  EXPECT_TRUE(tank->attackFlameDelay) << "the throw still waits its 5 s";
  RunSeconds(5.2f);
  EXPECT_FALSE(tank->attackFlameDelay);
}

}  // namespace
}  // namespace enemies_test
