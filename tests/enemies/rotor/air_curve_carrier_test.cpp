// The transports flown along curves: the carry helicopter's landing slope read from two mesh
// samples (kept only up to 10 degrees), its approach fitted to its speed, the door, the unloading
// and the departure, and its deaths; the sling helicopter's load set down and driving, or lowered
// by the rope when the helicopter dies and killed or let go by the height of its fall.
#include "../AirFixture.h"
#include "../VehiclesFixture.h"
#include "battle/enemy/EnemyCarry.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/map/MapLayout.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/rotor/BoeingCarryMove.h"
#include "enemies/rotor/BoeingRopeMove.h"
#include "enemies/rotor/Boeing_V22_Controller.h"
#include "enemies/rotor/RopeControl.h"
#include "enemies/rotor/RotorTemplates.h"
#include "enemies/wheeled/D_Car.h"
#include "enemies/wheeled/WheeledTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"

namespace enemies_test {
namespace {

// Adds four enemy types to the fixture's statistics and gives the tests a way to place them, tilt
// the ground below them and kill them with a last hit of chosen size. SpawnOne, RunUntil,
// RunSeconds and LiveBots come from the base fixture.
class CurveCarrierTest : public AirFixture {
 protected:
  static constexpr int32_t kCarry = 960, kSling = 961, kCar = 962, kTiltRotor = 963;
  static constexpr Vector3 kLanding{35, 0, 28};

  void SetUp() override {
    AirFixture::SetUp();
    auto carry = FixtureRifleman();
    carry->Id = kCarry;
    carry->Model = CurveCarrierTemplates::kCarry;
    carry->Type = 9;
    carry->health = 500;
    carry->moveSpeed = 50;
    carry->NotRespawn = true;
    // The carry helicopter and the tilt-rotor get this same object, so a test that changes Amount
    // for one changes it for the other too. Each batch is two riflemen.
    auto riders = New<BM::CarryAttribute>();
    riders->Amount = 1;
    riders->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kRifle, 2)});
    carry->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({riders});
    config->BotStats->push_back(carry);
    auto car = FixtureJeep();
    car->Id = kCar;
    car->Model = "enemy_allinone_car";
    car->Type = D_Car::kGround;
    config->BotStats->push_back(car);
    auto sling = FixtureRifleman();
    sling->Id = kSling;
    sling->Model = CurveCarrierTemplates::kSling;
    sling->Type = 9;
    sling->health = 500;
    sling->NotRespawn = true;
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    // The sling helicopter's single load is the car registered above under kCar, so that entry has
    // to be in the statistics as well.
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kCar, 1)});
    sling->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(sling);
    auto tiltRotor = FixtureRifleman();
    tiltRotor->Id = kTiltRotor;
    tiltRotor->Model = CurveCarrierTemplates::kTiltRotor;
    tiltRotor->Type = 9;
    tiltRotor->health = 500;
    tiltRotor->lowHealthPercent = 0.2f;
    tiltRotor->NotRespawn = true;
    tiltRotor->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({riders});
    config->BotStats->push_back(tiltRotor);
    // Runs after the four entries are added, so that they lose their spawn delay along with the
    // fixture's own.
    for (auto& st : *config->BotStats) st->TimeSpawn = 0;
    // The unloaded riflemen shoot at the player for as long as these flights last.
    InfoExtensions::SetDefaultStats(1000000, true);
  }

  // A house whose attack point lies 50 m behind `at` along -z, so that the helicopter faces +z.
  static Ref<MapM::MapHouse> HouseBehind(Vector3 at) {
    // Only z is shifted, so for kLanding (35, 0, 28) the attack point is (35, 0, -22). The three
    // destinations are fixed around kLanding and do not follow `at`.
    auto house = New<MapM::MapHouse>();
    house->AttackPoint = V(at.x, at.y, at.z - 50);
    house->BotDestinations = Vs({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    return house;
  }
  // Places the bot by hand after spawning, with no rotation and a house of its own. Returns null
  // when nothing spawned, so callers assert on the result before using it.
  Ref<BotNetwork> Spawn(int32_t id, Vector3 at) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, at);
    if (!bot) return bot;
    bot->House = HouseBehind(at);
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    return bot;
  }
  // The map's mesh built again with a 30 x 30 patch centred at `centre` whose height changes by
  // `degrees` along the level direction `dir`, everywhere above the ground; PatchHeight reads it.
  void AddPatch(float degrees, Vector3 centre, Vector3 dir) {
    // These three members must be set before the vertex loop, because PatchHeight reads them. For
    // 6 degrees the rise is tan 6 = 0.105 m per metre.
    patchRise_ = std::tan(degrees * Mathf::Deg2Rad);
    patchCentre_ = centre;
    patchDir_ = dir.Normalized();
    NavMeshBuildSource patch;
    patch.mesh = Mesh::Plane({30, 30}, 4, 4);
    for (Vector3& v : patch.mesh.vertices) {
      v = {v.x + centre.x, 0, v.z + centre.z};
      v.y = PatchHeight(v);
    }
    // Starts from the layout's own sources each time, so a second call replaces the earlier patch
    // and does not add to it.
    std::vector<NavMeshBuildSource> sources = geometry->layout->NavSources();
    sources.push_back(std::move(patch));
    ASSERT_TRUE(NavMeshBuilder::Build(MapLayout::NavSettings(), sources).ok);
  }
  // The lift of 22 times the rise keeps the patch above y = 0: a corner lies at most 15 * sqrt(2)
  // = 21.2 m from the centre. At 6 degrees the centre is 2.31 m high and the lowest possible
  // corner still 0.08 m.
  float PatchHeight(Vector3 p) const {
    const Vector3 d{p.x - patchCentre_.x, 0, p.z - patchCentre_.z};
    return std::abs(patchRise_) * 22 + patchRise_ * Vector3::Dot(d, patchDir_);
  }
  void RemovePatch() {
    ASSERT_TRUE(NavMeshBuilder::Build(MapLayout::NavSettings(), geometry->layout->NavSources()).ok);
  }
  // Two hits, because the size of the killing hit decides how a helicopter dies. With 500 health
  // and lastHit 249, the first takes 251 and the second exactly the 249 left. lastHit must not
  // exceed the current health.
  static void Kill(const Ref<BotNetwork>& bot, int lastHit) {
    bot->BotTakeDamage(true, 1, bot->Health - lastHit, false);
    bot->BotTakeDamage(true, 1, lastHit, false);
  }
  // Euler angles may come back as 300 where a test means -60; folding them around zero lets slopes
  // and door angles be compared with their sign.
  static float Pitch(const Ref<Transform>& t) { return TUtilities::ConvertAngle180(t->LocalEulerAngles().x); }

  float patchRise_ = 0;
  Vector3 patchCentre_;
  Vector3 patchDir_{0, 0, 1};
};

