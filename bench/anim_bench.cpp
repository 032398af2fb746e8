// One frame of 300 animators, each with two layers whose clips carry four events, beside a plain
// loop that advances the same 600 clip clocks and checks the same events by hand. The ratio is
// what the animation step's bookkeeping costs over the bare clocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

namespace {
constexpr int kAnimators = 300;
constexpr int kLayers = 2;
// Fractions of a clip's length: 0.35 falls at 0.28 s in the 0.8 s clips of the upper layer.
constexpr float kEventTimes[4] = {0.1f, 0.35f, 0.6f, 0.85f};

// Receives the events in both benchmarks through the same lookup by name, so that cost is on both
// sides of the ratio.
class Sink : public Component {
 public:
  int calls = 0;
  void Step() { ++calls; }
  bool CallOperation(std::string_view name, const OperationArg& arg) override {
    static const OperationTable<Sink> table{{"Step", &Sink::Step}};
    return table.Call(this, name, arg) || Component::CallOperation(name, arg);
  }
};

std::shared_ptr<AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>("Bench");
  c->AddTrigger("Run");
  c->AddFloat("Speed");
  for (int l = 0; l < kLayers; ++l) {
    auto& layer = c->AddLayer(l == 0 ? "Base" : "Upper", l == 0 ? 1.0f : 0.5f);
    for (const char* name : {"Idle", "Run"}) {
      auto clip =
          std::make_shared<AnimationClip>(std::string(name) + std::to_string(l), l == 0 ? 1.0f : 0.8f, WrapMode::Loop);
      for (float t : kEventTimes) clip->AddEvent(t * clip->Length(), "Step");
      layer.AddState(name, clip);
    }
    // The benchmark neither fires Run nor sets Speed, so it never drives the layers from one state
    // to the other itself.
    layer.AddTransition("Idle", "Run").If("Run");
    layer.AddTransition("Run", "Idle").Greater("Speed", 10);
  }
  return c;
}

struct Crowd {
  Engine engine;
  std::vector<Sink*> sinks;
  explicit Crowd(bool withAnimators) {
    auto controller = MakeController();
    for (int i = 0; i < kAnimators; ++i) {
      auto g = GameObject::Create("a" + std::to_string(i));
      sinks.push_back(g->AddComponent<Sink>().Get());
      if (withAnimators) g->AddComponent<Animator>(controller);
    }
    // Takes the objects' first frame here, outside the timed loop.
    engine.Step();
  }
};

void BM_AnimatorFrame(benchmark::State& state) {
  Crowd crowd(true);
  for (auto _ : state) crowd.engine.Step();
  benchmark::DoNotOptimize(crowd.sinks[0]->calls);
}

// The same clocks and event checks written out by hand, in a frame of the same engine.
void BM_PlainClocks(benchmark::State& state) {
  Crowd crowd(false);
  struct Clock {
    double time = 0, length = 1;
    Sink* sink = nullptr;
  };
  std::vector<Clock> clocks;
  for (int i = 0; i < kAnimators; ++i)
    for (int l = 0; l < kLayers; ++l) clocks.push_back({0, l == 0 ? 1.0 : 0.8, crowd.sinks[static_cast<size_t>(i)]});
  const double dt = 1.0 / 60;
  for (auto _ : state) {
    // The engine's own frame is timed here too, leaving the animators against the hand-written
    // clocks as the difference.
    crowd.engine.Step();
    for (Clock& c : clocks) {
      const double from = c.time, to = c.time + dt;
      // One subtraction is enough, as a step of 1/60 s is much shorter than either clip.
      c.time = to >= c.length ? to - c.length : to;
      for (float e : kEventTimes) {
        const double at = e * c.length;
        // The open start and closed end make an event on a frame boundary fire once, not twice.
        // The second half covers the stretch after a wrap: from 0.795 to 0.812 in a 0.8 s clip, it
        // checks up to 0.012.
        if ((at > from && at <= to) || (to >= c.length && at <= to - c.length))
          c.sink->CallOperation("Step", OperationArg{});
      }
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(crowd.sinks[0]->calls);
}

// Repetitions supply the median that RatioReporter prefers. Both benchmarks need the same unit,
// because the reporter divides times already converted to it.
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlainClocks)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // The names must match the registered benchmarks exactly, or the report prints "not measured".
  // The aim in the heading is only printed and doesn't affect the exit code.
  return bench::RunWithRatios(argc, argv, "animation step / hand-written clocks, aim within 5x and under 50 us",
                              {{"one frame, 300 animators x 2 layers", "BM_AnimatorFrame", "BM_PlainClocks"}});
}
