// The movement and aiming test components on the real engine loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demos/MovementTests.h"
#include "engine/core/Debug.h"
#include "engine/io/Input.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"

namespace demos_test {
namespace {

// Drives the movement and aiming components with waypoints, scripted keys and direct calls. Tests
// that depend on per-frame work set positions or keys, step the engine and then read the
// component; the others call a method and check its result at once.
Ref<Transform> At(const std::string& name, Vector3 p) {
  Ref<GameObject> g = GameObject::Create(name);
  g->GetTransform()->SetPosition(p);
  return g->GetTransform();
}

// The patrol's index wraps one before the list's end, so of three waypoints only the first two
// are ever headed for; the vehicle visits all three.
TEST(PatrolTest, APatrolOfThreeWaypointsAlternatesBetweenTheFirstTwo) {
  Engine engine;
  std::vector<Ref<Transform>> points = {At("W0", {0, 0, 0}), At("W1", {20, 0, 0}), At("W2", {40, 0, 0})};
  Ref<GameObject> soldier = GameObject::Create("Soldier");
  // The leading :: is needed: inside a test body, plain Test names the gtest base class.
  Ref<::Test> patrol = soldier->AddComponent<::Test>();
  patrol->diem = points;
  patrol->Moving = true;
  Ref<GameObject> car = GameObject::Create("Car");
  Ref<Test_WaypointVehicle> vehicle = car->AddComponent<Test_WaypointVehicle>();
  vehicle->diem = points;
  vehicle->Bot = 1;
  vehicle->Moving = true;
  engine.Step();
  std::vector<int32_t> patrolled, driven;
  for (int i = 0; i < 4; ++i) {
    // Each component stands at the waypoint it heads for.
    soldier->GetTransform()->SetPosition(points[static_cast<size_t>(patrol->current)]->Position());
    car->GetTransform()->SetPosition(points[static_cast<size_t>(vehicle->current)]->Position());
    engine.Step();
    // Read after the step, this is the next waypoint. From index 1 the patrol wraps to 0, while
    // the vehicle goes on to 2.
    patrolled.push_back(patrol->current);
    driven.push_back(vehicle->current);
  }
  EXPECT_EQ(patrolled, (std::vector<int32_t>{0, 1, 0, 1}));
  EXPECT_EQ(driven, (std::vector<int32_t>{2, 0, 1, 2}));
}

TEST(PatrolTest, HoldingDAndFTogetherLeavesItStopped) {
  Engine engine;
  Ref<GameObject> soldier = GameObject::Create("Soldier");
  Ref<::Test> patrol = soldier->AddComponent<::Test>();
  engine.Step();
  InputScript::SetKey(KeyCode::D, true);
  InputScript::SetKey(KeyCode::F, true);
  engine.Step();
  // Key state is not tied to this engine object, so the keys are released here to keep them out of
  // later tests.
  InputScript::SetKey(KeyCode::D, false);
  InputScript::SetKey(KeyCode::F, false);
  EXPECT_FALSE(patrol->Moving);
}

TEST(PatrolTest, SetInHitOfOneLogsOne) {
  Engine engine;
  std::vector<std::string> lines;
  Debug::Handler previous = Debug::SetHandler([&lines](LogLevel, const std::string& m) { lines.push_back(m); });
  Ref<::Test> patrol = GameObject::Create("Soldier")->AddComponent<::Test>();
  patrol->SetInHit(1);
  // The handler holds a reference to the local lines, so the previous one must be back before this
  // test returns.
  Debug::SetHandler(previous);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"checkerrrrrrrrrrrr IsHit 1", "<color=red>Check InHit: </color> IsHit 1"}));
}

TEST(LookAtOnPlaneTest, TheBoxIsNarrowAcrossAndTallUpwards) {
  Engine engine;
  Ref<Transform> target = At("Target", {0, 0, 0});
  struct Case {
    Vector3 offset;
    bool inside;
  };
  // The limits are exclusive: 0.29 across is inside and 0.3 is not, and upwards 1.9 is inside and
  // 2.0 is not.
  for (const Case& c : std::vector<Case>{{{0.29f, 0, 0}, true},
                                         {{0.3f, 0, 0}, false},
                                         {{0, 1.9f, 0}, true},
                                         {{0, 2.0f, 0}, false},
                                         {{0, 0, 0.31f}, false}}) {
    // Only one component of each offset is non-zero, so the sum names the failing case.
    SCOPED_TRACE(c.offset.x + c.offset.y + c.offset.z);
    EXPECT_EQ(LookAtOnPlaneTest::ColliderContainsPoint(target, target->Position() + c.offset, true), c.inside);
  }
  // With the last argument false, even the centre point counts as outside.
  EXPECT_FALSE(LookAtOnPlaneTest::ColliderContainsPoint(target, target->Position(), false));
}

TEST(testrotationz, WithoutATransformBothRotationsAreZero) {
  Engine engine;
  Ref<testrotationz> gun = GameObject::Create("Gun")->AddComponent<testrotationz>();
  const Quaternion q = gun->SetGunZ(), p = gun->SetPitchSegment();
  // All eight components are 0, w included, so this is not the identity rotation, whose w is 1.
  EXPECT_EQ((std::vector<float>{q.x, q.y, q.z, q.w, p.x, p.y, p.z, p.w}), std::vector<float>(8, 0.0f));
  gun->gunZ = At("GunZ", {0, 0, 0});
  gun->target = At("Aim", {1, 1, 0});
  // From the origin to (1, 1) the angle about z is atan2(1, 1), which is 45 degrees.
  EXPECT_NEAR(gun->SetGunZ().EulerAngles().z, 45, 1e-3);
}

}  // namespace
}  // namespace demos_test
