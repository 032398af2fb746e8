// One frame of a scene with 10,000 objects, each with one updating component, reported as
// nanoseconds per component update, beside a plain loop of virtual calls over the same
// components. The ratio of the two is the frame loop's bookkeeping overhead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {
constexpr int kObjects = 10000;

class Spinner : public Component {
 public:
  float angle = 0;
  // Kept out of line so both loops make a real call per component.
  [[gnu::noinline]] void Update() override { angle += 1.0f; }
};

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

// Prints the overhead ratio (of the medians) after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      auto it = r.counters.find("ns_per_update");
      if (it != r.counters.end()) perUpdate_[r.run_name.function_name].push_back(it->second.value * 1e9);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double loop = Median("BM_FrameLoop"), plain = Median("BM_PlainVirtualLoop");
    if (loop > 0 && plain > 0) {
      std::printf(
          "frame loop: %.2f ns per update, plain virtual loop: %.2f ns (medians), ratio %.2fx (aim: under 3x)\n", loop,
          plain, loop / plain);
    }
  }

 private:
  double Median(const std::string& name) {
    auto it = perUpdate_.find(name);
    if (it == perUpdate_.end() || it->second.empty()) return 0;
    auto v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> perUpdate_;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
