// A map's first mesh in a process, from its baked file beside a rasterised build, and navigation
// on a 600 x 600 m battlefield with 40 blocks (cell 0.3 m): the mesh build, a carve,
// CalculatePath and SamplePosition beside the raw Detour calls doing the same work
// (findNearestPoly, findPath, findStraightPath), and one navigation step of 100 moving agents
// beside a dtCrowd update of the same agents with avoidance off.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Application.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/detail/NavWorld.h"

using namespace nav_detail;

namespace {
constexpr int kPairs = 256;
constexpr int kAgents = 100;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<NavMeshBuildSource> Battlefield() {
  std::vector<NavMeshBuildSource> s;
  s.push_back({Mesh::Plane({600, 600}, 8, 8), NavMeshArea::Walkable});
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(-280, 280), size(4, 20);
  for (int i = 0; i < 40; ++i) {
    const Vector3 dims{size(rng), 3, size(rng)};
    s.push_back({Mesh::Box(dims, {at(rng), 1.5f, at(rng)}), NavMeshArea::Walkable, true});
  }
  return s;
}

NavMeshBuildSettings BattleSettings() {
  NavMeshBuildSettings settings;
  settings.threads = 8;
  return settings;
}

// One engine and mesh for the whole run, with seeded point pairs on the mesh.
struct Field {
  Engine engine;
  std::vector<Vector3> from, to;
  Field() {
    NavMeshBuildReport r = NavMeshBuilder::Build(BattleSettings(), Battlefield());
    if (!r.ok) throw std::runtime_error(r.error);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-295, 295);
    auto point = [&] {
      for (;;) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition({at(rng), 0, at(rng)}, hit, 1, NavMesh::AllAreas)) return hit.position;
      }
    };
    while (static_cast<int>(from.size()) < kPairs) {
      const Vector3 a = point(), b = point();
      // Long walks, so agents keep moving for the whole measurement.
      if (Vector3::Distance(a, b) < 200) continue;
      from.push_back(a);
      to.push_back(b);
    }
  }
  NavMeshData& Data() { return *NavAccess::Mesh(0); }
};

Field& TheField() {
  static Field field;
  return field;
}

void BM_MeshBuild(benchmark::State& state) {
  Field& f = TheField();
  const std::vector<NavMeshBuildSource> sources = Battlefield();
  NavMeshBuildSettings settings = BattleSettings();
  settings.threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    NavMeshBuildReport r = NavMeshBuilder::Build(settings, sources);
    benchmark::DoNotOptimize(r.polygons);
    state.counters["polygons"] = r.polygons;
    state.counters["tiles"] = r.tiles;
  }
  (void)f;
}

// A map the size of the packaged ones (about 8 x 8 tiles) and its baked file in a packaged folder
// of the run's own.
std::vector<NavMeshBuildSource> SmallMap() {
  std::vector<NavMeshBuildSource> s;
  s.push_back({Mesh::Plane({110, 110}, 4, 4), NavMeshArea::Walkable});
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> at(-50, 50), size(2, 8);
  for (int i = 0; i < 24; ++i)
    s.push_back({Mesh::Box({size(rng), 3, size(rng)}, {at(rng), 1.5f, at(rng)}), NavMeshArea::Walkable, true});
  return s;
}

// Another agent type, so the battlefield's mesh stays for the benchmarks after.
NavMeshBuildSettings SmallMapSettings() {
  NavMeshBuildSettings settings;
  settings.agentTypeID = 3;
  return settings;
}

