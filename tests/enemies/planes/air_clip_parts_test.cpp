// The clip-driven aircraft and boats and the small air parts: deaths held back by the bullet
// camera, a boat's speed and its leaving the playing area, the drop frame, spinning wings, the
// gunner's pose, the parachute facing the player and the pooled death effect.
#include "../AirFixture.h"
#include "battle/enemy/EnemyParachute.h"
#include "battle/player/CameraManager.h"
#include "battle/pool/ObjectPool.h"
#include "enemies/air/AirParts.h"
#include "enemies/air/ClipDrivenMovers.h"

namespace enemies_test {
namespace {

using ClipPartsTest = AirFixture;

// One graph serves all the tests here: IsDead for the plane's fall, and a single state whose clip
// lasts one second and plays once, which sets how long the pooled effect lives.
std::shared_ptr<AnimatorController> Graph() {
  auto graph = std::make_shared<AnimatorController>("Clip");
  graph->AddBool("IsDead");
  graph->AddTrigger("IsFire");
  graph->AddLayer("Base Layer").AddState("Fly", std::make_shared<AnimationClip>("fly", 1.0f, WrapMode::Once));
  return graph;
}

// Brings the angle into the half-turn range, so a blade at rest that reads just under 360 compares
// as nearly 0.
float Yaw(const Ref<Transform>& t) { return TUtilities::ConvertAngle180(t->LocalEulerAngles().y); }

TEST_F(ClipPartsTest, AShotDownPlaneFallsOnlyOnceTheBulletCameraReportsTheHitAndItsEngineGoesQuiet) {
  Ref<GameObject> plane = GameObject::Create("ClipPlane");
  // The object stays inactive until the parts are on it and planeAudio is set. On activation the
  // controller then finds the bot and the animator itself, as the two assertions below confirm.
  plane->SetActive(false);
  auto animator = plane->AddComponent<Animator>(Graph());
  auto bot = plane->AddComponent<BotNetwork>();
  auto sound = plane->AddComponent<AudioSource>();
  auto controller = plane->AddComponent<PlaneAnimatorController>();
  controller->planeAudio = sound;
  plane->SetActive(true);
  engine.Step();
  ASSERT_EQ(controller->bot, bot);
  ASSERT_EQ(controller->animator, animator);

  Ref<CameraManager> bulletCamera = CameraManager::Instance();
  ASSERT_TRUE(bulletCamera);
  bulletCamera->SetEnabled(true);
  // Holds the death back: with the bullet camera enabled and no hit reported, the published death
  // must leave both the animator and the engine sound as they were for ten frames.
  bulletCamera->HitTarget = false;
  bot->IsDead.Publish(true);
  engine.RunFrames(10);
  EXPECT_FALSE(animator->GetBool("IsDead"));
  EXPECT_TRUE(sound->Enabled());
  bulletCamera->HitTarget = true;
  engine.RunFrames(2);
  EXPECT_TRUE(animator->GetBool("IsDead"));
  EXPECT_FALSE(sound->Enabled());
  // A revival brings the engine back.
  bot->IsDead.Publish(false);
  engine.RunFrames(2);
  EXPECT_FALSE(animator->GetBool("IsDead"));
  EXPECT_TRUE(sound->Enabled());
}

TEST_F(ClipPartsTest, ABoatPlaysItsVoyageAtTheKindsSpeedAndLeavesWhenItIsOutOfTheArea) {
  // Set before the spawn, so that the bot is created with a kind of speed 2, the value the
  // animator is expected to take over on activation.
  Stats(kRifle).moveSpeed = 2;
  Ref<BotNetwork> bot = SpawnOne(Manager(), kRifle, {0, 0, 30});
  ASSERT_TRUE(bot);
  Ref<GameObject> boat = GameObject::Create("ClipBoat");
  boat->SetActive(false);
  auto animator = boat->AddComponent<Animator>(Graph());
  auto sound = boat->AddComponent<AudioSource>();
  auto controller = boat->AddComponent<BoatAnimatorController>();
  controller->animator = animator;
  controller->audioSource = sound;
  controller->bot = bot;
  controller->botHideTime = 10;
  // Neither 1 nor 0.5, so the volumes read below were written by the controller on activation and
  // by BoatStop.
  sound->SetVolume(0.2f);
  boat->SetActive(true);
  EXPECT_EQ(animator->Speed(), 2);
  EXPECT_EQ(sound->Volume(), 1);
  EXPECT_TRUE(controller->CallOperation("SetAnimatorSpeed", 3));
  EXPECT_EQ(animator->Speed(), 3);
  EXPECT_TRUE(controller->CallOperation("BoatStop"));
  EXPECT_EQ(sound->Volume(), 0.5f);

  // The bot manager's hiding wait (7 s) and then the part of botHideTime beyond 7 s.
  bot->SocketO_OutOfSpawn.Publish();
  // With botHideTime 10 the wait is 7 + (10 - 7) = 10 s. The bot is still there at 9.9 s and gone
  // at 10.1 s.
  RunSeconds(9.9f);
  EXPECT_TRUE(bot->GetGameObject()->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(bot->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(bot->Dead);  // taken out without a kill
}

TEST_F(ClipPartsTest, AClipAircraftLeavingTheSceneIsHiddenAfterTheManagersWait) {
  Ref<BotNetwork> bot = SpawnOne(Manager(), kRifle, {0, 0, 30});
  ASSERT_TRUE(bot);
  Ref<GameObject> craft = GameObject::Create("ClipAircraft");
  craft->SetActive(false);
  auto controller = craft->AddComponent<AirCraftAnimatorController>();
  controller->animator = craft->AddComponent<Animator>(Graph());
  controller->bot = bot;
  craft->SetActive(true);
  // Without a carry or an air drop the drop frame does nothing.
  EXPECT_TRUE(controller->CallOperation("SpawnBot"));
  EXPECT_TRUE(controller->CallOperation("OnOutOfSpawn"));
  // Brackets the manager's 7 s: still active at 6.9 s, hidden by 7.1 s. This controller adds no
  // wait of its own, unlike the boat.
  RunSeconds(6.9f);
  EXPECT_TRUE(bot->GetGameObject()->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(bot->GetGameObject()->ActiveSelf());
}

TEST_F(ClipPartsTest, WingsTurnOneStepPerFrameAtMostAndOnlyOnceTheirRateHasPassed) {
  struct Case {
    const char* name;
    float rate;
    int frames;
    float yaw;
  };
  // A frame is 1/60 s. At 0.04 s two frames (0.033) are too few and three (0.05) are enough, so
  // nine frames give three steps of 10 degrees. Thirty frames are half a second, short of a rate
  // of 1. Time left over does not add a second step within a frame.
  const Case cases[] = {
      {"every third frame at 0.04 s", 0.04f, 9, 30},
      {"one step a frame at rate 0", 0, 5, 50},
      {"not before the rate has passed", 1, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> rotor = GameObject::Create("Rotor");
    Ref<Transform> blade = GameObject::Create("Blade", rotor->GetTransform())->GetTransform();
    auto wing = rotor->AddComponent<RotaWing>();
    wing->rotaRate = c.rate;
    wing->wingValues.push_back({blade, {0, 10, 0}});
    wing->wingValues.push_back({Ref<Transform>(), {0, 10, 0}});  // a missing wing is skipped
    engine.RunFrames(c.frames);
    EXPECT_NEAR(Yaw(blade), c.yaw, 1e-3f);
    Destroy(rotor);
    engine.Step();
  }
}

TEST_F(ClipPartsTest, TheGunnersSpineTwistsWithTheGunsYawAndHisHandsHoldTheirTargets) {
  // The spine's twist is the gun's yaw of 30 less 90 degrees, or plus 90 for a gunner on the left:
  // -60 and 120.
  for (auto [isLeft, twist] : {std::pair{false, 30.0f - 90.0f}, std::pair{true, 30.0f + 90.0f}}) {
    SCOPED_TRACE(isLeft);
    Ref<GameObject> rider = GameObject::Create("Gunner");
    auto animator = rider->AddComponent<Animator>(Graph());
    auto ik = rider->AddComponent<HumanIKController>();
    ASSERT_EQ(ik->ator, animator);
    ik->IsLeft = isLeft;
    ik->LootAtPos = GameObject::Create("Look")->GetTransform();
    ik->LootAtPos->SetPosition({0, 2, 10});
    ik->gunRota = GameObject::Create("Gun", rider->GetTransform())->GetTransform();
    ik->gunRota->SetLocalEulerAngles({0, 30, 0});
    ik->RightHand = GameObject::Create("Grip", rider->GetTransform())->GetTransform();
    ik->RightHand->SetLocalPosition({0.3f, 1.2f, 0.5f});
    // Called directly, so the pose can be read from the animator's record at once, without running
    // a frame.
    ik->OnAnimatorIK(0);
    const AnimatorIKRecord& pose = animator->IKRecord();
    EXPECT_EQ(pose.lookAtPosition, Vector3(0, 2, 10));
    EXPECT_EQ(pose.lookAtWeight, 1);
    EXPECT_EQ(pose.bodyWeight, 0.5f);
    // Makes sure the spine was written before at() looks it up, which would throw on a missing
    // bone.
    ASSERT_EQ(pose.boneLocalRotations.count(HumanBodyBones::Spine), 1u);
    EXPECT_LT(Quaternion::Angle(pose.boneLocalRotations.at(HumanBodyBones::Spine), Quaternion::Euler(0, 0, twist)),
              0.01f);
    const auto& right = pose.goals[static_cast<size_t>(AvatarIKGoal::RightHand)];
    EXPECT_EQ(right.positionWeight, 1);
    EXPECT_LT(Vector3::Distance(right.position, ik->RightHand->Position()), 1e-4f);
    const auto& left = pose.goals[static_cast<size_t>(AvatarIKGoal::LeftHand)];
    EXPECT_EQ(left.positionWeight, 0);  // no left-hand target
    Destroy(rider);
    engine.Step();
  }
}

TEST_F(ClipPartsTest, AParachuteFacesThePlayerAcrossTheGroundWhenEnabled) {
  Ref<Transform> player = PlayerManager::myPlayer;
  ASSERT_TRUE(player);
  Ref<GameObject> canopy = GameObject::Create("Canopy");
  canopy->SetActive(false);
  // 30 to the side and 50 up: if the height counted, the canopy would tilt steeply down. Across
  // the ground the direction is simply (-30, 0, 0).
  canopy->GetTransform()->SetPosition(player->Position() + Vector3(30, 50, 0));
  canopy->AddComponent<Parachute>();
  canopy->SetActive(true);
  // No frame has run since SetActive, so the turn must have happened during activation itself.
  Vector3 toPlayer = player->Position() - canopy->GetTransform()->Position();
  toPlayer.y = 0;
  EXPECT_LT(Vector3::Angle(canopy->GetTransform()->Forward(), toPlayer), 0.01f);
  EXPECT_NEAR(canopy->GetTransform()->Forward().y, 0, 1e-4f);
}

TEST_F(ClipPartsTest, APooledDeathEffectGoesBackToItsPoolOnceItsClipHasPlayed) {
  Ref<GameObject> prefab = GameObject::Create("DeathPuff");
  prefab->SetActive(false);
  prefab->AddComponent<Animator>(Graph());
  prefab->AddComponent<AirdropDeathEffect>();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  ASSERT_TRUE(pool);
  Ref<GameObject> puff = pool->PopFromPool(prefab);
  ASSERT_TRUE(puff);
  // The clip lasts a second; the check runs every 0.1 s.
  RunSeconds(0.95f);
  EXPECT_TRUE(puff->ActiveSelf());
  // At 1.25 s in all the clip is over and at least one check has followed it. Because the check
  // runs in steps of 0.1 s, the return may come a little after the clip's end, and the test allows
  // for that.
  RunSeconds(0.3f);
  EXPECT_FALSE(puff->ActiveSelf());
  EXPECT_EQ(pool->PopFromPool(prefab), puff);  // the same copy is handed out again
}

}  // namespace
}  // namespace enemies_test
