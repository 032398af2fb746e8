#pragma once
// Scenes for the navigation tests: a square ground with blocks on it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/Steering.h"

namespace engine_test {

inline NavMeshBuildSource Ground(float size, Vector3 center = Vector3::Zero()) {
  Mesh m = Mesh::Plane({size, size});
  for (Vector3& v : m.vertices) v += center;
  return {m, NavMeshArea::Walkable};
}

// A block standing on the ground (y = 0), from min to max on X and Z.
inline NavMeshBuildSource Block(float minX, float minZ, float maxX, float maxZ, float height) {
  return {Mesh::Box({maxX - minX, height, maxZ - minZ}, {(minX + maxX) / 2, height / 2, (minZ + maxZ) / 2}),
          NavMeshArea::Walkable, true};
}

// A wall across X = 0 from z = -20 to 20, with a 4 m gap around z = 0 unless closed.
inline std::vector<NavMeshBuildSource> WallScene(bool closed) {
  std::vector<NavMeshBuildSource> s{Ground(40)};
  if (closed) {
    s.push_back(Block(-0.5f, -20, 0.5f, 20, 3));
  } else {
    s.push_back(Block(-0.5f, -20, 0.5f, -2, 3));
    s.push_back(Block(-0.5f, 2, 0.5f, 20, 3));
  }
  return s;
}

inline void BuildMesh(const std::vector<NavMeshBuildSource>& sources, int agentType = 0) {
  NavMeshBuildSettings settings;
  settings.agentTypeID = agentType;
  NavMeshBuildReport r = NavMeshBuilder::Build(settings, sources);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_GT(r.polygons, 0);
}

inline Ref<NavMeshAgent> SpawnAgent(Vector3 at, const char* name = "agent") {
  auto g = GameObject::Create(name);
  g->GetTransform()->SetPosition(at);
  return g->AddComponent<NavMeshAgent>();
}

}  // namespace engine_test
