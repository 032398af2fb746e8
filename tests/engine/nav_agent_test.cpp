#include <gtest/gtest.h>

#include <cmath>

#include "Fixtures.h"
#include "NavFixtures.h"

using namespace engine_test;

namespace {
// Asks for a destination from its Update and notes what the agent says in that same Update.
class Commander : public Component {
 public:
  Commander(Ref<NavMeshAgent> agent, Vector3 target) : agent_(std::move(agent)), target_(target) {}
  bool asked = false, accepted = false, pendingInUpdate = false;

 protected:
  void Update() override {
    if (asked) return;
    asked = true;
    accepted = agent_->SetDestination(target_);
    pendingInUpdate = agent_->PathPending();
  }

 private:
  Ref<NavMeshAgent> agent_;
  Vector3 target_;
};

bool InsideGrownBox(Vector3 p, float halfX, float halfZ, float grow) {
  return std::fabs(p.x) < halfX + grow && std::fabs(p.z) < halfZ + grow;
}

float Yaw(const Ref<NavMeshAgent>& a) { return a->GetTransform()->EulerAngles().y; }
}  // namespace

TEST(NavAgent, WalksAroundABoxAndStopsWithinItsStoppingDistance) {
  Engine engine;
  BuildMesh({Ground(40), Block(-5, -5, 5, 5, 2)});
  auto agent = SpawnAgent({-15, 0, 0});
  agent->stoppingDistance = 0.5f;
  ASSERT_TRUE(agent->IsOnNavMesh());
  const Vector3 goal{15, 0, 0};
  auto cmd = agent->GetGameObject()->AddComponent<Commander>(agent, goal);
  engine.Step();
  EXPECT_TRUE(cmd->accepted);
  EXPECT_TRUE(cmd->pendingInUpdate);
  EXPECT_FALSE(agent->PathPending());
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
  NavMeshPath path = agent->Path();
  ASSERT_GE(path.Corners().size(), 3u);
  float length = 0;
  for (size_t i = 0; i < path.Corners().size(); ++i) {
    EXPECT_FALSE(InsideGrownBox(path.Corners()[i], 5, 5, agent->radius - 0.01f)) << i;
    if (i > 0) length += Vector3::Distance(path.Corners()[i - 1], path.Corners()[i]);
  }
  EXPECT_NEAR(path.Corners().back().x, 15, 0.05f);

  const float dt = engine.FrameTime();
  const float limit = (length / agent->speed + agent->speed / agent->acceleration) * 1.1f;
  float remaining = agent->RemainingDistance();
  float yaw = Yaw(agent);
  int frames = 0;
  while (Vector3::Distance(agent->GetTransform()->Position(), goal) > agent->stoppingDistance + 0.01f &&
         frames * dt < limit + 1) {
    engine.Step();
    ++frames;
    const Vector3 p = agent->GetTransform()->Position();
    ASSERT_FALSE(InsideGrownBox(p, 5, 5, agent->radius - 0.05f)) << "frame " << frames << " at " << p;
    EXPECT_LE(std::fabs(Mathf::DeltaAngle(yaw, Yaw(agent))), agent->angularSpeed * dt + 1e-3f) << frames;
    yaw = Yaw(agent);
    const float now = agent->RemainingDistance();
    EXPECT_LE(now, remaining + 1e-3f) << frames;
    remaining = now;
    // Braking: well below full speed in the last few centimetres.
    if (now < agent->stoppingDistance + 0.05f && now > agent->stoppingDistance + 0.01f) {
      EXPECT_LT(agent->Velocity().Magnitude(), agent->speed * 0.5f) << frames;
    }
  }
  EXPECT_LE(frames * dt, limit);
  EXPECT_NEAR(agent->RemainingDistance(), agent->stoppingDistance, 0.05f);
  const Vector3 rest = agent->GetTransform()->Position();
  engine.RunFrames(30);
  EXPECT_EQ(agent->GetTransform()->Position(), rest);
  EXPECT_EQ(agent->Velocity(), Vector3::Zero());
}

