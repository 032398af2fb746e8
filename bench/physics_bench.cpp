// Physics queries on a seeded battle-like scene (a 600 x 600 height-field ground, 40 static boxes,
// 200 moving boxes, spheres and capsules), each beside a brute-force loop over every collider with
// the same narrow phase. The ratios are the broad phase's gain. Also: rays per second, the sync
// after moving every moving collider, and a physics step with 20 triggers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace {
using physics_detail::Entry;

// A fixed sequence on every platform.
struct Lcg {
  uint64_t state;
  float Next() {
    // Unsigned overflow wraps, so this is arithmetic modulo 2^64 with the same result on any
    // compiler.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // Takes the top 24 bits, which a float holds exactly, and divides by 2^24: the result runs
    // from 0 to 16777215/16777216 and never reaches 1. The low bits of such a generator repeat
    // with short periods, so they are dropped.
    return static_cast<float>((state >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// The engine is declared first so that it exists before the constructor body creates objects and
// is destroyed after the refs in moving. All draws come from one generator, so an extra draw
// shifts everything placed after it. Ground, buildings and the first 200 units match between the
// 200 and 2000 scenes, but the rays, drawn last, differ.
struct Battle {
  Engine engine;
  std::vector<Ref<Transform>> moving;
  std::vector<Vector3> origins, dirs;

  explicit Battle(int dynamicCount, int triggers = 0) {
    Lcg rng{12345};
    Heightfield field;
    field.origin = {-300, 0, -300};
    field.cellSize = 10;
    // 61 samples a side make 60 cells of 10, which is 600 units, from -300 to 300.
    field.countX = field.countZ = 61;
    for (int i = 0; i < 61 * 61; ++i) field.heights.push_back(rng.Range(0, 2));
    auto ground = GameObject::Create("ground");
    ground->SetStatic(true);
    ground->AddComponent<HeightfieldCollider>()->SetHeightfield(field);
    for (int i = 0; i < 40; ++i) {
      auto g = GameObject::Create("building");
      g->SetStatic(true);
      // A braced list is evaluated left to right, so x takes the first draw and z the second.
      // Height 3 is half the box height of 6, which puts the base at 0.
      g->GetTransform()->SetPosition({rng.Range(-280, 280), 3, rng.Range(-280, 280)});
      g->GetTransform()->SetRotation(Quaternion::Euler(0, rng.Range(0, 360), 0));
      g->AddComponent<BoxCollider>()->SetSize({rng.Range(4, 20), 6, rng.Range(4, 20)});
    }
    for (int i = 0; i < dynamicCount; ++i) {
      auto g = GameObject::Create("unit");
      // The same remainder picks the shape below, so the capsules are the units on layer 9. 200
      // units give 67 capsules, 67 spheres and 66 boxes.
      g->SetLayer(i % 3 == 0 ? 9 : 0);
      g->GetTransform()->SetPosition({rng.Range(-290, 290), rng.Range(0.5f, 4), rng.Range(-290, 290)});
      switch (i % 3) {
        case 0:
          g->AddComponent<CapsuleCollider>();
          break;
        case 1:
          g->AddComponent<SphereCollider>()->SetRadius(rng.Range(0.3f, 1.5f));
          break;
        default:
          g->AddComponent<BoxCollider>()->SetSize({rng.Range(1, 4), rng.Range(1, 3), rng.Range(1, 6)});
          break;
      }
      // Index 0 relies on the switch having just added a collider. The first units become triggers
      // without using a draw, so the scene with 20 triggers has the same layout as the one with
      // none.
      if (i < triggers) g->GetComponents<Collider>()[0]->SetIsTrigger(true);
      moving.push_back(g->GetTransform());
    }
    // The count must stay a power of two in step with the & 1023 masks in the timed loops.
    for (int i = 0; i < 1024; ++i) {
      origins.push_back({rng.Range(-290, 290), rng.Range(1, 6), rng.Range(-290, 290)});
      // The small y range keeps most rays nearly level, so they cross much of the scene.
      dirs.push_back(Vector3(rng.Range(-1, 1), rng.Range(-0.05f, 0.02f), rng.Range(-1, 1)).Normalized());
    }
    // Brings the new colliders in line here, outside the timed loops.
    engine.Step();
    Physics::SyncTransforms();
  }
};

// The nearest hit by testing every collider.
bool BruteRay(Vector3 origin, Vector3 dir, float maxDistance, int mask) {
  auto& world = physics_detail::World();
  world.Sync();
  const Entry* best = nullptr;
  float bestT = maxDistance;
  world.All([&](const Entry& e) {
    // The cast to unsigned makes the shift bring in zeros even for a negative mask. Layer 9 passes
    // when bit 9 is set: 0x200 >> 9 is 1.
    if (!((static_cast<unsigned>(mask) >> e.object->Layer()) & 1u)) return;
    float t;
    Vector3 n;
    // bestT is also the reach given to the shape test, so it shrinks with each hit. Hits at 40, 25
    // and 30 leave 25. The first hit is taken even at exactly maxDistance; later ones must be
    // strictly nearer.
    if (physics_detail::RayShape(e.shape, origin, dir, bestT, t, n) && (!best || t < bestT)) {
      best = &e;
      bestT = t;
    }
  });
  return best != nullptr;
}

// With cap 0 the segment shrinks to a point and the test is a sphere of radius r; otherwise it is
// an upright capsule from c to c + cap. No layer is filtered out.
int BruteOverlap(Vector3 c, float r, float cap = 0) {
  auto& world = physics_detail::World();
  world.Sync();
  std::vector<const Entry*> found;
  world.All([&](const Entry& e) {
    Vector3 p, q;
    // Touching, a gap of exactly 0, counts as an overlap.
    if (physics_detail::SegmentGap(e.shape, c, c + Vector3(0, cap, 0), r, 0, p, q) <= 0) found.push_back(&e);
  });
  std::sort(found.begin(), found.end(), [](const Entry* x, const Entry* y) { return x->id < y->id; });
  return static_cast<int>(found.size());
}

// One engine runs at a time: the scene is rebuilt when a benchmark wants another one.
std::unique_ptr<Battle>& SceneSlot() {
  static std::unique_ptr<Battle> current;
  return current;
}
// Keeps the scene across calls with the same two counts, as a benchmark function may run several
// times. A rebuild invalidates references returned earlier.
Battle& Scene(int dynamicCount, int triggers = 0) {
  std::unique_ptr<Battle>& current = SceneSlot();
  static int count = -1, trig = -1;
  if (!current || count != dynamicCount || trig != triggers) {
    // The old scene must go first: make_unique alone would build the new engine while the old one
    // still lived.
    current.reset();
    current = std::make_unique<Battle>(dynamicCount, triggers);
    count = dynamicCount;
    trig = triggers;
  }
  return *current;
}
Battle& Scene200() { return Scene(200); }
Battle& Scene2000() { return Scene(2000); }

void LongRays(benchmark::State& state, Battle& b, bool brute) {
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // Wraps after 1024 rays. The reach of 1000 exceeds the ground's diagonal of about 849.
    size_t k = i++ & 1023;
    bool hit = brute ? BruteRay(b.origins[k], b.dirs[k], 1000, Physics::DefaultRaycastLayers)
                     : Physics::Raycast(b.origins[k], b.dirs[k], 1000);
    hits += hit ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_LongRay(benchmark::State& s) { LongRays(s, Scene200(), false); }
void BM_LongRayBrute(benchmark::State& s) { LongRays(s, Scene200(), true); }
void BM_LongRay2000(benchmark::State& s) { LongRays(s, Scene2000(), false); }
void BM_LongRay2000Brute(benchmark::State& s) { LongRays(s, Scene2000(), true); }

void DownRays(benchmark::State& state, bool brute) {
  Battle& b = Scene200();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    size_t k = i++ & 1023;
    // Origins at height 1 to 6 start at 21 to 26, above the buildings' tops at 6, and 100 down
    // passes the ground.
    Vector3 o = b.origins[k] + Vector3(0, 20, 0);
    bool hit = brute ? BruteRay(o, Vector3::Down(), 100, Physics::DefaultRaycastLayers)
                     : Physics::Raycast(o, Vector3::Down(), 100);
    hits += hit ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
void BM_DownRay(benchmark::State& s) { DownRays(s, false); }
void BM_DownRayBrute(benchmark::State& s) { DownRays(s, true); }

void Overlaps(benchmark::State& state, bool brute, bool capsule) {
  Battle& b = Scene200();
  size_t i = 0;
  int total = 0;
  for (auto _ : state) {
    Vector3 c = b.origins[i++ & 1023];
    if (capsule) {
      // Adds 1 or 0 per query, while the sphere branch adds the number of colliders found.
      total += brute ? BruteOverlap(c, 0.5f, 1.5f) > 0
                     : Physics::CheckCapsule(c, c + Vector3(0, 1.5f, 0), 0.5f, Physics::AllLayers);
    } else {
      total += brute ? BruteOverlap(c, 5) : static_cast<int>(Physics::OverlapSphere(c, 5).size());
    }
  }
  benchmark::DoNotOptimize(total);
}
void BM_OverlapSphere(benchmark::State& s) { Overlaps(s, false, false); }
void BM_OverlapSphereBrute(benchmark::State& s) { Overlaps(s, true, false); }
void BM_CheckCapsule(benchmark::State& s) { Overlaps(s, false, true); }
void BM_CheckCapsuleBrute(benchmark::State& s) { Overlaps(s, true, true); }

// Moving every moving collider, then one query that brings them in line; beside the moves alone.
void MoveAll(benchmark::State& state, bool sync) {
  Battle& b = Scene200();
  float dx = 0.01f;
  for (auto _ : state) {
    for (const Ref<Transform>& t : b.moving) t->SetPosition(t->Position() + Vector3(dx, 0, 0));
    // Alternating the sign keeps the units from drifting out of the shared scene over many
    // iterations.
    dx = -dx;
    if (sync) Physics::SyncTransforms();
  }
}
void BM_MoveAndSync(benchmark::State& s) { MoveAll(s, true); }
void BM_MoveOnly(benchmark::State& s) { MoveAll(s, false); }

// A physics step (no bodies) with 20 of the 200 moving colliders as triggers.
void BM_TriggerStep(benchmark::State& state) {
  // Called only to make this scene current; the step below goes through the global world.
  Scene(200, 20);
  auto& world = physics_detail::World();
  for (auto _ : state) world.Step(0.02f);
}
}  // namespace

BENCHMARK(BM_LongRay);
BENCHMARK(BM_LongRayBrute);
BENCHMARK(BM_DownRay);
BENCHMARK(BM_DownRayBrute);
BENCHMARK(BM_OverlapSphere);
BENCHMARK(BM_OverlapSphereBrute);
BENCHMARK(BM_CheckCapsule);
BENCHMARK(BM_CheckCapsuleBrute);
BENCHMARK(BM_MoveAndSync);
BENCHMARK(BM_MoveOnly);
// Registered after the 200-unit group so that, in this order, each scene is built once.
BENCHMARK(BM_LongRay2000);
BENCHMARK(BM_LongRay2000Brute);
BENCHMARK(BM_TriggerStep);

int main(int argc, char** argv) {
  // The kept scene goes before the engine's own statics do: left to the exit handlers, it would
  // tear its colliders out of a physics world already freed.
  const int rc = bench::RunWithRatios(argc, argv, "physics queries against a loop over every collider",
                                      {{"long ray, 200 moving", "BM_LongRay", "BM_LongRayBrute"},
                                       {"short down ray", "BM_DownRay", "BM_DownRayBrute"},
                                       {"OverlapSphere r 5", "BM_OverlapSphere", "BM_OverlapSphereBrute"},
                                       {"CheckCapsule", "BM_CheckCapsule", "BM_CheckCapsuleBrute"},
                                       {"long ray, 2000 moving", "BM_LongRay2000", "BM_LongRay2000Brute"},
                                       {"move 200 and sync vs move only", "BM_MoveAndSync", "BM_MoveOnly"}});
  SceneSlot().reset();
  return rc;
}
