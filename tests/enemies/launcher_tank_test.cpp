// The tracked missile launcher: at each stop it lays its turret on the player's support helicopter
// when one is in the air and fires a homing missile at it from every shown tube, otherwise an
// artillery rocket at the player from every tube; a helicopter lost before the attack turns the
// salvo into rockets, and a launcher that carries nothing fires nothing and drives on.
#include <set>

#include "TankFixture.h"
#include "battle/projectile/RocketMove.h"
#include "battle/projectile/RocketPanzerwerfer.h"
#include "enemies/models/LauncherTankTemplates.h"
#include "enemies/models/Tank9K35Move.h"
#include "engine/core/Time.h"

namespace enemies_test {
namespace {

constexpr int32_t kLauncher = 95, kArtilleryRocket = 96, kHeli = 97;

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

}  // namespace
}  // namespace enemies_test
