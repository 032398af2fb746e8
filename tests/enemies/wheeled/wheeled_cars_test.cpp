// The patrol car that never stops, the rocket troop car, the armoured troop carrier and the
// monster truck: their drive and stops on the shared vehicle cycle, their fire, and their deaths.
#include "../WheeledFixture.h"
#include "battle/projectile/CounterMeasures.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/ground/Xe_BTR60_Effect.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/wheeled/BoxerCRVMove.h"
#include "enemies/wheeled/GazTigerMove.h"
#include "enemies/wheeled/HumveeMove.h"
#include "enemies/wheeled/Monster_truck_Move.h"

namespace enemies_test {
namespace {

using WheeledCarsTest = WheeledFixture;

TEST_F(WheeledCarsTest, ThePatrolCarNeverStopsAndFiresOneBurstOfTwoHitsNearEachPathsEnd) {
  Ref<BotNetwork> bot = SpawnCar(kPatrol);
  auto car = bot->GetComponent<HumveeMove>();
  ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
  std::vector<Vector3> ends{car->endDestination};
  int flashes = 0, bursts = 0, flashesThisBurst = 0;
  bool attacking = false, flash = false;
  for (int f = 0; f < static_cast<int>(40 / kFrame); ++f) {
    engine.Step();
    ASSERT_TRUE(Driving(car)) << "it never stands, frame " << f;
    if (!(car->endDestination == ends.back())) ends.push_back(car->endDestination);
    if (car->isAttacking && !attacking) {
      // A burst starts only on a path's last leg, within 10 units of its end, the gun on the player.
      ++bursts;
      flashesThisBurst = 0;
      EXPECT_EQ(car->pathIter, static_cast<int>(car->m_Path.Corners().size()) - 1);
      EXPECT_LE(car->distanceFromMyTransToDesitnation, HumveeMove::kBurstDistance);
      const Vector3 toPlayer = PlayerManager::myPlayer->Position() - car->machineGun->Position();
      EXPECT_LE(Vector3::Angle(car->machineGun->Forward(), toPlayer), HumveeMove::kGunOnTarget + 1e-3f);
    }
    attacking = car->isAttacking;
    // Each shot of a burst shows the muzzle flash as it hits.
    if (car->EffectFire->ActiveSelf() && !flash) {
      ++flashes;
      EXPECT_LE(++flashesThisBurst, 2) << "two shots a burst";
    }
    flash = car->EffectFire->ActiveSelf();
  }
  EXPECT_GE(ends.size(), 3u) << "path after path";
  EXPECT_GE(bursts, 1);
  EXPECT_GE(flashes, bursts);
  EXPECT_LE(flashes, 2 * bursts);
}

// A car that asks for a new drive every frame and finds every destination too near (as the patrol
// car does standing at its last corner) keeps one retry waiting, not one more a frame for ever.
TEST_F(WheeledCarsTest, ADriveAskedForEveryFrameKeepsOneRetryWaiting) {
  Ref<BotNetwork> bot = SpawnCar(kPatrol);
  auto car = bot->GetComponent<HumveeMove>();
  ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
  car->distanceCheckNearDestination = 1e9f;
  car->SetBotMove(nullptr);
  engine.Step();
  const int waiting = car->RunningCoroutineCount();
  for (int f = 0; f < static_cast<int>(10 / kFrame); ++f) {
    car->SetBotMove(nullptr);
    engine.Step();
  }
  EXPECT_LE(car->RunningCoroutineCount(), waiting + 1);
}

TEST_F(WheeledCarsTest, TheRocketCarDropsItsTroopsFirstThenFiresThreeRocketsAtEveryLaterStop) {
  Stats(kRocketCar).TurretAttribute = New<BM::TurretAttribute>();
  Stats(kRocketCar).TurretAttribute->DelayTime = 2;
  Ref<BotNetwork> bot = SpawnCar(kRocketCar);
  auto car = bot->GetComponent<GazTigerMove>();
  EXPECT_FLOAT_EQ(car->attackDelayTime, 2) << "the turret attribute's wait";
  EXPECT_FLOAT_EQ(car->delayLanchTime, 0.5f) << "a DelayAttack of 0 keeps the default";
  ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
  ASSERT_TRUE(RunUntil([&] { return !Driving(car); }, 20));
  // The first stop lets the troops out: doors open, the obstacle cut, the agent off, no rockets.
  RunSeconds(0.6f);
  EXPECT_NEAR(car->DoorLeft->GetTransform()->LocalEulerAngles().y, 90, 1);
  EXPECT_TRUE(car->NavObs->ActiveSelf());
  EXPECT_FALSE(car->botAgent->Enabled());
  EXPECT_TRUE(Launches(bot, 10, [&] { return Driving(car); }).empty());
  ASSERT_TRUE(Driving(car)) << "drives on";
  EXPECT_TRUE(car->spawmBotScript->botSpawmed);
  EXPECT_FALSE(car->NavObs->ActiveSelf());

  // The second stop: the turret on target, 2 s, then three rockets 0.5 s apart.
  ASSERT_TRUE(RunUntil([&] { return !Driving(car); }, 20));
  struct OnTarget {
    bool reached = false;
    void On() { reached = true; }
  } aimed;
  car->rotaBotTurretOrGun->OnRotaDone.AddListener(VelmorFW::EventDriven::Bind<&OnTarget::On>(&aimed));
  ASSERT_TRUE(RunUntil([&] { return aimed.reached; }, 5));
  car->rotaBotTurretOrGun->OnRotaDone.RemoveListener(VelmorFW::EventDriven::Bind<&OnTarget::On>(&aimed));
  const std::vector<float> launches = Launches(bot, 6, [&] { return Driving(car); });
  ASSERT_EQ(launches.size(), 3u) << "always three rockets";
  EXPECT_NEAR(launches[0], 2, 2 * kFrame);
  EXPECT_NEAR(launches[1] - launches[0], 0.5f, 2 * kFrame);
  EXPECT_NEAR(launches[2] - launches[1], 0.5f, 2 * kFrame);
  EXPECT_TRUE(Driving(car)) << "drives on after the third";
}

// A rocket car with nobody aboard keeps its doors shut and fires from its first stop on.
TEST_F(WheeledCarsTest, TheRocketCarWithNoTroopsAboardFiresFromItsFirstStop) {
  Stats(kRocketCar).CarryAttributes = NewList<Ref<BM::CarryAttribute>>();
  Stats(kRocketCar).TurretAttribute = New<BM::TurretAttribute>();
  Stats(kRocketCar).TurretAttribute->DelayTime = 2;
  Ref<BotNetwork> bot = SpawnCar(kRocketCar);
  auto car = bot->GetComponent<GazTigerMove>();
  ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
  ASSERT_TRUE(RunUntil([&] { return !Driving(car); }, 20));
  const std::vector<float> launches = Launches(bot, 10, [&] { return Driving(car); });
  EXPECT_EQ(launches.size(), 3u);
  EXPECT_NEAR(car->DoorLeft->GetTransform()->LocalEulerAngles().y, 0, 1);
  EXPECT_FALSE(car->NavObs->ActiveSelf());
  EXPECT_TRUE(Driving(car)) << "drives on after the third";
}

// The wheeled kinds' deaths, one row a kind and its last hit: by gun (249) or by rocket (250).
struct WreckRow {
  const char* name;
  int32_t id;
  bool withoutMover;
  int lastHit;
};

class WheeledWreckTest : public WheeledFixture, public testing::WithParamInterface<WreckRow> {
 public:
  static std::vector<WreckRow> Rows() {
    return {
        {"PatrolByGun", kPatrol, false, 249},
        {"PatrolByRocket", kPatrol, false, 250},
        {"RocketCarByGun", kRocketCar, false, 249},
        {"RocketCarByRocket", kRocketCar, false, 250},
        {"MonsterByGun", kMonster, false, 249},
        {"MonsterByRocket", kMonster, false, 250},
        {"PickupByGun", kPickup, false, 249},
        {"PickupByRocket", kPickup, false, 250},
        {"PickupWithoutMoverByGun", kPickup, true, 249},
        {"PickupWithoutMoverByRocket", kPickup, true, 250},
    };
  }
};

TEST_P(WheeledWreckTest, AGunKillAndARocketKillLeaveTheSameWreck) {
  const WreckRow& c = GetParam();
  Ref<BotNetwork> bot = SpawnCar(c.id);
  RunSeconds(0.5f);
  Ref<AirPlaneEffectBase> effect = bot->GetComponent<AirPlaneEffectBase>();
  // A pickup effect without its mover still shows the wreck; only the mover is not told.
  if (c.withoutMover) bot->GetComponent<Toyota_Hilux_Effect>()->moveSc = nullptr;
  bot->BotTakeDamage(true, 1, 800, false);
  EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kDamaged)) << c.id << " smokes at low health";
  bot->Health = c.lastHit;
  bot->BotTakeDamage(true, 1, c.lastHit, false);
  ASSERT_TRUE(bot->Dead) << c.id;
  auto mover = bot->GetComponent<PathVehicleBase>();
  EXPECT_EQ(mover->vehicleAction.Empty(), !c.withoutMover) << c.id;
  EXPECT_EQ(mover->botAgent->Enabled(), c.withoutMover) << c.id;
  for (int step = 0; step < static_cast<int>(effect->deadSteps.size()); ++step)
    EXPECT_EQ(effect->StepShown(step), step == AirPlaneEffectBase::kWreck) << c.id << " " << c.lastHit << " " << step;
}