TEST_F(CurveCarrierTest, TheLandingSlopeComesFromTwoMeshSamplesAndIsKeptOnlyUpToTenDegrees) {
  struct Case {
    const char* name;
    float patch;  // degrees along the heading; NaN: no patch
    Vector3 at;   // the height is the patch's
    float expected;
  };
  const float none = std::numeric_limits<float>::quiet_NaN();
  // Cases are taken by copy because `at` gets its height inside the loop. Ground rising ahead
  // needs the nose up, which is a negative pitch: 6 degrees of patch give -6. At 14 degrees the
  // slope is dropped and the helicopter lands level.
  for (Case c : {Case{"level ground", none, kLanding, 0}, Case{"rising ahead", 6, kLanding, -6},
                 Case{"falling ahead", -6, kLanding, 6}, Case{"too steep", 14, kLanding, 0},
                 Case{"off the mesh", none, {1500, 0, 1500}, 0}}) {
    if (!std::isnan(c.patch)) {
      AddPatch(c.patch, kLanding, {0, 0, 1});
      // Puts the root on the patch surface: at its centre that is 2.31 m for 6 degrees and 5.49 m
      // for 14.
      c.at.y = PatchHeight(c.at);
    }
    Ref<BotNetwork> bot = Spawn(kCarry, c.at);
    ASSERT_TRUE(bot) << c.name;
    auto mover = bot->GetComponent<BoeingCarryMove>();
    RunSeconds(0.3f);
    ASSERT_EQ(mover->currentState, BoeingCarryMove::state::MoveIn) << c.name;
    EXPECT_NEAR(mover->myTrans->EulerAngles().y, 0, 0.01f) << c.name << ": it faces away from the attack point";
    // In the pitch curve the key at index n, the length of moveInZ, takes the slope. The key
    // before it stays at -10.5 whatever the ground is like.
    const int n = mover->moveInZ.Length();
    EXPECT_NEAR(mover->moveInRota[n].value, c.expected, 0.6f) << c.name;
    EXPECT_NEAR(mover->moveInRota[n - 1].value, -10.5f, 1e-4f) << c.name;
    // The departure begins at the landed pitch, so the hull does not snap level as it lifts off.
    EXPECT_NEAR(mover->moveOutRota[0].value, c.expected, 0.6f) << c.name;
    // It touches down pitched to the slope.
    ASSERT_TRUE(RunUntil([&] { return mover->currentState == BoeingCarryMove::state::OpenDoor; }, 12)) << c.name;
    EXPECT_NEAR(Pitch(mover->heliBody), c.expected, 0.6f) << c.name;
    // Ends this case's helicopter before the next one is spawned on the same spot.
    bot->BotTakeDamage(true, 1, 100000, false);
    RunSeconds(1);
    if (!std::isnan(c.patch)) RemovePatch();
  }
}

