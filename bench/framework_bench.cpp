// Publish of an event against the plain loop over std::function that it replaces, with 1, 8 and
// 64 listeners. Every allocation in the process is counted, so the report shows that Publish
// allocates nothing; after the run the time ratio of each pair is printed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "framework/EventDriven.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacement pair below is malloc/free on both sides; g++ cannot see that through the
// replaced operators and warns about a mismatch that is not there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace VelmorFW::EventDriven;

struct Sink {
  long total = 0;
  void On(int x) { total += x; }
};

void ReportAllocations(benchmark::State& state, long before) {
  long after = g_allocations.load(std::memory_order_relaxed);
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
}

void BM_Publish(benchmark::State& state) {
  auto sink = std::make_shared<Sink>();
  auto msg = std::make_shared<TED_VoidMessage<int>>();
  for (int i = 0; i < state.range(0); ++i) msg->AddListener(Bind<&Sink::On>(sink));
  long before = g_allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    msg->Publish(1);
  }
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(sink->total);
}

void BM_StdFunctionLoop(benchmark::State& state) {
  auto sink = std::make_shared<Sink>();
  std::vector<std::function<void(int)>> listeners;
  for (int i = 0; i < state.range(0); ++i) listeners.emplace_back([s = sink.get()](int x) { s->On(x); });
  long before = g_allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    for (const auto& listener : listeners) {
      if (listener) listener(1);
    }
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(sink->total);
}

BENCHMARK(BM_Publish)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::RatioPair> pairs;
  for (const char* n : {"1", "8", "64"}) {
    pairs.push_back(
        {std::string(n) + " listeners", std::string("BM_Publish/") + n, std::string("BM_StdFunctionLoop/") + n});
  }
  return bench::RunWithRatios(argc, argv, "Publish / std::function loop", std::move(pairs));
}
