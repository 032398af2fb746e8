// The train on its rail clip: its station point by wagon count with the obstacles cut in while it
// stands, the wagons acting only between the stop and the restart, a destroyed rocket wagon
// leaving the train's list while a destroyed machine-gun wagon stays, and the train and its wagons
// leaving the battle hidden, not killed, at the end of the clip; the roof riflemen's step, turn
// and first shot by their kind.
#include "../CarrierFixture.h"
#include "battle/enemy/TUtilities.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/infantry/BotOnTrain.h"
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

// A soldier on the front right place of a wagon 40 units out, facing away from the player: the
// rifleman steps, turns about onto the player and fires a second after the turn; the older
// rifleman faces sideways right after the step and fires a second after it, without a turn.
TEST_F(TrainTest, RoofRiflemenStepAndFireByTheirKind) {
  struct Row {
    const char* model;
    bool old;
  };
  int32_t id = 95;
  for (const Row& row : {Row{"enemy_train_rifleman", false}, Row{"enemy_train_old_rifleman", true}}) {
    SCOPED_TRACE(row.model);
    auto stats = FixtureRifleman();
    stats->Id = ++id;
    stats->Model = row.model;
    config->BotStats->push_back(stats);
    Ref<GameObject> wagon = GameObject::Create("Wagon");
    wagon->GetTransform()->SetPosition({0, 0, 40});
    std::vector<Ref<Transform>> places;
    for (float x : {1.0f, -1.0f, -1.0f, 1.0f}) {
      places.push_back(GameObject::Create("Place", wagon->GetTransform())->GetTransform());
      places.back()->SetLocalPosition({x, 2, 0});
    }
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, {0, 0, 40});
    ASSERT_TRUE(bot);
    bot->GetTransform()->SetParent(wagon->GetTransform(), false);
    bot->GetTransform()->SetLocalRotation(Quaternion::Identity());
    auto soldier = bot->GetComponent<BotOnTrainBase>();
    ASSERT_TRUE(soldier);
    auto rifle = soldier.As<BotTalibanOnTrain>();
    const float start = Time::TimeSinceStart();
    soldier->SetBotPos(places, true, true);
    ASSERT_TRUE(RunUntil([&] { return rifle->fireEffect->ActiveSelf(); }, 4));
    const float fired = Time::TimeSinceStart() - start;
    EXPECT_NEAR(bot->GetTransform()->LocalPosition().z, BotOnTrainBase::kStep, 1e-3f);
    const float yaw = Mathf::DeltaAngle(0, bot->GetTransform()->LocalEulerAngles().y);
    if (row.old) {
      EXPECT_NEAR(fired, 2.05f, 2 * kFrame);
      EXPECT_NEAR(yaw, -90, 1);
    } else {
      // The turn about at 500 degrees a second comes first, and ends facing the player.
      EXPECT_GT(fired, 2.3f);
      const Vector3 toPlayer = TUtilities::TargetTrans()->Position() - bot->GetTransform()->Position();
      EXPECT_LT(
          Vector3::Angle(TUtilities::SetPosY(bot->GetTransform()->Forward(), 0), TUtilities::SetPosY(toPlayer, 0)), 4);
    }
    Kill(bot);
    EXPECT_TRUE(bot->GetTransform()->Rotation() == Quaternion::Identity())
        << "a right-hand soldier dies facing forward";
    EXPECT_FALSE(rifle->fireEffect->ActiveSelf());
  }
}

}  // namespace
}  // namespace enemies_test