TEST_F(CurveCarrierTest, TheCarryHelicopterFliesItsFittedCurvesUnloadsAndLeavesHidden) {
  // Counted before the spawn, so the helicopter itself is one of the three expected later: one
  // helicopter and two riflemen make before + 3.
  const int before = static_cast<int>(LiveBots().size());
  Ref<BotNetwork> bot = Spawn(kCarry, kLanding);
  ASSERT_TRUE(bot);
  auto mover = bot->GetComponent<BoeingCarryMove>();
  RunSeconds(0.3f);
  // 500 m at 50 m/s: a 10 s approach whose last keys reach the root 1.5 s before the end.
  EXPECT_FLOAT_EQ(mover->timeMove, 10);
  const int n = mover->moveInZ.Length();
  EXPECT_FLOAT_EQ(mover->moveInZ[n - 2].time, 8.5f);
  EXPECT_FLOAT_EQ(mover->moveInY.Curve[n - 2].time, 8.9f);
  EXPECT_FLOAT_EQ(mover->moveInY.Curve[n - 2].value, 0.25f);
  EXPECT_NEAR(mover->moveInY.Curve[n - 3].time, 10.0f / 18 * 10, 1e-4f) << "the bend scaled to the new length";
  RunSeconds(4.7f);  // 5 s into the flight
  // The root stands on the landing spot and the curves move heliBody relative to it. A negative
  // local z is therefore short of the spot, zero is touchdown and a positive z is past it.
  EXPECT_GT(mover->heliBody->LocalPosition().y, 1) << "still in the air";
  EXPECT_LT(mover->heliBody->LocalPosition().z, -1) << "still coming in";
  EXPECT_FALSE(mover->shadow->ActiveSelf());
  // Five seconds of the ten have passed, so a limit of six leaves one second to spare.
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == BoeingCarryMove::state::OpenDoor; }, 6));
  EXPECT_NEAR(mover->heliBody->LocalPosition().Magnitude(), 0, 0.05f) << "settled on the root";
  EXPECT_TRUE(mover->shadow->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == BoeingCarryMove::state::Idle; }, 2));
  EXPECT_NEAR(Pitch(mover->door), -60, 0.01f) << "the door is open when the unloading starts";
  ASSERT_TRUE(RunUntil([&] { return static_cast<int>(LiveBots().size()) == before + 3; }, 8)) << "two riflemen out";
  // The point they appear under put its spawn point on the ground below and its last height key
  // on that point.
  auto point = mover->enemyCarry->spawnPoint->GetGameObject()->GetComponent<BoeingCarrySpawnPoint>();
  // Gives the spawn point a few frames to find the ground and rewrite its height curve before it
  // is read.
  RunSeconds(0.3f);
  EXPECT_NEAR(point->SpawmPos->Position().y, 0, 0.05f);
  EXPECT_FLOAT_EQ(point->posY[point->posY.Length() - 1].time, 3);
  EXPECT_NEAR(point->posY[point->posY.Length() - 1].value, point->SpawmPos->LocalPosition().y, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == BoeingCarryMove::state::MoveOut; }, 20));
  EXPECT_NEAR(Pitch(mover->door), 0, 0.01f) << "closed before leaving";
  // Leaving ends by switching the object off, with no death involved, which is why Dead is checked
  // separately. By then the body is more than 590 m past the root.
  ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveSelf(); }, 17));
  EXPECT_FALSE(bot->Dead) << "leaving is not a kill";
  EXPECT_GT(mover->heliBody->LocalPosition().z, 590);
}

// Each batch of the carry helicopter slides out along the point they appear under from its start:
// the point's slide restarts for the second batch though the point is still shown.
TEST_F(CurveCarrierTest, EachBatchOfTheCarryHelicopterSlidesOutFromTheStart) {
  (*Stats(kCarry).CarryAttributes)[0]->Amount = 2;
  // With Amount set to 2 there are two batches of two riflemen: the count goes to before + 3 with
  // the helicopter, then to before + 5.
  const int before = static_cast<int>(LiveBots().size());
  Ref<BotNetwork> bot = Spawn(kCarry, kLanding);
  ASSERT_TRUE(bot);
  auto mover = bot->GetComponent<BoeingCarryMove>();
  auto point = mover->enemyCarry->spawnPoint->GetGameObject()->GetComponent<BoeingCarrySpawnPoint>();
  ASSERT_TRUE(point);
  ASSERT_TRUE(RunUntil([&] { return static_cast<int>(LiveBots().size()) == before + 3; }, 25)) << "the first batch";
  EXPECT_LT(point->countTime, 0.1f);
  // The point's last height key is at 3 s, so a count of 3.1 means the slide has run out. The
  // point must still be active here, or the restart below could come from it being enabled again.
  ASSERT_TRUE(RunUntil([&] { return point->countTime >= 3.1f; }, 4)) << "its slide is over";
  ASSERT_TRUE(point->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return static_cast<int>(LiveBots().size()) == before + 5; }, 5)) << "the second batch";
  EXPECT_LT(point->countTime, 0.1f) << "the slide starts again";
}

