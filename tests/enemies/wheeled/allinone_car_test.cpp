// The all-in-one car: each kind's own first destination and what it does there, the arrival
// estimated as distance over speed and then polled every 0.1 s, an off-mesh start killing the car
// and counting its riders as killed, the turret's standing and moving styles, and a stop held
// while the car is electrified with its shots counted but not fired.
#include "../CarrierFixture.h"
#include "enemies/wheeled/D_Car.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {
namespace {

class AllInOneCarTest : public CarrierFixture {
 protected:
  static constexpr int32_t kCar = 90;
  static constexpr Vector3 kAttack{48, 0, 40}, kHide{22, 0, 28};

  void SetUp() override {
    CarrierFixture::SetUp();
    auto s = FixtureJeep();
    s->Id = kCar;
    s->Model = "enemy_allinone_car";
    s->attackDuration = 3;
    s->attackRate = 1;
    s->TimeSpawn = 0;
    s->TurretAttribute = New<BM::TurretAttribute>();
    s->TurretAttribute->StyleTurret = 2;
    s->TurretAttribute->YawTimeToward = 1;
    s->TurretAttribute->YawTimeTurnBack = 0.5f;
    s->TurretAttribute->PitchTimeTurnBack = 0.5f;
    config->BotStats->push_back(s);
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  // A car of `kind` at `at` facing +z, given the vehicle house before its delayed start.
  Ref<D_Car> SpawnCar(int kind, Vector3 at = kStart) {
    Stats(kCar).Type = kind;
    Ref<BotNetwork> bot = SpawnOne(Manager(), kCar, at);
    if (!bot) return nullptr;
    auto house = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    house->AttackPoint = V(kAttack.x, kAttack.y, kAttack.z);
    house->HouseHidePositions = NewList<Ref<BM::HouseHidePosition>>(
        {New<BM::HouseHidePosition>(V(kHide.x, kHide.y, kHide.z), NewList<Ref<BM::Vector3D>>())});
    bot->House = house;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    auto car = bot->GetComponent<D_Car>();
    // The spawn's own house was read on enabling; the test's house replaces it.
    car->wayPointList.clear();
    car->ListWayPoint();
    return car;
  }
  void Carry(int n) {
    Stats(kCar).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, n)})});
  }
  bool Near(const Ref<D_Car>& car, Vector3 p, float within = 2.5f) {
    return Vector3::Distance(car->GetTransform()->Position(), p) < within;
  }
};

TEST_F(AllInOneCarTest, EachKindDrivesItselfToItsOwnDestinationAndActsThere) {
  struct Case {
    int kind;
    int riders;
    Vector3 first;
  };
  const Vector3 patrol0{35, 0, 15};
  for (const Case c :
       {Case{D_Car::kGround, 0, patrol0}, Case{D_Car::kTroopTank, 2, kAttack}, Case{D_Car::kAmphibian, 2, kHide},
        Case{D_Car::kJeep, 2, kAttack}, Case{D_Car::kCarrier, 2, kAttack}}) {
    const std::string name = "kind " + std::to_string(c.kind);
    Carry(c.riders);
    if (c.riders == 0) Stats(kCar).CarryAttributes = nullptr;
    const int before = Living(kHeavy);
    Ref<D_Car> car = SpawnCar(c.kind);
    ASSERT_TRUE(car) << name;
    EXPECT_FALSE(car->state->Enabled()) << name << ": the state machine is off";
    RunSeconds(0.2f);
    EXPECT_EQ(car->PointTarget, c.first) << name;
    if (c.kind == D_Car::kAmphibian) {
      EXPECT_FLOAT_EQ(car->navAgent->speed, 12) << name << ": swims at 1.5 x";
    }
    if (c.kind == D_Car::kJeep) {
      EXPECT_EQ(car->listBot.size(), 2u) << name << ": riders seated at once";
    }
    ASSERT_TRUE(RunUntil([&] { return Near(car, c.first); }, 40)) << name;
    if (c.riders == 0) {
      ASSERT_TRUE(RunUntil([&] { return car->StartsFiring; }, 2)) << name << ": a firing stop";
      EXPECT_EQ(car->PointTarget, Vector3(35, 0, 42)) << name << ": the next patrol point is chosen";
    } else if (c.kind == D_Car::kAmphibian) {
      ASSERT_TRUE(RunUntil([&] { return car->PointTarget == kAttack; }, 2)) << name;
      EXPECT_FLOAT_EQ(car->navAgent->speed, 8) << name << ": ashore at its own speed";
      ASSERT_TRUE(RunUntil([&] { return Living(kHeavy) == before + 2; }, 60)) << name;
    } else {
      ASSERT_TRUE(RunUntil([&] { return Living(kHeavy) == before + 2 && car->listBotID->empty(); }, 20)) << name;
    }
    if (c.kind == D_Car::kTroopTank) {
      // Faced the player, unloaded, then leaves the battle at its first hide point.
      ASSERT_TRUE(RunUntil([&] { return !car->GetGameObject()->ActiveSelf(); }, 40)) << name;
      EXPECT_TRUE(Near(car, kHide)) << name;
    }
    if (c.kind == D_Car::kJeep) {
      ASSERT_TRUE(RunUntil([&] { return car->listBot.empty(); }, 5)) << name << ": the riders are let go";
      ASSERT_TRUE(RunUntil([&] { return car->PointTarget == Vector3(35, 0, 15); }, 2)) << name << ": patrols";
    }
    if (car->GetGameObject()->ActiveSelf()) car->Bot->BotTakeDamage(true, 1, 100000, false);
    for (const Ref<BotNetwork>& b : LiveBots()) b->BotTakeDamage(true, 1, 100000, false);
    RunSeconds(8);
  }
}

