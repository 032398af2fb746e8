/*
 * Places colliders in an engine and asks Physics for rays, sweeps, overlaps, checks and closest
 * points, comparing the answers with hand-worked numbers or with a second way of getting them.
 * Small scenes with known distances come first, then scenes whose colliders are moved, resized,
 * switched off or destroyed between queries, then large sets compared with loops over the whole
 * collider world. Those Brute loops use the same shape tests as the queries, so a mismatch
 * concerns how colliders are found and kept up to date. BruteNearest syncs the world itself; the
 * other loops read it as the last query or sync left it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

using namespace engine_test;

namespace {
constexpr float kInf = Mathf::Infinity;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;

Ref<GameObject> Box(const std::string& name, Vector3 at, int layer = 0, bool trigger = false,
                    Vector3 size = {1, 1, 1}) {
  auto g = GameObject::Create(name);
  g->SetLayer(layer);
  g->GetTransform()->SetPosition(at);
  auto c = g->AddComponent<BoxCollider>();
  c->SetSize(size);
  c->SetIsTrigger(trigger);
  return g;
}

// Along the ray from (0, 1, 0) toward +Z: a box at z 5, a trigger box at 3, a box on the
// "Ignore Raycast" layer at 1, a sphere at 10 and an upright capsule at 15.
struct LineScene {
  // Declared as a member, the engine is running before the constructor body creates objects in it.
  // No reference to them is kept here, yet they stay in the world for the queries.
  Engine engine;
  LineScene() {
    Box("concrete", {0, 1, 5});
    Box("trigger", {0, 1, 3}, 0, true);
    Box("ignored", {0, 1, 1}, 2);
    auto head = GameObject::Create("Head");
    head->SetLayer(9);
    head->GetTransform()->SetPosition({0, 1, 10});
    head->AddComponent<SphereCollider>();
    auto player = GameObject::Create("Player");
    player->SetLayer(12);
    player->GetTransform()->SetPosition({0, 1, 15});
    player->AddComponent<CapsuleCollider>();
  }
};

// A null collider adds an entry too, so the list keeps one string per slot and a cleared slot is
// not dereferenced.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> n;
  for (const RaycastHit& h : hits) n.push_back(h.collider ? h.collider->Name() : "");
  return n;
}
std::vector<std::string> Names(const std::vector<Ref<Collider>>& cs) {
  std::vector<std::string> n;
  for (const Ref<Collider>& c : cs) n.push_back(c ? c->Name() : "");
  return n;
}
}  // namespace

TEST(PhysicsQuery, RaysAlongALineOfColliders) {
  LineScene scene;
  struct Row {
    const char* what;
    Vector3 origin, dir;
    float max;
    int mask;
    QueryTriggerInteraction qti;
    const char* hit;  // nullptr: no hit
    float distance;
    Vector3 normal;
  };
  // Near faces lie at z 0.5, 2.5, 4.5, 9.5 and 14.5, which are the distances from the usual
  // origin. A collider that holds the origin is not hit: from z 5 the ray goes on to the sphere at
  // 9.5, and from z 10 back to the box's far face at 5.5, 4.5 each time. From y 5 the capsule's
  // top at 2 is 3 away, and y 2.1 passes just above it. The mask 4608 is 512 + 4096, the bits of
  // layers 9 and 12. A zero or NaN vector or a negative distance is a miss.
  const Row rows[] = {
      {"default mask hits the trigger, never layer 2",
       {0, 1, 0},
       {0, 0, 1},
       kInf,
       Physics::DefaultRaycastLayers,
       kGlobal,
       "trigger",
       2.5f,
       {0, 0, -1}},
      {"ignoring triggers",
       {0, 1, 0},
       {0, 0, 1},
       kInf,
       Physics::DefaultRaycastLayers,
       kIgnore,
       "concrete",
       4.5f,
       {0, 0, -1}},
      {"all layers", {0, 1, 0}, {0, 0, 1}, kInf, Physics::AllLayers, kGlobal, "ignored", 0.5f, {0, 0, -1}},
      {"layer 9 only", {0, 1, 0}, {0, 0, 1}, kInf, 1 << 9, kGlobal, "Head", 9.5f, {0, 0, -1}},
      {"a raw direction is normalised", {0, 1, 0}, {0, 0, 7}, kInf, 1 << 9, kGlobal, "Head", 9.5f, {0, 0, -1}},
      {"layers 9 and 12 short of them", {0, 1, 0}, {0, 0, 1}, 9.0f, 4608, kGlobal, nullptr, 0, {}},
      {"max distance exactly at the face", {0, 1, 0}, {0, 0, 1}, 9.5f, 1 << 9, kGlobal, "Head", 9.5f, {0, 0, -1}},
      {"layer 12", {0, 1, 0}, {0, 0, 1}, kInf, 1 << 12, kGlobal, "Player", 14.5f, {0, 0, -1}},
      {"origin inside the box",
       {0, 1, 5},
       {0, 0, 1},
       kInf,
       Physics::DefaultRaycastLayers,
       kIgnore,
       "Head",
       4.5f,
       {0, 0, -1}},
      {"backwards from inside the sphere",
       {0, 1, 10},
       {0, 0, -1},
       kInf,
       Physics::DefaultRaycastLayers,
       kIgnore,
       "concrete",
       4.5f,
       {0, 0, 1}},
      {"capsule from above", {0, 5, 15}, {0, -1, 0}, kInf, 1 << 12, kGlobal, "Player", 3.0f, {0, 1, 0}},
      {"past the line", {0, 2.1f, 0}, {0, 0, 1}, kInf, Physics::AllLayers, kGlobal, nullptr, 0, {}},
      {"zero direction", {0, 1, 0}, {0, 0, 0}, kInf, Physics::AllLayers, kGlobal, nullptr, 0, {}},
      {"NaN direction", {0, 1, 0}, {0, NAN, 1}, kInf, Physics::AllLayers, kGlobal, nullptr, 0, {}},
      {"NaN origin", {NAN, 1, 0}, {0, 0, 1}, kInf, Physics::AllLayers, kGlobal, nullptr, 0, {}},
      {"negative distance", {0, 1, 0}, {0, 0, 1}, -1.0f, Physics::AllLayers, kGlobal, nullptr, 0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    RaycastHit hit;
    bool any = Physics::Raycast(r.origin, r.dir, hit, r.max, r.mask, r.qti);
    EXPECT_EQ(any, Physics::Raycast(r.origin, r.dir, r.max, r.mask, r.qti));
    ASSERT_EQ(any, r.hit != nullptr);
    if (!any) {
      EXPECT_TRUE(hit.collider.IsNull());
      continue;
    }
    EXPECT_EQ(hit.collider->Name(), r.hit);
    EXPECT_NEAR(hit.distance, r.distance, 1e-4f);
    EXPECT_EQ(hit.normal, r.normal);
    // Distance runs along the unit direction: for {0, 0, 7} the point is at z 9.5, not 66.5.
    EXPECT_EQ(hit.point, r.origin + r.dir.Normalized() * r.distance);
    EXPECT_EQ(hit.Transform().Get(), hit.collider->GetTransform().Get());
    EXPECT_TRUE(hit.Rigidbody().IsNull());
  }
}

TEST(PhysicsQuery, AllHitsAreSortedAndBuffersTruncateAndClearStaleSlots) {
  LineScene scene;
  Ray ray({0, 1, 0}, {0, 0, 1});
  std::vector<RaycastHit> all = Physics::RaycastAll(ray);
  // The default mask leaves out layer 2, so the box at 1 is missing here. The next call takes all
  // layers but stops at 12, before the capsule at 14.5.
  EXPECT_EQ(Names(all), (std::vector<std::string>{"trigger", "concrete", "Head", "Player"}));
  EXPECT_EQ(Names(Physics::RaycastAll(ray, 12.0f, Physics::AllLayers, kIgnore)),
            (std::vector<std::string>{"ignored", "concrete", "Head"}));

  RaycastHit two[2];
  // Four colliders are on the ray, but the count is that of the slots filled, and the nearest hits
  // are the ones kept.
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, two), 2);
  EXPECT_EQ(Names({two[0], two[1]}), (std::vector<std::string>{"trigger", "concrete"}));

  RaycastHit five[5];
  for (RaycastHit& h : five) h = all[0];  // stale content from an earlier use
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, five), 4);
  EXPECT_EQ(Names({five[0], five[1], five[2], five[3]}),
            (std::vector<std::string>{"trigger", "concrete", "Head", "Player"}));
  EXPECT_TRUE(five[4].collider.IsNull());
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, std::span<RaycastHit>()), 0);
  // A ray without direction finds nothing and still clears the buffer, which held four hits.
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 1, 0}, {0, 0, 0}), five), 0);
  EXPECT_TRUE(five[0].collider.IsNull());
}

TEST(PhysicsQuery, EqualDistancesGoToTheEarlierCollider) {
  Engine engine;
  // Two boxes with the same face at z 4.5; the later one is created first in the other order.
  Box("first", {0, 0, 5});
  Box("second", {0, 0, 5}, 0, false, {1, 1, 1});
  RaycastHit hit;
  // Both faces are at the same distance, so only the order of creation can decide. The brute
  // searches below settle ties the same way, by the smaller id.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "first");
  EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}))), (std::vector<std::string>{"first", "second"}));
}

TEST(PhysicsQuery, ShapeQueries) {
  LineScene scene;
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.25f, {0, 0, 1}, hit, kInf, 1 << 9));
  // A sweep's distance is that travelled by the centre of the moving sphere: 10 - 0.5 - 0.25 =
  // 9.25. The hit point lies on the target's surface at z 9.5.
  EXPECT_NEAR(hit.distance, 9.25f, 1e-3f);
  EXPECT_EQ(hit.collider->Name(), "Head");
  EXPECT_NEAR((hit.point - Vector3(0, 1, 9.5f)).Magnitude(), 0, 1e-3f);
  EXPECT_NEAR((hit.normal - Vector3(0, 0, -1)).Magnitude(), 0, 1e-3f);
  // Off the line by 0.6: the spheres touch when their centres are 0.75 apart.
  ASSERT_TRUE(Physics::SphereCast({0.6f, 1, 0}, 0.25f, {0, 0, 1}, hit, kInf, 1 << 9));
  // The centre stops sqrt(0.75^2 - 0.6^2) = 0.45 short of z 10. An offset of 0.8 exceeds 0.75 and
  // misses, and a reach of 9 ends before the 9.25 worked out above.
  EXPECT_NEAR(hit.distance, 10.0f - 0.45f, 1e-3f);
  EXPECT_FALSE(Physics::SphereCast({0.8f, 1, 0}, 0.25f, {0, 0, 1}, hit, kInf, 1 << 9));
  EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.25f, {0, 0, 1}, hit, 9.0f, 1 << 9));
  // Against a box face, ignoring triggers.
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.4f, {0, 0, 1}, hit, kInf, Physics::DefaultRaycastLayers, kIgnore));
  EXPECT_EQ(hit.collider->Name(), "concrete");
  EXPECT_NEAR(hit.distance, 4.1f, 1e-3f);
  EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, -1.0f, {0, 0, 1}, hit));

  // The segment from z 6 to 8 is 0.5 from the box and 1.5 from the sphere.
  EXPECT_FALSE(Physics::CheckCapsule({0, 1, 6}, {0, 1, 8}, 0.4f));
  EXPECT_TRUE(Physics::CheckCapsule({0, 1, 6}, {0, 1, 8}, 0.6f));
  EXPECT_FALSE(Physics::CheckCapsule({0, 1, 6}, {0, 1, 8}, 0.6f, 1 << 9));
  EXPECT_TRUE(Physics::CheckCapsule({-3, 1, 8}, {3, 1, 12}, 0.1f, 1 << 9));  // crosses the sphere
  EXPECT_TRUE(Physics::CheckSphere({0, 1, 3}, 0.1f));                        // inside the trigger
  EXPECT_FALSE(Physics::CheckSphere({0, 1, 3}, 0.1f, Physics::AllLayers, kIgnore));
  EXPECT_FALSE(Physics::CheckSphere({0, 1, 3}, -0.1f));

  // The line ends at z 4, past the trigger's face at 2.5 but before the box's at 4.5, so nothing
  // is left once triggers are ignored. A line of no length hits nothing.
  EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 4}, hit));
  EXPECT_EQ(hit.collider->Name(), "trigger");
  EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 4}, Physics::DefaultRaycastLayers, kIgnore));
  EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 0}));

  // Overlaps come in creation order, not by distance: the sphere is nearer than the box.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 8.5f}, 3.1f)), (std::vector<std::string>{"concrete", "Head"}));
  // From z 8.5 the sphere's surface is 1 away, the box's far face 3 and the trigger's 5, so a
  // radius of 3.1 finds two and 5.2 all three; the capsule is 6 away.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 8.5f}, 5.2f)),
            (std::vector<std::string>{"concrete", "trigger", "Head"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 8.5f}, 5.2f, Physics::AllLayers, kIgnore)),
            (std::vector<std::string>{"concrete", "Head"}));
  // This switch is what UseGlobal follows; an explicit Collide overrides it. It has to be set back
  // before the buffer calls below, which expect the trigger.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 8.5f}, 5.2f)), (std::vector<std::string>{"concrete", "Head"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 8.5f}, 5.2f, Physics::AllLayers, QueryTriggerInteraction::Collide)),
            (std::vector<std::string>{"concrete", "trigger", "Head"}));
  Physics::SetQueriesHitTriggers(true);
  std::vector<Ref<Collider>> buffer(2);
  // A full buffer takes the first ones in creation order, so Head is dropped although it is the
  // nearest.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1, 8.5f}, 5.2f, buffer), 2);
  EXPECT_EQ(Names(buffer), (std::vector<std::string>{"concrete", "trigger"}));
  std::vector<Ref<Collider>> big(4);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1, 8.5f}, 3.1f, big), 2);
  EXPECT_TRUE(big[2].IsNull());
  std::vector<Ref<Collider>> stale(20, big[0]);  // a long buffer full from an earlier use
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1, 8.5f}, 3.1f, stale), 2);
  EXPECT_EQ(Names(std::vector<Ref<Collider>>(stale.begin(), stale.begin() + 2)),
            (std::vector<std::string>{"concrete", "Head"}));
  for (size_t i = 2; i < stale.size(); ++i) EXPECT_TRUE(stale[i].IsNull()) << i;
  EXPECT_TRUE(Physics::OverlapSphere({0, 1, 8.5f}, -1.0f).empty());
}

TEST(PhysicsQuery, QueriesSeeMovesAndScalesOfAParentAtOnce) {
  Engine engine;
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("Head", parent->GetTransform());
  child->GetTransform()->SetLocalPosition({0, 0, 10});
  auto sphere = child->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);

  parent->GetTransform()->SetPosition({0, 0, 5});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 14.5f, 1e-5f);

  parent->GetTransform()->SetLocalScale({2, 2, 2});  // centre at 25, radius 1
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 24.0f, 1e-4f);
  EXPECT_NEAR(sphere->Bounds().extents.x, 1.0f, 1e-5f);

  sphere->SetRadius(2);  // radius 4 in the world
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 21.0f, 1e-4f);

  parent->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  parent->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  sphere->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  sphere->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // The child is still on layer 0 here, which this mask leaves out; after SetLayer the mask for
  // layer 9 finds it at once.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInf, ~(1 << 0)));
  child->SetLayer(9);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInf, 1 << 9));

  // A static collider that is moved anyway is found where it now is.
  auto wall = Box("wall", {0, 0, 3});
  wall->SetStatic(true);
  wall->GetComponent<BoxCollider>()->SetEnabled(false);
  wall->GetComponent<BoxCollider>()->SetEnabled(true);  // re-registered as static
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "wall");
  // At 30 the wall stands behind the sphere, whose near side is at 21. A world that kept the old
  // place would still report the wall at 2.5.
  wall->GetTransform()->SetPosition({0, 0, 30});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Head");

  EngineObject::Destroy(child);
  engine.Step();
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "wall");
}

// A carried box that moves keeps its turn; one that turns, or changes size, is seen with its new
// axes and extents by the narrow phase and by its bounds.
TEST(PhysicsQuery, ACarriedBoxIsSeenTurnedAndResizedAfterMoves) {
  Engine engine;
  auto carrier = GameObject::Create("carrier");
  auto part = GameObject::Create("part", carrier->GetTransform());
  // The part sits straight above the carrier, on the axis it turns about, so a turn changes the
  // box's axes but not its centre.
  part->GetTransform()->SetLocalPosition({0, 1, 0});
  auto box = part->AddComponent<BoxCollider>();
  box->SetSize({4, 1, 1});  // long across the ray
  struct Step {
    const char* what;
    Vector3 carrierAt;
    float yaw;
    Vector3 size;
    float hitDistance;  // along +Z from (0, 1, 0)
    Vector3 extents;
  };
  // Distances are the carrier's z less half the size that faces the ray. Turned a quarter, the 4
  // long side points along Z: 15 - 2 = 13, and the extents in x and z trade places. Resized to 6
  // it gives 17 - 3 = 14, and turned back 17 - 0.5 = 16.5.
  const Step steps[] = {
      {"first build", {0, 0, 10}, 0, {4, 1, 1}, 9.5f, {2, 0.5f, 0.5f}},
      {"moved, same turn", {0, 0, 15}, 0, {4, 1, 1}, 14.5f, {2, 0.5f, 0.5f}},
      {"turned a quarter", {0, 0, 15}, 90, {4, 1, 1}, 13, {0.5f, 0.5f, 2}},
      {"moved again while turned", {0, 0, 17}, 90, {4, 1, 1}, 15, {0.5f, 0.5f, 2}},
      {"resized while turned", {0, 0, 17}, 90, {6, 1, 1}, 14, {0.5f, 0.5f, 3}},
      {"turned back", {0, 0, 17}, 0, {6, 1, 1}, 16.5f, {3, 0.5f, 0.5f}},
  };
  // One box goes through all the steps, so each builds on the shape the previous query left
  // behind; reordering them changes what is tested.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    carrier->GetTransform()->SetPositionAndRotation(step.carrierAt, Quaternion::Euler(0, step.yaw, 0));
    box->SetSize(step.size);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, step.hitDistance, 1e-4f);
    const Bounds b = box->Bounds();
    EXPECT_NEAR(b.extents.x, step.extents.x, 1e-4f);
    EXPECT_NEAR(b.extents.y, step.extents.y, 1e-4f);
    EXPECT_NEAR(b.extents.z, step.extents.z, 1e-4f);
  }
}

// A query brings in every write since the previous one, however the writes to the collider's own
// transform, its parent and its enabled state were mixed, and the next write after it is seen too.
TEST(PhysicsQuery, QueriesSeeEveryWriteSinceThePreviousQuery) {
  enum class Writes {
    OwnThenParent,
    ParentThenOwn,
    OwnTwice,
    OwnWhileDisabled,
    ParentWhileInactive,
    BothColliders,
    OwnThenDestroyed
  };
  struct WriteCase {
    const char* name;
    Writes writes;
    float distance;  // along +Z from the origin; negative: no hit
  };
  // Both moves add up in either order: 5 + 20 - 0.5 = 24.5. With the parent alone moved, the
  // sphere is hit at 5 + 10 - 0.5 = 14.5. In the case that leaves the sphere off, the box centred
  // 4 further on is hit: 5 + 10 + 4 - 0.5 = 18.5.
  const WriteCase cases[] = {
      {"own move, then the parent's", Writes::OwnThenParent, 24.5f},
      {"the parent's move, then its own", Writes::ParentThenOwn, 24.5f},
      {"moved twice", Writes::OwnTwice, 29.5f},
      {"moved while disabled", Writes::OwnWhileDisabled, 19.5f},
      {"parent moved while the object was inactive", Writes::ParentWhileInactive, 14.5f},
      {"the other collider of the object follows", Writes::BothColliders, 18.5f},
      {"moved, then destroyed", Writes::OwnThenDestroyed, -1.0f},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    auto parent = GameObject::Create("parent");
    auto head = GameObject::Create("Head", parent->GetTransform());
    head->GetTransform()->SetLocalPosition({0, 0, 10});
    auto sphere = head->AddComponent<SphereCollider>();
    // 4 m behind the sphere, so that a ray finds it only while the sphere is off.
    head->AddComponent<BoxCollider>()->SetCenter({0, 0, 4});
    RaycastHit hit;
    // This first query brings the shapes up to date, so that the writes below are changes after a
    // query and not part of the first build.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-5f);

    const Ref<Transform>& own = head->GetTransform();
    const Ref<Transform>& up = parent->GetTransform();
    switch (c.writes) {
      case Writes::OwnThenParent:
        own->SetLocalPosition({0, 0, 20});
        up->SetPosition({0, 0, 5});
        break;
      case Writes::ParentThenOwn:
        up->SetPosition({0, 0, 5});
        own->SetLocalPosition({0, 0, 20});
        break;
      case Writes::OwnTwice:
        own->SetLocalPosition({0, 0, 20});
        own->SetLocalPosition({0, 0, 30});
        break;
      case Writes::OwnWhileDisabled:
        sphere->SetEnabled(false);
        own->SetLocalPosition({0, 0, 20});
        sphere->SetEnabled(true);
        break;
      case Writes::ParentWhileInactive:
        head->SetActive(false);
        up->SetPosition({0, 0, 5});
        head->SetActive(true);
        break;
      case Writes::BothColliders:
        up->SetPosition({0, 0, 5});
        sphere->SetEnabled(false);
        break;
      case Writes::OwnThenDestroyed:
        own->SetLocalPosition({0, 0, 20});
        EngineObject::Destroy(head);
        engine.Step();
        break;
    }
    if (c.distance < 0) {
      EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
      continue;
    }
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // A further move of the parent, made after that query, must be noticed as well: taking in
    // earlier writes may not make later ones go unseen. Each distance grows by 1.
    up->SetPosition(up->Position() + Vector3(0, 0, 1));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, c.distance + 1, 1e-4f);
  }
}

// A collider that takes the place of one that left the world is still told of its moves, also
// when a collider that came later sits where it used to be and has moved too.
TEST(PhysicsQuery, MovesAreSeenAfterAnotherColliderLeftTheWorld) {
  Engine engine;
  auto sphereAt = [](const std::string& name, float z) {
    auto g = GameObject::Create(name);
    g->GetTransform()->SetPosition({0, 0, z});
    g->AddComponent<SphereCollider>();
    return g;
  };
  auto first = sphereAt("first", 10), second = sphereAt("second", 20), third = sphereAt("third", 30);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "first");
  EngineObject::Destroy(first);
  engine.Step();
  auto fourth = sphereAt("fourth", 40);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "second");

  // Of the two moves, that of third decides: were it lost or credited to another collider, second
  // at z 20 would still be the nearest.
  fourth->GetTransform()->SetPosition({0, 0, 100});
  third->GetTransform()->SetPosition({0, 0, 5});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "third");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  second->GetTransform()->SetPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "second");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
}

TEST(PhysicsQuery, HeightfieldGroundAndClosestPoints) {
  Engine engine;
  Heightfield field;
  field.origin = {-50, 0, -50};
  field.cellSize = 10;
  // Eleven posts 10 apart reach from -50 to 50, and the height is the column number, so the ground
  // at x is (x + 50) / 10 high.
  field.countX = field.countZ = 11;
  for (int z = 0; z < 11; ++z)
    for (int x = 0; x < 11; ++x) field.heights.push_back(static_cast<float>(x) * 1.0f);  // 10 % along +X
  auto ground = GameObject::Create("ground");
  ground->SetStatic(true);
  ground->AddComponent<HeightfieldCollider>()->SetHeightfield(field);
  RaycastHit hit;
  // At x 3 the ground is 53 / 10 = 5.3 high, which is 94.7 below the origin. A rise of 1 in 10 is
  // atan(0.1) = 5.71 degrees, and the normal leans toward -X, away from the climb.
  ASSERT_TRUE(Physics::Raycast({3, 100, 7}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 5.3f, 1e-4f);
  EXPECT_NEAR(hit.distance, 94.7f, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(hit.normal, Vector3::Up()), 5.71f, 0.01f);
  EXPECT_LT(hit.normal.x, 0.0f);
  EXPECT_FALSE(Physics::Raycast({3, -10, 7}, {0, 1, 0}));  // from below: the back of the surface
  EXPECT_FALSE(Physics::Raycast({60, 100, 7}, {0, -1, 0}));

  auto box = Box("box", {0, 0, 0}, 0, false, {2, 2, 2});
  box->GetTransform()->SetPosition({0, 20, 0});
  auto bc = box->GetComponent<BoxCollider>();
  EXPECT_EQ(bc->ClosestPoint({5, 20, 0}), Vector3(1, 20, 0));
  // A point inside the box is its own closest point; the sphere below answers the same way.
  EXPECT_EQ(bc->ClosestPoint({0.5f, 20.2f, 0}), Vector3(0.5f, 20.2f, 0));
  box->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
  Vector3 corner = bc->ClosestPoint({5, 20, 0});
  // Turned by 45 degrees, the box of half size 1 points an edge along +X, sqrt(2) from its centre.
  EXPECT_NEAR(corner.x, std::sqrt(2.0f), 1e-4f);
  // The position and rotation passed in replace the collider's own transform: the box is at y 20
  // and turned, but is measured unturned at the origin.
  EXPECT_EQ(Physics::ClosestPoint({5, 0, 0}, *bc, Vector3::Zero(), Quaternion::Identity()), Vector3(1, 0, 0));

  auto s = GameObject::Create("sphere");
  s->GetTransform()->SetPosition({0, 20, 10});
  auto sc = s->AddComponent<SphereCollider>();
  sc->SetRadius(1);
  EXPECT_EQ(sc->ClosestPoint({0, 20, 13}), Vector3(0, 20, 11));
  EXPECT_EQ(sc->ClosestPoint({0, 20.5f, 10}), Vector3(0, 20.5f, 10));

  auto c = GameObject::Create("capsule");
  c->GetTransform()->SetPosition({10, 20, 0});
  auto cc = c->AddComponent<CapsuleCollider>();
  cc->SetHeight(4);
  // Height 4 includes the round ends, so they reach 2 from the centre: to y 22 upright and to x 12
  // once the axis is X.
  EXPECT_EQ(cc->ClosestPoint({10, 25, 0}), Vector3(10, 22, 0));
  EXPECT_EQ(cc->ClosestPoint({12, 20, 0}), Vector3(10.5f, 20, 0));
  cc->SetDirection(CapsuleCollider::Axis::X);
  EXPECT_EQ(cc->ClosestPoint({15, 20, 0}), Vector3(12, 20, 0));

  // A mesh collider gives the nearest point of its surface; the ground is 5.3 high there.
  Vector3 onGround = ground->GetComponent<HeightfieldCollider>()->ClosestPoint({3, 5.3f, 7});
  EXPECT_NEAR((onGround - Vector3(3, 5.3f, 7)).Magnitude(), 0, 1e-3f);
  EXPECT_TRUE(Physics::CheckSphere({3, 6, 7}, 1.0f, 1 << 0));
  EXPECT_FALSE(Physics::CheckSphere({3, 8, 7}, 1.0f, 1 << 0));
}

TEST(PhysicsQuery, LayerNames) {
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
  EXPECT_EQ(LayerMask::LayerToName(9), "RemotePlayer");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "unknown"}), 17);
  EXPECT_EQ(LayerMask::GetMask({"RemotePlayer", "MapBorder", "Armor", "Default"}),
            (1 << 0) | (1 << 9) | (1 << 10) | (1 << 14));
  LayerMask::SetLayerName(20, "Test Layer");
  EXPECT_EQ(LayerMask::NameToLayer("Test Layer"), 20);
  // A name held by another layer is refused, and so is an index past 31, the last bit of a mask.
  EXPECT_THROW(LayerMask::SetLayerName(21, "Water"), ArgumentError);
  EXPECT_THROW(LayerMask::SetLayerName(32, "x"), ArgumentOutOfRangeError);
  LayerMask::SetLayerName(20, "");
  EXPECT_EQ(LayerMask::NameToLayer("Test Layer"), -1);
}

TEST(PhysicsQuery, HeightfieldRaysAgreeWithTheSameSurfaceAsAMesh) {
  Engine engine;
  Heightfield field;
  field.origin = {-20, 1, -10};
  field.cellSize = 4;
  field.countX = 12;
  field.countZ = 9;
  uint32_t seed = 7;
  auto next = [&] {
    // The unsigned product wraps at 2^32, which the language defines. The upper 24 bits over 2^24
    // then give a float from 0 up to but not including 1, without rounding.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < field.countX * field.countZ; ++i) field.heights.push_back(next() * 6);
  // Besides the plain scale, one is uneven, which tilts the normals, and one is mirrored on X,
  // which reverses the winding; the two colliders must still agree.
  const Vector3 scales[] = {{1, 1, 1}, {2, 0.5f, 1.5f}, {-1, 1, 1}};
  for (Vector3 scale : scales) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    auto grid = GameObject::Create("grid");
    auto mesh = GameObject::Create("mesh");
    // Both surfaces lie in the same place, so separate layers are what lets each ray meet just one
    // of them.
    mesh->SetLayer(1);
    for (const auto& g : {grid, mesh}) {
      g->GetTransform()->SetPosition({3, -2, 5});
      g->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
      g->GetTransform()->SetLocalScale(scale);
    }
    grid->AddComponent<HeightfieldCollider>()->SetHeightfield(field);
    mesh->AddComponent<MeshCollider>()->SetMesh(Mesh::FromHeightfield(field));
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
      Vector3 origin(next() * 80 - 40, next() * 20 - 2, next() * 80 - 40);
      Vector3 dir = i % 5 == 0 ? Vector3::Down() : Vector3(next() * 2 - 1, next() * 1.2f - 1, next() * 2 - 1);
      RaycastHit a, b;
      bool ha = Physics::Raycast(origin, dir, a, 200, 1 << 0), hb = Physics::Raycast(origin, dir, b, 200, 1 << 1);
      ASSERT_EQ(ha, hb) << "ray " << i;
      if (!ha) continue;
      ++hits;
      EXPECT_NEAR(a.distance, b.distance, 1e-3f) << "ray " << i;
      EXPECT_LT((a.normal - b.normal).Magnitude(), 1e-3f) << "ray " << i;
    }
    // Agreeing misses prove little, so a minimum of real hits is asked for.
    EXPECT_GT(hits, 30);
    // Both surfaces must be gone before the next scale, or its rays would meet the old ones on the
    // same layers.
    EngineObject::Destroy(grid);
    EngineObject::Destroy(mesh);
    engine.Step();
  }
}

namespace {
// The nearest hit by testing every collider with the same narrow phase, no broad phase.
int64_t BruteNearest(Vector3 origin, Vector3 dir, float& distance) {
  auto& world = physics_detail::World();
  // The stored entries are read directly, so pending moves have to be synced first. A result of -1
  // with an infinite distance means no hit.
  world.Sync();
  int64_t best = -1;
  distance = Mathf::Infinity;
  world.All([&](const physics_detail::Entry& e) {
    float t;
    Vector3 n;
    // t is read only after RayShape has reported a hit, so that test must come first. On equal
    // distances the smaller id wins, whatever order All visits the entries in.
    if (physics_detail::RayShape(e.shape, origin, dir, 1000, t, n) &&
        (t < distance || (t == distance && e.id < best))) {
      distance = t;
      best = e.id;
    }
  });
  return best;
}

int64_t BruteSphereCast(Vector3 origin, float r, Vector3 dir, float& distance) {
  int64_t best = -1;
  distance = Mathf::Infinity;
  physics_detail::World().All([&](const physics_detail::Entry& e) {
    float t;
    Vector3 p, n;
    // Passing the origin twice makes the swept shape a sphere. There is no Sync here, so a query
    // or BruteNearest has to run between the last move and this call; the same holds for the two
    // functions below.
    if (physics_detail::SweepShape(e.shape, origin, origin, r, dir, 1000, 0, t, p, n) &&
        (t < distance || (t == distance && e.id < best))) {
      distance = t;
      best = e.id;
    }
  });
  return best;
}

bool BruteCapsule(Vector3 a, Vector3 b, float r) {
  bool any = false;
  physics_detail::World().All([&](const physics_detail::Entry& e) {
    Vector3 p, q;
    // A gap of 0 or less counts as touching. Once one entry touches, the || skips the remaining
    // gap tests.
    any = any || physics_detail::SegmentGap(e.shape, a, b, r, 0, p, q) <= 0;
  });
  return any;
}

std::vector<int64_t> BruteOverlap(Vector3 c, float r) {
  std::vector<int64_t> ids;
  physics_detail::World().All([&](const physics_detail::Entry& e) {
    Vector3 p, q;
    if (physics_detail::SegmentGap(e.shape, c, c, r, 0, p, q) <= 0) ids.push_back(e.id);
  });
  // OverlapSphere answers in creation order, so the ids are sorted to make the lists comparable.
  std::sort(ids.begin(), ids.end());
  return ids;
}
}  // namespace

// Trees for the static set and for many moving colliders, refitted and rebuilt as they move,
// give the same answers as testing every collider.
TEST(PhysicsQuery, BroadPhaseAgreesWithTestingEveryCollider) {
  Engine engine;
  uint32_t seed = 99;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  auto spot = [&] { return Vector3(next() * 200 - 100, next() * 10, next() * 200 - 100); };
  std::vector<Ref<GameObject>> moving;
  for (int i = 0; i < 60; ++i) {
    auto g = Box("static", spot(), 0, false, {next() * 8 + 1, next() * 4 + 1, next() * 8 + 1});
    g->SetStatic(true);
    // The object became static after its collider was added; switching the collider off and on
    // registers it again, now as static.
    g->GetComponent<BoxCollider>()->SetEnabled(false);
    g->GetComponent<BoxCollider>()->SetEnabled(true);
  }
  for (int i = 0; i < 300; ++i) {
    auto g = GameObject::Create("unit");
    g->GetTransform()->SetPosition(spot());
    if (i % 2) {
      g->AddComponent<SphereCollider>()->SetRadius(next() + 0.2f);
    } else {
      // i is even here and i % 3 runs through 0, 2 and 1, so capsules along all three axes occur.
      g->AddComponent<CapsuleCollider>()->SetDirection(static_cast<CapsuleCollider::Axis>(i % 3));
    }
    moving.push_back(g);
  }
  // A failed ASSERT leaves only this lambda, not the test, so the later rounds and checks still
  // run.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int i = 0; i < 150; ++i) {
      Vector3 o = spot(), d = Vector3(next() * 2 - 1, next() * 0.4f - 0.2f, next() * 2 - 1).Normalized();
      float expected;
      // As the query normalises it once more.
      int64_t id = BruteNearest(o, d / d.Magnitude(), expected);
      RaycastHit hit;
      bool any = Physics::Raycast(o, d, hit, 1000, Physics::AllLayers);
      ASSERT_EQ(any, id >= 0) << "ray " << i;
      if (!any) continue;
      EXPECT_EQ(hit.collider->Id(), id) << "ray " << i;
      // Exact equality is fair because both sides run the same narrow phase on the same direction;
      // the sphere casts below get a tolerance instead.
      EXPECT_EQ(hit.distance, expected) << "ray " << i;
    }
    for (int i = 0; i < 50; ++i) {
      Vector3 c = spot();
      float r = next() * 12;
      std::vector<int64_t> ids;
      for (const Ref<Collider>& col : Physics::OverlapSphere(c, r)) ids.push_back(col->Id());
      EXPECT_EQ(ids, BruteOverlap(c, r)) << "sphere " << i;
      Vector3 e = c + Vector3(next() * 10 - 5, next() * 4 - 2, next() * 10 - 5);
      EXPECT_EQ(Physics::CheckCapsule(c, e, r * 0.2f, Physics::AllLayers), BruteCapsule(c, e, r * 0.2f))
          << "capsule " << i;
      Vector3 d = Vector3(next() * 2 - 1, next() * 0.4f - 0.2f, next() * 2 - 1).Normalized();
      float expected;
      int64_t id = BruteSphereCast(c, r * 0.1f, d / d.Magnitude(), expected);
      RaycastHit hit;
      bool any = Physics::SphereCast(c, r * 0.1f, d, hit, 1000, Physics::AllLayers);
      ASSERT_EQ(any, id >= 0) << "sphere cast " << i;
      if (!any) continue;
      EXPECT_EQ(hit.collider->Id(), id) << "sphere cast " << i;
      EXPECT_NEAR(hit.distance, expected, 1e-3f) << "sphere cast " << i;
    }
  };
  check("built");
  for (int round = 0; round < 40; ++round) {  // past the refits that trigger a rebuild
    // Each round moves every third unit, 100 of 300, starting one further each time, so three
    // rounds move them all once. Checks come after rounds 0, 13, 26 and 39, and the moves between
    // them pile up without a query.
    for (size_t i = static_cast<size_t>(round) % 3; i < moving.size(); i += 3)
      moving[i]->GetTransform()->Translate(Vector3(next() * 6 - 3, 0, next() * 6 - 3));
    if (round % 13 == 0) check("moved");
  }
  for (size_t i = 0; i < moving.size(); i += 7) moving[i]->SetActive(false);
  check("some deactivated");
}

// The moving set's tree refits only the paths above the colliders that moved since the last
// query: whatever the pattern, every query after the moves answers as testing every collider.
TEST(PhysicsQuery, QueriesAfterAFewMovesAgreeWithTestingEveryCollider) {
  struct Step {
    std::vector<int> moved;  // indices into the 8 x 8 grid of spheres
    Vector3 by;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  auto repeated = [](std::vector<int> moved, Vector3 by, int times) {
    return std::vector<Step>(static_cast<size_t>(times), Step{std::move(moved), by});
  };
  std::vector<Step> walk;  // a different sphere each step, past the rebuild after many refits
  // 13 and 64 share no factor, so the 40 steps pick 40 different spheres: 0, 13, 26, 39, 52, 1 and
  // so on.
  for (int i = 0; i < 40; ++i) walk.push_back({{(i * 13) % 64}, Vector3(i % 2 ? 9.0f : -9.0f, 0, 3)});
  std::vector<Step> many;  // more than an eighth of the set at once, then one alone
  std::vector<int> half;
  // The even indices make 32 of 64, above the eighth, which is 8; sphere 5, moved next, is not
  // among them.
  for (int i = 0; i < 64; i += 2) half.push_back(i);
  many.push_back({half, Vector3(1.5f, 0, 0)});
  many.push_back({{5}, Vector3(0, 0, 30)});
  many.push_back({half, Vector3(-1.5f, 0, 0)});
  // Sphere 27 starts at x 12 and moves by exactly one grid spacing, so for four steps it coincides
  // with spheres 28 to 31 in turn; where a ray reaches two at once, the smaller id has to win. In
  // the crossing case 9 goes from x 4 to 7 and 10 from 8 to 5, which swaps their order.
  const std::vector<Case> cases = {
      {"one sphere out of the grid, step by step", repeated({27}, Vector3(4, 0, 0), 12)},
      {"two neighbours apart", repeated({9, 10}, Vector3(0, 0, 5), 6)},
      {"neighbours crossing", {{{9}, Vector3(3, 0, 0)}, {{10}, Vector3(-3, 0, 0)}, {{9, 10}, Vector3(0, 0, -20)}}},
      {"out and back", {{{0}, Vector3(60, 0, 60)}, {{0}, Vector3(-60, 0, -60)}, {{63}, Vector3(-70, 0, 0)}}},
      {"a different sphere each step", walk},
      {"many then one", many},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::vector<Ref<GameObject>> grid;
    for (int i = 0; i < 64; ++i) {
      auto g = GameObject::Create("unit");
      g->GetTransform()->SetPosition(Vector3(static_cast<float>(i % 8) * 4, 0, static_cast<float>(i / 8) * 4));
      g->AddComponent<SphereCollider>()->SetRadius(1);
      grid.push_back(g);
    }
    std::vector<Vector3> probes;
    for (int i = 0; i < 64; ++i) probes.push_back(grid[static_cast<size_t>(i)]->GetTransform()->Position());
    int step = 0;
    for (const Step& s : c.steps) {
      ++step;
      for (int i : s.moved) {
        const Ref<Transform>& t = grid[static_cast<size_t>(i)]->GetTransform();
        // All the spheres of a step are moved before the first query, so one update has to take in
        // the whole group.
        t->SetPosition(t->Position() + s.by);
        // Places are only added, so every later step looks again at each spot a sphere has left.
        probes.push_back(t->Position());
      }
      // Along each row and column of the grid's first place, toward the moved ones, and at every
      // place a sphere stood or stands.
      for (int line = 0; line < 8; ++line) {
        const float at = static_cast<float>(line) * 4;
        for (auto [o, d] :
             {std::pair{Vector3(-200, 0, at), Vector3(1, 0, 0)}, std::pair{Vector3(at, 0, -200), Vector3(0, 0, 1)},
              std::pair{Vector3(200, 0.5f, at), Vector3(-1, 0, 0)}}) {
          float expected;
          const int64_t id = BruteNearest(o, d, expected);
          RaycastHit hit;
          const bool any = Physics::Raycast(o, d, hit, 1000, Physics::AllLayers);
          ASSERT_EQ(any, id >= 0) << "step " << step << ", line " << line;
          if (!any) continue;
          EXPECT_EQ(hit.collider->Id(), id) << "step " << step << ", line " << line;
          EXPECT_EQ(hit.distance, expected) << "step " << step << ", line " << line;
        }
      }
      for (int i : s.moved) {
        Vector3 from = grid[static_cast<size_t>(i)]->GetTransform()->Position();
        // Both the new place and the one just left are searched. A radius of 1.5 reaches centres
        // within 2.5, less than the grid spacing of 4, so the untouched neighbours of a grid place
        // stay out.
        for (Vector3 p : {from, from - s.by}) {
          std::vector<int64_t> ids;
          for (const Ref<Collider>& col : Physics::OverlapSphere(p, 1.5f)) ids.push_back(col->Id());
          EXPECT_EQ(ids, BruteOverlap(p, 1.5f)) << "step " << step << ", sphere " << i;
        }
      }
      for (Vector3 p : probes) {
        std::vector<int64_t> ids;
        for (const Ref<Collider>& col : Physics::OverlapSphere(p, 0.5f)) ids.push_back(col->Id());
        EXPECT_EQ(ids, BruteOverlap(p, 0.5f)) << "step " << step;
      }
    }
  }
}
