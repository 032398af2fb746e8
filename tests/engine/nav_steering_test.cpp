/*
 * Steers one object to a point, one engine step at a time, and checks its speed, heading and
 * arrival event. ArrivalLog counts the events through a handler bound to its address.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Fixtures.h"
#include "NavFixtures.h"

using namespace engine_test;

namespace {
struct ArrivalLog {
  int count = 0;
  int frame = 0;
  void Arrived(SteerForPoint&) {
    ++count;
    frame = Time::FrameCount();
  }
};
}  // namespace

TEST(Steering, ArrivesOnceWithinTheArrivalRadiusAndCanMoveFreezes) {
  Engine engine;
  auto drone = GameObject::Create("drone");
  drone->GetTransform()->SetPosition({0, 10, 0});
  auto vehicle = drone->AddComponent<SteeringVehicle>();
  vehicle->maxSpeed = 5;
  auto seek = drone->AddComponent<SteerForPoint>();
  ArrivalLog log;
  seek->OnArrival().Add(std::bind_front(&ArrivalLog::Arrived, &log));
  seek->SetTargetPoint({20, 15, 0});
  float top = 0;
  // The cap of 600 steps ends the loop when the point is not reached, and the assert after it then
  // fails.
  for (int i = 0; i < 600 && !seek->ReportedArrival(); ++i) {
    engine.Step();
    top = std::max(top, vehicle->Speed());
  }
  ASSERT_TRUE(seek->ReportedArrival());
  EXPECT_LE(top, 5.0f + 1e-4f);
  EXPECT_GT(top, 4.9f);
  EXPECT_LE(Vector3::Distance(drone->GetTransform()->Position(), {20, 15, 0}), 1.0f);
  // Faces where it flew.
  EXPECT_GT(drone->GetTransform()->Forward().x, 0.9f);
  // Staying near the point must not raise the event again.
  engine.RunFrames(120);
  EXPECT_EQ(log.count, 1);
  EXPECT_LE(Vector3::Distance(drone->GetTransform()->Position(), {20, 15, 0}), 1.2f);

  // A new target clears the report, so the second flight can bring the count to 2.
  seek->SetTargetPoint({0, 10, 0});
  EXPECT_FALSE(seek->ReportedArrival());
  vehicle->canMove = false;
  const Vector3 held = drone->GetTransform()->Position();
  engine.RunFrames(60);
  EXPECT_EQ(drone->GetTransform()->Position(), held);
  EXPECT_EQ(vehicle->Speed(), 0);
  vehicle->canMove = true;
  for (int i = 0; i < 600 && !seek->ReportedArrival(); ++i) engine.Step();
  EXPECT_EQ(log.count, 2);
}