TEST_F(AllInOneCarTest, ArrivalIsEstimatedAsDistanceOverSpeedThenPolledUntilTheTimeOut) {
  // Its first patrol point lies on a block no ramp joins: the car never gets within 2 m of it.
  AddIsland();
  Stats(kCar).CarryAttributes = nullptr;
  Ref<D_Car> car = SpawnCar(D_Car::kGround);
  car->wayPointList = {{40, 10, 60}, {35, 0, 15}};
  ASSERT_TRUE(RunUntil([&] { return car->demdiemdau == 1; }, 5)) << "the turn ended and the drive began";
  const float estimate = car->TimeToGo;
  EXPECT_NEAR(estimate, Vector3::Distance(car->GetTransform()->Position(), car->PointTarget) / 8, 0.02f);
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return car->NumberCheck > 0;
      },
      estimate + 1));
  // Within the frames of the delayed call and of its first repeat.
  EXPECT_NEAR(frames * kFrame, estimate, 4 * kFrame) << "the first poll when the estimate runs out";
  RunSeconds(1);
  EXPECT_NEAR(car->NumberCheck, 11, 1) << "one poll every 0.1 s";
  EXPECT_FALSE(car->StartsFiring);
  // The hundredth poll gives up on the point and makes the firing stop there.
  ASSERT_TRUE(RunUntil([&] { return car->StartsFiring; }, 10));
  EXPECT_EQ(car->NumberCheck, D_Car::kPatrolPolls + 1);
  EXPECT_EQ(car->PointTarget, Vector3(35, 0, 15));
}

TEST_F(AllInOneCarTest, AnOffMeshStartKillsTheCarAndCountsItsRiders) {
  Carry(3);
  Ref<D_Car> car = SpawnCar(D_Car::kCarrier, {35, 0, 400});
  RunSeconds(0.3f);
  EXPECT_TRUE(car->Bot->Dead);
  EXPECT_EQ(kills->Of(kHeavy), 3);
}

TEST_F(AllInOneCarTest, TheTurretFiresStandingOrOnTheMoveAndHoldsWhileElectrified) {
  Stats(kCar).CarryAttributes = nullptr;
  struct Case {
    int style;
    bool electrified;
  };
  for (const Case c : {Case{2, false}, Case{3, false}, Case{2, true}}) {
    const std::string name = "style " + std::to_string(c.style) + (c.electrified ? " electrified" : "");
    Stats(kCar).TurretAttribute->StyleTurret = c.style;
    Ref<D_Car> car = SpawnCar(D_Car::kGround);
    int shots = 0;
    bool flash = false;
    // Frames until `done`, counting the muzzle flashes on the way.
    auto until = [&](auto done, float seconds) {
      return RunUntil(
          [&] {
            const bool now = car->Shoot->MuzzleFlash->ActiveSelf();
            shots += now && !flash;
            flash = now;
            return done();
          },
          seconds);
    };
    RunSeconds(0.2f);
    EXPECT_EQ(car->numberBullet, 3) << name;
    if (c.style == 3) {
      // No stop: it fires on the move from its second leg on.
      ASSERT_TRUE(until([&] { return shots > 0; }, 60)) << name;
      EXPECT_GE(car->demdiemdau, 2) << name;
      EXPECT_TRUE(car->Moving) << name;
    } else {
      ASSERT_TRUE(until([&] { return car->StartsFiring; }, 40)) << name;
      EXPECT_EQ(shots, 0) << name << ": nothing before 29 frames on target";
      ASSERT_TRUE(until([&] { return car->FireCurrent == 1; }, 10)) << name;
      if (c.electrified) car->GetEFX(static_cast<int>(EffectType::Electricity), {});
      int frames = 0;
      ASSERT_TRUE(until(
          [&] {
            ++frames;
            return !car->StartsFiring;
          },
          15))
          << name;
      if (c.electrified) {
        EXPECT_EQ(shots, 1) << name << ": the later shots counted, not fired";
        // 10 - 1.5 x 3 more after the three turns: the stop lasts about the 10 s stun.
        EXPECT_NEAR(frames * kFrame, 3 * 1.5f + 0.2f + 5.5f, 0.2f) << name;
      } else {
        EXPECT_EQ(shots, 3) << name;
        EXPECT_NEAR(frames * kFrame, 3 * 1.5f + 0.2f, 0.2f) << name;
      }
    }
    car->Bot->BotTakeDamage(true, 1, 100000, false);
    RunSeconds(8);
    Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace enemies_test