struct BakedFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("shorehold-nav-bench-" + std::to_string(::getpid()));
  BakedFolder() {
    std::filesystem::create_directories(path);
    std::string error;
    const std::vector<uint8_t> bytes = NavMeshBake::Bake(SmallMapSettings(), SmallMap(), error);
    if (bytes.empty()) throw std::runtime_error(error);
    std::ofstream(path / "small.navmesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~BakedFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A map's first mesh in a process (no tiles kept from an earlier build): from its baked file, and
// rasterised, the peer.
void BM_FirstMeshFromBakedFile(benchmark::State& state) {
  Field& f = TheField();
  static BakedFolder folder;
  Application::SetPackagedDataPath(folder.path.string());
  const std::vector<NavMeshBuildSource> sources = SmallMap();
  for (auto _ : state) {
    NavMeshBake::ForgetKeptBuilds();
    NavMeshTilesFrom from = NavMeshTilesFrom::Rasterised;
    NavMeshBuildReport r = NavMeshBake::Build(SmallMapSettings(), sources, "small.navmesh", &from);
    if (!r.ok || from != NavMeshTilesFrom::Baked) {
      state.SkipWithError("the baked file was not used");
      break;
    }
    state.counters["tiles"] = r.tiles;
  }
  NavMeshBuilder::Remove(SmallMapSettings().agentTypeID);
  (void)f;
}

void BM_FirstMeshRasterised(benchmark::State& state) {
  Field& f = TheField();
  const std::vector<NavMeshBuildSource> sources = SmallMap();
  for (auto _ : state) {
    NavMeshBake::ForgetKeptBuilds();
    NavMeshBuildReport r = NavMeshBuilder::Build(SmallMapSettings(), sources);
    state.counters["tiles"] = r.tiles;
  }
  NavMeshBuilder::Remove(SmallMapSettings().agentTypeID);
  (void)f;
}

void BM_CarveAndRestore(benchmark::State& state) {
  Field& f = TheField();
  NavWorld& world = *NavAccess::World();
  auto g = GameObject::Create("plug");
  g->GetTransform()->SetPosition({f.from[0].x, 1, f.from[0].z});
  auto obstacle = g->AddComponent<NavMeshObstacle>();
  obstacle->SetSize({6, 3, 6});
  obstacle->SetCarving(true);
  for (auto _ : state) {
    obstacle->SetEnabled(true);
    NavAccess::Step(world, 0);
    obstacle->SetEnabled(false);
    NavAccess::Step(world, 0);
  }
  EngineObject::Destroy(g);
  f.engine.Step();
}

void BM_CalculatePath(benchmark::State& state) {
  Field& f = TheField();
  NavMeshPath path;
  size_t corners = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      NavMesh::CalculatePath(f.from[i], f.to[i], NavMesh::AllAreas, path);
      corners += path.Corners().size();
    }
  }
  benchmark::DoNotOptimize(corners);
  state.counters["paths_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPairs, benchmark::Counter::kIsRate);
}

void BM_RawDetourPath(benchmark::State& state) {
  Field& f = TheField();
  NavMeshData& d = f.Data();
  std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> q(dtAllocNavMeshQuery());
  q->init(d.mesh.get(), 16384);
  dtQueryFilter filter;
  filter.setIncludeFlags(0xffff);
  const float ext[3] = {2, 4, 2};
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  std::vector<float> straight(kMaxCorners * 3);
  std::vector<unsigned char> flags(kMaxCorners);
  std::vector<dtPolyRef> refs(kMaxCorners);
  size_t corners = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      float a[3], b[3], na[3], nb[3];
      ToDt(f.from[i], a);
      ToDt(f.to[i], b);
      dtPolyRef ra = 0, rb = 0;
      q->findNearestPoly(a, ext, &filter, &ra, na);
      q->findNearestPoly(b, ext, &filter, &rb, nb);
      int n = 0, ns = 0;
      q->findPath(ra, rb, na, nb, &filter, polys.data(), &n, kMaxPathPolys);
      q->findStraightPath(na, nb, polys.data(), n, straight.data(), flags.data(), refs.data(), &ns, kMaxCorners);
      corners += static_cast<size_t>(ns);
    }
  }
  benchmark::DoNotOptimize(corners);
  state.counters["paths_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPairs, benchmark::Counter::kIsRate);
}

void BM_SamplePosition(benchmark::State& state) {
  Field& f = TheField();
  NavMeshHit hit;
  int found = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) found += NavMesh::SamplePosition(f.to[i] + Vector3(0.7f, 1, 0.4f), hit, 2, -1);
  }
  benchmark::DoNotOptimize(found);
  state.counters["samples_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPairs, benchmark::Counter::kIsRate);
}

