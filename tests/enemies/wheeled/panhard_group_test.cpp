// The armoured rocket car and its group: the rocket stop attack, the self-repair with its budget
// and its pause after the player's rockets, the knock-out of a car of a group and its return, the
// death of a group whose cars are all down, and the group's health and bar following the cars.
#include "../WheeledFixture.h"
#include "enemies/wheeled/PanhardAMLGroup.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {
namespace {

constexpr int32_t kPanhard = 100, kGroupOfTwo = 101, kGroupOfOne = 102;

class PanhardGroupTest : public WheeledFixture {
 protected:
  void SetUp() override {
    WheeledFixture::SetUp();
    auto car = FixtureJeep();
    car->Id = kPanhard;
    car->Model = "enemy_panhard_rocket_car";
    car->TimeSpawn = 0;
    config->BotStats->push_back(car);
    for (auto [id, cars] : {std::pair{kGroupOfTwo, 2}, std::pair{kGroupOfOne, 1}}) {
      auto group = FixtureJeep();
      group->Id = id;
      group->Model = "enemy_panhard_group";
      group->health = 1000 * cars;
      group->TimeSpawn = 0;
      group->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kPanhard, cars)})});
      config->BotStats->push_back(group);
    }
  }

  // A group and its cars, their set-up done; the cars stand side by side with the vehicle house,
  // not yet released.
  std::pair<Ref<BotNetwork>, std::vector<Ref<PanhardAML90Move>>> SpawnGroup(int32_t id = kGroupOfTwo) {
    Ref<BotNetwork> group = SpawnOne(Manager(), id, kStart);
    engine.RunFrames(16);
    std::vector<Ref<PanhardAML90Move>> cars = group->GetComponent<PanhardAMLGroup>()->panhardAML90Moves;
    for (size_t i = 0; i < cars.size(); ++i) {
      cars[i]->botNet->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
      cars[i]->GetTransform()->SetPositionAndRotation(kStart + Vector3{6.0f * static_cast<float>(i), 0, 0},
                                                      Quaternion::Identity());
    }
    return {group, cars};
  }
  static void Hit(const Ref<PanhardAML90Move>& car, int damage) { car->botNet->BotTakeDamage(true, 5, damage, false); }
  static int Sum(const std::vector<Ref<PanhardAML90Move>>& cars) {
    int sum = 0;
    for (const auto& car : cars) sum += car->botNet->Health;
    return sum;
  }
  Ref<PanhardAML90Move> SpawnSingle() { return SpawnCar(kPanhard)->GetComponent<PanhardAML90Move>(); }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // The seconds from now at which rockets leave, over `seconds` of frames or until `stop` holds.
  std::vector<float> RocketLaunches(float seconds, const std::function<bool()>& stop) {
    auto sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
    BattleTrace::Round(0, "launches");
    RunUntil(stop, seconds);
    BattleTrace::Stop();
    const std::vector<TraceEvent> events = BattleTraceReader::Parse(sink->lines);
    const double start = BattleTraceReader::Only(events, "round").front().t;
    std::vector<float> times;
    for (const TraceEvent& e : BattleTraceReader::Only(events, "flight"))
      times.push_back(static_cast<float>(e.t - start));
    return times;
  }
};

TEST_F(PanhardGroupTest, AtEachStopTheCarFiresThreeRocketsAttackDelayApartAfterASecond) {
  Ref<PanhardAML90Move> car = SpawnSingle();
  ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
  ASSERT_TRUE(RunUntil([&] { return !Driving(car); }, 30));
  const std::vector<float> launches = RocketLaunches(15, [&] { return Driving(car); });
  ASSERT_TRUE(Driving(car)) << "on to its next stop";
  ASSERT_EQ(launches.size(), 3u) << "one stop's attack";
  // Aiming first (0.5 s and the turns), then a second's pause before the first rocket.
  EXPECT_GT(launches[0], 1.5f);
  EXPECT_NEAR(launches[1] - launches[0], car->attackDelay, 2 * kFrame);
  EXPECT_NEAR(launches[2] - launches[1], car->attackDelay, 2 * kFrame);
  EXPECT_FALSE(car->turnTurretDone || car->turnRocketLanchDone) << "the aims are cleared for the next stop";
}

TEST_F(PanhardGroupTest, RepairNeverHealsMoreThanTheMissingHealthOrItsBudget) {
  struct Case {
    int damage;
    float seconds;
    int healthAfter;
  };
  // 1 % of 1000 a tick; 5 missing heal in one tick; 600 missing heal only the 400 of the budget.
  for (const Case c : {Case{300, 1, 710}, Case{5, 1, 1000}, Case{600, 45, 800}}) {
    Ref<PanhardAML90Move> car = SpawnSingle();
    Hit(car, c.damage);
    RunSeconds(c.seconds);
    EXPECT_EQ(car->botNet->Health, c.healthAfter) << c.damage << " damage, " << c.seconds << " s";
    car->GetGameObject()->SetActive(false);
  }
}

