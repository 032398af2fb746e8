#include "VehiclesFixture.h"
#include "enemies/ground/HumveeMoveNewBase.h"
#include "enemies/vehicles/Cars_New_Effect.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/nav/NavMeshObstacle.h"

namespace enemies_test {
namespace {
using VelmorFW::EventDriven::Bind;
using CarState = VehicleMovementBase::CarState;

struct ShotLog {
  std::vector<int> frames;
  void On() { frames.push_back(Time::FrameCount()); }
};

class MovementTest : public VehiclesFixture {
 protected:
  void TearDown() override {
    PlayerManager::myPlayer = savedPlayer_;
    VehiclesFixture::TearDown();
  }
  // A player standing at `at`, taken as the target of vehicles spawned after it.
  void PlacePlayer(Vector3 at) {
    savedPlayer_ = PlayerManager::myPlayer;
    player_ = GameObject::Create("Player");
    player_->GetTransform()->SetPosition(at);
    PlayerManager::myPlayer = player_->GetTransform();
  }

 private:
  Ref<Transform> savedPlayer_;
  Ref<GameObject> player_;
};

TEST_F(MovementTest, TheHumveeSpeedsUpFromStandstillDrivesOnAtPathEndsAndFiresTwoBurstsALastLeg) {
  PlacePlayer({35, 0, 0});
  Ref<BotNetwork> bot = SpawnJeep(kStart, kHumvee);
  ASSERT_TRUE(bot);
  auto car = bot->GetComponent<HumveeMoveNewBase>();
  ASSERT_TRUE(car->vehicleAction.Contains("BotMoveAction"));  // it starts on its own
  ShotLog shots;
  bot->Fire.AddListener(Bind<&ShotLog::On>(&shots));

  const int start = Time::FrameCount();
  int normalAt = -1, pathEnds = 0;
  Vector3 end = car->endDestination;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    engine.Step();
    if (frame == 59) {
      EXPECT_NEAR(car->SpeedChangeValue, 0.3f, 0.02f);  // 0.3 a second from 0
    }
    if (normalAt < 0 && car->GetCarState() == CarState::Normal) normalAt = Time::FrameCount();
    EXPECT_EQ(car->vehicleAction.Count("BotMoveAction"), 1u) << "frame " << frame;
    EXPECT_FALSE(car->shakeBody->vehicleAction.Contains("ShakeOnStop")) << "frame " << frame;
    if (!(car->endDestination == end)) ++pathEnds;
    end = car->endDestination;
  }
  bot->Fire.RemoveListener(Bind<&ShotLog::On>(&shots));