TEST(NavAgent, OffTheMeshEveryPathOperationFailsAndIsLoggedOnce) {
  Engine engine;
  LogCapture log;
  BuildMesh({Ground(40)});
  auto agent = SpawnAgent({0, 10, 0});
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_EQ(agent->GetTransform()->Position(), Vector3(0, 10, 0));
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  EXPECT_FALSE(agent->SetDestination({6, 0, 5}));
  NavMeshPath path;
  EXPECT_FALSE(agent->CalculatePath({5, 0, 5}, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(agent->PathPending());
  EXPECT_EQ(log.entries.size(), 3u);  // enabling away, SetDestination, CalculatePath

  // On the mesh: a destination off every mesh or not finite is refused, and nothing changes.
  agent->GetTransform()->SetPosition({0, 0.5f, 0});
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_NEAR(agent->GetTransform()->Position().y, 0, 0.2f);
  EXPECT_FALSE(agent->SetDestination({0, 0, 80}));
  EXPECT_FALSE(agent->SetDestination({std::nanf(""), 0, 0}));
  EXPECT_FALSE(agent->PathPending());
}

TEST(NavAgent, MoveSlidesAlongTheSurfaceAndStopsAtTheEdge) {
  Engine engine;
  // A ramp rising 2 m over 10 m on +Z from z = 5.
  Mesh ramp;
  ramp.vertices = {{-3, 0, 5}, {3, 0, 5}, {3, 2, 15}, {-3, 2, 15}};
  ramp.triangles = {0, 3, 2, 0, 2, 1};
  ASSERT_GT(ramp.TriangleNormal(0).y, 0);
  BuildMesh({Ground(40), {ramp, NavMeshArea::Walkable}});
  auto agent = SpawnAgent({-19, 0, -10});
  agent->Move({-5, 0, 0});
  const Vector3 p = agent->GetTransform()->Position();
  EXPECT_LT(p.x, -18.9f);  // the edge, about a radius in from the ground's end
  EXPECT_GT(p.x, -19.6f);
  EXPECT_NEAR(p.z, -10, 0.01f);

  auto climber = SpawnAgent({0, 0, 4}, "climber");
  for (int i = 0; i < 12; ++i) climber->Move({0, 0, 0.5f});
  const Vector3 q = climber->GetTransform()->Position();
  EXPECT_NEAR(q.z, 10, 0.01f);
  EXPECT_NEAR(q.y, 1.0f, 0.25f);  // snapped to the slope, not left on the ground plane
  EXPECT_TRUE(climber->IsOnNavMesh());
}

TEST(NavAgent, SetPathKeepsTheStopFlagAndAWarpDropsThePath) {
  Engine engine;
  BuildMesh({Ground(40), Block(-5, -5, 5, 5, 2)});
  auto agent = SpawnAgent({-15, 0, 0});
  agent->SetIsStopped(true);
  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({15, 0, 0}, path));
  EXPECT_NEAR(Vector3::Distance(path.Corners().front(), {-15, 0, 0}), 0, 0.05f);
  ASSERT_TRUE(agent->SetPath(path));
  EXPECT_TRUE(agent->IsStopped());
  EXPECT_TRUE(agent->HasPath());
  EXPECT_GT(agent->RemainingDistance(), 30);
  engine.RunFrames(20);
  EXPECT_EQ(agent->GetTransform()->Position(), Vector3(-15, 0, 0));
  agent->SetIsStopped(false);
  engine.RunFrames(20);
  EXPECT_GT(agent->GetTransform()->Position().x, -15);
  EXPECT_GT(agent->Velocity().Magnitude(), 0.5f);

  // Placed elsewhere by other code: attached there, path dropped.
  agent->GetTransform()->SetPosition({10, 0, 12});
  engine.Step();
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->GetTransform()->Position(), Vector3(10, 0, 12));
  EXPECT_EQ(agent->Velocity(), Vector3::Zero());
  agent->GetTransform()->SetPosition({10, 9, 12});
  EXPECT_FALSE(agent->IsOnNavMesh());

  // Disabling drops the path; enabling again attaches.
  agent->GetTransform()->SetPosition({-15, 0, 0});
  ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
  engine.Step();
  ASSERT_TRUE(agent->HasPath());
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_FALSE(agent->IsOnNavMesh());
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST(NavAgent, TurnsTowardItsVelocityAtItsAngularSpeed) {
  Engine engine;
  BuildMesh({Ground(40)});
  auto agent = SpawnAgent({0, 0, 0});
  agent->angularSpeed = 10;
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));  // heading 90 from a heading of 0
  engine.RunFrames(60);
  EXPECT_NEAR(Yaw(agent), 10, 0.2f);
  agent->updateRotation = false;
  engine.RunFrames(60);
  EXPECT_NEAR(Yaw(agent), 10, 0.2f);
  // Agents move on scaled time: paused, they hold still.
  Time::SetTimeScale(0);
  engine.Step();
  const Vector3 held = agent->GetTransform()->Position();
  engine.RunFrames(30);
  EXPECT_EQ(agent->GetTransform()->Position(), held);
  EXPECT_TRUE(agent->HasPath());
}

