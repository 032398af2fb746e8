#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "Fixtures.h"
#include "NavFixtures.h"
#include "engine/nav/NavMeshStamp.h"
#include "engine/nav/detail/NavWorld.h"

#include <recastnavigation/DetourNavMeshQuery.h>

using namespace engine_test;

namespace {
// The mesh's edge on +X of the 40 m ground (eroded by the agent radius).
float EdgeX() {
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({30, 0, 0}, hit, 15, NavMesh::AllAreas));
  return hit.position.x;
}
}  // namespace

TEST(NavMeshBuild, ErodesByTheAgentRadiusAndIsTheSameEveryTime) {
  Engine engine;
  NavMeshBuildSettings settings;
  settings.threads = 4;
  NavMeshBuildReport a = NavMeshBuilder::Build(settings, WallScene(false));
  ASSERT_TRUE(a.ok) << a.error;
  const float edge = EdgeX();
  EXPECT_GT(edge, 19.3f);
  EXPECT_LE(edge, 19.5f);
  settings.threads = 1;
  NavMeshBuildReport b = NavMeshBuilder::Build(settings, WallScene(false));
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(a.tiles, b.tiles);
  EXPECT_EQ(a.polygons, b.polygons);
  EXPECT_EQ(EdgeX(), edge);
}

TEST(NavMeshBuild, BadInputFailsAndKeepsTheOldMesh) {
  Engine engine;
  LogCapture log;
  BuildMesh({Ground(40)});
  Mesh notFinite = Mesh::Box({1, 1, 1});
  notFinite.vertices[0].x = std::nanf("");
  Mesh badIndex = Mesh::Box({1, 1, 1});
  badIndex.triangles[4] = 99;
  Mesh ragged = Mesh::Box({1, 1, 1});
  ragged.triangles.pop_back();
  NavMeshBuildSettings tiny;
  tiny.tileSize = 4;
  struct Case {
    const char* name;
    NavMeshBuildSettings settings;
    std::vector<NavMeshBuildSource> sources;
    const char* message;
  } cases[] = {
      {"no triangles", {}, {}, "no triangles"},
      {"vertex", {}, {{notFinite, NavMeshArea::Walkable}}, "not finite"},
      {"index", {}, {{badIndex, NavMeshArea::Walkable}}, "out of range"},
      {"ragged", {}, {{ragged, NavMeshArea::Walkable}}, "multiple of 3"},
      {"tile size", tiny, {Ground(40)}, "tile size"},
  };
  for (const Case& c : cases) {
    NavMeshBuildReport r = NavMeshBuilder::Build(c.settings, c.sources);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
  }
  EXPECT_EQ(log.entries.size(), std::size(cases));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 1, 0}, hit, 2, NavMesh::AllAreas));
}

TEST(NavMeshBuild, NotWalkableVolumeLeavesAHoleWithTheAgentsClearance) {
  Engine engine;
  NavMeshBuildSource tower = Block(-2, -2, 2, 2, 1);
  tower.area = NavMeshArea::NotWalkable;
  BuildMesh({Ground(40), tower});
  NavMeshHit hit;
  // Inside the tower's footprint and on its roof there is no mesh; the nearest point is beside it.
  ASSERT_TRUE(NavMesh::SamplePosition({0, 1, 0}, hit, 5, NavMesh::AllAreas));
  EXPECT_GE(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 2.45f);
  EXPECT_NEAR(hit.position.y, 0, 0.25f);
}

namespace {
// The polygons' area, seen from above (the shoelace formula over X and Z).
float PolygonArea(const std::vector<std::vector<Vector3>>& polygons) {
  float area = 0;
  for (const std::vector<Vector3>& p : polygons) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) twice += p[i].x * p[(i + 1) % p.size()].z - p[(i + 1) % p.size()].x * p[i].z;
    area += std::fabs(twice) / 2;
  }
  return area;
}
}  // namespace

