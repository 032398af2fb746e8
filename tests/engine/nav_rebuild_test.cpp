// Meshes built again from the same sources, and the corners an agent reports on short and long
// paths.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "NavFixtures.h"
#include "engine/nav/NavAgentDistance.h"

using namespace engine_test;

namespace {
using Polys = std::vector<std::vector<Vector3>>;

// Three walls across the ground with their gaps at alternating ends: a path from one side to the
// other turns at every gap.
std::vector<NavMeshBuildSource> ZigZag() {
  std::vector<NavMeshBuildSource> s{Ground(40)};
  s.push_back(Block(-10.5f, -20, -9.5f, 14, 3));
  s.push_back(Block(-0.5f, -14, 0.5f, 20, 3));
  s.push_back(Block(9.5f, -20, 10.5f, 14, 3));
  return s;
}

Polys Build(const std::vector<NavMeshBuildSource>& sources, float radius = 0.5f) {
  NavMeshBuildSettings settings;
  settings.agentRadius = radius;
  NavMeshBuildReport r = NavMeshBuilder::Build(settings, sources);
  EXPECT_TRUE(r.ok) << r.error;
  return NavMesh::Polygons();
}

float Length(const NavMeshPath& path) {
  float sum = 0;
  for (size_t i = 1; i < path.Corners().size(); ++i) sum += Vector3::Distance(path.Corners()[i - 1], path.Corners()[i]);
  return sum;
}
}  // namespace

TEST(NavMeshRebuild, EachInputGivesItsOwnMeshWhenBuiltAgain) {
  Engine engine;
  struct Case {
    std::string name;
    std::vector<NavMeshBuildSource> sources;
    float radius;
  };
  const std::vector<Case> cases{{"open wall", WallScene(false), 0.5f},
                                {"closed wall", WallScene(true), 0.5f},
                                {"open wall, wider agent", WallScene(false), 1.0f},
                                {"zigzag", ZigZag(), 0.5f}};
  std::vector<Polys> first;
  for (const Case& c : cases) first.push_back(Build(c.sources, c.radius));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Build(cases[i].sources, cases[i].radius), first[i]) << cases[i].name;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]) << cases[i].name << " / " << cases[j].name;
  }
}

TEST(NavMeshRebuild, AMeshBuiltAgainIsNotCutByAnObstacleThatIsGone) {
  Engine engine;
  Build(WallScene(false));
  Ref<GameObject> plug = GameObject::Create("plug");
  plug->GetTransform()->SetPosition({0, 0, 0});
  auto obstacle = plug->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({2, 3, 5});
  obstacle->SetCarving(true);
  engine.Step();
  NavMeshPath path;
  NavMesh::CalculatePath({-15, 0, 10}, {15, 0, 10}, NavMesh::AllAreas, path);
  ASSERT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  EngineObject::Destroy(plug);
  engine.Step();
  Build(WallScene(false));
  engine.Step();
  NavMesh::CalculatePath({-15, 0, 10}, {15, 0, 10}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
}

namespace {

// A short path, one through a gap and a long zigzag, with the corners each has at least.
struct PathCase {
  const char* name;
  std::vector<NavMeshBuildSource> sources;
  Vector3 from, to;
  size_t minCorners;
};
std::vector<PathCase> PathCases() {
  return {{"straight", WallScene(false), {5, 0, 10}, {15, 0, 10}, 2},
          {"through the gap", WallScene(false), {-15, 0, 10}, {15, 0, 10}, 3},
          {"zigzag", ZigZag(), {-15, 0, -15}, {15, 0, -15}, 7}};
}

// An agent on the case's mesh with its path asked for and one frame run; null when the
// destination was refused.
Ref<NavMeshAgent> AgentOnPath(Engine& engine, const PathCase& c) {
  Build(c.sources);
  auto agent = SpawnAgent(c.from, c.name);
  if (!agent->SetDestination(c.to)) return nullptr;
  engine.Step();
  return agent;
}

}  // namespace

TEST(NavAgentCorners, TheRemainingDistanceIsThePathsLengthOnShortAndLongPaths) {
  Engine engine;
  for (const PathCase& c : PathCases()) {
    Ref<NavMeshAgent> agent = AgentOnPath(engine, c);
    ASSERT_TRUE(agent) << c.name;
    for (int frame = 0; frame < 240 && agent->HasPath(); frame += 40) {
      const NavMeshPath path = agent->Path();
      if (frame == 0) {
        EXPECT_GE(path.Corners().size(), c.minCorners) << c.name;
      }
      EXPECT_NEAR(agent->RemainingDistance(), Length(path), 1e-3f) << c.name << " frame " << frame;
      EXPECT_EQ(agent->SteeringTarget(), path.Corners()[1]) << c.name << " frame " << frame;
      EXPECT_NEAR(path.Corners().back().x, c.to.x, 0.05f) << c.name;
      engine.RunFrames(40);
    }
    EngineObject::Destroy(agent->GetGameObject());
    engine.Step();
  }
}

// The limit test answers as the remaining distance compared with the limit would, whether the
// kept steering corners already pass the limit (the long paths) or the whole path must be summed;
// limits either side of the kept corners' own length check the boundary.
TEST(NavAgentCorners, TheRemainingDistanceLimitTestAgreesWithTheDistance) {
  Engine engine;
  for (const PathCase& c : PathCases()) {
    Ref<NavMeshAgent> agent = AgentOnPath(engine, c);
    ASSERT_TRUE(agent) << c.name;
    int farTests = 0;
    for (int frame = 0; agent->HasPath() && frame < 3000; ++frame) {
      // Path() leaves the kept length unset, so the test below is the first to need it this frame.
      const NavMeshPath path = agent->Path();
      const std::vector<Vector3>& corners = path.Corners();
      float kept = 0;
      for (size_t i = 1; i < corners.size() && i <= 3; ++i) kept += Vector3::Distance(corners[i - 1], corners[i]);
      const float whole = Length(path);
      const float limits[] = {0,
                              -1,
                              std::nextafter(kept, -1.0f),
                              kept,
                              std::nextafter(kept, 1e9f),
                              whole,
                              whole - 1e-3f,
                              Mathf::Infinity,
                              std::nanf("")};
      const float limit = limits[frame % std::size(limits)];
      const bool atMost = RemainingDistanceAtMost(*agent, limit);
      EXPECT_EQ(atMost, agent->RemainingDistance() <= limit) << c.name << " frame " << frame << " limit " << limit;
      if (corners.size() > 4 && limit < kept) ++farTests;
      engine.Step();
    }
    EXPECT_FALSE(agent->HasPath()) << c.name << " never arrived";
    if (std::string(c.name) == "zigzag") {
      EXPECT_GT(farTests, 0) << "no test answered from the kept corners alone";
    }
    EngineObject::Destroy(agent->GetGameObject());
    engine.Step();
  }
}

// The query filter an agent keeps follows its area mask: no area, no destination; all areas again,
// the destination is taken.
TEST(NavAgentCorners, TheKeptFilterFollowsTheAreaMask) {
  Engine engine;
  Build(WallScene(false));
  auto agent = SpawnAgent({5, 0, 10}, "masked");
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  agent->areaMask = 0;
  EXPECT_FALSE(agent->SetDestination({12, 0, 10}));
  agent->areaMask = NavMesh::AllAreas;
  EXPECT_TRUE(agent->SetDestination({12, 0, 10}));
  engine.Step();
  EXPECT_TRUE(agent->HasPath());
  EXPECT_NEAR(agent->Destination().x, 12, 0.05f);
}