// A walking agent turned by another hand turns on from where it was put, at its angular speed,
// and comes back to its heading; put back on the rotation it holds, it keeps its heading.
TEST(NavAgent, TurnedByAnotherHandItTurnsOnFromWhereItWasPut) {
  Engine engine;
  BuildMesh({Ground(40)});
  const float dt = engine.FrameTime();
  for (const float put : {0.0f, 200.0f, 90.0f}) {
    auto agent = SpawnAgent({-15, 0, 0});
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));  // heading 90
    engine.RunFrames(60);
    ASSERT_NEAR(Yaw(agent), 90, 1e-3f) << put;
    agent->GetTransform()->SetRotation(put == 90 ? agent->GetTransform()->Rotation() : Quaternion::Euler(0, put, 0));
    const float from = Yaw(agent);
    engine.Step();
    const float turn = Mathf::DeltaAngle(from, Yaw(agent));
    EXPECT_NEAR(std::fabs(turn), put == 90 ? 0 : agent->angularSpeed * dt, 1e-3f) << put;
    EXPECT_GE(turn * Mathf::DeltaAngle(from, 90), 0) << put << ": turned away from the heading";
    engine.RunFrames(120);
    EXPECT_NEAR(Yaw(agent), 90, 1e-3f) << put;
    EngineObject::Destroy(agent->GetGameObject());
    engine.Step();
  }
}

