/*
 * Builds a navigation mesh from colliders placed in a running engine and probes it with point
 * samples to see which of them shaped it. Crate makes one box collider per object, and GroundBelow
 * answers yes or no for one spot. The sources are counted first; the probes need the build that
 * follows to have succeeded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Fixtures.h"
#include "NavFixtures.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/physics/Physics.h"

using namespace engine_test;

namespace {
Ref<BoxCollider> Crate(const char* name, Vector3 center, Vector3 size, int layer = 0) {
  auto g = GameObject::Create(name);
  g->SetLayer(layer);
  g->GetTransform()->SetPosition(center);
  auto box = g->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

// True when the mesh lies straight below p at ground level.
bool GroundBelow(Vector3 p) {
  NavMeshHit hit;
  // SamplePosition may answer with a point to the side, such as the rim of a hole, so the hit must
  // also match p in x and z to within 0.01.
  return NavMesh::SamplePosition({p.x, 0.5f, p.z}, hit, 1, NavMesh::AllAreas) &&
         std::fabs(hit.position.x - p.x) < 0.01f && std::fabs(hit.position.z - p.z) < 0.01f &&
         std::fabs(hit.position.y) < 0.25f;
}
}  // namespace

TEST(NavMeshSources, StaticCollidersOfTheChosenLayersMakeTheMesh) {
  Engine engine;
  Crate("ground", {0, -0.5f, 0}, {40, 1, 40});
  Crate("block", {-10, 1.5f, 0}, {4, 3, 4});
  Crate("other layer", {10, 1.5f, 0}, {4, 3, 4}, 5);
  Crate("trigger", {0, 1.5f, 10}, {4, 3, 4})->SetIsTrigger(true);
  Crate("body", {0, 1.5f, -10}, {4, 3, 4})->GetGameObject()->AddComponent<Rigidbody>();
  auto turned = Crate("turned", {10, 1.5f, 10}, {8, 3, 1});
  turned->GetTransform()->SetEulerAngles({0, 90, 0});  // now long along Z
  auto tower = GameObject::Create("tower");
  tower->AddComponent<NavMeshModifier>();
  auto roof = Crate("roof", {-10, 0.5f, -10}, {3, 1, 3});
  roof->GetTransform()->SetParent(tower->GetTransform());

  NavMeshBuildSettings settings;
  EXPECT_EQ(NavMeshBuilder::CollectSources(settings).size(), 4u);  // ground, block, turned, roof
  NavMeshBuildReport r = NavMeshBuilder::Build(settings);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(GroundBelow({-10, 0, 0}));
  EXPECT_TRUE(GroundBelow({10, 0, 0}));
  EXPECT_TRUE(GroundBelow({0, 0, 10}));
  EXPECT_TRUE(GroundBelow({0, 0, -10}));
  // Turned, the 8 by 1 crate covers z 6 to 14 and x 9.5 to 10.5, so z 13 is blocked and x 13 is
  // free.
  EXPECT_FALSE(GroundBelow({10, 0, 13}));
  EXPECT_TRUE(GroundBelow({13, 0, 10}));
  // The low roof could be stepped around but not onto: it is not walkable, and cut out.
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({-10, 1, -10}, hit, 4, NavMesh::AllAreas));
  // The roof ends 1.5 from its centre, so 1.95 asks for 0.45 of clearance beyond it.
  EXPECT_GE(std::max(std::fabs(hit.position.x + 10), std::fabs(hit.position.z + 10)), 1.95f);

  settings.includeLayers = 1 << 5;
  EXPECT_EQ(NavMeshBuilder::CollectSources(settings).size(), 1u);
}
