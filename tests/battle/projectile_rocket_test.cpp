// The pooled enemy projectile on the real frame loop: each kind chooses its flight at the end of
// the frame it was taken in, a later set-up changes no chosen flight, and the life time, the
// fixed flight time and a hit end the flight where they should.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "battle/enemy/TUtilities.h"

namespace battle_test {
namespace {

class ProjectileRocketTestWithTarget : public ProjectileFixture {
 protected:
  void SetUp() override {
    ProjectileFixture::SetUp();
    target = GameObject::Create("Target")->GetTransform();
    target->SetPosition({0, 1, 100});
  }
  // A projectile of a kind from the battle utilities' flat-damage form, at the origin facing +Z.
  Ref<RocketMove> Launch(int kind, bool follow = true, Vector3 from = {0, 1, 0}) {
    return TUtilities::SpwamRocket(Templates::Get(ProjectileTemplates::kEnemyRocket), target, 30, 3, from,
                                   Quaternion::Identity(), false, 7, follow, kind, 60, -1, 1);
  }
  // Frames until the projectile's copy is back in the pool (inactive), or -1.
  int FramesUntilRetired(const Ref<RocketMove>& rocket, int limit) {
    for (int frames = 1; frames <= limit; ++frames) {
      engine.Step();
      if (!rocket->GetGameObject()->ActiveSelf()) return frames;
    }
    return -1;
  }
  Ref<Transform> target;
};

TEST_F(ProjectileRocketTestWithTarget, EachKindChoosesItsFlightAtTheEndOfItsFrame) {
  // An out-of-range kind flies as a rocket.
  const std::pair<int, int> kinds[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},   {5, 5},
                                       {6, 6}, {7, 7}, {8, 8}, {9, 9}, {200, 0}, {-1, 0}};
  for (auto [kind, flies] : kinds) {
    SCOPED_TRACE(kind);
    auto sink = StartTrace();
    Ref<RocketMove> rocket = Launch(kind);
    ASSERT_TRUE(rocket);
    EXPECT_TRUE(Events(sink, "flight").empty()) << "nothing is chosen while the caller sets it up";
    engine.Step();
    std::vector<TraceEvent> chosen = Events(sink, "flight");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].data["kind"].get<int>(), flies);
    BattleTrace::Stop();
    rocket->PushToPool();
  }
}

TEST_F(ProjectileRocketTestWithTarget, ASetUpInALaterFrameKeepsTheChosenFlight) {
  // Set up again as a rocket that drops before igniting: the fields change, the flight does not,
  // so it flies on along its forward instead of dropping.
  Ref<RocketMove> rocket = Launch(0, false);
  engine.Step();
  rocket->SetupRocket(target, 30, 3, false, 7, false, 6, 60, false, -1, 1);
  EXPECT_EQ(rocket->type, RocketMove::ObjectType::DropRocket);
  const Vector3 before = rocket->GetTransform()->Position();
  RunSeconds(0.25f);
  const Vector3 after = rocket->GetTransform()->Position();
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_NEAR(after.z - before.z, 60 * 0.25f, 1.5f);
}

TEST_F(ProjectileRocketTestWithTarget, LifeTimeFixedFlightTimeAndHitsEndTheFlight) {
  // Nothing hit: the template's 3 s. A fixed flight time over 30 at 60 that does not follow:
  // 0.5 s. A wall 20 ahead: the hit capsule sets it off there.
  target->SetPosition({0, 1, 30});
  Ref<RocketMove> fixed = Launch(3, false, {0, 1, 0});
  // Measured from where the copy stood when it was set up, before the utilities placed it.
  EXPECT_NEAR(fixed->explosionTime, 0.5f, 1e-3f);
  const int fixedFrames = FramesUntilRetired(fixed, 120);
  EXPECT_NEAR(fixedFrames * kFrame, 0.5f, 1.5f * kFrame);

  target->SetPosition({0, 300, 1000});
  Ref<RocketMove> lone = Launch(0, false, {0, 1, 0});
  EXPECT_NEAR(FramesUntilRetired(lone, 400) * kFrame, 3.0f, 1.5f * kFrame);

  engine.Step();  // the last blast resolves
  Box({0, 1, 20}, {4, 4, 1});
  auto sink = StartTrace();
  Ref<RocketMove> walled = Launch(0, false, {0, 1, 0});
  const int wallFrames = FramesUntilRetired(walled, 400);
  ASSERT_GT(wallFrames, 0);
  EXPECT_LT(wallFrames * kFrame, 0.5f);
  engine.Step();
  std::vector<TraceEvent> blasts = Events(sink, "explosion");
  ASSERT_EQ(blasts.size(), 1u) << "its blast resolves the frame after";
  const float z = blasts[0].data["at"][2].get<float>();
  EXPECT_GT(z, 15) << "the chase had begun";
  EXPECT_LT(z, 19.5f) << "it stopped in front of the wall";
}

TEST_F(ProjectileRocketTestWithTarget, ARocketThatDropsFirstFallsThenIgnites) {
  Ref<RocketMove> rocket = Launch(6, true, {0, 10, 0});
  engine.Step();
  RunSeconds(0.45f);
  const Vector3 dropped = rocket->GetTransform()->Position();
  EXPECT_LT(dropped.y, 10 - 0.5f) << "it falls";
  EXPECT_NEAR(dropped.z, 0, 1e-3f) << "and has not moved on yet";
  RunSeconds(1.2f);
  EXPECT_GT(rocket->GetTransform()->Position().z, 10) << "the launch carries it forward";
  EXPECT_TRUE(rocket->isFollowRocket);
}

}  // namespace
}  // namespace battle_test