TEST(NavObstacle, CarvingMakesPathsPartialFromTheNextStepAndRemovingItRestoresThem) {
  Engine engine;
  BuildMesh(WallScene(false));
  auto agent = SpawnAgent({-15, 0, 10});
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  engine.RunFrames(60);
  ASSERT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(agent->HasPath());

  auto plug = GameObject::Create("plug");
  plug->GetTransform()->SetPosition({0, 1, 0});
  auto obstacle = plug->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({2, 3, 5});
  // Not carving: recorded only.
  engine.Step();
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({-15, 0, 10}, {15, 0, 10}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);

  obstacle->SetCarving(true);
  engine.Step();
  EXPECT_TRUE(obstacle->IsCarved());
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);  // replanned in that step
  EXPECT_LT(agent->Path().Corners().back().x, 0);
  NavMesh::CalculatePath({-15, 0, 10}, {15, 0, 10}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);

  plug->SetActive(false);
  EXPECT_FALSE(obstacle->IsCarved());
  engine.Step();
  NavMesh::CalculatePath({-15, 0, 10}, {15, 0, 10}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(agent->SetDestination({15, 0, 10}));
  engine.Step();
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);

  // The cut follows the obstacle: moved into the gap while active, it closes it again.
  plug->GetTransform()->SetPosition({0, 1, 12});
  plug->SetActive(true);
  engine.Step();
  NavMesh::CalculatePath({-15, 0, 10}, {15, 0, 10}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  plug->GetTransform()->SetPosition({0, 1, 0});
  engine.Step();
  NavMesh::CalculatePath({-15, 0, 10}, {15, 0, 10}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
}

TEST(NavObstacle, AnObstacleOutlivesARebuildOfTheMesh) {
  Engine engine;
  BuildMesh(WallScene(false));
  auto plug = GameObject::Create("plug");
  plug->GetTransform()->SetPosition({0, 1, 0});
  auto obstacle = plug->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({2, 3, 5});
  obstacle->SetCarving(true);
  auto agent = SpawnAgent({-15, 0, 10});
  ASSERT_TRUE(agent->SetDestination({-5, 0, 10}));
  engine.Step();
  ASSERT_TRUE(agent->HasPath());
  BuildMesh(WallScene(false));
  engine.Step();
  NavMeshPath path;
  NavMesh::CalculatePath({-15, 0, 10}, {15, 0, 10}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  // Agents on the old mesh are attached to the new one where they stand, without their path.
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_TRUE(agent->SetDestination({-5, 0, 10}));
  engine.Step();
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
  NavMeshBuilder::Remove(0);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
}

TEST(NavObstacle, ShapesCarveWhereTheyStand) {
  Engine engine;
  BuildMesh({Ground(40)});
  auto g = GameObject::Create("barrier");
  g->GetTransform()->SetPosition({0, 1, 0});
  auto obstacle = g->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({10, 3, 1});
  obstacle->SetCarving(true);
  auto open = [](Vector3 p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 0.1f, NavMesh::AllAreas);
  };
  engine.Step();
  EXPECT_FALSE(open({4, 0, 0}));
  EXPECT_TRUE(open({0, 0, 4}));
  // Turned by a heading of 30 degrees, its local +X runs along (cos 30, 0, -sin 30).
  g->GetTransform()->SetEulerAngles({0, 30, 0});
  engine.Step();
  EXPECT_TRUE(open({4, 0, 0}));
  EXPECT_FALSE(open({3.46f, 0, -2}));
  EXPECT_TRUE(open({3.46f, 0, 2}));
  obstacle->SetShape(NavMeshObstacleShape::Capsule);
  obstacle->SetRadius(2);
  engine.Step();
  EXPECT_TRUE(open({0, 0, 4}));
  EXPECT_FALSE(open({1.5f, 0, 0}));
  EXPECT_TRUE(open({3.5f, 0, 0}));
}

TEST(NavObstacle, ABoxLongerThanTheTilesACutMayTouchIsCutWhole) {
  struct Case {
    float cellSize, ground, length, width, heading;
  } const cases[] = {
      {0.3f, 40, 30, 1, 0},
      {0.3f, 40, 30, 1, 30},
      {0.3f, 40, 24, 24, 45},
      {0.1f, 12, 9.6f, 1, 0},
  };
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " m by " << c.width << " m at " << c.cellSize << " m cells, heading "
                                    << c.heading);
    NavMeshBuildSettings settings;
    settings.cellSize = c.cellSize;
    ASSERT_TRUE(NavMeshBuilder::Build(settings, {Ground(c.ground)}).ok);
    auto g = GameObject::Create("long wall");
    g->GetTransform()->SetPosition({0, 1, 0});
    g->GetTransform()->SetEulerAngles({0, c.heading, 0});
    auto obstacle = g->AddComponent<NavMeshObstacle>();
    obstacle->SetSize({c.length, 3, c.width});
    obstacle->SetCarving(true);
    engine.Step();
    // Points inside the box, along its own axes (heading turns local +X toward -Z).
    const float a = c.heading * Mathf::Deg2Rad;
    int open = 0, points = 0;
    for (float lx = -c.length / 2 + 0.2f; lx < c.length / 2 - 0.1f; lx += 0.25f)
      for (float lz = -c.width / 2 + 0.2f; lz < c.width / 2 - 0.1f; lz += 0.25f) {
        const Vector3 p{std::cos(a) * lx + std::sin(a) * lz, 0, -std::sin(a) * lx + std::cos(a) * lz};
        NavMeshHit hit;
        ++points;
        if (NavMesh::SamplePosition(p, hit, 0.05f, NavMesh::AllAreas)) ++open;
      }
    EXPECT_GT(points, 0);
    EXPECT_EQ(open, 0) << "of " << points;
    // Beside the box the ground stays open.
    NavMeshHit hit;
    const float off = c.width / 2 + 1.5f;
    EXPECT_TRUE(NavMesh::SamplePosition({std::sin(a) * off, 0, std::cos(a) * off}, hit, 0.05f, NavMesh::AllAreas));
    g->SetActive(false);
  }
}

