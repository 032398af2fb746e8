// The configurable cars: a gun car firing standing or on the move by its turret style (fixed or
// drawn at each stop), never a turn without a shot; a troop gun car unloading at its attack point
// before it fights; an unarmed troop truck that unloads, drives to a hide position and leaves the
// battle without a kill.
#include "../CarrierFixture.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/wheeled/AttackingCars.h"

namespace enemies_test {
namespace {

class ConfigurableCarTest : public CarrierFixture {
 protected:
  static constexpr int32_t kGunCar = 50, kTroopGunCar = 51, kTruck = 52;

  void SetUp() override {
    CarrierFixture::SetUp();
    for (auto [id, model] : {std::pair{kGunCar, "enemy_gun_car"}, std::pair{kTroopGunCar, "enemy_troop_gun_car"},
                             std::pair{kTruck, "enemy_troop_truck"}}) {
      auto s = FixtureJeep();
      s->Id = id;
      s->Model = model;
      s->attackDuration = 3;
      s->attackRate = 1;
      s->TimeSpawn = 0;
      s->TurretAttribute = New<BM::TurretAttribute>();
      s->TurretAttribute->DelayTime = 1;
      s->TurretAttribute->StyleTurret = 2;
      config->BotStats->push_back(s);
    }
    // The player lives through every burst of the run.
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
    for (int32_t id : {kTroopGunCar, kTruck})
      Stats(id).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 2)})});
  }

  Ref<BotNetwork> SpawnCar(int32_t statId) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), statId, kStart);
    if (!bot) return bot;
    auto house = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    house->AttackPoint = V(48, 0, 40);
    house->HouseHidePositions =
        NewList<Ref<BM::HouseHidePosition>>({New<BM::HouseHidePosition>(V(22, 0, 28), NewList<Ref<BM::Vector3D>>())});
    bot->House = house;
    bot->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    // On enabling, the car took its turn-away destinations from the house its spawn gave it: it
    // is to drive between this house's.
    if (auto car = bot->GetComponent<GunCarMoveBase>()) car->listDestination = {{35, 0, 15}, {35, 0, 42}, {48, 0, 28}};
    return bot;
  }

  // Frames until `car` has stopped `stops` times, at most `seconds`; the flashes counted on the way.
  struct Trace {
    int stops = 0;
    int shots = 0;
    int shotsWhileDriving = 0;
    // Turns of fire, and those that began while the car drove.
    int bursts = 0;
    int burstsWhileDriving = 0;
    std::vector<int> styles;
  };
  Trace Drive(const Ref<GunCarMoveBase>& car, int stops, float seconds) {
    Trace t;
    bool driving = false, flash = false, attacking = false;
    for (int f = 0; f < static_cast<int>(seconds / kFrame) && t.stops < stops; ++f) {
      engine.Step();
      const bool nowDriving = car->vehicleAction.Contains("BotMoveAction");
      if (driving && !nowDriving) {
        ++t.stops;
        t.styles.push_back(car->styleTurret);
      }
      const bool nowFlash = car->EffectFire->ActiveSelf();
      if (nowFlash && !flash) {
        ++t.shots;
        t.shotsWhileDriving += nowDriving;
      }
      if (car->isAttacking && !attacking) {
        ++t.bursts;
        t.burstsWhileDriving += nowDriving;
      }
      driving = nowDriving;
      flash = nowFlash;
      attacking = car->isAttacking;
    }
    return t;
  }
};