TEST_F(CurveCarrierTest, AGunKillInTheAirDivesAndAnyOtherKillIsAWreckAtOnce) {
  struct Case {
    const char* name;
    int lastHit;
    float at;  // seconds after spawning
    bool dives;
    bool ground = true;  // false: the dive meets nothing
  };
  // The helicopter has 500 health and the limit lies at a last hit of 250: 249 counts as a gun and
  // dives, 250 does not. At 10.6 s the 10 s approach is over and the door is opening, so even 249
  // gives a wreck at once.
  for (const Case c : {Case{"gun in the air", 249, 3, true}, Case{"rocket in the air", 250, 3, false},
                       Case{"gun during the door opening", 249, 10.6f, false},
                       Case{"gun in the air, no ground below", 249, 3, true, false}}) {
    const int before = static_cast<int>(LiveBots().size());
    Ref<BotNetwork> bot = Spawn(kCarry, kLanding);
    ASSERT_TRUE(bot) << c.name;
    auto mover = bot->GetComponent<BoeingCarryMove>();
    auto effect = bot->GetComponent<BoeingCarryEffect>();
    // An empty layer mask means the dive's search for ground finds nothing, however low the
    // helicopter gets.
    if (!c.ground) mover->groundLayer = 0;
    RunSeconds(c.at);
    Kill(bot, c.lastHit);
    ASSERT_TRUE(bot->Dead) << c.name;
    if (c.dives) {
      EXPECT_EQ(mover->currentState, BoeingCarryMove::state::DiveOnDead) << c.name;
      EXPECT_FALSE(effect->StepShown(AirPlaneEffectBase::kWreck)) << c.name;
      if (!c.ground) {
        // A dive that never meets the ground still ends: the dead helicopter is taken out.
        EXPECT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 8)) << c.name;
        // The checks below are for a wreck lying on the ground, and this helicopter has already
        // been taken out.
        continue;
      }
      ASSERT_TRUE(RunUntil([&] { return mover->currentState == BoeingCarryMove::state::Dead; }, 10)) << c.name;
      EXPECT_LT(mover->heliBody->Position().y, 5) << c.name << ": it came down on the ground";
    }
    EXPECT_EQ(mover->currentState, BoeingCarryMove::state::Dead) << c.name;
    EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kWreck)) << c.name;
    // Long enough for the approach, the door and the unloading to have happened had the flight
    // gone on. The dead helicopter is not among the live bots, so the count is back at `before`.
    RunSeconds(12);
    EXPECT_EQ(mover->currentState, BoeingCarryMove::state::Dead) << c.name << ": the wreck stays";
    EXPECT_EQ(static_cast<int>(LiveBots().size()), before) << c.name << ": nobody was unloaded";
  }
}

// A speed of zero or below cannot be divided by and gives the time for 27 m/s instead: 500 / 27 =
// 18.5 s.
TEST_F(CurveCarrierTest, TheApproachLastsAsLongAs500MetresTakeAtTheStatisticsSpeed) {
  for (const auto& [speed, expected] :
       std::vector<std::pair<float, float>>{{50, 10}, {0, 500 / 27.0f}, {-5, 500 / 27.0f}}) {
    // Changed before the spawn, since the approach is fitted to the speed as the flight starts.
    Stats(kCarry).moveSpeed = speed;
    Ref<BotNetwork> bot = Spawn(kCarry, kLanding);
    ASSERT_TRUE(bot) << speed;
    RunSeconds(0.3f);
    EXPECT_NEAR(bot->GetComponent<BoeingCarryMove>()->timeMove, expected, 1e-3f) << "speed " << speed;
    bot->BotTakeDamage(true, 1, 100000, false);
    RunSeconds(1);
  }
}

// Adds the sling helicopter's flight together with its load, which is a bot of its own that can
// die, be let go or drive off independently of the helicopter.
class SlingTest : public CurveCarrierTest {
 protected:
  // Members stay null from the first step that failed, so tests assert on load and car before
  // going on.
  struct Flight {
    Ref<BotNetwork> bot;
    Ref<BoeingRopeMove> mover;
    Ref<BotNetwork> load;
    Ref<D_Car> car;
  };
  Flight Fly() {
    Flight f;
    f.bot = Spawn(kSling, kLanding);
    if (!f.bot) return f;
    f.mover = f.bot->GetComponent<BoeingRopeMove>();
    // The load is spawned by the helicopter itself, so it can be read only after a few frames.
    // Times in the tests below count these 0.3 s.
    RunSeconds(0.3f);
    f.load = f.mover->BotSpawm;
    if (f.load) {
      f.car = f.load->GetComponent<D_Car>();
      // Spawn gave a house to the helicopter alone. The car gets one here, and its waypoints are
      // cleared and listed again so that none from before the change remain.
      f.load->House = HouseBehind(kLanding);
      f.car->wayPointList.clear();
      f.car->ListWayPoint();
    }
    return f;
  }
  // The car drives on its own: it has chosen a destination of its house and left its spot.
  bool Drives(const Flight& f, Vector3 from) {
    // Both conditions are needed: a car that was merely pushed has no target, and one that has
    // only picked a target has not moved. A zero PointTarget stands for none chosen.
    return RunUntil(
        [&] {
          return Vector3::Distance(f.load->GetTransform()->Position(), from) > 2 && f.car->PointTarget != Vector3();
        },
        8);
  }
};