TEST(NavObstacle, CutsKeepTheAgentRadiusOfEachMesh) {
  Engine engine;
  // A 0.1 m grid, fine enough to hold what an agent 1 m across (radius 0.5) has left of a gap.
  NavMeshBuildSettings fine;
  fine.cellSize = fine.cellHeight = 0.1f;
  auto carve = [](Vector3 at, Vector3 size) {
    auto g = GameObject::Create("cut");
    g->GetTransform()->SetPosition(at);
    auto o = g->AddComponent<NavMeshObstacle>();
    o->SetSize(size);
    o->SetCarving(true);
    return g;
  };
  // Two walls across X = 0 of a 10 m ground leave a gap around z = 0, once built into the mesh and
  // once carved: the carve keeps the clearance the build keeps.
  struct Gap {
    float width;
    NavMeshPathStatus status;
  } gaps[] = {{0.8f, NavMeshPathStatus::PathPartial}, {1.2f, NavMeshPathStatus::PathComplete}};
  for (const Gap& g : gaps) {
    SCOPED_TRACE(testing::Message() << "gap " << g.width);
    const float len = 5 - g.width / 2, mid = g.width / 2 + len / 2;
    for (bool carved : {false, true}) {
      SCOPED_TRACE(carved ? "carved" : "built");
      std::vector<NavMeshBuildSource> sources{Ground(10)};
      std::vector<Ref<GameObject>> walls;
      if (carved) {
        walls = {carve({0, 1, -mid}, {1, 3, len}), carve({0, 1, mid}, {1, 3, len})};
      } else {
        sources.push_back(Block(-0.5f, -5, 0.5f, -g.width / 2, 3));
        sources.push_back(Block(-0.5f, g.width / 2, 0.5f, 5, 3));
      }
      ASSERT_TRUE(NavMeshBuilder::Build(fine, sources).ok);
      engine.Step();
      NavMeshPath path;
      NavMesh::CalculatePath({-3, 0, 2}, {3, 0, 2}, NavMesh::AllAreas, path);
      EXPECT_EQ(path.Status(), g.status);
      const auto& corners = path.Corners();
      if (g.status == NavMeshPathStatus::PathComplete) {
        // Through what is left of the gap: 0.2 m wide around z = 0.
        bool crossed = false;
        for (size_t i = 1; i < corners.size(); ++i) {
          const Vector3 p = corners[i - 1], q = corners[i];
          if ((p.x < 0) == (q.x < 0)) continue;
          crossed = true;
          EXPECT_LE(std::fabs(p.z + (q.z - p.z) * (0 - p.x) / (q.x - p.x)), 0.1f + 0.01f);
        }
        EXPECT_TRUE(crossed);
      } else {
        // Stopped at the wall's face grown by the radius, level with the target.
        ASSERT_FALSE(corners.empty());
        EXPECT_NEAR(corners.back().x, -1.0f, fine.cellSize);
        EXPECT_NEAR(corners.back().z, 2.0f, fine.cellSize);
      }
      for (const Ref<GameObject>& w : walls) EngineObject::Destroy(w);
      engine.Step();
    }
  }

  // The mesh's edge stands at the cut grown by the radius of each mesh's agent type.
  NavMeshBuildSettings wide = fine;
  wide.agentTypeID = 1;
  wide.agentRadius = 1.0f;
  ASSERT_TRUE(NavMeshBuilder::Build(fine, {Ground(20)}).ok);
  ASSERT_TRUE(NavMeshBuilder::Build(wide, {Ground(20)}).ok);
  carve({0, 1, -4}, {1, 2, 1});
  auto post = carve({0, 1, 4}, {1, 2, 1});
  post->GetComponent<NavMeshObstacle>()->SetShape(NavMeshObstacleShape::Capsule);
  post->GetComponent<NavMeshObstacle>()->SetRadius(0.5f);
  engine.Step();
  struct Face {
    const char* name;
    float z;
    int agentType;
    float face;  // half width of the cut
  } faces[] = {
      {"box, ground agents", -4, 0, 1.0f},
      {"capsule, ground agents", 4, 0, 1.0f},
      {"box, wide agents", -4, 1, 1.5f},
      {"capsule, wide agents", 4, 1, 1.5f},
  };
  for (const Face& f : faces) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({-8, 0, f.z}, {0, 0, f.z}, hit, NavMesh::AllAreas, f.agentType)) << f.name;
    EXPECT_NEAR(hit.position.x, -f.face, fine.cellSize + 0.01f) << f.name;
  }
}

