// The menu shell's cost of a screen: opening and closing the power popup through the router (the
// layer stack's cached template, the route's four links, its data passed in, the stack's orders
// and canvases, then the Hide undoing the links and removing the layer), beside the same template
// instantiated and destroyed by hand with the same four listeners and the same data call.
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "engine/core/Scene.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/screens/StandIns.h"
#include "ui/testing/MenuDriver.h"

namespace {

using VelmorFW::EventDriven::Bind;

// The deferred destroys of both sides are flushed by a frame every this many cycles, untimed.
constexpr int kCyclesPerFrame = 32;

// The booted menus both sides run in (made in main, gone before exit).
MenuDriver* menus = nullptr;

MenuDriver& Menus() { return *menus; }

void Flush(benchmark::State& state, MenuDriver& d, int64_t cycle) {
  if ((cycle + 1) % kCyclesPerFrame != 0) return;
  state.PauseTiming();
  d.engine().Step();
  state.ResumeTiming();
}

// The router's commands as a screen reaches them: through messages linked once, not found by name
// in the scene on every call (the driver's way, which would be timed with the router).
void BM_RouterPopup(benchmark::State& state) {
  MenuDriver& d = Menus();
  SocketO_UIManager& commands = *d.Router().SocketO;
  const PowerRequireData data{};
  int64_t cycle = 0;
  for (auto _ : state) {
    commands.ShowPopupPower->Call(data);
    commands.HidePopupPower->Call();
    Flush(state, d, cycle++);
  }
  if (!d.StackNames().empty()) state.SkipWithError("the popup stayed open");
}

// What the hand-wired peer's four listeners call.
struct Receiver {
  int calls = 0;
  void Hide() { ++calls; }
  void Arsenal(int32_t, ArsenalTabType) { ++calls; }
  void Match() { ++calls; }
};

void BM_HandWiredPopup(benchmark::State& state) {
  MenuDriver& d = Menus();
  Ref<GameObject> prefab = Templates::Get(LayerTemplates::PathOf("E_LPopupPower"));
  Ref<Transform> parent = d.Stack().GetTransform();
  Receiver receiver;
  const PowerRequireData data{};
  int64_t cycle = 0;
  for (auto _ : state) {
    Ref<GameObject> g =
        EngineObject::Instantiate(prefab, Vector3::Zero(), prefab->GetTransform()->LocalRotation(), parent);
    Ref<C_LPopupPower> popup = g->GetComponent<C_LPopupPower>();
    Ref<C_VMF_UI_Layer> base = g->GetComponent<C_VMF_UI_Layer>();
    popup->SocketO->HideThis->AddListener(Bind<&Receiver::Hide>(&receiver));
    base->SocketO->HideThis->AddListener(Bind<&Receiver::Hide>(&receiver));
    popup->SocketO->ShowArsenalNewWithTab->AddListener(Bind<&Receiver::Arsenal>(&receiver));
    popup->SocketO->ShowMatchMaking->AddListener(Bind<&Receiver::Match>(&receiver));
    popup->SocketO->Init->Call(data);
    popup->SocketO->HideThis->RemoveListener(Bind<&Receiver::Hide>(&receiver));
    base->SocketO->HideThis->RemoveListener(Bind<&Receiver::Hide>(&receiver));
    popup->SocketO->ShowArsenalNewWithTab->RemoveListener(Bind<&Receiver::Arsenal>(&receiver));
    popup->SocketO->ShowMatchMaking->RemoveListener(Bind<&Receiver::Match>(&receiver));
    GameObject::Destroy(g);
    Flush(state, d, cycle++);
  }
  benchmark::DoNotOptimize(receiver.calls);
}

BENCHMARK(BM_RouterPopup)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_HandWiredPopup)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  MenuDriver driver({SHOREHOLD_PACKAGED_DATA_DIR, "", ""});
  driver.Boot();
  driver.Command("OnHideMainMenu");
  driver.Settle();
  menus = &driver;
  int status = bench::RunWithRatios(
      argc, argv, "Menu shell / hand-wired peer (aim: at most 1.3x)",
      {{"popup open and close through the router / by hand", "BM_RouterPopup", "BM_HandWiredPopup"}});
  menus = nullptr;
  return status;
}