TEST_F(SlingTest, TheLoadHangsOnTheRopeAndIsSetDownToDriveThenTheHelicopterLeavesHidden) {
  Flight f = Fly();
  ASSERT_TRUE(f.load && f.car);
  EXPECT_EQ(f.load->GetTransform()->Parent(), f.mover->SpawmBotPos);
  EXPECT_TRUE(f.car->nonExplosion) << "a hanging car does not drive";
  // Each sub-rope ends where the rays down the rope met the car, in the lower end's frame.
  for (const Ref<LineRenderer>& sub : f.mover->ropeControl->subRope) {
    // Position 1 is the far end of the line. The bounds reject a sub-rope left at zero length and
    // one that runs far beyond a car hanging close below.
    const Vector3 end = sub->GetPosition(1);
    EXPECT_GT(end.Magnitude(), 0.1f);
    EXPECT_LT(end.Magnitude(), 10);
    EXPECT_TRUE(sub->GetGameObject()->ActiveSelf());
  }
  RunSeconds(5);
  EXPECT_EQ(f.load->GetTransform()->Parent(), f.mover->SpawmBotPos) << "still slung";
  EXPECT_GT(f.load->GetTransform()->Position().y, 10);
  ASSERT_TRUE(RunUntil([&] { return f.mover->currentState == BoeingRopeMove::state::MoveOut; }, 16));
  EXPECT_FALSE(f.mover->BotSpawm) << "let go";
  const Ref<RopeControl>& rope = f.mover->ropeControl;
  EXPECT_FALSE(rope->subRope.front()->GetGameObject()->ActiveSelf()) << "sub-ropes stowed";
  EXPECT_TRUE(rope->ropeAnim->ActiveSelf());
  // From 10 down to 1 in 2 s is 4.5 a second, so 5.5 is left after one second. After 2.1 s the
  // length is held at 1 and does not run past it.
  RunSeconds(1);
  EXPECT_NEAR(rope->tempRopeLength, 5.5f, 0.3f) << "the rope draws up from 10 to 1 over 2 s";
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(rope->tempRopeLength, 1);
  EXPECT_FALSE(f.load->GetTransform()->Parent());
  EXPECT_FALSE(f.load->Dead);
  // Taken after the rope has been drawn up, so the distance in Drives measures the car's own
  // driving and not its being set down.
  const Vector3 down = f.load->GetTransform()->Position();
  EXPECT_NEAR(down.y, 0, 1.5f) << "set down on the ground";
  EXPECT_TRUE(Drives(f, down));
  ASSERT_TRUE(RunUntil([&] { return !f.bot->GetGameObject()->ActiveSelf(); }, 16));
  EXPECT_FALSE(f.bot->Dead) << "leaving is not a kill";
}

TEST_F(SlingTest, ADeadHelicopterLowersItsLoadWhichSurvivesOnlyAShortFall) {
  struct Case {
    const char* name;
    float at;
    int lastHit;
    bool survives;
  };
  // The height of the load at the moment of the kill decides: below 20 m it survives, from 20 m up
  // it dies. The helicopter is high at 2 s and low at 17 s. In the gun case the load goes down
  // with the diving helicopter and dies.
  for (const Case c : {Case{"rocket kill high up", 2, 250, false}, Case{"rocket kill near the ground", 17, 250, true},
                       Case{"gun kill: the dive brings it down", 8, 249, false}}) {
    Flight f = Fly();
    ASSERT_TRUE(f.load && f.car) << c.name;
    // Fly has already run 0.3 s, so this brings the flight to exactly c.at.
    RunSeconds(c.at - 0.3f);
    const Vector3 hung = f.load->GetTransform()->Position();
    EXPECT_TRUE(f.mover->floatBody->Enabled()) << c.name << ": the hull bobs in flight";
    Kill(f.bot, c.lastHit);
    // Read with no frame in between, so the bobbing has to stop within the killing hit itself.
    EXPECT_FALSE(f.mover->floatBody->Enabled()) << c.name << ": and stops when the helicopter dies";
    if (c.lastHit >= 250) {
      EXPECT_EQ(f.mover->currentState, BoeingRopeMove::state::Dead) << c.name;
      // Checks the case's own setup: if the flight's timing changes and the load hangs at another
      // height, this fails first and explains the failure further down.
      EXPECT_EQ(hung.y < 20, c.survives) << c.name << ": the case's fall (" << hung.y << " m)";
    } else {
      EXPECT_EQ(f.mover->currentState, BoeingRopeMove::state::DiveOnDead) << c.name;
    }
    // The load's fate is settled in one of two ways, dying or losing its parent, and waiting for
    // either fits all three cases.
    ASSERT_TRUE(RunUntil([&] { return f.load->Dead || !f.load->GetTransform()->Parent(); }, 12)) << c.name;
    RunSeconds(0.5f);
    EXPECT_EQ(!f.load->Dead, c.survives) << c.name;
    EXPECT_NEAR(f.load->GetTransform()->Position().y, 0, 1.5f) << c.name << ": brought to the ground";
    if (c.survives) {
      EXPECT_FALSE(f.mover->BotSpawm) << c.name << ": let go by the rope";
      EXPECT_TRUE(Drives(f, f.load->GetTransform()->Position())) << c.name;
      // A surviving car would otherwise still be driving about when the next case flies in.
      f.load->BotTakeDamage(true, 1, 100000, false);
    }
    RunSeconds(8);
  }
}

