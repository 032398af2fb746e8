// The battle utilities' angle, position and index conventions, which every mover relies on, and
// the choice of a per-map table entry with the flying enemies' default waypoints.
#include <gtest/gtest.h>

#include <utility>

#include "BattleFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/Math3d.h"
#include "battle/mode/BaseTurret.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

namespace battle_test {
namespace {

using GeometryTest = BattleFixture;

TEST_F(GeometryTest, AngleWrapsAndHeadings) {
  struct {
    float in, to180, to360;
  } wraps[] = {{180, -180, 180}, {-180, -180, 180}, {190, -170, 190}, {-190, 170, 170},
               {359, -1, 359},   {-30, -30, 330},   {720, 0, 0}};
  for (auto w : wraps) {
    EXPECT_FLOAT_EQ(TUtilities::ConvertAngle180(w.in), w.to180) << w.in;
    EXPECT_FLOAT_EQ(TUtilities::ConvertAngle360(w.in), w.to360) << w.in;
  }
  Ref<Transform> facing = GameObject::Create("Facing")->GetTransform();
  EXPECT_NEAR(TUtilities::GetAngleYOfDirAndPoin(*facing, {1, 0, 0}), -90, 1e-3);
  EXPECT_NEAR(TUtilities::GetAngleYOfDirAndPoin(*facing, {-1, 0, 0}), 90, 1e-3);
  EXPECT_NEAR(TUtilities::GetAngleYOfDirAndPoin(*facing, {0, 0, -1}), -180, 1e-3);
  EXPECT_FALSE(TUtilities::IsRight(*facing, Vector3{0, 0, 5}));
  EXPECT_TRUE(TUtilities::IsRight(*facing, Vector3{0.1f, 0, 5}));
}

TEST_F(GeometryTest, TheBaseAngleIsTheTurretsHeadingTurnedRound) {
  Ref<GameObject> base = GameObject::Create("Turret");
  base->AddComponent<ShoreHold::BaseTurret>();
  base->GetTransform()->SetEulerAngles({0, 30, 0});
  Ref<Transform> gun = GameObject::Create("Gun", base->GetTransform())->GetTransform();
  Ref<Transform> loose = GameObject::Create("Loose")->GetTransform();
  loose->SetEulerAngles({0, 30, 0});
  const struct {
    const char* name;
    Ref<Transform> target;
    float angle;
  } cases[] = {{"the turret", base->GetTransform(), -150}, {"under the turret", gun, -150}, {"no turret", loose, 0}};
  for (const auto& c : cases) EXPECT_NEAR(TUtilities::GetBaseAngle(c.target), c.angle, 1e-3f) << c.name;
}

TEST_F(GeometryTest, PointsAroundATargetAndOnALine) {
  Ref<GameObject> root = GameObject::Create("Root");
  root->GetTransform()->SetEulerAngles({0, 90, 0});
  Ref<GameObject> target = GameObject::Create("Target", root->GetTransform());
  Vector3 p = TUtilities::GetPosAroundTarget(*target->GetTransform(), 90, 10, 2);
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, -10, 1e-4);
  // Straight above: heading atan2(0, 0) = 0, along +Z.
  Vector3 q = TUtilities::GetPosBetween2Point({0, 0, 0}, {0, 5, 0}, 3, 0, 0);
  EXPECT_NEAR(q.z, 3, 1e-4);
  EXPECT_EQ(TUtilities::GetPosWithAngleAxis({}, {0, 10, 0}, 5), Vector3::Zero());
  EXPECT_FALSE(TUtilities::CheckDistance({0, 0, 0}, {3, 4, 0}, 5));
  EXPECT_TRUE(TUtilities::CheckDistance({0, 0, 0}, {3, 4, 0}, 5.01f));
  Vector3 flat = Math3d::ProjectPointOnPlane(Vector3::Up(), {0, 7, 0}, {3, -2, 4});
  EXPECT_EQ(flat, (Vector3{3, 7, 4}));
  EXPECT_EQ(Math3d::ProjectVectorOnPlane(Vector3::Up(), {1, 2, 3}), (Vector3{1, 0, 3}));
}

TEST_F(GeometryTest, IndexHelpers) {
  struct {
    int current, max, expected;
  } clamps[] = {{0, 5, 0}, {-1, 5, 4}, {5, 5, 0}, {7, 5, 2}, {-7, 5, -2}, {3, 0, 3}, {3, -1, 0}};
  for (auto c : clamps) EXPECT_EQ(TUtilities::ClampIndex(c.current, c.max), c.expected) << c.current << "," << c.max;
  EXPECT_EQ(TUtilities::FindIndex(3, 1), 3);
  EXPECT_EQ(TUtilities::FindIndex(0, 2), 1);
  EXPECT_FLOAT_EQ(TUtilities::CampValueTu01(2, 2, 4), 0);
  EXPECT_FLOAT_EQ(TUtilities::CampValueTu01(4, 2, 4), 1);
  EXPECT_EQ(TUtilities::ConvertToDots(-1.5), "-1.5");
  EXPECT_EQ(TUtilities::ConverDotsToComma(Str("1.5")), Str("1,5"));
}

TEST_F(GeometryTest, PerMapEntriesFollowTheMapAndTurretAndWaypointsHaveDefaults) {
  auto player = New<ExtendedPlayerData>();
  player->MapName = "scene_ShoreHold2";
  Ref<ExtendedPlayerData> saved = Config::PlayerData;
  Config::PlayerData = player;
  ConfigDataHelper::TurretIndex = 1;  // turret position 1 is entry value 2
  auto entry = [](int32_t map, int32_t turret) {
    AirPlaneMapMove e;
    e.mapName = map;
    e.turretIndex = turret;
    return e;
  };
  AirPlaneMapMove fallback = entry(0, 0), otherTurret = entry(2, 1), here = entry(2, 2), alsoHere = entry(2, 2);
  here.listPosMove = {TUtilities::GetDefaultAirPlaneMovePos(AirPlanePosType::BeginPos)};
  alsoHere.listPosMove = {TUtilities::GetDefaultAirPlaneMovePos(AirPlanePosType::TargetPos)};
  EXPECT_EQ(TUtilities::GetCurrentMap({&here}), 0);  // one entry: not looked at
  EXPECT_EQ(TUtilities::GetCurrentMap({&fallback, &otherTurret}), 0);
  EXPECT_EQ(TUtilities::GetCurrentMap({&fallback, &otherTurret, &here, &alsoHere}), 2);
  AirPlaneMapMove chosen = entry(5, 5);
  TUtilities::GetCurrentMapPos(chosen, {});
  EXPECT_EQ(chosen.mapName, 5);  // unchanged
  TUtilities::GetCurrentMapPos(chosen, {fallback, here, otherTurret, alsoHere});
  ASSERT_EQ(chosen.listPosMove.size(), 1u);
  EXPECT_EQ(chosen.listPosMove[0].PosType, AirPlanePosType::TargetPos);  // the last match wins
  TUtilities::GetCurrentMapPos(chosen, {otherTurret, fallback});
  EXPECT_EQ(chosen.turretIndex, 1);  // none matches: the first entry
  Config::PlayerData = saved;
  ConfigDataHelper::TurretIndex = 0;

  struct {
    AirPlanePosType type;
    std::pair<float, float> angle, distance, height;
  } defaults[] = {{AirPlanePosType::LeftRightPos, {90, 9}, {100, 100}, {35, 35}},
                  {AirPlanePosType::BombAttackPos, {0, 0}, {100, 100}, {35, 35}},
                  {AirPlanePosType::SupportOutPos, {170, 170}, {1000, 1000}, {50, 50}},
                  {AirPlanePosType::TargetPos, {0, 0}, {100, 100}, {35, 35}}};
  for (const auto& d : defaults) {
    AirPlaneMovePos p = TUtilities::GetDefaultAirPlaneMovePos(d.type);
    SCOPED_TRACE(static_cast<int>(d.type));
    EXPECT_EQ(p.PosType, d.type);
    EXPECT_TRUE(p.description.empty());
    EXPECT_EQ(p.Angle, d.angle);
    EXPECT_EQ(p.Distance, d.distance);
    EXPECT_EQ(p.Hight, d.height);
  }
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// A part under a parent at the origin facing +z; the frame clock stepped once, so each call
// turns by one frame of its rate.
class TurningTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    parent = GameObject::Create("Mount")->GetTransform();
    part = GameObject::Create("Turret", parent)->GetTransform();
    engine.Step();
  }
  static float Yaw(const Ref<Transform>& t) { return TUtilities::ConvertAngle180(t->EulerAngles().y); }
  Ref<Transform> parent, part;
};

