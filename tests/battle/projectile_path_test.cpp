// The ballistic path through real ray casts: the launch speed of an arc to a target, an arc that
// stops on a wall or pierces it, a step that bounces off the ground, and a step that meets a
// character and drops below it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "ProjectileFixture.h"
#include "battle/projectile/GrenadePath.h"

namespace battle_test {
namespace {

using ProjectilePathTest = ProjectileFixture;

TEST_F(ProjectilePathTest, AnArcToATargetStartsAtTheSpeedThatReachesIt) {
  // 20 away on level ground at 45 degrees under gravity 10: sqrt(200). A point above every arc at
  // that angle, or on its limit (a flat throw at a level target), gets the fixed throw of 65.
  struct Row {
    Vector3 target;
    float angle, speed;
  };
  for (const Row& r :
       {Row{{0, 0, 20}, 45, std::sqrt(200.0f)}, Row{{0, 30, 20}, 45, 65.0f}, Row{{0, 0, 20}, 0, 65.0f}}) {
    std::array<Vector3, 4> buffer{};
    const float step = 0.05f;
    const int n = GrenadePath::Calculate({0, 0, 0}, r.target, r.angle, buffer, step);
    EXPECT_EQ(n, 4) << "the target is not reached within the buffer";
    EXPECT_NEAR(((buffer[1] - buffer[0]) / step).Magnitude(), r.speed, 1e-3f);
  }
  // Two seconds of flight in fine steps end within 0.1 of the target.
  std::vector<Vector3> fine(2500);
  const int n = GrenadePath::Calculate({0, 0, 0}, {0, 0, 20}, 45, fine, 0.001f);
  EXPECT_LT(n, 2500);
  EXPECT_LE((fine[static_cast<size_t>(n - 1)] - Vector3{0, 0, 20}).Magnitude(), 0.1f);
}

TEST_F(ProjectilePathTest, AnArcStopsOnAWallOrPiercesIt) {
  Box({0, 2, 10}, {6, 6, 0.5f});
  const GrenadeDescription desc{10, 5, 0};
  for (bool piercing : {false, true}) {
    SCOPED_TRACE(piercing ? "piercing" : "not piercing");
    std::array<Vector3, 128> buffer{};
    const int n = GrenadePath::Calculate({0, 2, 0}, 0, 5, 25, desc, buffer, piercing, 0.02f);
    const Vector3 last = buffer[static_cast<size_t>(n - 1)];
    if (piercing) {
      EXPECT_GT(last.z, 10.25f) << "the arc goes on behind the wall";
    } else {
      EXPECT_NEAR(last.z, 9.75f, 1e-3f) << "the last point is on the wall and counts";
    }
  }
}

TEST_F(ProjectilePathTest, AStepThroughAPiercedWallAnswersWithTheRayBehindIt) {
  // Both step forms: a round that passes the wall with nothing behind it flies on with no hit (a
  // blast laid on the step's hit must not take the pierced wall); a second wall behind it stops
  // the round and is the hit. The flight form hands the pierced wall back on its own.
  Ref<GameObject> wall = Box({0, 2, 10}, {6, 6, 0.5f});
  Ref<GameObject> behind = Box({0, 2, 11}, {6, 6, 0.5f});
  struct Row {
    bool flightForm, wallBehind;
  };
  for (const Row& r : {Row{false, false}, Row{true, false}, Row{false, true}, Row{true, true}}) {
    SCOPED_TRACE(std::string(r.flightForm ? "flight form" : "path form") +
                 (r.wallBehind ? ", a wall behind" : ", open behind"));
    behind->SetActive(r.wallBehind);
    Vector3 position{0, 2, 9};
    Vector3 velocity{0, 0, 50};
    bool hit = false;
    int pierce = 1;
    RaycastHit pierced;
    const RaycastHit answer = r.flightForm
                                  ? GrenadePath::Step(position, velocity, 0.04f, 0, 0.5f, hit, true, pierce, pierced)
                                  : GrenadePath::Step(position, velocity, 0.04f, 0, 0.5f, hit, true, pierce, true);
    EXPECT_EQ(pierce, 0);
    if (r.flightForm) {
      EXPECT_EQ(pierced.collider, wall->GetComponent<BoxCollider>());
    }
    if (r.wallBehind) {
      EXPECT_TRUE(hit);
      EXPECT_EQ(answer.collider, behind->GetComponent<BoxCollider>());
      EXPECT_NEAR(position.z, 10.75f, 1e-3f) << "stopped on the wall behind";
      EXPECT_NEAR(velocity.z, -25, 1e-3f);
    } else {
      EXPECT_FALSE(hit);
      EXPECT_FALSE(answer.collider) << "the pierced wall is not the step's hit";
      EXPECT_NEAR(position.z, 11, 1e-3f) << "a whole step on, through the wall";
    }
  }
}

TEST_F(ProjectilePathTest, AStepBouncesOffTheGroundAndDropsBelowACharacter) {
  Box({0, -0.5f, 0}, {100, 1, 100});
  Vector3 position{0, 0.2f, 0};
  Vector3 velocity{0, -30, 10};
  bool hit = false;
  int pierce = 0;
  GrenadePath::Step(position, velocity, 0.02f, 10, 0.5f, hit, false, pierce, true);
  EXPECT_TRUE(hit);
  EXPECT_NEAR(position.y, 0, 1e-3f) << "on the ground";
  EXPECT_NEAR(velocity.y, 15 - 0.2f, 1e-3f) << "reflected, halved, then pulled down";
  EXPECT_NEAR(velocity.z, 5, 1e-3f);

  Ref<GameObject> soldier = Box({0, 1, 5}, {1, 2, 1}, 9);
  position = {0, 1, 3};
  velocity = {0, 0, 100};
  GrenadePath::Step(position, velocity, 0.02f, 0, 0, hit, false, pierce, true);
  EXPECT_TRUE(hit);
  EXPECT_NEAR(position.y, 1 - 1.5f, 1e-3f);
  EXPECT_NEAR(position.z, 3 - 0.1f - 0.1f, 1e-3f) << "0.1 behind the step's ray start";
  (void)soldier;
}

}  // namespace
}  // namespace battle_test
