// The battle utilities' angle, position and index conventions, which every mover relies on, and
// the choice of a per-map table entry with the flying enemies' default waypoints.
#include <gtest/gtest.h>

#include <utility>

#include "BattleFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/Math3d.h"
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