TEST_F(TurningTest, TheTiltFactorStepsPastItsDeadBandAndDecaysToZero) {
  struct Row {
    float angle, speed, hover, expected;
  };
  const Row rows[] = {{0, 0.1f, 0.05f, 0},  {5, 0.1f, 0.95f, 1},       {-5, 0.1f, -0.95f, -1},
                      {0, 0.1f, -0.05f, 0}, {0.05f, 0.1f, 0.5f, 0.4f}, {-0.2f, 0.1f, 0.5f, 0.4f}};
  for (const Row& r : rows)
    EXPECT_NEAR(TUtilities::CalculatorSubtracHover(r.angle, r.speed, r.hover), r.expected, 1e-6f) << r.angle;
}

TEST_F(TurningTest, OneAxisTurnsAtItsRateSlowsNearTheEndAndReportsTheAngleBeforeItsStep) {
  // 60 degrees a second: one degree a frame toward a target 90 degrees to the right.
  const Vector3 right{10, 0, 0};
  EXPECT_FALSE(TUtilities::RotaAxisToTarget(part, right, 60, false, 5, false, 0, false, 0, 0));
  EXPECT_NEAR(part->LocalEulerAngles().y, 1, 1e-3f);
  // With the inertia of 20 degrees and a floor of 0.2: 10 left turns at half speed, 2 left at 0.2.
  struct Row {
    float left, turned;
  };
  for (const Row& r : {Row{10, 0.5f}, Row{2, 0.2f}, Row{40, 1}}) {
    part->SetLocalEulerAngles({0, 90 - r.left, 0});
    TUtilities::RotaAxisToTarget(part, right, 60, false, 0, false, 0, true, 20, 0.2f);
    EXPECT_NEAR(part->LocalEulerAngles().y - (90 - r.left), r.turned, 1e-3f) << r.left;
  }
  // Reached in the frame the angle before the step is exactly the reach angle.
  part->SetLocalEulerAngles({0, 85, 0});
  EXPECT_TRUE(TUtilities::RotaAxisToTarget(part, right, 60, false, 5, false, 0, false, 0, 0));
  // Pitch only, kept inside a 10 degree cone: a target high above stops at 10.
  part->SetLocalRotation(Quaternion::Identity());
  for (int i = 0; i < 30; ++i) TUtilities::RotaAxisToTarget(part, {0, 50, 10}, 60, true, 0, true, 10, false, 0, 0);
  EXPECT_NEAR(Quaternion::Angle(part->LocalRotation(), Quaternion::Identity()), 10, 1e-2f);
  // No parent: nothing moves.
  Ref<Transform> loose = GameObject::Create("Loose")->GetTransform();
  EXPECT_FALSE(TUtilities::RotaAxisToTarget(loose, right, 60, false, 180, false, 0, false, 0, 0));
  EXPECT_EQ(loose->Rotation(), Quaternion::Identity());
}

