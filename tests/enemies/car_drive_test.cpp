#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "VehiclesFixture.h"
#include "enemies/PathPlanning.h"
#include "engine/nav/NavMeshObstacle.h"

namespace enemies_test {
namespace {

TEST_F(VehiclesFixture, TheCarDrivesItsLegsAndStopsOnceAtEachEnd) {
  Ref<BotNetwork> bot = SpawnJeep();
  ASSERT_TRUE(bot);
  Ref<CarMoveBase> car = Mover(bot);
  car->rotaBodyOnMoveX = AnimationCurve{{0, 0}, {1, 2}, {2, 0}};  // a start sway lasting 2 s
  car->CheckParent();
  ASSERT_TRUE(car->vehicleAction.Contains("BotMoveAction"));
  // A new destination while driving keeps one drive but adds another start sway.
  car->SetBotMove(nullptr);
  EXPECT_EQ(car->vehicleAction.Count("BotMoveAction"), 1u);
  EXPECT_EQ(car->vehicleAction.Count("RoraOnMove"), 2u);

  int legs = 0;
  float slowStep = 0;
  for (int frame = 0; frame < 90 * 60 && legs < 3; ++frame) {
    const bool driving = car->vehicleAction.Contains("BotMoveAction");
    const Vector3 before = bot->GetTransform()->Position();
    engine.Step();
    const Vector3 now = bot->GetTransform()->Position();
    if (!driving || car->m_Path.Corners().empty()) continue;
    const Vector3 end = car->m_Path.Corners().back();
    if (car->vehicleAction.Contains("BotMoveAction")) {
      // The last leg within 3 m of its end runs at 0.4 of the speed (the default curve).
      if (car->pathIter == static_cast<int>(car->m_Path.Corners().size()) - 1 &&
          Vector3::Distance(before, end) < 2.5f && Vector3::Distance(before, end) > car->botAgent->radius + 0.3f &&
          !car->moveBack)
        slowStep = Vector3::Distance(before, now);
      continue;
    }
    ++legs;
    EXPECT_LT(Vector3::Distance(now, end), car->botAgent->radius + 0.1f + 1e-3f) << "leg " << legs;
    EXPECT_EQ(car->vehicleAction.Count("RoraOnStop"), 1u) << "leg " << legs;
    car->RestartVehical();
  }
  EXPECT_EQ(legs, 3);
  EXPECT_NEAR(slowStep, 0.4f * car->moveSpeed * kFrame, 0.1f * car->moveSpeed * kFrame);
}

// The bots a vehicle spreads over its house with: every living one whose kind has its type, itself
// and other models included, the fallen and the other types left out.
TEST_F(VehiclesFixture, AKindsBotsAreTheLivingBotsOfItsTypeAlone) {
  Ref<BotNetwork> asker = SpawnJeep();
  Ref<BotNetwork> humvee = SpawnJeep({35, 0, 42}, kHumvee);
  Ref<BotNetwork> fallen = SpawnJeep({48, 0, 28});
  Ref<BotNetwork> soldier = SpawnOne(Manager(), 11, {30, 0, 20});
  ASSERT_TRUE(asker && humvee && fallen && soldier);
  fallen->Dead = true;
  std::vector<const BotNetwork*> got = PathPlanning::SameKindBots(asker);
  std::vector<const BotNetwork*> want{asker.Address(), humvee.Address()};
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST_F(VehiclesFixture, ADestinationNearerThanFiveMetresIsNotDrivenTo) {
  Ref<BotNetwork> bot = SpawnJeep();
  Ref<CarMoveBase> car = Mover(bot);
  car->botAgent->SetEnabled(true);
  const Vector3 p = bot->GetTransform()->Position();
  car->SetBotMove(V(p.x, p.y, p.z + 4.9f));
  EXPECT_FALSE(car->vehicleAction.Contains("BotMoveAction"));
  car->SetBotMove(V(p.x, p.y, p.z + 5));
  EXPECT_TRUE(car->vehicleAction.Contains("BotMoveAction"));
}

TEST_F(VehiclesFixture, ADestinationOffTheCarsPartOfTheMeshIsDrivenAsFarAsTheMeshGoes) {
  AddIsland();
  Ref<BotNetwork> bot = SpawnJeep();
  Ref<CarMoveBase> car = Mover(bot);
  car->CheckParent();
  car->SetBotMove(V(40, 10, 60));
  ASSERT_FALSE(bot->Dead);
  ASSERT_EQ(car->m_Path.Status(), NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(car->m_Path.Corners().empty());
  const Vector3 end = car->m_Path.Corners().back();
  EXPECT_TRUE(car->vehicleAction.Contains("BotMoveAction"));
  ASSERT_TRUE(RunUntil([&] { return !car->vehicleAction.Contains("BotMoveAction"); }, 30));
  EXPECT_LT(Flat(bot->GetTransform()->Position(), end), 6) << "stopped at the partial path's end";
  EXPECT_FALSE(bot->Dead);
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

// The stuck check as driving runs it, once a frame, on a car that makes no progress: the first
// test after 3 s finds none (the sample starts at 1000, the car stands at that squared distance),
// so the car reverses from 0.5, climbing 0.07 a frame, and 2 s later drives forward again.
TEST_F(VehiclesFixture, ACarWithoutProgressReversesAfterThreeSecondsThenDrivesOn) {
  Ref<BotNetwork> bot = SpawnJeep();
  Ref<CarMoveBase> car = Mover(bot);
  const Vector3 p = bot->GetTransform()->Position();
  car->endDestination = p + Vector3{0, 0, std::sqrt(1000.0f)};
  car->tempMoveSpeed = car->moveSpeed;
  int frame = 0;
  auto step = [&] {
    engine.Step();
    car->CheckStuck();
    ++frame;
  };
  while (!car->moveBack && frame < 4 * 60) step();
  ASSERT_TRUE(car->moveBack);
  EXPECT_NEAR(frame * kFrame, 3.0f, 2 * kFrame);
  EXPECT_NEAR(car->tempMoveSpeed, 0.57f, 1e-4f);
  step();
  EXPECT_NEAR(car->tempMoveSpeed, 0.64f, 1e-4f);
  EXPECT_LT((car->moveDir + bot->GetTransform()->Forward()).Magnitude(), 1e-4f);
  const int reversedAt = frame;
  while (car->moveBack && frame < reversedAt + 3 * 60) step();
  EXPECT_FALSE(car->moveBack);
  EXPECT_NEAR((frame - reversedAt) * kFrame, 2.0f, 2 * kFrame);
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

TEST_F(VehiclesFixture, TheBodyFollowsTheSlopeOfTheMeshUnderTheCar) {
  AddRamp();
  auto pitchOf = [](const Ref<BotNetwork>& bot) {
    const float x = bot->GetComponent<RotaBodyOnMap>()->rotaBody->LocalEulerAngles().x;
    return x > 180 ? x - 360 : x;
  };
  Ref<BotNetwork> onRamp = SpawnJeep({25, 1, 10});
  Ref<BotNetwork> onFlat = SpawnJeep(kStart);
  engine.RunFrames(60);
  EXPECT_NEAR(pitchOf(onRamp), -std::atan(0.1f) * Mathf::Rad2Deg, 0.3f);  // nose up
  EXPECT_NEAR(pitchOf(onFlat), 0, 0.1f);
}

// A body that has come to rest on its tilt is left alone, and eases again once another hand turns
// it or the car stands on another slope.
TEST_F(VehiclesFixture, ABodyAtRestOnItsTiltEasesAgainWhenTurnedOrMoved) {
  AddRamp();
  const float rampPitch = -std::atan(0.1f) * Mathf::Rad2Deg;
  struct Case {
    const char* name;
    Vector3 at;
    std::function<void(const Ref<BotNetwork>&, Transform&)> change;
    float pitch;
  };
  const std::vector<Case> cases = {
      {"turned level by another hand",
       {25, 1, 10},
       [](const Ref<BotNetwork>&, Transform& body) { body.SetLocalRotation(Quaternion::Identity()); },
       rampPitch},
      {"carried off the ramp onto the flat",
       {25, 1, 10},
       [](const Ref<BotNetwork>& bot, Transform&) { bot->GetTransform()->SetPosition(kStart); },
       0},
      {"carried from the flat onto the ramp", kStart,
       [](const Ref<BotNetwork>& bot, Transform&) {
         bot->GetTransform()->SetPosition({25, 1, 10});
       },
       rampPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<BotNetwork> bot = SpawnJeep(c.at);
    ASSERT_TRUE(bot);
    Transform& body = *bot->GetComponent<RotaBodyOnMap>()->rotaBody;
    auto pitch = [&body] {
      const float x = body.LocalEulerAngles().x;
      return x > 180 ? x - 360 : x;
    };
    // At rest: the body is no longer written, frame after frame.
    uint64_t version = body.Version();
    int still = 0;
    for (int frame = 0; frame < 600 && still < 10; ++frame) {
      engine.Step();
      still = body.Version() == version ? still + 1 : 0;
      version = body.Version();
    }
    ASSERT_EQ(still, 10);
    c.change(bot, body);
    engine.RunFrames(90);
    EXPECT_NEAR(pitch(), c.pitch, 0.3f);
    Destroy(bot->GetGameObject());
    engine.Step();
  }
}

// What one reading of the mesh under a car writes, as bits.
std::vector<uint32_t> ReadingBits(const RotaBodyOnMap& m) {
  const float words[] = {m.rotationBody.x,          m.rotationBody.y,           m.rotationBody.z,
                         m.rotationBody.w,          m.hitpointfrombackleft.x,   m.hitpointfrombackleft.y,
                         m.hitpointfrombackleft.z,  m.hitPointfrombackright.x,  m.hitPointfrombackright.y,
                         m.hitPointfrombackright.z, m.directionformlefttoright, m.angle};
  std::vector<uint32_t> bits(std::size(words));
  std::memcpy(bits.data(), words, sizeof words);
  return bits;
}

// A car standing still keeps its last reading of the mesh under it. Whatever changes between
// two readings (a check point, a wheel, the car's place, the mesh, the rotation it starts from,
// the body's own roll where that is read, the roll check), the car's reading, taken once after
// the change and again with nothing changed, must equal a reading from nothing kept: a tilt
// component that has never read, set up on the same points from the same state.
TEST_F(VehiclesFixture, AKeptReadingOfTheMeshUnderTheCarIsAFreshOneBitForBit) {
  AddRamp();
  Ref<BotNetwork> bot = SpawnJeep({25, 1, 10});
  ASSERT_TRUE(bot);
  Ref<RotaBodyOnMap> tilt = bot->GetComponent<RotaBodyOnMap>();
  ASSERT_TRUE(tilt && tilt->backLeftWheel && tilt->mapCheckPos);
  auto block = GameObject::Create("block");
  block->SetActive(false);
  block->GetTransform()->SetPosition({25, 1.5f, 11.5f});
  auto obstacle = block->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({6, 4, 3});
  obstacle->SetCarving(true);
  auto shift = [](const Ref<Transform>& t, Vector3 by) { t->SetLocalPosition(t->LocalPosition() + by); };
  // Each change but the first and the last moves the reading, so a kept one that missed it shows.
  const struct {
    const char* name;
    std::function<void()> change;
    bool moves;
  } changes[] = {
      {"nothing", [] {}, false},
      {"the left wheel moved up the ramp",
       [&] {
         shift(tilt->backLeftWheel, {0, 0, 1});
       },
       true},
      {"the point ahead moved aside",
       [&] {
         shift(tilt->mapCheckPos, {1.5f, 0, 0});
       },
       true},
      {"the point behind moved aside",
       [&] {
         shift(tilt->startCheckPos, {-0.8f, 0, 0});
       },
       true},
      {"the car carried up the ramp",
       [&] {
         bot->GetTransform()->SetPosition({25, 1.3f, 13});
       },
       true},
      {"a box carved under the back", [&] { block->SetActive(true); }, true},
      {"the carve taken away", [&] { block->SetActive(false); }, true},
      {"the point ahead off the mesh, the rotation turned by another hand",
       [&] {
         shift(tilt->mapCheckPos, {0, 50, 0});
         tilt->rotationBody = Quaternion::Euler(3, 40, 0);
       },
       true},
      {"the rotation turned again by another hand", [&] { tilt->rotationBody = Quaternion::Euler(-2, 75, 0); }, true},
      {"the wheels off the mesh, the body rolled by another hand",
       [&] {
         shift(tilt->backLeftWheel, {0, 50, 0});
         shift(tilt->backRightWheel, {0, 50, 0});
         tilt->rotaBody->SetLocalRotation(Quaternion::Euler(0, 0, 7));
       },
       true},
      {"the body rolled again", [&] { tilt->rotaBody->SetLocalRotation(Quaternion::Euler(0, 0, -4)); }, true},
      {"the roll check off (nothing else to read)", [&] { tilt->enableCheckZ = false; }, false},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> before = ReadingBits(*tilt);
    c.change();
    engine.Step();  // the car's own frames read too, and carves reach the mesh
    for (int again = 0; again < 2; ++again) {
      auto fresh = GameObject::Create("fresh")->AddComponent<RotaBodyOnMap>();
      fresh->enableCheckMap = false;  // its own frames leave the body be
      fresh->myTrans = tilt->myTrans;
      fresh->rotaBody = tilt->rotaBody;
      fresh->mapCheckPos = tilt->mapCheckPos;
      fresh->startCheckPos = tilt->startCheckPos;
      fresh->backLeftWheel = tilt->backLeftWheel;
      fresh->backRightWheel = tilt->backRightWheel;
      fresh->enableCheckZ = tilt->enableCheckZ;
      fresh->rotationBody = tilt->rotationBody;
      fresh->hitpointfrombackleft = tilt->hitpointfrombackleft;
      fresh->hitPointfrombackright = tilt->hitPointfrombackright;
      fresh->directionformlefttoright = tilt->directionformlefttoright;
      fresh->angle = tilt->angle;
      tilt->CalcuRotate();
      fresh->CalcuRotate();
      EXPECT_EQ(ReadingBits(*tilt), ReadingBits(*fresh)) << "reading " << again;
      if (again == 0) {
        EXPECT_EQ(ReadingBits(*tilt) != before, c.moves);
      }
      fresh->rotaBody = nullptr;  // leaving, it would level the car's body
      Destroy(fresh->GetGameObject());
    }
  }
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

TEST_F(VehiclesFixture, TheCarBombDrivesAtThePlayerAndBlowsUpWithinElevenMetres) {
  const Ref<Transform> saved = PlayerManager::myPlayer;
  Ref<GameObject> player = GameObject::Create("Player");
  player->GetTransform()->SetPosition({35, 0, 0});
  PlayerManager::myPlayer = player->GetTransform();
  Ref<BotNetwork> bomb = SpawnJeep(kStart, 22);
  ASSERT_TRUE(bomb);
  Ref<NavMeshAgent> agent = bomb->GetComponent<NavMeshAgent>();
  float atDeath = -1;
  bool avoidingNear = false;
  for (int frame = 0; frame < 20 * 60 && atDeath < 0; ++frame) {
    engine.Step();
    const float d = Vector3::Distance(bomb->GetTransform()->Position(), player->GetTransform()->Position());
    if (d < 19.5f && agent->obstacleAvoidanceType != 0 && !bomb->Dead) avoidingNear = true;
    if (bomb->Dead) atDeath = d;
  }
  PlayerManager::myPlayer = saved;
  EXPECT_FALSE(avoidingNear);
  EXPECT_NEAR(atDeath, std::sqrt(130.0f), 0.3f);
  EXPECT_FALSE(agent->Enabled());
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

TEST_F(VehiclesFixture, TheTrialCarPlansItsDriveButStaysWhereItIs) {
  AddIsland();
  Ref<BotNetwork> bot = SpawnJeep();
  Ref<CarMoveBaseTest> trial = bot->GetGameObject()->AddComponent<CarMoveBaseTest>();
  trial->botNet = bot;
  trial->botAgent = Mover(bot)->botAgent;
  trial->rotaBodyOnMoveX = AnimationCurve{{0, 0}, {5, 1}};
  engine.RunFrames(8);
  const Vector3 at = bot->GetTransform()->Position();
  trial->CheckParent();
  EXPECT_TRUE(trial->vehicleAction.Contains("BotMoveAction"));
  EXPECT_TRUE(trial->vehicleAction.Contains("RoraOnMove"));
  EXPECT_FALSE(trial->m_Path.Corners().empty());
  RunSeconds(2);
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), at), 1e-4f);
  EXPECT_FALSE(CarMoveBase::HasDestination(trial->destination));

  trial->StopVehical();
  trial->SetBotMove(V(at.x, at.y, at.z + 8));  // nearer than 10 m
  EXPECT_FALSE(trial->vehicleAction.Contains("BotMoveAction"));
  // An unreachable destination is planned as far as the mesh goes.
  trial->SetBotMove(V(40, 10, 60));
  EXPECT_FALSE(bot->Dead);
  EXPECT_EQ(trial->m_Path.Status(), NavMeshPathStatus::PathPartial);
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

struct DriftDone {
  int count = 0;
  void On() { ++count; }
};

// The slide: the speed falls from the movement's length to 0 over its time, the car moves along
// its heading (followed fully at a drift value of 1) and yaws a fixed angle each step, then the
// slide reports once.
TEST_F(VehiclesFixture, ADriftSlidesTheCarOutAlongItsTurningHeadingAndReportsOnce) {
  Ref<BotNetwork> bot = SpawnJeep();
  Ref<CarMoveBase> car = Mover(bot);
  DriftDone done;
  const Vector3 start = bot->GetTransform()->Position();
  car->Drift({0, 0, 0.2f}, 1, 0.5f, 1, VelmorFW::EventDriven::Bind<&DriftDone::On>(&done));
  RunSeconds(0.9f);
  EXPECT_EQ(done.count, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(done.count, 1);
  const float yaw = Mathf::DeltaAngle(0, bot->GetTransform()->EulerAngles().y);
  EXPECT_NEAR(yaw, 30, 1);  // 0.5 degrees a step for a second
  const Vector3 slid = bot->GetTransform()->Position() - start;
  // The speed falls from 0.2 a step (by the tween's ease): the slide is never faster than that.
  EXPECT_GT(slid.Magnitude(), 1);
  EXPECT_LT(slid.Magnitude(), 0.2f * 60);
  EXPECT_GT(slid.x, 0);  // it bent toward its turn
}

}  // namespace
}  // namespace enemies_test
