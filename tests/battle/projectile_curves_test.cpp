// The curve helpers at their worked points (the one-curve form's weight 3 for every inner point,
// the closed chain's end, the timed blend's missing points and its one arrival call, the sampled
// chain's count), the path drawing that follows its objects with lines it reuses, and the gravity
// rocket on the frame clock: the profile its pitch chooses, the
// drop under gravity before the thrust, and contact only after its chase delay.
#include <gtest/gtest.h>

#include <cmath>

#include "ProjectileFixture.h"
#include "battle/Bezier.h"

namespace battle_test {
namespace {

using ProjectileCurvesTest = ProjectileFixture;
using VelmorFW::EventDriven::Bind;

struct Arrivals {
  int count = 0;
  void Arrived() { ++count; }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  EXPECT_LT(Vector3::Distance(actual, expected), tol) << actual << " vs " << expected;
}

TEST_F(ProjectileCurvesTest, CurvePointsAtTheirWorkedValues) {
  const std::vector<Vector3> four{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  const std::vector<Vector3> three{{0, 0, 0}, {0, 10, 0}, {10, 0, 0}};
  struct Row {
    const std::vector<Vector3>* points;
    float t;
    Vector3 expected;
  };
  // Three points weigh the middle one 3 x 0.5 x 0.5, not the quadratic curve's 2 x 0.5 x 0.5.
  const Row rows[] = {{&four, 0, {0, 0, 0}},
                      {&four, 0.5f, {5, 7.5f, 0}},
                      {&four, 1, {10, 0, 0}},
                      {&three, 0.5f, {2.5f, 7.5f, 0}},
                      {&three, 1, {10, 0, 0}}};
  for (const Row& r : rows) ExpectNear(BezierTrans::GetBezierPointFirstLast(r.t, *r.points), r.expected);

  // A closed chain of four points through handles: a quarter of the way is point 1, the whole
  // way runs off the chain's end.
  std::vector<BezierPointValue> chain;
  for (Vector3 p : four) chain.push_back({p, Quaternion::Identity(), p + Vector3(0, 0, 1), p - Vector3(0, 0, 1)});
  BezierTrans closed(chain);
  EXPECT_EQ(closed.ListPoints.size(), 12u);
  ExpectNear(closed.GetBezierPointAllPoint(0.25f), four[1]);
  ExpectNear(closed.GetBezierPointAllPoint(1.0f), Vector3::Zero());

  BezierPath path;
  path.CreateCurve(four);
  ASSERT_EQ(path.pathPoints.size(), 101u);
  EXPECT_EQ(path.pathPoints[0], path.pathPoints[1]);
  ExpectNear(path.pathPoints[51], BezierPath::BezierPathCalculation(four[0], four[1], four[2], four[3], 0.5f));
}

TEST_F(ProjectileCurvesTest, TheTimedBlendCallsItsArrivalOnceAndNeedsThreePoints) {
  Bezier two({Vector3{0, 0, 0}, Vector3{1, 0, 0}});
  engine.Step();
  const Vector3 none = two.GetBezierPos();
  EXPECT_TRUE(std::isinf(none.x) && std::isinf(none.y) && std::isinf(none.z) && none.x > 0);
  EXPECT_EQ(two.countTime, 0) << "the clock does not run without a curve";

  Bezier blend({Vector3{0, 0, 0}, Vector3{0, 10, 0}, Vector3{10, 10, 0}});
  Arrivals arrivals;
  blend.callBackAction = Bind<&Arrivals::Arrived>(&arrivals);
  int callsBeforeArrival = 0;
  Vector3 last;
  for (int frame = 0; frame < 90; ++frame) {
    engine.Step();
    last = blend.GetBezierPos();
    if (arrivals.count == 0) ++callsBeforeArrival;
  }
  EXPECT_EQ(arrivals.count, 1);
  // The linear speed curve passes 0.99 on the call at just over 0.99 s of 1/60 s frames.
  EXPECT_EQ(callsBeforeArrival, static_cast<int>(std::floor(0.99f * 60)));
  ExpectNear(last, {10, 10, 0});
}

TEST_F(ProjectileCurvesTest, ThePathDrawingFollowsItsObjectsAndReusesItsLines) {
  Ref<GameObject> root = GameObject::Create("PathCheck");
  auto drawing = root->AddComponent<BezierCurveScript>();
  const std::vector<Vector3> four{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  for (Vector3 p : four) {
    drawing->objects.push_back(GameObject::Create("Control")->GetTransform());
    drawing->objects.back()->SetPosition(p);
  }
  engine.Step();
  // 101 points: one line per neighbouring pair below the point count, the first pair doubled.
  ASSERT_EQ(drawing->Lines().size(), 99u);
  EXPECT_EQ(drawing->Lines()[0]->GetGameObject()->Name(), "canvas0");
  EXPECT_EQ(drawing->Lines()[0]->StartColor(), Color::Blue());
  EXPECT_EQ(drawing->Lines()[0]->StartWidth(), BezierCurveScript::kLineSize);
  // A moved end point moves the last line on the next frame, without new line objects.
  drawing->objects[3]->SetPosition({20, 0, 0});
  engine.Step();
  EXPECT_EQ(drawing->canvasIndex, 99);
  EXPECT_EQ(root->GetTransform()->ChildCount(), 99);
  const Ref<LineRenderer>& last = drawing->Lines().back();
  ExpectNear(last->GetPosition(1), drawing->path.pathPoints[99]);
  ExpectNear(drawing->path.pathPoints[99],
             BezierPath::BezierPathCalculation(four[0], four[1], four[2], {20, 0, 0}, 98.0f / 100));
  // Fewer control points than a segment: no path, every line hidden.
  drawing->objects.resize(2);
  engine.Step();
  for (const Ref<LineRenderer>& line : drawing->Lines()) EXPECT_FALSE(line->GetGameObject()->ActiveSelf());
}

// A pooled gravity rocket, exploding through the enemies' blast template.
Ref<GameObject> BuildGravityRocket() {
  Ref<GameObject> root = GameObject::Create("GravityRocket");
  root->AddComponent<ObjectPool_Effect>();
  auto rocket = root->AddComponent<GravityRocket>();
  rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  rocket->hitLayer = 1 << 0;
  rocket->fireObj = GameObject::Create("Flame", root->GetTransform());
  // A steep climb and a gentle dive, told apart by their numbers.
  rocket->GravityUp = 15, rocket->dropTimeUp = 1, rocket->addSpeedUp = 10;
  rocket->GravityDown = 5, rocket->dropTimeDown = 0.5f, rocket->addSpeedDown = 0;
  return root;
}

class GravityRocketTest : public ProjectileFixture {
 protected:
  static constexpr const char* kName = "Effects/TestGravityRocket";
  Ref<GravityRocket> Launch(Vector3 at, Quaternion facing) {
    if (!Templates::Contains(kName)) Templates::Register(kName, BuildGravityRocket);
    Ref<GameObject> copy = Take(kName);
    copy->GetTransform()->SetPositionAndRotation(at, facing);
    return copy->GetComponent<GravityRocket>();
  }
};

TEST_F(GravityRocketTest, AGravityRocketTakesItsProfileByPitchAndDropsBeforeItIgnites) {
  struct Row {
    float pitch;
    float gravity, dropTime, maxSpeed;
  };
  // A positive pitch (nose down in this frame convention) is above the threshold of 0.
  for (const Row& r : {Row{20, 15, 1, 50}, Row{-20, 5, 0.5f, 40}}) {
    SCOPED_TRACE(r.pitch);
    Ref<GravityRocket> rocket = Launch({0, 30, 0}, Quaternion::Euler(r.pitch, 0, 0));
    rocket->SetupRocket({0, 30, 80}, 40, 120, 5);
    EXPECT_EQ(rocket->Gravity, r.gravity);
    EXPECT_EQ(rocket->dropTime, r.dropTime);
    EXPECT_EQ(rocket->maxSpeed, r.maxSpeed);
    const Vector3 start = rocket->GetTransform()->Position();
    const Vector3 dir = rocket->startDir;
    RunSeconds(r.dropTime - 0.1f);
    const float t = rocket->countTime;
    EXPECT_FALSE(rocket->fireObj->ActiveSelf()) << "no flame while it drops";
    // Along its launch line at StartSpeed, less the fall under gravity (within one frame's step).
    const Vector3 line = start + dir * (20 * t);
    const float fall = line.y - rocket->GetTransform()->Position().y;
    EXPECT_NEAR(fall, r.gravity * t * t / 2, r.gravity * t * kFrame);
    EXPECT_NEAR(rocket->GetTransform()->Position().z, line.z, 1e-3f);
    RunSeconds(0.2f);
    EXPECT_TRUE(rocket->fireObj->ActiveSelf()) << "ignited after the drop";
    rocket->PushToPool();
  }
}

TEST_F(GravityRocketTest, AGravityRocketHitsOnlyAfterItsChaseDelayAndBlowsUpAsThePlayers) {
  // A thick wall from 2 ahead: the rocket is inside it at 0.1 s and blows up once 0.3 s are past.
  Box({0, 0, 12}, {20, 20, 20});
  auto sink = StartTrace();
  Ref<GravityRocket> rocket = Launch({0, 0, 0}, Quaternion::Identity());
  rocket->SetupRocket({0, 0, 80}, 40, 120, 5);
  const float delay = rocket->timeStartChase;
  RunSeconds(delay - 0.05f);
  EXPECT_TRUE(rocket->GetGameObject()->ActiveSelf()) << "inside the wall, but not yet chasing";
  RunSeconds(0.1f);
  EXPECT_FALSE(rocket->GetGameObject()->ActiveSelf()) << "back in the pool";
  engine.Step();
  const auto blasts = Events(sink, "explosion");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(blasts[0].t, delay, 2 * kFrame + 1e-3);
  EXPECT_EQ(blasts[0].data["damage"].get<int>(), 120);
  EXPECT_NEAR(blasts[0].data["radius"].get<float>(), 5, 1e-3f);
  EXPECT_TRUE(blasts[0].data["byPlayer"].get<bool>());
}

}  // namespace
}  // namespace battle_test