TEST_F(SlingTest, WithNoGroundUnderTheHookTheLoadFallsToThirtyBelowThePlayerAndDies) {
  Flight f = Fly();
  ASSERT_TRUE(f.load);
  RunSeconds(15);
  const Ref<RopeControl>& rope = f.mover->ropeControl;
  // Set just before the kill, so the flight up to here is the normal one. The last hit of 250
  // skips the dive and leaves the lowering to the rope, which without ground stops 30 below the
  // player.
  rope->GroundLayer = 0;
  Kill(f.bot, 250);
  ASSERT_TRUE(RunUntil([&] { return f.load->Dead; }, 10));
  EXPECT_FALSE(f.load->GetTransform()->Parent());
  EXPECT_NEAR(f.load->GetTransform()->Position().y, Player().y - 30, 0.1f) << "let go where the hook stopped";
  EXPECT_FALSE(rope->EndRope->GetGameObject()->ActiveSelf());
}

TEST_F(SlingTest, ALoadDestroyedOnTheWayInSendsTheHelicopterBackFromWhereItIs) {
  Flight f = Fly();
  ASSERT_TRUE(f.load);
  RunSeconds(4);
  // Remembered before the load is destroyed, because root and body are both compared with it: the
  // root has to move here while the body stays. Nothing runs between the hit and the checks, so
  // the switch to MoveOut happens inside the hit.
  const Vector3 body = f.mover->rotaBody->Position();
  f.load->BotTakeDamage(true, 1, 100000, false);
  EXPECT_EQ(f.mover->currentState, BoeingRopeMove::state::MoveOut);
  EXPECT_TRUE(f.mover->isVehicalDead);
  EXPECT_LT(Vector3::Distance(f.mover->myTrans->Position(), body), 1) << "the root came to the body";
  EXPECT_LT(Vector3::Distance(f.mover->rotaBody->Position(), body), 2) << "the body did not jump";
  ASSERT_TRUE(RunUntil([&] { return !f.bot->GetGameObject()->ActiveSelf(); }, 16));
  EXPECT_FALSE(f.bot->Dead);
}

// Covers the tilt-rotor, which plans its route from the player's position and the house's spawn
// point and flies in world space, where the carry helicopter follows curves around a fixed root.
class TiltRotorTest : public CurveCarrierTest {
 protected:
  // The tilt-rotor's route is laid out when it is enabled: it is enabled again with a house whose
  // only spawn point is `landing`.
  Ref<Boeing_V22_Controller> Fly(Vector3 landing) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kTiltRotor, {0, 50, 300});
    if (!bot) return nullptr;
    // The house has to be in place before the object is enabled, since enabling lays out the
    // route. Hence off, new house, on again.
    bot->GetGameObject()->SetActive(false);
    auto house = New<MapM::MapHouse>();
    house->SpawnPoints = Vs({landing});
    bot->House = house;
    bot->GetGameObject()->SetActive(true);
    return bot->GetComponent<Boeing_V22_Controller>();
  }
  // The level direction from the player to `p`.
  static Vector3 AwayFromPlayer(Vector3 p) {
    const Vector3 player = Player();
    return Vector3{p.x - player.x, 0, p.z - player.z}.Normalized();
  }
  // The transport and its two riflemen make three. At least is used because a frame may bring more
  // than one bot.
  bool Unloaded(int before) { return static_cast<int>(LiveBots().size()) >= before + 3; }
};

