/*
 * Flies one rocket from Launch() over a fixed curve in each test and checks both ends of its
 * flight: at the far point once its time is up, or on the spot when its bot is killed.
 */
#include <cmath>

#include "VehiclesFixture.h"

namespace enemies_test {
namespace {

// A rocket launched from (35, 2, 28) at a point 20 m ahead, over a curve 6 m high.
class RocketBotTest : public VehiclesFixture {
 protected:
  Ref<BackpackRocket> Launch() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), 23, {35, 2, 28});
    EXPECT_TRUE(bot);
    Ref<BackpackRocket> rocket = bot->GetComponent<BackpackRocket>();
    rocket->GetTransform()->SetPosition({35, 2, 28});
    rocket->Setup({{35, 2, 28}, {35, 8, 38}, {35, 2, 48}}, nullptr, 40, 5);
    return rocket;
  }
};

TEST_F(RocketBotTest, TheRocketFliesHalfACircleOfItsDistanceThenExplodesAndLeaves) {
  Ref<BackpackRocket> rocket = Launch();
  const float flight = 20 * Mathf::PI / 2 / 40;  // about 0.785 s
  EXPECT_NEAR(rocket->totalTimeMove, flight, 1e-4f);
  // The two waits straddle the landing at 0.785 s: this one ends near 0.735 s, the next near 0.835
  // s.
  RunSeconds(flight - 0.05f);
  EXPECT_TRUE(rocket->rocketBody->ActiveSelf());
  EXPECT_GT(rocket->GetTransform()->Position().y, 2.5f);  // over the curve
  RunSeconds(0.1f);
  EXPECT_FALSE(rocket->rocketBody->ActiveSelf());
  EXPECT_LT(Vector3::Distance(rocket->GetTransform()->Position(), {35, 2, 48}), 0.5f);
  engine.RunFrames(2);
  EXPECT_FALSE(rocket->GetGameObject()->ActiveSelf());  // taken out of the battle without a kill
}

TEST_F(RocketBotTest, AShotDownRocketExplodesWhereItIsAndStops) {
  Ref<BackpackRocket> rocket = Launch();
  // Well under the 0.785 s flight, so a rocket that flew on would move metres in the 0.2 s below.
  RunSeconds(0.3f);
  rocket->botNet->BotTakeDamage(true, 1, 100, false);
  ASSERT_TRUE(rocket->botNet->Dead);
  EXPECT_FALSE(rocket->rocketBody->ActiveSelf());
  const Vector3 there = rocket->GetTransform()->Position();
  RunSeconds(0.2f);
  EXPECT_LT(Vector3::Distance(rocket->GetTransform()->Position(), there), 1e-4f);
}

}  // namespace
}  // namespace enemies_test