INSTANTIATE_TEST_SUITE_P(Kinds, WheeledWreckTest, testing::ValuesIn(WheeledWreckTest::Rows()),
                         [](const testing::TestParamInfo<WreckRow>& i) { return std::string(i.param.name); });

// A car keeps its mover's own replanning when its template row says nothing of it: the
// speed-state cars replan their path as they drive, the path-following patrol car does not.
TEST_F(WheeledCarsTest, EachCarReplansItsPathAsItsMoverDoesByDefault) {
  for (int32_t id : {kRocketCar, kMonster}) {
    Ref<BotNetwork> bot = SpawnCar(id);
    RunSeconds(2);
    auto mover = bot->GetComponent<VehicleMovementBase>();
    ASSERT_TRUE(mover) << id;
    EXPECT_TRUE(mover->reCalcuratorPath) << id;
    EXPECT_TRUE(mover->IsInvoking("ReCalculatorPath")) << id << " schedules its next replanning";
  }
  auto patrol = SpawnCar(kPatrol)->GetComponent<HumveeMove>();
  EXPECT_FALSE(patrol->reCalcuratorPath);
}

TEST_F(WheeledCarsTest, TheArmouredCarrierPutsOutTroopsAndFiresTwoRocketsAtAlternateStops) {
  Ref<BotNetwork> bot = SpawnCar(kCarrier);
  auto car = bot->GetComponent<BoxerCRVMove>();
  ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
  for (int unloading = 1; unloading <= 2; ++unloading) {
    // A troop stop: the rear door opens behind the obstacle and the whole carry list comes out.
    ASSERT_TRUE(RunUntil([&] { return !Driving(car); }, 30)) << unloading;
    ASSERT_TRUE(car->isSpawmBotTurn);
    RunSeconds(1.1f);
    EXPECT_NEAR(car->doorTrans->LocalEulerAngles().y, 100, 1) << unloading;
    EXPECT_TRUE(car->OBS->ActiveSelf());
    EXPECT_FALSE(car->botAgent->Enabled());
    ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 10)) << unloading;
    EXPECT_EQ(car->spawmBotSc->GetNumberOfBotSpawmed(), 2 * unloading) << "troops put out and alive";
    EXPECT_FALSE(car->OBS->ActiveSelf());
    // A rocket stop: two rockets 3 s apart, then on.
    ASSERT_TRUE(RunUntil([&] { return !Driving(car); }, 30)) << unloading;
    ASSERT_FALSE(car->isSpawmBotTurn);
    const std::vector<float> launches = Launches(bot, 12, [&] { return Driving(car); });
    ASSERT_EQ(launches.size(), 2u) << unloading;
    EXPECT_NEAR(launches[1] - launches[0], 3, 2 * kFrame);
    EXPECT_TRUE(Driving(car));
  }
}