TEST_F(TurningTest, ThePitchPartWaitsForTheYawAndNeverPitchesBehindItsParent) {
  Ref<Transform> gun = GameObject::Create("Gun", part)->GetTransform();
  // 40 degrees right and above: the yaw turns, the pitch waits while 30 or more are left.
  const Vector3 target = Quaternion::Euler(0, 40, 0) * Vector3{0, 0, 20} + Vector3{0, 8, 0};
  bool reached = false;
  int waitingFrames = 0;
  for (int i = 0; i < 200 && !reached; ++i) {
    const bool pitchStill = gun->LocalRotation() == Quaternion::Identity();
    reached = TUtilities::RotaAllAxisToTarget(part, gun, target, 60, 60, 1, false, 0, false, 0, 0);
    if (pitchStill && gun->LocalRotation() == Quaternion::Identity()) ++waitingFrames;
  }
  EXPECT_TRUE(reached);
  EXPECT_GE(waitingFrames, 10) << "the first 10 degrees of yaw go by before the pitch moves";
  EXPECT_NEAR(Yaw(part), 40, 1.5f);
  EXPECT_LT(TUtilities::ConvertAngle180(gun->LocalEulerAngles().x), -15) << "pitched up toward the target";
  // The yaw on target, but the target behind the pitch part's own mount: the pitch stays put.
  Ref<Transform> fixedMount = GameObject::Create("Fixed")->GetTransform();
  Ref<Transform> yaw = GameObject::Create("Yaw", fixedMount)->GetTransform();
  Ref<Transform> back = GameObject::Create("Back", fixedMount)->GetTransform();
  back->SetLocalEulerAngles({0, 180, 0});
  Ref<Transform> barrel = GameObject::Create("Barrel", back)->GetTransform();
  EXPECT_FALSE(TUtilities::RotaAllAxisToTarget(yaw, barrel, {0, 5, 20}, 60, 60, 1, false, 0, false, 0, 0));
  EXPECT_EQ(barrel->LocalRotation(), Quaternion::Identity());
}

