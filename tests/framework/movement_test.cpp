#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "framework/HUtilities.h"

namespace {

Ref<Transform> At(Vector3 p, Quaternion r = Quaternion::Identity()) {
  Ref<GameObject> g = GameObject::Create("node");
  g->GetTransform()->SetPositionAndRotation(p, r);
  return g->GetTransform();
}

TEST(HUtilities, ArrivalAndSides) {
  Engine engine;
  auto me = At({1.5f, 0, 0});
  EXPECT_TRUE(HUtilities::ArriveToDestination(me, {0, 0, 0}));
  EXPECT_FALSE(HUtilities::ArriveToDestination(me, {-0.01f, 0, 0}));
  auto target = At({0, 0, 0});
  EXPECT_TRUE(HUtilities::isRightofTarget(me, target));
  EXPECT_FALSE(HUtilities::isFrontofTarget(me, target));  // abeam
  EXPECT_FALSE(HUtilities::isFrontofTarget(At({0, 0, 0}), target));
  EXPECT_TRUE(HUtilities::isFrontofTarget(At({0, 0, 3}), target));
  EXPECT_TRUE(HUtilities::isBelowOfTarget(At({0, -2, 1}), target));
  // Seen from a target turned round, the sides swap.
  auto turned = At({0, 0, 0}, Quaternion::Euler(0, 180, 0));
  EXPECT_FALSE(HUtilities::isRightofTarget(me, turned));
}

TEST(HUtilities, PointsAroundANode) {
  Engine engine;
  auto origin = At({0, 0, 0});
  auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 0.01f; };
  EXPECT_TRUE(near(HUtilities::GetLocalPointFromAngleHeightDistance(0, 40, 150, origin), {0, 40, 150}));
  EXPECT_TRUE(near(HUtilities::GetLocalPointFromAngleHeightDistance(90, 40, 150, origin), {150, 40, 0}));
  EXPECT_TRUE(near(HUtilities::GetLocalPointFromAngleHeightDistance(-60, 40, 150, origin), {-129.904f, 40, 75}));
  auto raised = At({1, 2, 3});
  EXPECT_TRUE(near(HUtilities::GetPosFromDirectionAndDistance(50, {0, 1, 0}, raised), {1, 52, 3}));
  EXPECT_TRUE(near(HUtilities::GetDirectionMove(raised, {1, 2, 10}), {0, 0, 7}));
}

TEST(HUtilities, FacingAndTurning) {
  Engine engine;
  auto me = At({0, 0, 0});
  float tan10 = std::tan(10 * Mathf::Deg2Rad);
  EXPECT_TRUE(HUtilities::IsTowardTarget(me, {tan10 * 0.99f, 0, 1}));
  EXPECT_FALSE(HUtilities::IsTowardTarget(me, {std::tan(10.01f * Mathf::Deg2Rad), 0, 1}));
  // Straight ahead: no turn.
  Quaternion before = me->Rotation();
  engine.Step();
  EXPECT_EQ(HUtilities::QuaternionSlerpYToTargetPos({0, 0, 50}, me, 10), before);
  // Abeam at distance 115: sin 90 x 1 x (dt x speed) degrees.
  Quaternion r = HUtilities::QuaternionSlerpYToTargetPos({115, 0, 0}, me, 60);
  EXPECT_NEAR(Quaternion::Angle(before, r), 60 * Time::DeltaTime(), 5e-3f);
  EXPECT_EQ(me->Rotation(), r);
  // A target on the node itself: nothing to turn to, the rotation stays as it was.
  auto turnedNode = At({3, 0, 4}, Quaternion::Euler(0, 90, 0));
  Quaternion held = turnedNode->Rotation();
  EXPECT_EQ(HUtilities::QuaternionSlerpYToTargetPos({3, 0, 4}, turnedNode, 60), held);
  EXPECT_EQ(turnedNode->Rotation(), held);
  // Moving follows the node's own forward axis, whatever the target.
  auto mover = At({0, 0, 0});
  HUtilities::MoveToDestinationPos({100, 0, 0}, 60, mover);
  EXPECT_NEAR(mover->Position().z, 60 * Time::DeltaTime(), 1e-4f);
  EXPECT_NEAR(mover->Position().x, 0, 1e-5f);
  // The in-between rotation leaves the node alone and is capped per frame.
  auto still = At({0, 0, 0});
  Quaternion step = HUtilities::GetQuaternionBettween2Vector(still, {0, 0, 0}, {1, 0, 0}, 30);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), step), 30 * Time::DeltaTime(), 5e-3f);
  EXPECT_EQ(still->Rotation(), Quaternion::Identity());
}

}  // namespace
