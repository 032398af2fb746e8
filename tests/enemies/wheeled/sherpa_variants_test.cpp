// The Sherpa variants: the camouflaged car's rush, drift and troop drop before its gun is armed,
// its three gun turns a stop with the salvo on the third, the pair that carries both cars' health
// and enrages the survivor; and the gun car that fires one burst at a stop facing the player and
// backs up toward him from one that does not.
#include "../WheeledFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/wheeled/SherpaM2H2Move.h"
#include "enemies/wheeled/SherpaRWSCamoMove.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

constexpr int32_t kCamo = 110, kGunCar = 111, kPair = 112;

// The hits a bot lands on the player (each fires the bot's Fire event).
struct HitLog {
  int hits = 0;
  void OnFire() { ++hits; }
};

class SherpaVariantsTest : public WheeledFixture {
 protected:
  void SetUp() override {
    WheeledFixture::SetUp();
    for (auto [id, model] : {std::pair{kCamo, "enemy_rws_camo_car"}, std::pair{kGunCar, "enemy_m2h2_car"}}) {
      auto s = FixtureJeep();
      s->Id = id;
      s->Model = model;
      s->TimeSpawn = 0;
      config->BotStats->push_back(s);
    }
    Stats(kCamo).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 2)})});
    auto pair = FixtureJeep();
    pair->Id = kPair;
    pair->Model = "enemy_rws_camo_duo";
    pair->health = 2000;
    pair->TimeSpawn = 0;
    pair->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kCamo, 2)})});
    config->BotStats->push_back(pair);
  }

  void Listen(const Ref<BotNetwork>& bot, HitLog& log) { bot->Fire.AddListener(Bind<&HitLog::OnFire>(&log)); }
  void Unlisten(const Ref<BotNetwork>& bot, HitLog& log) { bot->Fire.RemoveListener(Bind<&HitLog::OnFire>(&log)); }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
  static bool Armed(const Ref<SherpaRWSCamoMove>& car) { return car->gunAction.Contains("RotaGunToTarGet"); }
  static void Hit(const Ref<SherpaRWSCamoMove>& car, int damage) { car->botNet->BotTakeDamage(true, 5, damage, false); }

  // The pair and its cars, placed side by side with the vehicle house, not yet released.
  std::pair<Ref<BotNetwork>, std::vector<Ref<SherpaRWSCamoMove>>> SpawnPair() {
    Ref<BotNetwork> pair = SpawnOne(Manager(), kPair, kStart);
    engine.RunFrames(10);
    std::vector<Ref<SherpaRWSCamoMove>> cars = pair->GetComponent<SherpaRWSCamoDuoMove>()->SherpaRWSCamoMoves;
    for (size_t i = 0; i < cars.size(); ++i) {
      cars[i]->botNet->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
      cars[i]->GetTransform()->SetPositionAndRotation(kStart + Vector3{6.0f * static_cast<float>(i), 0, 0},
                                                      Quaternion::Identity());
    }
    return {pair, cars};
  }
};