  EXPECT_NEAR((normalAt - start) * kFrame, 1 / 0.3f, 0.05f);
  EXPECT_GE(pathEnds, 3);
  // Two bursts a second apart per attack; the next attack only once the gun is free again.
  ASSERT_GE(shots.frames.size(), 4u);
  ASSERT_EQ(shots.frames.size() % 2, 0u);
  for (size_t i = 0; i + 1 < shots.frames.size(); i += 2) {
    EXPECT_EQ(shots.frames[i + 1] - shots.frames[i], 60) << "attack " << i / 2;
    if (i + 2 < shots.frames.size()) {
      EXPECT_GE(shots.frames[i + 2] - shots.frames[i + 1], 60) << "attack " << i / 2;
    }
  }
}

TEST_F(MovementTest, TheStateSetsItsSpeedFactorAndACornerInTheDeadZoneAheadKeepsTheHeading) {
  Ref<BotNetwork> bot = SpawnJeep(kStart, kHumvee);
  Ref<VehicleMovementBase> car = Movement(bot);
  car->StopVehical();
  const struct {
    CarState state;
    float factor;
  } states[] = {{CarState::Stuck, 0.2f}, {CarState::SpeedUp, 0}, {CarState::Normal, 1}, {CarState::SlowDown, 1}};
  for (const auto& row : states) {
    car->SpeedChangeValue = 0.7f;
    car->SetCarState(row.state);
    EXPECT_EQ(car->SpeedChangeValue, row.factor) << static_cast<int>(row.state);
  }

  const float step = car->TurnAroundSpeed * kFrame;
  const struct {
    Vector3 local;  // the corner in the vehicle's frame
    float turn;     // degrees to the right this frame
  } corners[] = {{{0.15f, 0, 10}, 0},      {{-0.15f, 0, 10}, 0},    {{0.25f, 0, 10}, step},
                 {{-0.25f, 0, 10}, -step}, {{0.15f, 0, -10}, step}, {{0, 0, -10}, -step}};
  const Ref<Transform> t = bot->GetTransform();
  for (const auto& row : corners) {
    t->SetRotation(Quaternion::Identity());
    car->CarRotaToTarget(t->TransformPoint(row.local));
    EXPECT_NEAR(Mathf::DeltaAngle(0, t->EulerAngles().y), row.turn, 1e-3f) << row.local.x << ", " << row.local.z;
  }
}

// A wall across the whole map rises in front of a car and a humvee driving straight legs side by
// side, neither replanning: neither makes progress, both find themselves stuck and back away from
// the wall.
TEST_F(MovementTest, VehiclesDrivingIntoAWallBackAwayFromIt) {
  const struct {
    int32_t stats;
    float x;
    bool (*reversing)(const Ref<BotNetwork>&);
  } movers[] = {{kJeep, 35, [](const Ref<BotNetwork>& b) { return Mover(b)->moveBack; }},
                {kHumvee, 43, [](const Ref<BotNetwork>& b) {
                   return Movement(b)->GetCarState() == CarState::Stuck && Movement(b)->endSpeed < 0;
                 }}};
  std::vector<Ref<BotNetwork>> bots;
  for (const auto& row : movers) {
    Ref<BotNetwork> bot = SpawnJeep({row.x, 0, 28}, row.stats);
    ASSERT_TRUE(bot);
    auto mover = bot->GetComponent<PathVehicleBase>();
    mover->StopVehical();
    // A replan would end the path at the wall (see the test below); only the old path runs into it.
    mover->CancelInvoke("ReCalculatorPath");
    mover->botAgent->SetEnabled(true);
    mover->SetBotMove(V(row.x, 0, 42));
    ASSERT_TRUE(mover->vehicleAction.Contains("BotMoveAction")) << row.stats;
    bots.push_back(bot);
  }
  NavMeshBuildSource wall;
  wall.mesh = Mesh::Box({400, 3, 1}, {0, 1.5f, 34});
  wall.solid = true;
  RebuildWith(std::move(wall));

  for (size_t i = 0; i < bots.size(); ++i) {
    const Ref<BotNetwork>& bot = bots[i];
    int frame = 0;
    while (!movers[i].reversing(bot) && frame < 15 * 60) {
      engine.Step();
      ++frame;
    }
    ASSERT_TRUE(movers[i].reversing(bot)) << movers[i].stats;
    const float atWall = bot->GetTransform()->Position().z;
    EXPECT_LT(atWall, 34) << movers[i].stats;
    EXPECT_GT(atWall, 32) << movers[i].stats;
    RunSeconds(0.5f);
    EXPECT_LT(bot->GetTransform()->Position().z, atWall - 0.2f) << movers[i].stats;
  }
}

// The same wall before a humvee that replans: its next path reaches part of the way, up to the
// wall, and it stops there alive instead of pushing into the wall.
TEST_F(MovementTest, AReplanningVehicleStopsAtAWallThatRisesAcrossItsPath) {
  Ref<BotNetwork> bot = SpawnJeep({43, 0, 28}, kHumvee);
  Ref<VehicleMovementBase> car = Movement(bot);
  car->StopVehical();
  // The spawn's own first order may still be waiting on a retry (its random destination lay too
  // near); only the order below is to run.
  car->StopAllCoroutines();
  car->botAgent->SetEnabled(true);
  car->SetBotMove(V(43, 0, 42));
  ASSERT_TRUE(car->vehicleAction.Contains("BotMoveAction"));
  const Vector3 goal = car->endDestination;
  NavMeshBuildSource wall;
  wall.mesh = Mesh::Box({400, 3, 1}, {0, 1.5f, 34});
  wall.solid = true;
  RebuildWith(std::move(wall));

  ASSERT_TRUE(RunUntil([&] { return car->m_Path.Status() == NavMeshPathStatus::PathPartial; }, 3));
  const Vector3 end = car->m_Path.Corners().back();
  EXPECT_LT(end.z, 34);
  bool reversed = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        reversed = reversed || car->endSpeed < 0;
        return !(car->endDestination == goal) || !car->vehicleAction.Contains("BotMoveAction");
      },
      15));
  EXPECT_FALSE(reversed);
  EXPECT_LT(Flat(bot->GetTransform()->Position(), end), 1.5f) << "stopped at the partial path's end";
  EXPECT_FALSE(bot->Dead);
}