TEST_F(TiltRotorTest, ItLandsPitchedToTheSlopeUnloadsOnlyOnceTheRampIsOpenAndFliesOffHidden) {
  // The patch is centred 5 m past the spot, so the spot and the point 10 m past it both lie on it.
  // Their heights are 1.79 m and 2.84 m: 1.05 m over 10 m, or 6 degrees.
  Vector3 landing = kLanding;
  const Vector3 away = AwayFromPlayer(landing);
  // The ground rises by 6 degrees away from the player: the landing spot lies lower than the
  // ground 10 m past it.
  AddPatch(6, landing + away * 5, away);
  landing.y = PatchHeight(landing);
  const int before = static_cast<int>(LiveBots().size());
  Ref<Boeing_V22_Controller> v22 = Fly(landing);
  ASSERT_TRUE(v22);
  const Vector3 player = Player();
  EXPECT_NEAR(Vector3::Distance(Vector3{player.x, 0, player.z}, Vector3{v22->spawnPoint.x, 0, v22->spawnPoint.z}), 500,
              0.5f);
  EXPECT_NEAR(v22->spawnPoint.y - player.y, 64.5f, 0.5f);
  EXPECT_NEAR(Vector3::Distance(v22->slopeTailPoint, v22->attackPoint), 10, 1e-3f);
  // Slowing by timeOut a frame, not a second: 30 down to 5 m/s in 50 frames of landing.
  ASSERT_TRUE(RunUntil([&] { return v22->moveSpeed < 30; }, 20)) << "the landing began";
  EXPECT_NEAR(v22->landSlope, 6, 0.7f);
  EXPECT_FLOAT_EQ(v22->moveSpeed, 29.5f);
  engine.RunFrames(48);
  EXPECT_NEAR(v22->moveSpeed, 5.5f, 1e-3f);
  engine.RunFrames(3);
  EXPECT_NEAR(v22->moveSpeed, 5, 1e-3f) << "held at 5";
  EXPECT_FALSE(v22->moveSlown);
  // The speed is set to exactly 2 once the transport stands on its spot, so an exact comparison
  // serves as the sign of arrival.
  ASSERT_TRUE(RunUntil([&] { return v22->moveSpeed == 2; }, 120)) << "stands on its spot";
  EXPECT_LT(Vector3::Distance(v22->moveBody->Position(), v22->attackPoint), 0.5f);
  ASSERT_TRUE(RunUntil([&] { return v22->door->LocalEulerAngles().x != 0; }, 5)) << "the ramp starts opening";
  // Read on the frame the ramp first moves, which shows the order: first the tilt to the slope,
  // then the ramp, then the unloading.
  EXPECT_NEAR(Pitch(v22->rotaBody), v22->landSlope, 0.3f) << "only after the tilt to the slope";
  EXPECT_EQ(static_cast<int>(LiveBots().size()), before + 1) << "nobody is out before the ramp is open";
  ASSERT_TRUE(RunUntil([&] { return Unloaded(before); }, 10));
  EXPECT_NEAR(Pitch(v22->door), -55, 0.01f);
  EXPECT_TRUE(v22->shadow->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return v22->moveOut; }, 20)) << "the ramp closed after the unloading";
  EXPECT_NEAR(Pitch(v22->door), 0, 0.01f);
  // Held separately because the same object is switched on again below, after the flight has
  // hidden it.
  Ref<GameObject> object = v22->GetGameObject();
  ASSERT_TRUE(RunUntil([&] { return !object->ActiveSelf(); }, 40));
  EXPECT_GT(Vector3::Distance(v22->moveBody->Position(), v22->attackPoint), 200) << "flew off over the player";
  EXPECT_FALSE(v22->botNet->Dead) << "flying off is not a kill";
  // Flown again, the object keeps the ramp, nacelle and leaving flags its first flight left: the
  // ramp is not closed on leaving and the transport moves out at once.
  object->SetActive(true);
  EXPECT_FALSE(v22->openDoor);
  EXPECT_FALSE(v22->onWingDown);
  EXPECT_TRUE(v22->moveOut);
  EXPECT_TRUE(v22->speedUp && v22->moveSlown && v22->openBack) << "the others start afresh";
  const Vector3 start = v22->moveBody->Position();
  RunSeconds(1);
  EXPECT_NEAR(Vector3::Distance(v22->moveBody->Position(), start), 30, 1) << "a new approach at 30 m/s";
}

