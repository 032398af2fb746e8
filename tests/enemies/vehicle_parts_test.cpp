/*
 * Runs single vehicle components through stepped engine time and checks the transforms, flags and
 * events they leave behind. Most tests build a bare object holding just the component under test;
 * the weak point test adds one to a spawned jeep. Objects are usually kept inactive while their
 * fields are filled, because activation is when the components read them. Expected values follow
 * from step counts and intervals, and half a frame is added or taken off where a check would
 * otherwise fall right on a step.
 */
#include "VehiclesFixture.h"
#include "battle/flow/BattleTrace.h"
#include "battle/player/CameraManager.h"
#include "battle/projectile/Explosion.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/scene/BattleTraceReader.h"
#include "config/gen/battle_maps.h"
#include "enemies/vehicles/AnimationManager.h"
#include "enemies/vehicles/Door_Controller.h"
#include "enemies/vehicles/FlameSpray.h"
#include "enemies/vehicles/ForkLiftEffect.h"
#include "enemies/vehicles/SetParentForBreakPart.h"
#include "enemies/vehicles/VehicleAnimatorController.h"

namespace enemies_test {
namespace {

namespace M = Korvane::ConfigData::Models;

using VehiclePartsTest = VehiclesFixture;

Ref<Transform> Child(const Ref<GameObject>& parent, const char* name) {
  return GameObject::Create(name, parent->GetTransform())->GetTransform();
}

// Brings an angle above 180 back to its negative form, so a door turned to -60 that reads as 300
// compares as -60. Exactly 180 stays 180.
float AngleAbout(const Ref<Transform>& t, int axis) {
  const Vector3 e = t->LocalEulerAngles();
  const float a = axis == 0 ? e.x : axis == 1 ? e.y : e.z;
  return a > 180 ? a - 360 : a;
}

TEST_F(VehiclePartsTest, WheelsTurnInTenDegreeStepsAndStartOverAfterTwentyAndAZeroFactorReadsAsOne) {
  Ref<GameObject> car = GameObject::Create("Car");
  // The factor changes from 0 to 1 during activation, so it and the wheel have to be set before
  // the car is switched on.
  car->SetActive(false);
  auto anim = car->AddComponent<AnimationManager>();
  anim->WheelLeft = Child(car, "WheelLeft");
  anim->angleWheel2 = 0;
  car->SetActive(true);
  EXPECT_EQ(anim->angleWheel2, 1);
  anim->StartRunAllWheel(true);
  // No time has passed yet: the first 10 degree step is taken inside the start call.
  EXPECT_NEAR(anim->angle, 10, 1e-4f);
  // Five more intervals of 0.05 s give 10 + 5 x 10 = 60 degrees; the half frame carries the run
  // past the fifth tick.
  RunSeconds(0.05f * 5 + kFrame / 2);
  EXPECT_NEAR(anim->angle, 60, 1e-4f);
  EXPECT_NEAR(AngleAbout(anim->WheelLeft, 0), 60, 0.01f);
  // Step 21 (1 s in) starts the cycle again without turning; step 22 turns to 10.
  RunSeconds(0.05f * 15);
  EXPECT_EQ(anim->FramesWheel, 0);
  RunSeconds(0.05f);
  EXPECT_NEAR(anim->angle, 10, 1e-4f);
  anim->StartRunAllWheel(false);
  // Taken after the stop, whatever the angle is then. The half second that follows would hold ten
  // more steps if the repetition were still running.
  const float stopped = anim->angle;
  RunSeconds(0.5f);
  EXPECT_EQ(anim->angle, stopped);
}

TEST_F(VehiclePartsTest, DoorsSwingIn30RelativeStepsAndDoorsLeftOpenCloseFastWhenTheCarComesBack) {
  // The signed end angles of each door. The doors mirror each other about z and y, but about x
  // both turn the same way.
  struct Case {
    AnimationManager::OpenDoor2 open;
    int axis;
    float right, left;
  };
  for (const Case& c : {Case{AnimationManager::OpenDoor2::forward_z, 2, 60, -60},
                        Case{AnimationManager::OpenDoor2::horizontal_y, 1, 60, -60},
                        Case{AnimationManager::OpenDoor2::up_down_x, 0, 60, 60}}) {
    Ref<GameObject> car = GameObject::Create("Car");
    auto anim = car->AddComponent<AnimationManager>();
    anim->DoorR = Child(car, "DoorR");
    anim->DoorL = Child(car, "DoorL");
    anim->Open = c.open;
    anim->AngleDoor = {60, 60, 60};
    engine.Step();  // the first frame finds the doors
    anim->StateDoor(1, "OpenDoor");
    // 60 degrees in 30 steps is 2 degrees a step, and this point is half way, at 30. The tolerance
    // of 2.1 lets the reading be one step off.
    RunSeconds(0.75f - kFrame / 2);
    EXPECT_NEAR(AngleAbout(anim->DoorR, c.axis), c.right / 2, 2.1f) << c.axis;
    RunSeconds(1);
    EXPECT_NEAR(AngleAbout(anim->DoorR, c.axis), c.right, 0.01f) << c.axis;
    EXPECT_NEAR(AngleAbout(anim->DoorL, c.axis), c.left, 0.01f) << c.axis;
    EXPECT_EQ(anim->FarmMax_Open, 0);

    // The doors are still open at 60 here, and no closing call follows: switching the car off and
    // on is what has to shut them.
    car->SetActive(false);
    car->SetActive(true);
    RunSeconds(0.55f);  // 30 steps of 0.01 s, one a frame at most
    EXPECT_NEAR(AngleAbout(anim->DoorR, c.axis), 0, 0.01f) << c.axis;
    EXPECT_NEAR(AngleAbout(anim->DoorL, c.axis), 0, 0.01f) << c.axis;
    Destroy(car);
  }
}

TEST_F(VehiclePartsTest, TheBodySwaysAlongItsCurvesAtTwiceRealTimeAndWaterWithoutStepsDoesNotHang) {
  Ref<GameObject> car = GameObject::Create("Car");
  auto anim = car->AddComponent<AnimationManager>();
  anim->bodyOto = Child(car, "Body");
  ScriptAnimation sway;
  // The curves return their own time, one positive and one negated, so an angle in degrees reads
  // directly as curve time. The first shows up about x and the second about z.
  sway.VehicleCurve = {AnimationCurve::Linear(0, 0, 10, 10), AnimationCurve::Linear(0, 0, 10, -10)};
  sway.Time_Start_Ani1 = 1;
  sway.FramesMax_Ani1 = 10;
  anim->Animation_Obj = sway;
  anim->StartRunAllWheel(true);
  // The start call takes one step at once: curve time 1 + 0.1 gives 1.1 degrees.
  EXPECT_NEAR(AngleAbout(anim->bodyOto, 0), 1.1f, 0.01f);
  RunSeconds(0.05f * 9 + kFrame / 2);  // ten steps: curve time 1 + 10 x 0.1
  EXPECT_NEAR(AngleAbout(anim->bodyOto, 0), 2, 0.01f);
  EXPECT_NEAR(AngleAbout(anim->bodyOto, 2), -2, 0.01f);
  RunSeconds(0.5f);
  EXPECT_NEAR(AngleAbout(anim->bodyOto, 0), 2, 0.01f);
  EXPECT_EQ(anim->FramesAnimation, 0);

  anim->Ani_InSea_Obj = sway;
  anim->startOnSea(0, 0, "Sea");  // returns: nothing to rock over
  anim->startOnSea(0, 4, "Sea");
  RunSeconds(0.05f * 4 + kFrame / 2);  // four steps, then it starts over at once
  // At 0.1 a step, a count that had simply run on through four steps would read at least 0.4; 0.1
  // shows that it began again.
  EXPECT_NEAR(anim->countTime2, 0.1f, 1e-4f);
}

TEST_F(VehiclePartsTest, DoorControllerTurnsBothDoorsOnOneAxisMirroredExceptAboutX) {
  for (auto [style, axis, second] : {std::tuple{Door_Controller::OpenStyle::rotaX, 0, 40.0f},
                                     std::tuple{Door_Controller::OpenStyle::rotaY, 1, -40.0f},
                                     std::tuple{Door_Controller::OpenStyle::rotaZ, 2, -40.0f}}) {
    Ref<GameObject> car = GameObject::Create("Car");
    car->SetActive(false);
    auto doors = car->AddComponent<Door_Controller>();
    doors->styleDoor = style;
    doors->Door1 = Child(car, "Door1");
    doors->Door2 = Child(car, "Door2");
    doors->rotateValueTo = 40;
    car->SetActive(true);
    doors->SetDoors(true, 1);
    RunSeconds(1.1f);
    EXPECT_NEAR(AngleAbout(doors->Door1, axis), 40, 0.05f) << axis;
    EXPECT_NEAR(AngleAbout(doors->Door2, axis), second, 0.05f) << axis;
    doors->SetDoors(false, 1);
    // Stops half way through the one second closing, so the doors are still partly open when the
    // car is switched off.
    RunSeconds(0.5f);
    car->SetActive(false);  // shut at once, the tween cancelled
    // Longer than the closing had left, so a tween that lived on would have moved the doors by
    // now.
    RunSeconds(1);
    EXPECT_NEAR(AngleAbout(doors->Door1, axis), 0, 0.01f) << axis;
    EXPECT_NEAR(AngleAbout(doors->Door2, axis), 0, 0.01f) << axis;
    Destroy(car);
  }
}

TEST_F(VehiclePartsTest, EveryBrokenWeakPointExplodesAndTheNamedOnesShowTheirWreckPartAlsoAfterReuse) {
  Ref<BotNetwork> bot = SpawnJeep();
  Ref<GameObject> body = bot->GetGameObject();
  // The component is added and wired while the body is off, so its health, bot, explosion and
  // wreck parts are in place when it is first enabled.
  body->SetActive(false);
  auto stages = body->AddComponent<ForkLiftEffect>();
  stages->enemyHealth = body->GetComponent<EnemyHealth>();
  ASSERT_TRUE(stages->enemyHealth);
  stages->botnet = bot;
  stages->explosion = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  for (const char* name : {"Wreck1", "Wreck2", "Wreck3"})
    stages->deadStep.push_back(Child(body, name)->GetGameObject());
  // Oil_Low2 is a name that belongs to a wreck part, the second one; Mirror belongs to none and
  // should cause an explosion only.
  const Ref<Transform> oil2 = Child(body, "Oil_Low2"), other = Child(body, "Mirror");
  // The second life starts with Wreck2 still shown from the first, so it checks that enabling
  // hides the parts again. It also checks that the event is not listened to twice, which would
  // give more than two explosions.
  for (int life = 0; life < 2; ++life) {
    body->SetActive(true);
    RunSeconds(0.15f);
    for (const Ref<GameObject>& part : stages->deadStep) EXPECT_FALSE(part->ActiveSelf()) << life;
    // Counted afresh in each life, since explosions from elsewhere or from the life before may
    // still exist.
    const size_t before = EngineObject::FindObjectsOfType<ExplosionSetting>().size();
    stages->enemyHealth->OffWeakPoint.Publish(other);
    stages->enemyHealth->OffWeakPoint.Publish(oil2);
    EXPECT_EQ(EngineObject::FindObjectsOfType<ExplosionSetting>().size(), before + 2) << life;
    EXPECT_EQ((std::vector<bool>{stages->deadStep[0]->ActiveSelf(), stages->deadStep[1]->ActiveSelf(),
                                 stages->deadStep[2]->ActiveSelf()}),
              (std::vector<bool>{false, true, false}))
        << life;
    body->SetActive(false);
  }
}

TEST_F(VehiclePartsTest, ABreakPartFliesLooseForItsTimeThenGoesHomeEveryTimeAfter) {
  Ref<GameObject> car = GameObject::Create("Car");
  car->GetTransform()->SetPosition({10, 0, 10});
  Ref<GameObject> part = GameObject::Create("Hood", car->GetTransform());
  part->SetActive(false);
  // This is the home position that the part must return to, so it is set before activation, which
  // takes the part off its parent.
  part->GetTransform()->SetLocalPosition({0, 1, 2});
  auto loose = part->AddComponent<SetParentForBreakPart>();
  loose->parentTrans = car->GetTransform();
  part->SetActive(true);
  EXPECT_FALSE(part->GetTransform()->Parent());
  part->GetTransform()->SetPosition({50, 3, 50});
  // 4.9 s and then 5.1 s in total lie on either side of the 5 s that the part stays loose.
  RunSeconds(4.9f);
  EXPECT_FALSE(part->GetTransform()->Parent());
  RunSeconds(0.2f);
  EXPECT_EQ(part->GetTransform()->Parent(), car->GetTransform());
  // The car is not rotated, so home in world space is (10, 0, 10) + (0, 1, 2) = (10, 1, 12).
  EXPECT_LT(Vector3::Distance(part->GetTransform()->Position(), {10, 1, 12}), 1e-4f);
  // The part is not enabled again here. It is pushed away while attached, and the next 5 s must
  // bring it home once more.
  part->GetTransform()->SetLocalPosition({0, 9, 9});
  RunSeconds(5);
  EXPECT_LT(Vector3::Distance(part->GetTransform()->LocalPosition(), {0, 1, 2}), 1e-4f);
}

TEST_F(VehiclePartsTest, ASprayFliesDistanceOverSpeedAndItsPatchBurnsThePlayerOnceASecondForTheFlamesTime) {
  // Burn hits come 0.5, 1.5 and 2.5 s after landing. A time of 2 therefore gives two hits, 2.5
  // just reaches the third, and 0 gives none. The case without a FlameBurn shows that the damage
  // does not depend on that component.
  struct Case {
    float time;
    int ticks;
    bool withBurn;
  };
  for (const Case& c : {Case{2, 2, true}, Case{2.5f, 3, false}, Case{0, 0, true}}) {
    InfoExtensions::SetDefaultStats(100000, true);
    Ref<GameObject> patch = GameObject::Create("BurnPatch");
    patch->SetActive(false);
    Ref<ParticleSystem> fire;
    if (c.withBurn) {
      fire = patch->AddComponent<ParticleSystem>();
      patch->AddComponent<FlameBurn>()->listParticle = {fire};
    }
    Ref<GameObject> sprayObject = GameObject::Create("FlameSpray");
    auto spray = sprayObject->AddComponent<FlameSpray>();
    spray->moveSpeed = 15;
    spray->explosionObj = patch;
    auto flame = New<M::SkillPoison>();
    flame->Health = 50;
    flame->Time = c.time;
    const Vector3 from{35, 2, 60}, to{35, 0, 30};
    // The straight distance is sqrt(2² + 30²), about 30.07, which at speed 15 is a flight of 2.0
    // s. The raised middle point bends the path but does not count towards the time.
    spray->SetupFlameSpray({from, from + Vector3{0, 5, -5}, to}, flame);

    // The fixture's bots may shoot the player too: only the flame attacker's hits count.
    auto sink = std::make_shared<MemoryTraceSink>();
    // No frame runs between the launch and this start, so the trace times can be read as seconds
    // since the launch.
    BattleTrace::Start(sink);
    // The latest expected hit is at 2 + 2.5 = 4.5 s; the rest of the run would reveal one tick too
    // many.
    RunSeconds(7);
    BattleTrace::Stop();
    std::vector<double> hitTimes;
    for (const TraceEvent& e : BattleTraceReader::Only(BattleTraceReader::Parse(sink->lines), "damage"))
      if (e.data["id"] == FlameSpray::kFlameShooterId) hitTimes.push_back(e.t);  // from the trace's start
    // Must stop the test on a mismatch, because the loop below indexes the hits up to the expected
    // count.
    ASSERT_EQ(static_cast<int>(hitTimes.size()), c.ticks) << c.time;
    for (int i = 0; i < c.ticks; ++i) EXPECT_NEAR(hitTimes[i], 2.0 + 0.5 + i, 3 * kFrame) << c.time << " tick " << i;
    EXPECT_LT(Vector3::Distance(sprayObject->GetTransform()->Position(), to), 0.5f) << c.time;
    // The patch is the pool's copy of the template.
    for (const Ref<FlameBurn>& burn : EngineObject::FindObjectsOfType<FlameBurn>())
      if (burn->GetGameObject() != patch) {
        // The fire is set to last one second longer than the burning, so even a flame time of 0
        // gives a duration of 1.
        EXPECT_NEAR(burn->listParticle.front()->Main().Duration(), c.time + 1, 1e-4f);
        // A copy left alive would be found in the next case and compared with the wrong flame
        // time.
        Destroy(burn->GetGameObject());
      }
    Destroy(sprayObject);
  }
}

TEST_F(VehiclePartsTest, AVehicleWithLittlePathLeftReadsAsStandingAndItsDeathWaitsForTheBulletCamera) {
  Ref<GameObject> vehicle = GameObject::Create("Vehicle");
  vehicle->SetActive(false);
  vehicle->GetTransform()->SetPosition(kStart);
  auto graph = std::make_shared<AnimatorController>("Vehicle");
  graph->AddBool("IsMoving");
  graph->AddBool("IsDead");
  graph->AddTrigger("IsFire");
  // One looping state is enough, since the test reads the animator's parameters and not its poses.
  graph->AddLayer("Base Layer").AddState("Idle", std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop));
  auto animator = vehicle->AddComponent<Animator>(graph);
  auto agent = vehicle->AddComponent<NavMeshAgent>();
  auto mover = vehicle->AddComponent<EnemyNavMesh>();
  mover->navMeshAgent = agent;
  auto bot = vehicle->AddComponent<BotNetwork>();
  auto engineSound = vehicle->AddComponent<AudioSource>();
  auto controller = vehicle->AddComponent<VehicleAnimatorController>();
  controller->audioSource = engineSound;
  vehicle->SetActive(true);
  engine.Step();
  // Both distances give the agent a path; the short one must still read as standing, with the
  // engine sound at its normal pitch.
  for (auto [distance, moving] : {std::pair{1.5f, false}, std::pair{8.0f, true}}) {
    agent->SetDestination(kStart + Vector3{0, 0, distance});
    engine.RunFrames(2);  // the path is there after the agents' step, read in the next frame
    EXPECT_EQ(animator->GetBool("IsMoving"), moving) << distance;
    EXPECT_EQ(engineSound->Pitch(), moving ? 1.2f : 1.0f) << distance;
  }

  Ref<CameraManager> bulletCamera = CameraManager::Instance();
  ASSERT_TRUE(bulletCamera);
  bulletCamera->SetEnabled(true);
  // An enabled bullet camera that has not hit its target yet is what holds the death back.
  bulletCamera->HitTarget = false;
  bot->IsDead.Publish(true);
  engine.RunFrames(10);
  // While waiting, the animator is switched off and IsDead is still unset; the hit turns the
  // animator on again, sets the flag and silences the engine.
  EXPECT_FALSE(animator->Enabled());
  EXPECT_FALSE(animator->GetBool("IsDead"));
  bulletCamera->HitTarget = true;
  engine.RunFrames(2);
  EXPECT_TRUE(animator->Enabled());
  EXPECT_TRUE(animator->GetBool("IsDead"));
  EXPECT_FALSE(engineSound->Enabled());
}

}  // namespace
}  // namespace enemies_test
