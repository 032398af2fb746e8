// The train on its rail clip: its station point by wagon count with the obstacles cut in while it
// stands, the wagons acting only between the stop and the restart, a destroyed rocket wagon
// leaving the train's list while a destroyed machine-gun wagon stays, and the train and its wagons
// leaving the battle hidden, not killed, at the end of the clip.
#include "../CarrierFixture.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/wheeled/TrainWagons.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {
namespace {

class TrainTest : public CarrierFixture {
 protected:
  static constexpr int32_t kTrain = 91, kGunWagon = 92, kRocketWagon = 93;

  void SetUp() override {
    CarrierFixture::SetUp();
    for (auto [id, model] : {std::pair{kTrain, "enemy_train"}, std::pair{kGunWagon, "enemy_train_mg_wagon"},
                             std::pair{kRocketWagon, "enemy_train_rocket_wagon"}}) {
      auto s = FixtureJeep();
      s->Id = id;
      s->Model = model;
      s->TimeSpawn = 0;
      config->BotStats->push_back(s);
    }
    // At playback speed 1 the rail run takes its clip's 20 s; the train stands 3 s.
    Stats(kTrain).moveSpeed = 100;
    Stats(kTrain).AttackShowTime = 3;
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  Ref<VehicleTrainMove> SpawnTrain(std::initializer_list<Ref<BM::BotSpawnConfig>> wagons) {
    Stats(kTrain).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried(wagons)});
    Ref<BotNetwork> bot = SpawnOne(Manager(), kTrain, {0, 0, 0});
    return bot ? bot->GetComponent<VehicleTrainMove>() : nullptr;
  }
  static float Head(const Ref<VehicleTrainMove>& train) {
    return train->WagonsAtor[VehicleTrainMove::kHead]->GetCurrentAnimatorStateInfo(0).normalizedTime;
  }
  static int ShownCars(const Ref<VehicleTrainMove>& train) {
    int n = 0;
    for (const Ref<Animator>& car : train->WagonsAtor) n += car->GetGameObject()->ActiveSelf();
    return n;
  }
};

TEST_F(TrainTest, ItStopsAtTheStationOfItsWagonCountWithItsObstaclesCutInThenLeavesHidden) {
  struct Case {
    int wagons;
    float station;
  };
  for (const Case c : {Case{1, 0.525f - 0.075f}, Case{3, 0.545f - 0.075f}}) {
    const std::string name = std::to_string(c.wagons) + " wagons";
    Ref<VehicleTrainMove> train = SpawnTrain({FixtureSpawn(kGunWagon, c.wagons)});
    ASSERT_TRUE(train) << name;
    RunSeconds(0.2f);
    EXPECT_EQ(ShownCars(train), c.wagons + 1) << name;
    ASSERT_EQ(train->trainWagonsBases.size(), static_cast<size_t>(c.wagons)) << name;
    ASSERT_TRUE(RunUntil([&] { return train->StopTrain; }, 30)) << name;
    EXPECT_NEAR(Head(train), c.station, 0.002f) << name;
    EXPECT_FALSE(train->NavObsList.front()->Carving()) << name << ": not while it slows down";
    // The ramp down from speed 1 lasts 10 s.
    ASSERT_TRUE(RunUntil([&] { return train->NavObsList.front()->Carving(); }, 10.2f)) << name;
    EXPECT_GT(Head(train), c.station) << name;
    ASSERT_TRUE(RunUntil([&] { return !train->NavObsList.front()->Carving(); }, 3.2f)) << name;
    std::vector<Ref<BotNetwork>> wagons;
    for (const Ref<TrainWagonsBase>& w : train->trainWagonsBases) wagons.push_back(w->botNet);
    ASSERT_TRUE(RunUntil([&] { return !train->GetGameObject()->ActiveInHierarchy(); }, 30)) << name;
    for (const Ref<BotNetwork>& w : wagons) {
      EXPECT_FALSE(w->GetGameObject()->ActiveInHierarchy()) << name;
      EXPECT_FALSE(w->Dead) << name;
    }
    EXPECT_FALSE(train->botNet->Dead) << name << ": hidden, not killed";
  }
}

TEST_F(TrainTest, WagonsActOnlyWhileTheTrainStandsAndABrokenRocketWagonLeavesTheList) {
  Ref<VehicleTrainMove> train = SpawnTrain({FixtureSpawn(kGunWagon, 1), FixtureSpawn(kRocketWagon, 1)});
  RunSeconds(0.2f);
  ASSERT_EQ(train->trainWagonsBases.size(), 2u);
  auto gun = train->trainWagonsBases[0].As<Train_WagonsMachineGun>();
  auto rockets = train->trainWagonsBases[1].As<Train_WagonsRocket>();
  ASSERT_TRUE(gun && rockets);
  bool firedEarly = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        firedEarly |= gun->Muzzle->ActiveSelf();
        return train->NavObsList.front()->Carving();
      },
      40));
  EXPECT_FALSE(firedEarly) << "no burst before the stop";
  // Standing: the gun turns onto the player and its first burst starts once on target.
  ASSERT_TRUE(RunUntil([&] { return gun->Muzzle->ActiveSelf(); }, 3));
  rockets->botNet->BotTakeDamage(true, 1, 100000, false);
  gun->botNet->BotTakeDamage(true, 1, 100000, false);
  RunSeconds(0.1f);
  // A kill's slow motion is not what this test is about.
  Time::SetTimeScale(1);
  EXPECT_FALSE(train->trainWagonsBases[1]) << "the rocket wagon reported its break";
  EXPECT_TRUE(train->trainWagonsBases[0]) << "the gun wagon keeps its place";
  ASSERT_TRUE(RunUntil([&] { return !train->NavObsList.front()->Carving(); }, 5));
  // After the restart the gun no longer follows the player.
  RunSeconds(2.5f);
  const Quaternion held = gun->rotaTurret->rotaPartY->Rotation();
  RunSeconds(1);
  EXPECT_TRUE(gun->rotaTurret->rotaPartY->Rotation() == held);
}

}  // namespace
}  // namespace enemies_test