TEST(NavMeshBuild, ThePolygonsCoverTheErodedGroundAndLeaveTheHole) {
  Engine engine;
  EXPECT_TRUE(NavMesh::Polygons().empty()) << "no mesh yet";
  BuildMesh({Ground(40)});
  const float open = PolygonArea(NavMesh::Polygons());
  // 40 m less the agent's clearance on each side (its radius, rounded out to the cells): between
  // 38 and 39.2 m square.
  EXPECT_GT(open, 38.0f * 38.0f);
  EXPECT_LT(open, 39.2f * 39.2f);
  NavMeshBuildSource tower = Block(-2, -2, 2, 2, 1);
  tower.area = NavMeshArea::NotWalkable;
  BuildMesh({Ground(40), tower});
  std::vector<std::vector<Vector3>> polygons = NavMesh::Polygons();
  for (const std::vector<Vector3>& p : polygons) {
    ASSERT_GE(p.size(), 3u);
    for (Vector3 c : p) EXPECT_NEAR(c.y, 0, 0.3f);
  }
  // The tower's 4 m square and the agent's clearance around it are gone.
  const float hole = open - PolygonArea(polygons);
  EXPECT_GT(hole, 4.8f * 4.8f);
  EXPECT_LT(hole, 6.0f * 6.0f);
}

TEST(NavMeshSample, Table) {
  Engine engine;
  BuildMesh({Ground(40)});
  BuildMesh({Ground(20, {100, 0, 0})}, 1);  // water
  const float edge = EdgeX();
  struct Case {
    const char* name;
    Vector3 p;
    float maxDistance;
    int agentType;
    bool found;
    Vector3 expected;
  } cases[] = {
      {"above the mesh: straight below", {3, 1.5f, -4}, 2, 0, true, {3, 0, -4}},
      {"beside and above an edge: outside the sphere", {edge + 1.8f, 1.8f, 0}, 2, 0, false, {}},
      {"near an edge", {edge + 0.2f, 0, 5}, 0.3f, 0, true, {edge, 0, 5}},
      {"far away", {0, 0, 60}, 5, 0, false, {}},
      {"water point on the ground mesh", {100, 0, 0}, 2, 0, false, {}},
      {"water point on the water mesh", {100, 0.5f, 0}, 2, 1, true, {100, 0, 0}},
      {"agent type without a mesh", {0, 0, 0}, 2, 7, false, {}},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.p, hit, c.maxDistance, NavMesh::AllAreas, c.agentType), c.found) << c.name;
    EXPECT_EQ(hit.hit, c.found) << c.name;
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.05f) << c.name;
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f) << c.name;
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.05f) << c.name;
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.p), 1e-4f) << c.name;
    EXPECT_GT(hit.normal.y, 0.99f) << c.name;
  }
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, 0));  // no area in the mask
}

TEST(NavMeshPaths, StatusTable) {
  Engine engine;
  struct Case {
    const char* name;
    bool closed;
    Vector3 from, to;
    NavMeshPathStatus status;
    bool result;
  } cases[] = {
      {"wall with a gap", false, {-10, 0, 10}, {10, 0, 10}, NavMeshPathStatus::PathComplete, true},
      {"closed wall", true, {-10, 0, 10}, {10, 0, 10}, NavMeshPathStatus::PathPartial, true},
      {"start off the mesh", false, {-10, 0, 60}, {10, 0, 10}, NavMeshPathStatus::PathInvalid, false},
      {"end off the mesh", false, {-10, 0, 10}, {10, 0, 60}, NavMeshPathStatus::PathInvalid, false},
  };
  for (const Case& c : cases) {
    BuildMesh(WallScene(c.closed));
    NavMeshPath path;
    EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path), c.result) << c.name;
    EXPECT_EQ(path.Status(), c.status) << c.name;
    const auto& corners = path.Corners();
    if (c.status == NavMeshPathStatus::PathInvalid) {
      EXPECT_TRUE(corners.empty()) << c.name;
      continue;
    }
    ASSERT_GE(corners.size(), 2u) << c.name;
    EXPECT_NEAR(Vector3::Distance(corners.front(), c.from), 0, 0.05f) << c.name;
    if (c.status == NavMeshPathStatus::PathComplete) {
      EXPECT_NEAR(Vector3::Distance(corners.back(), c.to), 0, 0.05f) << c.name;
      // Through the gap, not the wall.
      bool crossed = false;
      for (size_t i = 1; i < corners.size(); ++i) {
        const Vector3 a = corners[i - 1], b = corners[i];
        if ((a.x < 0) == (b.x < 0)) continue;
        const float z = a.z + (b.z - a.z) * (0 - a.x) / (b.x - a.x);
        EXPECT_LT(std::fabs(z), 2.0f) << c.name;
        crossed = true;
      }
      EXPECT_TRUE(crossed) << c.name;
    } else {
      // Ends on the near side, at the wall.
      EXPECT_LT(corners.back().x, 0) << c.name;
      EXPECT_GT(corners.back().x, -1.5f) << c.name;
    }
  }
}