TEST_F(WheeledCarsTest, HealthBandsShootTheGunOffArmourTheCarrierAndHurryItsRocketGuard) {
  Stats(kCarrier).armorBody = 10;
  Ref<BotNetwork> bot = SpawnCar(kCarrier);
  auto car = bot->GetComponent<BoxerCRVMove>();
  auto guard = bot->GetComponent<PreventPlayerRocket>();
  struct Case {
    int health;
    bool gun;
    int armour, guardDelay;
  };
  for (const Case c : {Case{501, true, 10, 10}, Case{500, false, 10, 10}, Case{401, false, 10, 10},
                       Case{400, false, 15, 10}, Case{100, false, 15, 5}}) {
    bot->Health = c.health;
    bot->SocketO_HealthChanged.Publish(c.health);
    EXPECT_EQ(car->GunIntact(), c.gun) << c.health;
    EXPECT_EQ(bot->Kind()->armorBody, c.armour) << c.health;
    EXPECT_EQ(guard->delayTime, c.guardDelay) << c.health;
  }
  // A new life starts from the configured armour.
  bot->BotTakeDamage(true, 1, 100000, false);
  ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 30));
  Ref<BotNetwork> next = SpawnCar(kCarrier);
  EXPECT_EQ(next->Kind()->armorBody, 10);
  EXPECT_TRUE(next->GetComponent<BoxerCRVMove>()->GunIntact());
}