TEST_F(TurningTest, ADriftTurnsTheLongWayUnlessTheTargetIsBehind) {
  struct Row {
    float targetYaw;  // heading of the target from the body, degrees (positive: to the right)
    float seconds;
    float firstTurnSign;  // which way the yaw moves first
  };
  for (const Row& r : {Row{90, 3, -1}, Row{150, 150.0f / 90, 1}}) {
    SCOPED_TRACE(r.targetYaw);
    Ref<Transform> car = GameObject::Create("Car")->GetTransform();
    const Vector3 target = Quaternion::Euler(0, r.targetYaw, 0) * Vector3{0, 0, 30};
    EXPECT_NEAR(TUtilities::RotaDrift(car, target, 90), r.seconds, 1e-3f);
    RunSeconds(0.2f);
    EXPECT_GT(r.firstTurnSign * Yaw(car), 0.1f);
    RunSeconds(r.seconds);
    EXPECT_NEAR(Mathf::DeltaAngle(car->EulerAngles().y, r.targetYaw), 0, 0.5f) << "facing the target's heading";
  }
}

TEST_F(TurningTest, TheArcRateAndTheTiltsFromTurningAndMoving) {
  EXPECT_NEAR(TUtilities::GetRotaSpeed(part, {0, 0, 30}, 10, 90), 0, 1e-4f);
  EXPECT_NEAR(TUtilities::GetRotaSpeed(part, {20, 0, 0}, 10, 90), 10 * 115.0f / 20, 1e-3f);
  EXPECT_NEAR(TUtilities::GetRotaSpeed(part, {20, 0, 0}, 10, 30), 10 * 115.0f / 20 * 0.5f, 1e-3f);

  // The roll's yaw difference is not wrapped: 359 -> 1 counts as a large turn to the left.
  float oldYaw = 359, hover = 0, roll = 0;
  part->SetEulerAngles({0, 1, 0});
  TUtilities::TiltBodyOnMoveZ(part, 0.1f, 20, oldYaw, hover, roll);
  EXPECT_NEAR(hover, 0.1f, 1e-6f);
  EXPECT_NEAR(roll, 2 * kFrame, 1e-5f);
  EXPECT_NEAR(oldYaw, 1, 1e-3f);
  // Standing still, the first kind levels out at the return speed.
  oldYaw = part->EulerAngles().y;
  hover = 0.1f;
  TUtilities::TiltBodyOnMoveZType1(part, 0.1f, 20, 0.5f, oldYaw, hover, roll);
  EXPECT_NEAR(hover, 0.05f, 1e-6f);

  // A pitch force of 350 pitches by -10 at full factor.
  float forward = 0, pitch = 0;
  for (int i = 0; i < 2000; ++i) TUtilities::TiltBodyOnMoveX(part, 0.5f, 350, 3, &forward, &pitch);
  EXPECT_NEAR(forward, 1, 1e-6f);
  EXPECT_NEAR(pitch, -10, 0.05f);
  EXPECT_NEAR(TUtilities::ConvertAngle180(part->LocalEulerAngles().x), pitch, 1e-2f);
}

}  // namespace
}  // namespace battle_test