TEST_F(SherpaVariantsTest, TheCamouflagedCarDropsItsTroopsBeforeItsGunIsArmedThenTakesThreeTurnsAStop) {
  Ref<BotNetwork> bot = SpawnCar(kCamo);
  auto car = bot->GetComponent<SherpaRWSCamoMove>();
  HitLog log;
  Listen(bot, log);
  ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
  const Vector3 firstEnd = car->endDestination;
  ASSERT_TRUE(RunUntil([&] { return !car->isFirstDrift; }, 30));
  // The drift starts 15 units short of the first destination, and the rush stops driving.
  EXPECT_LT(Vector3::Distance(car->GetTransform()->Position(), firstEnd), SherpaRWSCamoMove::kDriftDistance);
  EXPECT_FALSE(Driving(car));
  ASSERT_TRUE(RunUntil([&] { return car->NavObs->ActiveSelf(); }, 5)) << "the drift ends in the troop drop";
  RunSeconds(0.6f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, car->Door[0]->GetTransform()->LocalEulerAngles().y), 90, 1);
  EXPECT_NEAR(Mathf::DeltaAngle(0, car->Door[1]->GetTransform()->LocalEulerAngles().y), -90, 1);
  EXPECT_FALSE(car->botAgent->Enabled());
  EXPECT_FALSE(Armed(car));
  ASSERT_TRUE(RunUntil([&] { return Armed(car); }, 15));
  EXPECT_EQ(log.hits, 0) << "no shot before the troop drop is over";
  EXPECT_TRUE(car->spawmBotBaseSc->botSpawmed);
  EXPECT_FALSE(car->NavObs->ActiveSelf());
  EXPECT_TRUE(Driving(car));
  // Driving, not enraged: the gun holds its fire.
  ASSERT_TRUE(RunUntil([&] { return car->OnBotStop; }, 30));
  EXPECT_EQ(log.hits, 0) << "no shot while driving";
  // The stop: three bursts, two rockets with the third, and the car drives on 2 s after it began.
  const std::vector<float> launches = Launches(bot, 30, [&] { return Driving(car); });
  ASSERT_TRUE(Driving(car));
  EXPECT_FALSE(car->OnBotStop);
  ASSERT_EQ(launches.size(), 2u);
  // A turn waits for the burst before it to end and then for the player to be in reach for 3 s,
  // so the third turn comes two bursts and two waits after the first.
  EXPECT_GT(launches[0], 2 * (2 + 3) - 1);
  EXPECT_NEAR(launches[1] - launches[0], 0.1f, 2 * kFrame);
  EXPECT_GE(log.hits, 2) << "the third burst may still be running";
  RunSeconds(1);
  EXPECT_EQ(log.hits, 3);
  Unlisten(bot, log);
}

TEST_F(SherpaVariantsTest, ThePairCarriesBothCarsHealthAndItsSurvivorIsEnraged) {
  auto [pair, cars] = SpawnPair();
  ASSERT_EQ(cars.size(), 2u);
  EXPECT_EQ(pair->Health, cars[0]->botNet->Health + cars[1]->botNet->Health);
  EXPECT_TRUE(pair->hidenRedMask);
  Hit(cars[1], 300);
  EXPECT_EQ(pair->Health, cars[0]->botNet->Health + cars[1]->botNet->Health) << "the bar drops with either car";
  EXPECT_FALSE(cars[0]->Enraged());

  // The partner dies while the survivor stands at a stop after its drop.
  const Ref<SherpaRWSCamoMove> survivor = cars[0];
  ASSERT_TRUE(RunUntil([&] { return Armed(survivor) && survivor->OnBotStop; }, 60));
  HitLog log;
  Listen(survivor->botNet, log);
  Hit(cars[1], 100000);
  ASSERT_TRUE(cars[1]->BotIsDead());
  EXPECT_EQ(pair->GetComponent<SherpaRWSCamoDuoMove>()->SherpaRWSCamoMoves.size(), 1u);
  EXPECT_TRUE(survivor->Enraged());
  EXPECT_FLOAT_EQ(survivor->moveSpeed, SherpaRWSCamoMove::kEnragedSpeed);
  EXPECT_FLOAT_EQ(survivor->botNet->totalDamageScale, SherpaRWSCamoMove::kEnragedDamageScale);
  EXPECT_EQ(pair->Health, survivor->botNet->Health);
  // It leaves at once, but counts as standing until its gun has taken three silent turns, the
  // third with two loops of four rockets.
  EXPECT_TRUE(Driving(survivor)) << "leaves its stop at once";
  int framesAfter = -1;
  const std::vector<float> launches = Launches(survivor->botNet, 30, [&] {
    if (framesAfter < 0 && !survivor->OnBotStop) framesAfter = 0;
    return framesAfter >= 0 && ++framesAfter > static_cast<int>(2 / kFrame);
  });
  ASSERT_EQ(launches.size(), 8u);
  EXPECT_NEAR(launches[4] - launches[3], 0.1f + 0.5f, 2 * kFrame) << "half a second between the loops";
  EXPECT_EQ(log.hits, 0) << "silent turns";
  // Driving now, it fires bursts on the move.
  ASSERT_TRUE(RunUntil([&] { return log.hits > 0 || survivor->OnBotStop; }, 30));
  EXPECT_GE(log.hits, 1) << "bursts on the move";
  Unlisten(survivor->botNet, log);
  // It regenerates, and the pair's health rises with it.
  Hit(survivor, 300);
  const int hurt = pair->Health;
  RunSeconds(2.5f);
  EXPECT_GT(survivor->botNet->Health, hurt);
  EXPECT_EQ(pair->Health, survivor->botNet->Health);

  Hit(survivor, 100000);
  engine.Step();
  EXPECT_TRUE(pair->GetComponent<SherpaRWSCamoDuoMove>()->SherpaRWSCamoMoves.empty());
  EXPECT_TRUE(pair->Dead || !pair->GetGameObject()->ActiveSelf()) << "the pair is gone with its cars";
}