TEST_F(WheeledCarsTest, OnTheMoveAnIntactGunFiresOnlyWithinReachAndTheLauncherAtAnyDistance) {
  struct Case {
    bool far, gunShotOff;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    // Held by a transport, the carrier stands where it is put while its gun works.
    Ref<GameObject> transport = GameObject::Create("Transport");
    const Vector3 player = PlayerManager::myPlayer->Position();
    const Vector3 at = c.far ? Vector3{player.x + 80, 0, player.z} : Vector3{player.x + 30, 0, player.z};
    Ref<BotNetwork> bot = SpawnCar(kCarrier, at);
    bot->GetTransform()->SetParent(transport->GetTransform(), true);
    auto car = bot->GetComponent<BoxerCRVMove>();
    if (c.gunShotOff) car->rotaGun->GetGameObject()->SetActive(false);
    bool flashed = false;
    const std::vector<float> launches = Launches(bot, 8, [&] {
      flashed = flashed || car->gunMuzzle->ActiveSelf();
      return false;
    });
    const std::string name = std::string(c.far ? "far" : "near") + (c.gunShotOff ? " without gun" : "");
    if (c.gunShotOff) {
      ASSERT_GE(launches.size(), 2u) << name;
      EXPECT_NEAR(launches[1] - launches[0], 3, 0.1f) << name;
      EXPECT_FALSE(flashed) << name;
    } else {
      EXPECT_TRUE(launches.empty()) << name;
      EXPECT_EQ(flashed, !c.far) << name;
    }
    bot->BotTakeDamage(true, 1, 100000, false);
  }
}

TEST_F(WheeledCarsTest, TheMonsterTruckFiresOneVolleyALegOnTheMoveAndOneAtEachStopThenBacksOff) {
  Ref<BotNetwork> bot = SpawnCar(kMonster);
  auto truck = bot->GetComponent<Monster_truck_Move>();
  ASSERT_TRUE(RunUntil([&] { return Driving(truck); }, 1));
  bool armed = true;
  for (int leg = 0; leg < 3; ++leg) {
    // From one departure to the next: the leg's drive-by volley, a volley at the stop, and 2 s of
    // backing off. The drive-by may still come once the truck stands; it then fires after the stop
    // armed the next leg's, which so goes without one.
    int driveBy = 0;
    bool late = false;
    bool pending = truck->MoveAtk;
    ASSERT_TRUE(RunUntil(
        [&] {
          driveBy += pending && !truck->MoveAtk;
          pending = truck->MoveAtk;
          return !Driving(truck);
        },
        30))
        << leg;
    const Vector3 stop = bot->GetTransform()->Position();
    const Vector3 forward = bot->GetTransform()->Forward();
    const std::vector<float> atStop = Launches(bot, 10, [&] {
      late = late || (pending && !truck->MoveAtk);
      driveBy += pending && !truck->MoveAtk;
      pending = truck->MoveAtk;
      return Driving(truck);
    });
    ASSERT_TRUE(Driving(truck)) << "drives on after backing off, leg " << leg;
    EXPECT_EQ(driveBy, armed ? 1 : 0) << leg;
    armed = !late;
    EXPECT_GE(atStop.size(), 1u) << "the stop's volley, leg " << leg;
    EXPECT_LT(Vector3::Dot(bot->GetTransform()->Position() - stop, forward), -0.1f) << "backed off, leg " << leg;
  }
  // Killed in the middle of a volley of three, it fires no more.
  truck->numberCannonOnTurn = 3;
  ASSERT_TRUE(RunUntil([&] { return !Driving(truck); }, 30));
  ASSERT_FALSE(Launches(bot, 1.5f).empty());
  bot->BotTakeDamage(true, 1, 100000, false);
  EXPECT_TRUE(Launches(bot, 3).empty());
}

}  // namespace
}  // namespace enemies_test