TEST(NavMeshPaths, RaycastStopsAtTheWallAndPassesTheGap) {
  Engine engine;
  BuildMesh(WallScene(false));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::Raycast({-10, 0, 10}, {10, 0, 10}, hit, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -1.1f, 0.35f);
  EXPECT_NEAR(hit.position.z, 10, 0.01f);
  EXPECT_NEAR(hit.normal.x, -1, 0.01f);
  EXPECT_FALSE(NavMesh::Raycast({-10, 0, 0}, {10, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  EXPECT_NEAR(hit.position.x, 10, 0.01f);
}

TEST(NavMeshPaths, NonFiniteInputFailsAndIsLoggedOnce) {
  Engine engine;
  LogCapture log;
  BuildMesh({Ground(40)});
  NavMeshPath path;
  const Vector3 bad{std::nanf(""), 0, 0};
  EXPECT_FALSE(NavMesh::CalculatePath(bad, {1, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 1}, bad, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition(bad, hit, 1, NavMesh::AllAreas));
  EXPECT_EQ(log.entries.size(), 2u);
}

TEST(NavMeshPaths, APartialPathEndsAtTheReachablePointNearestTheTarget) {
  Engine engine;
  BuildMesh(WallScene(true));
  const Vector3 from{-10, 0, 0};
  const float cell = NavMeshBuildSettings{}.cellSize;
  struct Case {
    Vector3 target;
  } cases[] = {{{10, 0, 0}}, {{10, 0, 7}}, {{3, 0, -12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target);
    // The wall closes the whole width: the nearest reachable point is on the near side's edge, level
    // with the target.
    NavMeshHit edge;
    ASSERT_TRUE(NavMesh::Raycast({-10, 0, c.target.z}, {10, 0, c.target.z}, edge, NavMesh::AllAreas));
    const Vector3 nearest = edge.position;
    ASSERT_LT(nearest.x, -0.5f);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, c.target, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
    const Vector3 end = path.Corners().back();
    EXPECT_LE(Vector3::Distance(Vector3(end.x, 0, end.z), Vector3(nearest.x, 0, nearest.z)), cell);

    // An agent asked for the same target ends its path at the same point.
    auto agent = SpawnAgent(from);
    ASSERT_TRUE(agent->SetDestination(c.target));
    engine.Step();
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    const Vector3 agentEnd = agent->Path().Corners().back();
    EXPECT_NEAR(agentEnd.x, end.x, 1e-3f);
    EXPECT_NEAR(agentEnd.z, end.z, 1e-3f);
    EXPECT_NEAR(agent->Destination().x, c.target.x, 1e-3f);
    EXPECT_NEAR(agent->Destination().z, c.target.z, 1e-3f);
    EngineObject::Destroy(agent->GetGameObject());
    engine.Step();
  }
}

// Asked again, a query answers as the mesh stands now: the distance and the area mask are part of
// the question, and a carve or its removal changes the answer from the next step on.
TEST(NavMeshSample, ARepeatedQueryAnswersAsTheMeshStandsNow) {
  Engine engine;
  BuildMesh({Ground(40)});
  const Vector3 beside{EdgeX() + 1, 0, 0};
  NavMeshHit hit;
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(NavMesh::SamplePosition(beside, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition(beside, hit, 2, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition(beside, hit, 2, 0));
  }

  const Vector3 middle{0, 0, 0};
  ASSERT_TRUE(NavMesh::SamplePosition(middle, hit, 0.1f, NavMesh::AllAreas));
  const NavMeshHit open = hit;
  auto block = GameObject::Create("block");
  block->GetTransform()->SetPosition({0, 1, 0});
  auto obstacle = block->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({4, 3, 4});
  obstacle->SetCarving(true);
  engine.Step();
  EXPECT_FALSE(NavMesh::SamplePosition(middle, hit, 0.1f, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  block->SetActive(false);
  engine.Step();
  ASSERT_TRUE(NavMesh::SamplePosition(middle, hit, 0.1f, NavMesh::AllAreas));
  EXPECT_EQ(hit.position, open.position);
  EXPECT_EQ(hit.distance, open.distance);
}

// The nearest-polygon search passes over polygons whose box shows they cannot win, and answers
// from a grid of the polygons when the point stands over exactly one of them within the climb; it
// must still answer exactly as Detour's own search, polygon and point: over ground, on and beside
// raised blocks (a step within the climb and taller ones), below and above the mesh, off its edge,
// on the polygons' own corners and edge midpoints (where neighbours tie), with boxes too thin to
// reach the ground and a mask that takes no area, and again after a carve and after its removal
// (the grid and the normals it keeps must follow the tiles as they stand).
TEST(NavMeshSample, TheNearestPolygonIsDetoursOwnBitForBit) {
  Engine engine;
  std::vector<NavMeshBuildSource> scene{Ground(40)};
  scene.push_back(Block(-15, -15, -5, -5, 0.3f));
  scene.push_back(Block(4, -12, 12, -3, 1.5f));
  scene.push_back(Block(-10, 5, -2, 14, 3));
  scene.push_back(Block(6, 6, 9, 16, 0.8f));
  BuildMesh(scene);
  auto block = GameObject::Create("block");
  block->GetTransform()->SetPosition({-14, 1, 10});
  block->SetActive(false);
  auto obstacle = block->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({5, 3, 3});
  obstacle->SetCarving(true);
  const struct {
    const char* name;
    bool carved;
  } stages[] = {{"as built", false}, {"carved", true}, {"carve removed", false}};
  for (const auto& stage : stages) {
    block->SetActive(stage.carved);
    engine.Step();
    nav_detail::NavMeshData* mesh = NavAccess::Mesh(0);
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector3> points;
    for (const std::vector<Vector3>& poly : NavMesh::Polygons()) {
      for (size_t i = 0; i < poly.size(); ++i) {
        points.push_back(poly[i]);
        points.push_back((poly[i] + poly[(i + 1) % poly.size()]) * 0.5f);
      }
    }
    for (float y : {-1.0f, 0.1f, 0.3f, 0.9f, 2.2f, 3.4f, 6.0f})
      for (float x = -24.3f; x < 24; x += 1.37f)
        for (float z = -24.1f; z < 24; z += 1.41f) points.push_back({x, y, z});
    int found = 0, missed = 0;
    for (const int mask : {NavMesh::AllAreas, 0}) {
      const dtQueryFilter filter = nav_detail::FilterFor(mask);
      for (const Vector3 extents :
           {Vector3{3, 3, 3}, Vector3{5, 5, 5}, Vector3{2, 4, 2}, Vector3{0.4f, 0.4f, 0.4f}, Vector3{2, 0.05f, 2}}) {
        for (const Vector3 p : points) {
          float c[3], e[3], own[3] = {0, 0, 0};
          nav_detail::ToDt(p, c);
          nav_detail::ToDt(extents, e);
          dtPolyRef ownRef = 0;
          ASSERT_TRUE(dtStatusSucceed(mesh->query->findNearestPoly(c, e, &filter, &ownRef, own)));
          dtPolyRef ref = 0;
          Vector3 nearest, normal;
          const bool hit = nav_detail::FindNearest(*mesh, p, extents, filter, ref, nearest, &normal);
          ASSERT_EQ(hit, ownRef != 0) << stage.name << " " << p.x << " " << p.y << " " << p.z;
          ASSERT_EQ(ref, ownRef) << stage.name << " " << p.x << " " << p.y << " " << p.z;
          if (!hit) {
            ++missed;
            continue;
          }
          ++found;
          const Vector3 expected = nav_detail::FromDt(own);
          ASSERT_EQ(std::memcmp(&nearest, &expected, sizeof(Vector3)), 0)
              << stage.name << " " << p.x << " " << p.y << " " << p.z;
          const Vector3 ownNormal = nav_detail::PolyNormal(*mesh, ownRef);
          ASSERT_EQ(std::memcmp(&normal, &ownNormal, sizeof(Vector3)), 0)
              << stage.name << " " << p.x << " " << p.y << " " << p.z;
        }
      }
    }
    EXPECT_GT(found, 1000) << stage.name;
    EXPECT_GT(missed, 100) << stage.name;
  }
}

// The stamp is what callers keep nearest-point answers by, so it has to move on with every change
// that can move an answer and give no two states of the meshes the same value, in this engine or
// in a later one; while it holds, the answers are the same bit for bit.
TEST(NavMeshStampTest, MovesOnWithEveryChangeOfTheMeshAndHoldsTheAnswers) {
  const std::vector<Vector3> points{{0, 0, 0}, {1.5f, 0.5f, -1}, {-2.2f, 0, 2.4f}, {6, 1, 0}};
  // Bits of every answer, near and far, at the points.
  auto answers = [&points] {
    std::vector<uint32_t> bits;
    for (const Vector3 p : points) {
      for (const float distance : {0.1f, 3.0f}) {
        NavMeshHit hit;
        const bool found = NavMesh::SamplePosition(p, hit, distance, NavMesh::AllAreas);
        uint32_t word[4];
        std::memcpy(word, &hit.position, sizeof(Vector3));
        std::memcpy(&word[3], &hit.distance, sizeof(float));
        bits.push_back(found);
        bits.insert(bits.end(), word, word + 4);
      }
    }
    return bits;
  };
  std::vector<uint64_t> seen;
  auto fresh = [&seen](uint64_t stamp) {
    const bool isNew = stamp != 0 && std::find(seen.begin(), seen.end(), stamp) == seen.end();
    seen.push_back(stamp);
    return isNew;
  };
  {
    Engine engine;
    EXPECT_EQ(NavMeshStamp(), 0u);  // no mesh yet
    BuildMesh({Ground(40)});
    auto block = GameObject::Create("block");
    block->GetTransform()->SetPosition({0, 1, 0});
    block->SetActive(false);
    auto obstacle = block->AddComponent<NavMeshObstacle>();
    obstacle->SetSize({4, 3, 4});
    obstacle->SetCarving(true);
    engine.Step();
    const struct {
      const char* name;
      std::function<void()> change;
      bool moves;
    } changes[] = {
        {"a step with nothing changed", [] {}, false},
        {"a box carved", [&] { block->SetActive(true); }, true},
        {"the box moved",
         [&] {
           block->GetTransform()->SetPosition({2, 1, 0});
         },
         true},
        {"a step with the box still", [] {}, false},
        {"the carve taken away", [&] { block->SetActive(false); }, true},
        {"built again from the same ground", [] { BuildMesh({Ground(40)}); }, true},
        {"a build that fails and keeps the mesh",
         [] {
           LogCapture log;
           EXPECT_FALSE(NavMeshBuilder::Build({}, {}).ok);
         },
         false},
        {"the mesh dropped", [] { NavMeshBuilder::Remove(0); }, true},
        {"built again after the drop", [] { BuildMesh({Ground(40)}); }, true},
    };
    ASSERT_TRUE(fresh(NavMeshStamp()));
    std::vector<uint32_t> before = answers();
    for (const auto& c : changes) {
      SCOPED_TRACE(c.name);
      const uint64_t was = NavMeshStamp();
      c.change();
      engine.Step();
      const uint64_t now = NavMeshStamp();
      const std::vector<uint32_t> after = answers();
      if (!c.moves) {
        EXPECT_EQ(now, was);
        EXPECT_EQ(after, before);
      } else if (NavMeshBuilder::HasMesh(0)) {
        EXPECT_TRUE(fresh(now));
      } else {
        EXPECT_EQ(now, 0u);
      }
      // Asked again under the same stamp, every answer is the one just given.
      EXPECT_EQ(answers(), after);
      before = after;
    }
  }
  Engine later;
  BuildMesh({Ground(40)});
  EXPECT_TRUE(fresh(NavMeshStamp()));  // the same ground in a new engine is a new state
}
