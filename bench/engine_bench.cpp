// One frame of a scene with 10,000 objects, each with one updating component, reported as
// nanoseconds per component update, beside a plain loop of virtual calls over the same
// components. The ratio of the two is the frame loop's bookkeeping overhead.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/loop/Engine.h"

// Outside the unnamed namespace: there the compiler could prove that nothing overrides Update and
// call it directly in the plain loop, which would then skip the virtual call (and the load of the
// object's table pointer) that the frame loop makes for every component.
namespace engine_bench {
class Spinner : public Component {
 public:
  float angle = 0;
  // Kept out of line so both loops make a real call per component.
  [[gnu::noinline]] void Update() override { angle += 1.0f; }
};
}  // namespace engine_bench

namespace {
constexpr int kObjects = 10000;
using engine_bench::Spinner;

struct Scene10k {
  Engine engine;
  std::vector<Spinner*> spinners;
  Scene10k() {
    for (int i = 0; i < kObjects; ++i) {
      auto g = GameObject::Create("o" + std::to_string(i));
      spinners.push_back(g->AddComponent<Spinner>().Get());
    }
    engine.Step();  // starts
  }
};

void BM_FrameLoop(benchmark::State& state) {
  Scene10k scene;
  for (auto _ : state) scene.engine.Step();
  benchmark::DoNotOptimize(scene.spinners[0]->angle);
  state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
  Scene10k scene;
  std::vector<Spinner*> list = scene.spinners;
  for (auto _ : state) {
    for (Spinner* s : list) s->Update();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(list[0]->angle);
  state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Repeated and compared by median: the machine is shared, single runs are noisy.
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, "frame loop / plain virtual loop, aim at most 2x",
                              {{"per component update", "BM_FrameLoop", "BM_PlainVirtualLoop"}});
}