TEST_F(PanhardGroupTest, ThreeRocketsAimedAtTheCarPauseItsRepairForTwentySeconds) {
  Ref<PanhardAML90Move> car = SpawnSingle();
  for (int i = 0; i < 3; ++i) car->botNet->SocketO_OnIsTargetOfRocket.Publish(Ref<Transform>());
  Hit(car, 100);
  RunSeconds(19.5f);
  EXPECT_EQ(car->botNet->Health, 900);
  RunSeconds(2);
  EXPECT_GT(car->botNet->Health, 900);
}

TEST_F(PanhardGroupTest, ASingleCarLeftWithOneHealthDies) {
  Ref<PanhardAML90Move> car = SpawnSingle();
  Hit(car, 999);
  EXPECT_TRUE(car->botNet->Dead);
  EXPECT_FALSE(car->OnRecover);
}

TEST_F(PanhardGroupTest, AKnockedOutCarBoostsTheOtherAndComesBackWithHalfHealthFifteenSecondsLater) {
  auto [group, cars] = SpawnGroup();
  ASSERT_EQ(cars.size(), 2u);
  const auto& a = cars[0];
  const auto& b = cars[1];
  for (const auto& car : cars) EXPECT_TRUE(car->botNet->isImmortal);
  EXPECT_EQ(group->Health, 2000);
  Hit(b, 100);
  EXPECT_EQ(group->Health, 1900) << "the group's health follows every hit";

  Hit(a, 5000);
  EXPECT_FALSE(a->botNet->Dead);
  EXPECT_EQ(a->botNet->Health, 1);
  ASSERT_TRUE(a->OnRecover);
  EXPECT_FALSE(a->Vehicalbody->ActiveSelf());
  EXPECT_TRUE(a->StepRecover->ActiveSelf());
  EXPECT_EQ(a->botNet->totalDamageScale, 0) << "a knocked-out car takes no damage";
  EXPECT_TRUE(a->vehicleAction.Empty());
  EXPECT_TRUE(b->BonusDamageEffect.front()->ActiveSelf());
  EXPECT_FALSE(a->BonusDamageEffect.front()->ActiveSelf());
  EXPECT_EQ(group->Health, 901);

  // The other car repairs 3 % a second while one is down, and the group rises with it.
  const int before = b->botNet->Health;
  RunSeconds(1);
  EXPECT_EQ(b->botNet->Health, before + 30);
  EXPECT_EQ(group->Health, Sum(cars));

  float out = 1;
  while (a->OnRecover && out < 17) {
    engine.Step();
    out += kFrame;
  }
  EXPECT_NEAR(out, 15, 1.1f) << "back after the knock-out's 15 s";
  EXPECT_EQ(a->botNet->Health, 500);
  EXPECT_TRUE(a->Vehicalbody->ActiveSelf());
  EXPECT_FALSE(a->StepRecover->ActiveSelf());
  EXPECT_EQ(a->botNet->totalDamageScale, 1);
  EXPECT_TRUE(Driving(a)) << "it drives on";
  for (const auto& car : cars) EXPECT_FALSE(car->BonusDamageEffect.front()->ActiveSelf());
  EXPECT_EQ(group->Health, Sum(cars));
  EXPECT_FALSE(group->Dead);
}

TEST_F(PanhardGroupTest, WithEveryCarDownTheGroupDiesAndThenItsCars) {
  auto [group, cars] = SpawnGroup();
  ASSERT_EQ(cars.size(), 2u);
  Hit(cars[0], 5000);
  RunSeconds(2);
  ASSERT_FALSE(group->Dead);
  Hit(cars[1], 5000);
  EXPECT_TRUE(group->Dead);
  EXPECT_TRUE(cars[1]->botNet->Dead);
  // The first car's next knock-out second finds nobody up (the kills slow the battle's clock down).
  ASSERT_TRUE(RunUntil([&] { return cars[0]->botNet->Dead; }, 5));
  EXPECT_EQ(kills->Of(kGroupOfTwo), 1);
  EXPECT_EQ(kills->Of(kPanhard), 2);
}

TEST_F(PanhardGroupTest, AGroupOfOneLetsItsCarDieAtOneHealthWithTheGroup) {
  auto [group, cars] = SpawnGroup(kGroupOfOne);
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_FALSE(cars[0]->botNet->isImmortal);
  Hit(cars[0], 999);
  EXPECT_TRUE(group->Dead);
  EXPECT_TRUE(cars[0]->botNet->Dead);
}

TEST_F(PanhardGroupTest, TheGroupBarSpansTheConfiguredHealthAndHidesThreeSecondsAfterAChange) {
  auto [group, cars] = SpawnGroup();
  auto bar = group->GetComponent<PanhardAMLHealBar>();
  engine.RunFrames(8);
  EXPECT_FLOAT_EQ(bar->maxHp, 2000);
  EXPECT_FALSE(bar->Shown());
  // Its repair held off, the car changes the group's health once.
  for (int i = 0; i < 3; ++i) cars[0]->botNet->SocketO_OnIsTargetOfRocket.Publish(Ref<Transform>());
  Hit(cars[0], 400);
  EXPECT_TRUE(bar->Shown());
  EXPECT_FLOAT_EQ(bar->currentHp, 1600);
  RunSeconds(2.9f);
  EXPECT_TRUE(bar->Shown());
  RunSeconds(0.2f);
  EXPECT_FALSE(bar->Shown());
}

}  // namespace
}  // namespace enemies_test
