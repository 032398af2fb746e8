// The remote-weapon car given attack positions: the first leg goes to the first, the leg after the
// partner drift to a point of the common picker, and every leg after a stop attack to the other of
// the two in turn.
#include "../WheeledFixture.h"
#include "enemies/wheeled/SherpaRWSMove.h"

namespace enemies_test {
namespace {

class RwsAttackPositionsTest : public WheeledFixture {};

TEST_F(RwsAttackPositionsTest, TheLegsGoToTheFirstPositionThenThePickersPointThenAlternateBetweenTheTwo) {
  // Inside the vehicle house's ground, away from its own points, which the picker chooses from.
  const Vector3 first{40, 0, 37}, second{44, 0, 20}, unused{35, 0, 15};
  Ref<BotNetwork> a = SpawnCar(kRws, {35, 0, 24});
  Ref<BotNetwork> b = SpawnCar(kRws, {41, 0, 24});
  auto car = a->GetComponent<SherpaRWSMove>();
  auto partner = b->GetComponent<SherpaRWSMove>();
  car->Car2 = b->GetTransform();
  partner->Car2 = a->GetTransform();
  car->SetAttackPos({first, second, unused});
  partner->SetAttackPos({second, first});
  // The end point of each of the car's legs, in order.
  std::vector<Vector3> legs;
  for (int f = 0; f < static_cast<int>(150 / kFrame) && legs.size() < 5; ++f) {
    engine.Step();
    if (Driving(car) && (legs.empty() || Vector3::Distance(legs.back(), car->endDestination) > 0.5f))
      legs.push_back(car->endDestination);
  }
  ASSERT_EQ(legs.size(), 5u);
  auto at = [](Vector3 p, Vector3 q) { return Vector3::Distance(p, q) < 3.5f; };  // the mesh point sampled near it
  EXPECT_TRUE(at(legs[0], first));
  EXPECT_FALSE(at(legs[1], first) || at(legs[1], second)) << "after the drift the picker chooses";
  EXPECT_TRUE(car->Drifted);
  EXPECT_TRUE(at(legs[2], second));
  EXPECT_TRUE(at(legs[3], first));
  EXPECT_TRUE(at(legs[4], second));
}

}  // namespace
}  // namespace enemies_test