void BM_RawDetourNearest(benchmark::State& state) {
  Field& f = TheField();
  NavMeshData& d = f.Data();
  std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> q(dtAllocNavMeshQuery());
  q->init(d.mesh.get(), 2048);
  dtQueryFilter filter;
  filter.setIncludeFlags(0xffff);
  const float ext[3] = {2, 2, 2};
  int found = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      float p[3], n[3];
      ToDt(f.to[i] + Vector3(0.7f, 1, 0.4f), p);
      dtPolyRef r = 0;
      q->findNearestPoly(p, ext, &filter, &r, n);
      found += r != 0;
    }
  }
  benchmark::DoNotOptimize(found);
}

// 100 agents walking their long paths; each iteration is one navigation step.
void BM_AgentsStep(benchmark::State& state) {
  Field& f = TheField();
  NavWorld& world = *NavAccess::World();
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < kAgents; ++i) {
    auto g = GameObject::Create("walker");
    g->GetTransform()->SetPosition(f.from[i]);
    agents.push_back(g->AddComponent<NavMeshAgent>());
    agents.back()->SetDestination(f.to[i]);
    objects.push_back(g);
  }
  NavAccess::Step(world, kFrame);  // paths
  for (auto _ : state) NavAccess::Step(world, kFrame);
  int moving = 0;
  for (auto& a : agents) moving += a->Velocity().SqrMagnitude() > 0;
  state.counters["moving_at_end"] = moving;
  for (auto& g : objects) EngineObject::Destroy(g);
  f.engine.Step();
}

void BM_CrowdUpdate(benchmark::State& state) {
  Field& f = TheField();
  NavMeshData& d = f.Data();
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  crowd->init(kAgents, 0.5f, d.mesh.get());
  crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2;
  params.maxAcceleration = 8;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = params.radius * 12;
  params.pathOptimizationRange = params.radius * 30;
  params.updateFlags = 0;  // no avoidance, no separation, no corridor optimisation: our agents' work
  const float ext[3] = {2, 4, 2};
  for (int i = 0; i < kAgents; ++i) {
    float p[3], t[3], nt[3];
    ToDt(f.from[i], p);
    ToDt(f.to[i], t);
    const int idx = crowd->addAgent(p, &params);
    dtPolyRef ref = 0;
    crowd->getNavMeshQuery()->findNearestPoly(t, ext, crowd->getFilter(0), &ref, nt);
    crowd->requestMoveTarget(idx, ref, nt);
  }
  // The crowd plans over several updates; let every agent get its path first.
  for (int i = 0; i < 60; ++i) crowd->update(kFrame, nullptr);
  for (auto _ : state) crowd->update(kFrame, nullptr);
  int moving = 0;
  for (int i = 0; i < kAgents; ++i) moving += dtVlenSqr(crowd->getAgent(i)->vel) > 0;
  state.counters["moving_at_end"] = moving;
}

// Repeated and compared by median: the machine is shared, single runs are noisy.
// Threads rasterising: 8 (the aim) and 1 (the work itself).
BENCHMARK(BM_MeshBuild)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_FirstMeshFromBakedFile)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FirstMeshRasterised)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CarveAndRestore)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_CalculatePath)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_RawDetourPath)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_RawDetourNearest)->Unit(benchmark::kMicrosecond)->Repetitions(5);
// A fixed number of steps keeps every agent walking (the paths are over 200 m long).
BENCHMARK(BM_AgentsStep)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5);
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5);
}  // namespace

int main(int argc, char** argv) {
  // Repetitions of the pairs interleave, so load from other processes falls on both sides alike
  // (a flag given on the command line still wins).
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  return bench::RunWithRatios(
      count, args.data(), "ours / raw Detour (aims: paths at most 1.2x, agents at most 1.0x and under 0.5 ms a step)",
      {{"CalculatePath, 256 pairs", "BM_CalculatePath", "BM_RawDetourPath"},
       {"a map's first mesh in a process: from its baked file / rasterised", "BM_FirstMeshFromBakedFile",
        "BM_FirstMeshRasterised"},
       {"SamplePosition, 256 points", "BM_SamplePosition", "BM_RawDetourNearest"},
       {"100 agents, one step", "BM_AgentsStep", "BM_CrowdUpdate"}});
}