// A destination off the vehicle's part of the mesh is driven to as far as the mesh goes; a
// vehicle that finds no path at all (its agent may walk no area) kills itself after a few tries a
// second apart.
TEST_F(MovementTest, AVehicleWithoutAPathRetriesASecondApartThenKillsItself) {
  AddIsland();
  Ref<BotNetwork> bot = SpawnJeep(kStart, kHumvee);
  Ref<VehicleMovementBase> car = Movement(bot);
  car->SetBotMove(V(40, 10, 60));
  EXPECT_TRUE(car->vehicleAction.Contains("BotMoveAction"));
  EXPECT_EQ(car->m_Path.Status(), NavMeshPathStatus::PathPartial);
  EXPECT_FALSE(bot->Dead);
  EXPECT_EQ(car->noPathCount, 0);

  Ref<BotNetwork> stranded = SpawnJeep({48, 0, 28}, kHumvee);
  stranded->House = VehicleHouse({{38, 10, 58}, {42, 10, 62}});
  Ref<VehicleMovementBase> second = Movement(stranded);
  second->StopVehical();
  second->StopAllCoroutines();  // a retry left from its spawn would count as one of these
  second->noPathCount = 0;
  second->botAgent->areaMask = 0;
  second->SetBotMove(nullptr);
  EXPECT_FALSE(stranded->Dead);
  EXPECT_FALSE(second->vehicleAction.Contains("BotMoveAction"));
  const int first = Time::FrameCount();
  while (!stranded->Dead && Time::FrameCount() < first + 10 * 60) engine.Step();
  EXPECT_TRUE(stranded->Dead);
  EXPECT_NEAR((Time::FrameCount() - first) * kFrame, VehicleMovementBase::kNoPathRetries - 1, 2 * kFrame);
  EXPECT_FALSE(second->botAgent->Enabled());
}

TEST_F(MovementTest, ElectricityDoesNotStopTheHumveeAndItsDeathReachesTheMover) {
  Ref<BotNetwork> bot = SpawnJeep(kStart, kHumvee);
  Ref<VehicleMovementBase> car = Movement(bot);
  auto effect = bot->GetComponent<Cars_New_Effect>();
  auto table = std::make_shared<RocketEffect>();
  RocketEffectData electric;
  electric.effectType = ::EffectType::Electricity;
  electric.effectiveTime = 5;
  table->rocketEffectDatas.push_back(electric);
  effect->rocketEffectData = table;
  bot->SocketO_OnGetEffect.Publish(static_cast<int>(::EffectType::Electricity), Ref<GameObject>());
  EXPECT_TRUE(effect->StepShown(3));
  const Vector3 before = bot->GetTransform()->Position();
  RunSeconds(2);
  EXPECT_TRUE(car->vehicleAction.Contains("BotMoveAction"));
  EXPECT_GT(Vector3::Distance(before, bot->GetTransform()->Position()), 1);
  bot->BotTakeDamage(true, 1, 2000, false);
  ASSERT_TRUE(bot->Dead);
  EXPECT_TRUE(car->vehicleAction.Empty());
  EXPECT_FALSE(car->botAgent->Enabled());
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

using ShakeTest = VehiclesFixture;

TEST_F(ShakeTest, BareCurvesGetTheDefaultsAndTheRecoilLastsHalfASecond) {
  Ref<GameObject> root = GameObject::Create("Vehicle");
  Ref<GameObject> body = GameObject::Create("Body", root->GetTransform());
  root->SetActive(false);
  auto s = root->AddComponent<ShakeBodyCarTank>();
  s->rotaBody = body->GetTransform();
  s->rotaBodyOnStopX = AnimationCurve{{0, 0}, {2, 5}};
  s->rotaBodyOnMoveX = AnimationCurve{{0, 0}, {1, 3}, {2, 0}};
  root->SetActive(true);
  EXPECT_EQ(s->rotaBodyOnStopX.Length(), 4);
  EXPECT_EQ(s->rotaBodyOnStopY.Length(), 5);
  EXPECT_EQ(s->rotaBodyOnMoveX[1].value, 3);  // three keys: its own
  // The recoil frames stand beside the body, which stays where it was.
  ASSERT_TRUE(s->rotaFireBody && s->rotaSample);
  EXPECT_EQ(s->rotaFireBody->Parent(), root->GetTransform());
  EXPECT_EQ(s->rotaSample->Parent()->Parent(), s->rotaFireBody);
  EXPECT_EQ(body->GetTransform()->Parent(), root->GetTransform());

  // The stop shake runs beside the recoil; the recoil's write comes last in the frame.
  s->StartShakeOnStop();
  s->StartShakeOnFire();
  int frames = 0;
  while (s->vehicleAction.Contains("ShakeOnFire") && frames < 120) {
    engine.Step();
    ++frames;
    if (s->vehicleAction.Contains("ShakeOnFire")) {
      EXPECT_LT(Quaternion::Angle(body->GetTransform()->Rotation(), s->rotaSample->Rotation()), 1e-3f);
    }
  }
  EXPECT_NEAR(frames * kFrame, 0.5f, 2 * kFrame);
  EXPECT_TRUE(s->vehicleAction.Contains("ShakeOnStop"));

  auto bare = GameObject::Create("NoBody")->AddComponent<ShakeBodyCarTank>();
  bare->StartShakeOnStop();
  bare->StartShakeOnFire();
  EXPECT_TRUE(bare->vehicleAction.Empty());
}

}  // namespace
}  // namespace enemies_test
