/*
 * Builds small objects in the fixture's engine, steps it by hand, and checks the rotations,
 * positions, sound log and active flags that the components leave behind. The look and follow
 * tests depend on exact frame counts, since they check a state partway through as well as the
 * settled one.
 */
#include "VehiclesFixture.h"
#include "enemies/vehicles/LootAtTarget.h"
#include "enemies/vehicles/SmoothDampAngle.h"

namespace enemies_test {
namespace {

using MarkerTest = VehiclesFixture;

TEST_F(MarkerTest, AOneTimeLookTakesThePlayerFirstTurnsOnceAndAgainOnlyWhenEnabledAnew) {
  Ref<GameObject> marker = GameObject::Create("Marker");
  // Inactive while the component is added, so its first enabling is the explicit activation below.
  marker->SetActive(false);
  marker->GetTransform()->SetPosition(PlayerManager::myPlayer->Position() + Vector3{10, 0, 10});
  auto look = marker->AddComponent<LootAtTarget>();
  marker->SetActive(true);
  const Quaternion start = marker->GetTransform()->Rotation();
  // The first step only picks the target; the turn comes with the second.
  engine.Step();
  EXPECT_EQ(look->target, PlayerManager::myPlayer);
  EXPECT_LT(Quaternion::Angle(marker->GetTransform()->Rotation(), start), 1e-3f);
  engine.Step();
  const Vector3 toPlayer = PlayerManager::myPlayer->Position() - marker->GetTransform()->Position();
  EXPECT_LT(Vector3::Angle(marker->GetTransform()->Forward(), toPlayer), 0.01f);
  EXPECT_TRUE(look->LootAtAction.Empty());
  // Undoing the turn by hand exposes a look that is still running: it would turn the marker back
  // within these frames.
  marker->GetTransform()->SetRotation(start);
  engine.RunFrames(3);
  EXPECT_LT(Quaternion::Angle(marker->GetTransform()->Rotation(), start), 1e-3f);
  marker->SetActive(false);
  marker->SetActive(true);
  engine.Step();
  EXPECT_LT(Vector3::Angle(marker->GetTransform()->Forward(), toPlayer), 0.01f);
}

TEST_F(MarkerTest, AnEffectPlaysOnlyTheClipsItHas) {
  Ref<GameObject> effect = GameObject::Create("Effect");
  auto hooks = effect->AddComponent<ParticleSpeed>();
  hooks->audioSource = effect->AddComponent<AudioSource>();
  hooks->audioClip = {std::make_shared<AudioClip>("boom"), nullptr};
  // With two slots, -1 and 2 are out of range and 1 holds a null clip.
  for (int index : {-1, 1, 2}) hooks->AudioClipEvent(index);
  EXPECT_TRUE(hooks->audioSource->OneShotLog().empty());
  hooks->AudioClipEvent(0);
  hooks->AudioClipEvent(0);
  EXPECT_EQ(hooks->audioSource->OneShotLog().size(), 2u);
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

TEST_F(MarkerTest, AFollowerKeepsItsDistanceBehindTheTargetAndTurnsAfterItWithALag) {
  Ref<GameObject> lead = GameObject::Create("Lead");
  lead->GetTransform()->SetPositionAndRotation({10, 0, 10}, Quaternion::Euler(0, 90, 0));
  auto follow = GameObject::Create("Follower")->AddComponent<SmoothDampAngle>();
  follow->target = lead->GetTransform();
  engine.Step();
  const Ref<Transform> me = follow->GetTransform();
  // DeltaAngle gives a signed yaw, so a turn the wrong way to 350 reads as -10 and fails.
  const float firstYaw = Mathf::DeltaAngle(0, me->EulerAngles().y);
  EXPECT_GT(firstYaw, 0);
  EXPECT_LT(firstYaw, 45);  // still lagging after one frame
  RunSeconds(3);
  EXPECT_NEAR(Vector3::Distance(me->Position(), lead->GetTransform()->Position()), 5, 1e-3f);
  // Yaw 90 faces +X, so 5 behind (10, 0, 10) is (5, 0, 10).
  EXPECT_LT(Vector3::Distance(me->Position(), Vector3{5, 0, 10}), 0.05f);  // behind along its heading
  EXPECT_LT(Vector3::Angle(me->Forward(), Vector3{1, 0, 0}), 0.5f);
}

TEST_F(MarkerTest, ABrakeEffectIsHiddenByItsAnimationEvent) {
  Ref<GameObject> car = GameObject::Create("Car");
  auto brake = car->AddComponent<BrakeOil>();
  brake->BrakeObject = GameObject::Create("Brake", car->GetTransform());
  // The handler is named by a string, so renaming it fails here only at run time.
  EXPECT_TRUE(brake->CallOperation("DisableObject"));
  EXPECT_FALSE(brake->BrakeObject->ActiveSelf());
}

}  // namespace
}  // namespace enemies_test
