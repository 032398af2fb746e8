// The remote-weapon car and its partner: the drift around their midpoint at the first stop, the
// stop attacks after it, and the suicide run a broken weak point starts.
#include "../WheeledFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "enemies/wheeled/SherpaRWSMove.h"

namespace enemies_test {
namespace {

class RwsCarTest : public WheeledFixture {
 protected:
  // Two partnered cars side by side, released together.
  std::pair<Ref<SherpaRWSMove>, Ref<SherpaRWSMove>> Pair() {
    Ref<BotNetwork> a = SpawnCar(kRws, {35, 0, 24});
    Ref<BotNetwork> b = SpawnCar(kRws, {41, 0, 24});
    auto carA = a->GetComponent<SherpaRWSMove>();
    auto carB = b->GetComponent<SherpaRWSMove>();
    carA->Car2 = b->GetTransform();
    carB->Car2 = a->GetTransform();
    return {carA, carB};
  }
  static float YawAbout(const Ref<SherpaRWSMove>& car, Vector3 centre) {
    const Vector3 d = car->GetTransform()->Position() - centre;
    return Mathf::Atan2(d.x, d.z) * Mathf::Rad2Deg;
  }
};

TEST_F(RwsCarTest, ThePartnersCircleTheirMidpointForTenSecondsThenSpinSlideAndAttackAtTheirStops) {
  auto [a, b] = Pair();
  ASSERT_TRUE(RunUntil([&] { return Driving(a) && Driving(b); }, 1));
  ASSERT_TRUE(RunUntil([&] { return !Driving(a) || !Driving(b); }, 30));
  engine.Step();
  // The first to arrive stops its partner too: both circle.
  for (const auto& car : {a, b}) {
    EXPECT_FALSE(Driving(car));
    EXPECT_TRUE(car->SmokeDrift->ActiveSelf());
  }
  const Vector3 centre = (a->GetTransform()->Position() + b->GetTransform()->Position()) * 0.5f;
  const float radiusA = Vector3::Distance(a->GetTransform()->Position(), centre);
  float yaw = YawAbout(a, centre), turned = 0;
  for (int f = 0; f < static_cast<int>(9.5f / kFrame); ++f) {
    engine.Step();
    const float now = YawAbout(a, centre);
    const float step = Mathf::DeltaAngle(yaw, now);
    EXPECT_LE(step, 0) << "the same way round, frame " << f;
    EXPECT_GE(step, -SherpaRWSMove::kMostCircleSpeed * kFrame - 1e-3f) << "frame " << f;
    turned += step;
    yaw = now;
    EXPECT_NEAR(Vector3::Distance(a->GetTransform()->Position(), centre), radiusA, 0.6f) << "frame " << f;
  }
  EXPECT_LT(turned, -45) << "it circled";
  // Then each spins to the player, slides to a halt and drives on, its drift done.
  ASSERT_TRUE(RunUntil([&] { return a->Drifted && b->Drifted; }, 5));
  EXPECT_TRUE(Driving(a) && Driving(b));
  // A later stop is a stop attack: the gun pauses for it and resumes.
  ASSERT_TRUE(RunUntil([&] { return !Driving(a); }, 30));
  ASSERT_TRUE(RunUntil([&] { return a->gunAction.Empty(); }, 10)) << "aimed, the gun paused";
  ASSERT_TRUE(RunUntil([&] { return Driving(a); }, 3));
  EXPECT_TRUE(a->gunAction.Contains("RotaGunToTarGet"));
}

TEST_F(RwsCarTest, ABrokenWeakPointSendsTheCarAtThePlayerAndItBlowsUpWithinFiveUnits) {
  [[maybe_unused]] auto [a, partner] = Pair();
  ASSERT_TRUE(RunUntil([&] { return a->Drifted; }, 40));
  // The player's seat stands above the mesh; the run aims at a player standing on the ground.
  Ref<GameObject> onGround = GameObject::Create("PlayerOnTheGround");
  onGround->GetTransform()->SetPosition({40, 0, 60});
  a->target = onGround->GetTransform();
  a->weakPoint->OffWeakPoint.Publish(a->weakPoint->Weaknesses.front()->GetTransform());
  EXPECT_TRUE(a->wp1B->ActiveSelf());
  engine.Step();
  ASSERT_TRUE(a->botSuicide);
  EXPECT_FLOAT_EQ(a->moveSpeed, SherpaRWSMove::kSuicideSpeed);
  const Vector3 end = a->endDestination;
  const Ref<BotNetwork> hub = a->botNet;
  ASSERT_TRUE(RunUntil([&] { return hub->Dead; }, 30));
  EXPECT_LT(Vector3::Distance(a->GetTransform()->Position(), end), SherpaRWSMove::kSuicideReach);
  EXPECT_TRUE(std::get<2>(kills->kills.back())) << "the kill counts as the player's";
}

}  // namespace
}  // namespace enemies_test