TEST_F(ConfigurableCarTest, TheTurretStyleDecidesWhereTheGunCarFires) {
  struct Case {
    int style;
    bool random;
    float attackDuration;
  };
  for (const Case c : {Case{2, false, 3}, Case{3, false, 3}, Case{2, true, 3}, Case{2, false, 0.5f}}) {
    Stats(kGunCar).TurretAttribute->StyleTurret = c.style;
    Stats(kGunCar).TurretAttribute->RandomStyleTurret = c.random;
    Stats(kGunCar).attackDuration = c.attackDuration;
    Ref<BotNetwork> bot = SpawnCar(kGunCar);
    auto car = bot->GetComponent<Car_Attacking_MoveScript>();
    const std::string name = "style " + std::to_string(c.style) + (c.random ? " random" : "") + " duration " +
                             std::to_string(c.attackDuration);
    RunSeconds(0.2f);
    ASSERT_TRUE(car->vehicleAction.Contains("BotMoveAction")) << name;
    // A turn shorter than the rate still fires once.
    EXPECT_EQ(car->numberOfAtkPerTurn, c.attackDuration < 1 ? 1 : 3) << name;
    const Trace t = Drive(car, 4, c.style == 3 && !c.random ? 30 : 90);
    if (c.style == 3 && !c.random) {
      // After its first stop every turn of fire begins on the move. A single-leg drive is not
      // marked as its last leg until a path recalculation, so the car may reach that end and
      // stop while a turn is still firing: which legs those are follows the destinations drawn.
      EXPECT_GE(t.shotsWhileDriving, 3) << name;
      EXPECT_GE(t.bursts, 1) << name;
      EXPECT_EQ(t.bursts, t.burstsWhileDriving) << name;
    } else if (c.random) {
      ASSERT_EQ(t.stops, 4) << name;
      for (int s : t.styles) EXPECT_TRUE(s == 2 || s == 3) << name;
      EXPECT_GT(t.shots, 0) << name;
    } else {
      // Standing turns only: every shot between two legs, the car driving on after each turn.
      EXPECT_EQ(t.stops, 4) << name;
      EXPECT_EQ(t.shotsWhileDriving, 0) << name;
      EXPECT_GE(t.shots, 3 * car->numberOfAtkPerTurn) << name;
    }
    // The wreck leaves the battle before the next car comes from the pool.
    bot->BotTakeDamage(true, 1, 100000, false);
    ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 30)) << name;
  }
}

TEST_F(ConfigurableCarTest, ARandomStyleCarThatStopsDuringATurnOnTheMoveFiresStandingOnceItEnds) {
  Stats(kGunCar).TurretAttribute->RandomStyleTurret = true;
  Ref<BotNetwork> bot = SpawnCar(kGunCar);
  auto car = bot->GetComponent<Car_Attacking_MoveScript>();
  auto driving = [&] { return car->vehicleAction.Contains("BotMoveAction"); };
  ASSERT_TRUE(RunUntil([&] { return car->isAttacking && driving(); }, 120)) << "a turn on the move";
  // It reaches its stop with the turn still firing, and the stop draws a standing turn.
  car->vehicleAction.Remove(VelmorFW::EventDriven::Bind<&PathVehicleBase::BotMoveAction>(car));
  car->OnBotStoped();
  car->styleTurret = 2;
  ASSERT_TRUE(RunUntil([&] { return !car->isAttacking; }, 10));
  EXPECT_FALSE(driving());
  EXPECT_TRUE(RunUntil([&] { return car->isAttacking; }, 5)) << "the standing turn";
}

TEST_F(ConfigurableCarTest, ATroopGunCarUnloadsAtItsAttackPointThenFights) {
  Ref<BotNetwork> bot = SpawnCar(kTroopGunCar);
  auto car = bot->GetComponent<Car_AttackingNSpawning_MoveScript>();
  RunSeconds(0.2f);
  ASSERT_TRUE(car->haveCarryAttribute);
  ASSERT_TRUE(RunUntil([&] { return car->navObs->ActiveSelf(); }, 30));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), {48, 0, 40}), car->botAgent->radius + 0.5f);
  EXPECT_FALSE(car->botAgent->Enabled());
  // The riders leave 1 s after the doors start opening, 1.5 s apart; the car drives on 1 s later.
  ASSERT_TRUE(RunUntil([&] { return car->isBotJumpOut; }, 8));
  EXPECT_EQ(Living(kHeavy), 2);
  EXPECT_FALSE(car->navObs->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return car->vehicleAction.Contains("BotMoveAction"); }, 2));
  const Trace t = Drive(car, 1, 30);
  EXPECT_EQ(t.stops, 1);
  ASSERT_TRUE(RunUntil([&] { return car->isAttacking; }, 5)) << "an attack stop";
  EXPECT_EQ(Living(kHeavy), 2) << "no second unloading";
}

TEST_F(ConfigurableCarTest, ATroopTruckUnloadsDrivesToAHidePositionAndLeavesWithoutAKill) {
  Ref<BotNetwork> bot = SpawnCar(kTruck);
  auto truck = bot->GetComponent<Car_Spawning_MoveScript>();
  RunSeconds(0.2f);
  ASSERT_TRUE(RunUntil([&] { return truck->isAllBotsSpawned; }, 40));
  EXPECT_EQ(Living(kHeavy), 2);
  ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 40));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), {22, 0, 28}), truck->botAgent->radius + 0.5f);
  EXPECT_FALSE(bot->Dead);
  EXPECT_EQ(kills->Of(kTruck), 0);
}

}  // namespace
}  // namespace enemies_test