TEST_F(TiltRotorTest, AKilledTransportFallsForwardAndBreaksUpWhereItMeetsTheGround) {
  struct Case {
    const char* name;
    bool landed;
  };
  for (const Case c : {Case{"on the approach", false}, Case{"landed, while its ramp opens", true}}) {
    const int before = static_cast<int>(LiveBots().size());
    Ref<Boeing_V22_Controller> v22 = Fly(kLanding);
    ASSERT_TRUE(v22) << c.name;
    auto effect = v22->GetComponent<Boeing_V22_Effect>();
    if (c.landed) {
      // A speed of 2 means it stands on its spot, and a ramp angle other than zero that the ramp
      // has begun to open; the riflemen are still inside.
      ASSERT_TRUE(RunUntil([&] { return v22->moveSpeed == 2 && v22->door->LocalEulerAngles().x != 0; }, 120)) << c.name;
    } else {
      RunSeconds(3);
    }
    const Vector3 at = v22->moveBody->Position();
    Kill(v22->botNet, 300);
    EXPECT_FALSE(v22->Enabled()) << c.name << ": every phase stopped";
    EXPECT_TRUE(effect->steps.front().effectObj->ActiveSelf()) << c.name << ": smoking";
    ASSERT_TRUE(RunUntil([&] { return effect->deadAtor->ActiveSelf(); }, 12)) << c.name;
    EXPECT_FALSE(effect->bodyRoot->ActiveSelf()) << c.name;
    const Vector3 wreck = v22->moveBody->Position();
    // Falling forward, the nose or the tail may touch first depending on the height, so the lower
    // of the two is taken.
    const float low = std::min(effect->headAirPlane->Position().y, effect->tailAirPlane->Position().y);
    EXPECT_LT(low, 0.5f) << c.name << ": its nose or tail met the ground";
    if (c.landed) {
      EXPECT_LT(Vector3::Distance(wreck, at), 1.5f) << c.name << ": it broke up where it stood";
    } else {
      EXPECT_GT(Vector3::Distance(wreck, at), 20) << c.name << ": it fell forward";
    }
    // Time enough for an unloading that was under way to show itself. The count equals `before`
    // because the transport is dead and no rifleman came out.
    RunSeconds(10);
    EXPECT_EQ(static_cast<int>(LiveBots().size()), before) << c.name << ": nobody came out";
  }
}

TEST_F(TiltRotorTest, ALandingSpotUnderThePlayerStillGivesAFiniteRoute) {
  const Vector3 player = Player();
  // The level direction from the player to the spot has zero length here, so the route cannot be
  // built from it. The tail point must still lie 10 m from the attack point, which takes a usable
  // direction.
  Ref<Boeing_V22_Controller> v22 = Fly({player.x, 0, player.z});
  ASSERT_TRUE(v22);
  for (Vector3 p : {v22->spawnPoint, v22->startLandingPoint, v22->slopeTailPoint, v22->pointMoveOut, v22->pointDisable})
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_NEAR(Vector3::Distance(v22->slopeTailPoint, v22->attackPoint), 10, 1e-3f);
}

// One of three approach clips picked when the bridge is made; the leaving clip when the unloading
// is over; the door clip when an animation event asks for it.
TEST_F(CurveCarrierTest, TheAnimatedCarriersBridgePicksAnApproachAndPlaysTheLeavingAndDoorClips) {
  // Layer 0 holds the flight and layer 1 the door, each starting in its first state, In and
  // Closed. The clips loop, so a state changes by trigger and not by running out.
  auto controller = std::make_shared<AnimatorController>("BoeingFlight");
  controller->AddFloat("GoIn");
  controller->AddTrigger("IsHide");
  controller->AddTrigger("OpenDoor");
  AnimatorControllerLayer& base = controller->AddLayer("Base Layer");
  for (const char* clip : {"In", "Hide", "Closed", "Open"})
    base.AddState(clip, std::make_shared<AnimationClip>(clip, 1, WrapMode::Loop));
  base.AddTransition("In", "Hide").If("IsHide");
  base.AddTransition("Closed", "Open").If("OpenDoor");
  AnimatorControllerLayer& door = controller->AddLayer("Door");
  door.AddState("Closed", std::make_shared<AnimationClip>("Closed", 1, WrapMode::Loop));
  door.AddState("Open", std::make_shared<AnimationClip>("Open", 1, WrapMode::Loop));
  door.AddTransition("Closed", "Open").If("OpenDoor");
  Ref<BotNetwork> hub = TemplateKit::BotRoot("boeing_animated");
  Ref<GameObject> root = hub->GetGameObject();
  // Switched off while the bridge is put together, so that it wakes with its animators and bot
  // already set and can pick the approach at once.
  root->SetActive(false);
  auto flight = root->AddComponent<Animator>(controller);
  auto bridge = root->AddComponent<BoeingAnimatorController>();
  bridge->moveAnimator = flight;
  bridge->actionAnimator = flight;
  bridge->bot = hub;
  root->SetActive(true);
  // The pick varies from run to run, so any of the three is accepted. They are small whole
  // numbers, which a float holds exactly.
  const float pick = flight->GetFloat("GoIn");
  EXPECT_TRUE(pick == 0 || pick == 1 || pick == 2) << pick;
  hub->SocketO_OutOfSpawn.Publish();
  engine.RunFrames(2);
  EXPECT_TRUE(flight->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
  // Leaving must not open the door as well: the door layer waits for its own trigger, fired by the
  // named operation below.
  EXPECT_TRUE(flight->GetCurrentAnimatorStateInfo(1).IsName("Closed"));
  EXPECT_TRUE(bridge->CallOperation("BoeingStop"));
  engine.RunFrames(2);
  EXPECT_TRUE(flight->GetCurrentAnimatorStateInfo(1).IsName("Open"));
  Destroy(root);
}

}  // namespace
}  // namespace enemies_test