TEST_F(SherpaVariantsTest, AGunCarFiresOneBurstFacingThePlayerAndBacksUpTowardHimOtherwise) {
  struct Case {
    const char* name;
    float side;  // the player kept ahead (+1) or behind (-1) of the car while it drives
    bool attacks;
  };
  for (const Case& c : {Case{"ahead", 1, true}, Case{"behind", -1, false}}) {
    SCOPED_TRACE(c.name);
    Ref<BotNetwork> bot = SpawnCar(kGunCar);
    auto car = bot->GetComponent<SherpaM2H2Move>();
    Ref<GameObject> aim = GameObject::Create("Aim");
    car->target = aim->GetTransform();
    HitLog log;
    Listen(bot, log);
    auto follow = [&] {
      const Ref<Transform>& t = car->GetTransform();
      aim->GetTransform()->SetPosition(t->Position() + t->Forward() * (20 * c.side));
    };
    ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
    ASSERT_TRUE(RunUntil(
        [&] {
          follow();
          return !Driving(car);
        },
        30));
    const Vector3 stoppedAt = car->GetTransform()->Position();
    const Vector3 player = aim->GetTransform()->Position();
    if (c.attacks) {
      ASSERT_TRUE(RunUntil([&] { return car->gunMuzzle->ActiveSelf(); }, 3));
      EXPECT_TRUE(car->turnTurretDone && car->turnRocketLanchDone);
      ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 3));
      EXPECT_EQ(log.hits, 1) << "one burst a stop";
      EXPECT_FALSE(car->gunMuzzle->ActiveSelf());
      EXPECT_TRUE(car->vehicleAction.Contains("RotaTurretToForward"));
    } else {
      // 0.1 s, then 2 s of reversing, then a short leg toward the player.
      ASSERT_TRUE(RunUntil([&] { return car->moveBack; }, 1));
      RunSeconds(1.5f);
      EXPECT_TRUE(car->moveBack);
      ASSERT_TRUE(RunUntil([&] { return !car->moveBack; }, 1.5f));
      const Vector3 toward = TUtilities::GetPosBetween2Point(car->GetTransform()->Position(), player, 5, 0, 0);
      EXPECT_LT(Vector3::Distance(car->endDestination, toward), 3.5f);
      EXPECT_EQ(log.hits, 0) << "nothing fired at a refused stop";
      EXPECT_FALSE(car->gunMuzzle->ActiveSelf());
      EXPECT_GT(Vector3::Distance(car->GetTransform()->Position(), stoppedAt), 0.5f) << "it backed up";
    }
    Unlisten(bot, log);
    bot->BotTakeDamage(true, 5, 100000, false);
    engine.RunFrames(2);
  }
}

}  // namespace
}  // namespace enemies_test
