// The curved grenade launcher on the player's weapon: a grenade along the arc at each 5 s chance
// while the view has aimed at a ground enemy, three then a reload, a direct rocket whenever the
// launcher's own line meets something, and the drawn arc.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AccessoryFixture.h"
#include "battle/Bezier.h"
#include "battle/support/DrawLine.h"
#include "engine/render/Render.h"

namespace battle_test {
namespace {

class CurvedGrenadesTest : public AccessoryFixture {
 protected:
  void SetUp() override {
    AccessoryFixture::SetUp();
    Stats(11).health = 1000000;
    Stats(11).Type = 0;
    Stats(12).health = 1000000;
    Stats(12).Type = 4;
    Box({0, -0.5f, 0}, {600, 1, 600});
    view = GameObject::Create("View")->GetTransform();
  }
  // The launcher at the rig, its own line toward the sky unless told otherwise.
  Ref<DrawLine> Launcher(Ref<BM::AccessoryInfo> info = nullptr) {
    Ref<DrawLine> d = DrawLine::Build(rig->GetTransform());
    d->accessoryInfo = std::move(info);
    d->GetGameObject()->SetActive(true);
    engine.RunFrames(10);  // its record is resolved 0.1 s after it is enabled
    d->cameraTransform = view;
    return d;
  }
  void Look(Vector3 from, Vector3 at) {
    view->SetPosition(from);
    view->LookAt(at);
  }
  // The times (from now) of the launcher's curved rounds and their damage.
  std::vector<std::pair<float, int32_t>> Rounds(float seconds) {
    std::vector<std::pair<float, int32_t>> out;
    const float start = Time::TimeSinceStart();
    for (int f = static_cast<int>(seconds / kFrame + 0.5f); f > 0; --f) {
      engine.Step();
      for (const Ref<RocketMove>& r : NewRounds())
        if (r->type == RocketMove::ObjectType::CurveRocket) out.emplace_back(Time::TimeSinceStart() - start, r->damage);
    }
    return out;
  }
  Ref<Transform> view;
};

TEST_F(CurvedGrenadesTest, AKindZeroEnemyCountsOnlyWithinRangeOfTheLauncherOtherGroundKindsAnywhere) {
  struct Row {
    int32_t stat;
    size_t grenades;
  };
  // 90 from the view, 120 from the launcher (range 100).
  for (const Row& row : {Row{11, 0}, Row{12, 1}}) {
    Ref<DrawLine> d = Launcher();
    Ref<BotNetwork> enemy = Standing(row.stat, {0, 0, 120});
    Look({0, 1.3f, 30}, {0, 1.3f, 120});
    EXPECT_EQ(Rounds(5.2f).size(), row.grenades) << row.stat;
    EXPECT_EQ(d->GrenadeFire, 3 - static_cast<int32_t>(row.grenades));
    EngineObject::Destroy(d->GetGameObject());
    manager->HideBot(enemy, false, 0);
    RunSeconds(3);
  }
}

TEST_F(CurvedGrenadesTest, OnceSetTheAimHoldsThroughTheSkyThreeGrenadesThenAReloadAndTheGroundEndsIt) {
  Ref<DrawLine> d = Launcher();
  Standing(12, {0, 0, 40});
  Look({0, 1.3f, 0}, {0, 1.3f, 40});
  NewRounds();
  const std::vector<std::pair<float, int32_t>> first = Rounds(5);
  ASSERT_EQ(first.size(), 1u);
  Look({0, 1.3f, 0}, {0, 50, 40});  // the empty sky: the flag stays
  const std::vector<std::pair<float, int32_t>> rounds = Rounds(26);
  // Chances every 5 s: the second and third fire, the fourth finds none left and reloads (three
  // more 3 s later), the fifth and sixth fire.
  const float after[] = {0, 5, 15, 20};
  ASSERT_EQ(rounds.size(), 4u);
  for (size_t i = 0; i < rounds.size(); ++i) {
    EXPECT_NEAR(rounds[i].first, first[0].first + after[i], 3 * kFrame) << i;
    EXPECT_EQ(rounds[i].second, 100) << "a grenade's fixed damage";
  }
  // The view meets the ground, not an enemy: the next chances are lost.
  Look({0, 1.3f, 0}, {0, 0, 10});
  EXPECT_TRUE(Rounds(10).empty());
  EXPECT_FALSE(d->isbotSoldier);
}

TEST_F(CurvedGrenadesTest, TheLaunchersOwnLineMeetingSomethingFiresADirectRocketEachFrameOnlyWithARecord) {
  Item({1}, [](int32_t, BM::SpecialAccessoryAttributes& a) {
    a.MaxVelocity = 45.7f;
    a.ammoAttribute = Rings({Ring(3.9f, 150)});
  });
  for (bool record : {false, true}) {
    Ref<DrawLine> d = Launcher(record ? Equipped(1) : nullptr);
    d->LauncherDirection->SetLocalRotation(Quaternion::Euler(30, 0, 0));  // down at the ground
    NewRounds();
    const std::vector<std::pair<float, int32_t>> rounds = Rounds(0.5f);
    if (record) {
      EXPECT_GE(rounds.size(), 25u);
      for (auto [t, damage] : rounds) EXPECT_EQ(damage, 150);
    } else {
      EXPECT_TRUE(rounds.empty());
    }
    EngineObject::Destroy(d->GetGameObject());
    RunSeconds(3);
  }
}

TEST_F(CurvedGrenadesTest, TheArcRunsFromTheLauncherThroughAPointAheadOfTheViewToWhereItMeetsTheGround) {
  Ref<DrawLine> d = Launcher();
  Look({0, 1.6f, 0}, {0, 0, 40});
  engine.Step();
  const int n = d->lineRenderer->PositionCount();
  EXPECT_TRUE(n == 30 || n == 31) << n;
  EXPECT_LT(Vector3::Distance(d->lineRenderer->GetPosition(0), d->LauncherDirection->Position()), 1e-3f);
  // The middle point lies 8 ahead of the view and 0.8 up; the far end on the ground.
  EXPECT_LT(Vector3::Distance(d->ListPos[1], view->Position() + view->Forward() * 8 + Vector3(0, 0.8f, 0)), 1e-3f);
  EXPECT_NEAR(d->ListPos[2].y, 0, 1e-3f);
  // The red dot marks the ground point at the view's centre.
  engine.Step();
  EXPECT_TRUE(d->RedPoint->GetGameObject()->ActiveSelf());
  EXPECT_NEAR(d->RedPoint->Position().z, 40, 0.05f);
}

// The arc is kept while the aim stands still and drawn again from the new points once the view
// turns, or once it is asked for more vertices.
TEST_F(CurvedGrenadesTest, TheArcIsDrawnAgainFromEachNewAim) {
  Ref<DrawLine> d = Launcher();
  // The drawn line's middle vertex against the arc through the launcher's current points.
  auto middleOff = [&d] {
    const std::vector<Vector3> points(d->ListPos.begin(), d->ListPos.end());
    return Vector3::Distance(d->lineRenderer->GetPosition(d->vertexCount / 2),
                             BezierTrans::GetBezierPointFirstLast(0.5f, points));
  };
  Look({0, 1.6f, 0}, {0, 0, 40});
  engine.RunFrames(3);
  EXPECT_LT(middleOff(), 1e-2f);
  const Vector3 before = d->lineRenderer->GetPosition(d->vertexCount / 2);
  Look({0, 1.6f, 0}, {20, 0, 30});
  engine.Step();
  EXPECT_LT(middleOff(), 1e-2f);
  EXPECT_GT(Vector3::Distance(d->lineRenderer->GetPosition(d->vertexCount / 2), before), 0.5f);
  d->vertexCount = 60;
  engine.Step();
  EXPECT_GE(d->lineRenderer->PositionCount(), 60);
  EXPECT_LT(middleOff(), 1e-2f);
}

}  // namespace
}  // namespace battle_test