// Moves made without a path leave nothing behind that a later path depends on, and a move made
// while following a path keeps the rest of that path.
TEST(NavAgent, MovesWithoutAPathLeaveLaterPathsWhole) {
  Engine engine;
  BuildMesh({Ground(40), Block(-5, -5, 5, 5, 2)});
  auto agent = SpawnAgent({-15, 0, -15});
  // A long drive by moves alone, across many polygons and back over some of them.
  for (int i = 0; i < 300; ++i) agent->Move({0.1f, 0, 0});
  for (int i = 0; i < 150; ++i) agent->Move({0, 0, 0.1f});
  for (int i = 0; i < 50; ++i) agent->Move({0, 0, -0.1f});
  const Vector3 start = agent->GetTransform()->Position();
  EXPECT_NEAR(start.x, 15, 0.05f);
  EXPECT_NEAR(start.z, -5, 0.05f);

  const Vector3 goal{-15, 0, 5};
  ASSERT_TRUE(agent->SetDestination(goal));
  engine.Step();
  ASSERT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
  const NavMeshPath path = agent->Path();
  ASSERT_GE(path.Corners().size(), 3u);
  EXPECT_LT(Vector3::Distance(path.Corners().front(), agent->GetTransform()->Position()), 0.01f);
  EXPECT_NEAR(path.Corners().back().x, goal.x, 0.05f);
  EXPECT_NEAR(path.Corners().back().z, goal.z, 0.05f);

  const float dt = engine.FrameTime();
  int frames = 0;
  bool nudged = false;
  while (Vector3::Distance(agent->GetTransform()->Position(), goal) > agent->stoppingDistance + 0.05f &&
         frames * dt < 30) {
    engine.Step();
    ++frames;
    if (!nudged && agent->GetTransform()->Position().x < 0) {
      agent->Move({0, 0, 0.3f});  // pushed aside halfway
      nudged = true;
    }
    ASSERT_FALSE(InsideGrownBox(agent->GetTransform()->Position(), 5, 5, agent->radius - 0.05f)) << frames;
  }
  EXPECT_TRUE(nudged);
  EXPECT_LT(Vector3::Distance(agent->GetTransform()->Position(), goal), agent->stoppingDistance + 0.05f);
  EXPECT_LT(frames * dt, 30);
}
