// UI toolkit speed, each beside its peer in the same run:
// - picking the topmost graphic under a point on a canvas of 1000 graphics in 10 canvas groups,
//   beside the standard caster that collects every hit and sorts them (aim: at least 1.5x faster);
// - one scroll step a frame (the step and the frame's canvas rebuild) of a recycling view of
//   10,000 records with 9 in view, beside a list holding one cell object per record (aim: at
//   least 100x faster, under 10 microseconds a step);
// - text layout in grapheme clusters per second (aim: at least 1 M/s);
// - frames of a 2,000-element scene (20 canvases, each a panel of rows in layout groups), beside
//   the same frame with every canvas rebuilt: an idle frame (aim: at most 0.05x) and a frame with
//   one changed element (aim: at most 0.1x).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

namespace {

Ref<GameObject> MakeRect(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  auto* rt = static_cast<RectTransform*>(g->GetTransform().Get());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return g;
}

Ref<Canvas> MakeCanvas() {
  Ref<GameObject> g = RectTransform::Create("Canvas");
  auto c = g->AddComponent<Canvas>();
  g->AddComponent<CanvasScaler>();
  g->AddComponent<GraphicRaycaster>();
  return c;
}

struct PickScene {
  Engine engine;
  Ref<Canvas> canvas;
  Ref<GraphicRaycaster> caster;
  std::vector<Vector2> points;
  PickScene() {
    canvas = MakeCanvas();
    caster = canvas->GetComponent<GraphicRaycaster>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-960, 960), y(-540, 540);
    for (int gi = 0; gi < 10; ++gi) {
      auto group = MakeRect("group" + std::to_string(gi), canvas->GetGameObject(), {0, 0}, {1920, 1080});
      group->AddComponent<CanvasGroup>();
      for (int i = 0; i < 100; ++i) MakeRect("g", group, {x(rng), y(rng)}, {200, 150})->AddComponent<Image>();
    }
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 1024; ++i) points.push_back({x(rng) + 960, y(rng) + 540});
  }
};

void BM_PickTopmost(benchmark::State& state) {
  PickScene s;
  size_t i = 0;
  for (auto _ : state) {
    Graphic* g = GraphicRaycaster::PickTopmost(*s.canvas, s.points[i++ & 1023]);
    benchmark::DoNotOptimize(g);
  }
}

void BM_PickAllSorted(benchmark::State& state) {
  PickScene s;
  std::vector<RaycastResult> hits;
  PointerEventData e;
  size_t i = 0;
  for (auto _ : state) {
    hits.clear();
    e.position = s.points[i++ & 1023];
    s.caster->Raycast(e, hits);
    benchmark::DoNotOptimize(hits.empty() ? nullptr : hits.front().gameObject.Get());
  }
}

constexpr int kRecords = 10000;

struct Context {};

class Cell : public RecyclingCell<int, Context> {
 public:
  int shown = -1;
  void UpdateContent(const int& record) override { shown = record; }
};

class View : public RecyclingScrollView<int, Context> {};

void BM_RecyclingStep(benchmark::State& state) {
  Engine engine;
  auto canvas = MakeCanvas();
  auto viewObject = MakeRect("view", canvas->GetGameObject(), {0, 0}, {400, 900});
  auto cell = MakeRect("cell", viewObject, {0, 0}, {400, 100});
  cell->AddComponent<Image>();
  cell->AddComponent<Cell>();
  cell->SetActive(false);
  auto view = viewObject->AddComponent<View>();
  view->cellTemplate = cell;
  view->cellInterval = 1.0f / 9;
  view->SetContext(std::make_shared<Context>());
  view->UpdateContents(std::vector<int>(kRecords, 1));
  Canvas::ForceUpdateCanvases();
  float position = 0;
  for (auto _ : state) {
    position += 0.1f;
    if (position > kRecords - 10) position = 0;
    view->UpdatePosition(position);
    Canvas::ForceUpdateCanvases();
  }
  state.counters["cells"] = view->PoolSize();
}

void BM_CellPerRecordStep(benchmark::State& state) {
  Engine engine;
  auto canvas = MakeCanvas();
  auto viewObject = MakeRect("view", canvas->GetGameObject(), {0, 0}, {400, 900});
  auto content = MakeRect("content", viewObject, {0, 0}, {400, 100.0f * kRecords});
  for (int i = 0; i < kRecords; ++i) {
    MakeRect("cell", content, {0, -100.0f * i}, {400, 100})->AddComponent<Image>();
  }
  auto* rt = static_cast<RectTransform*>(content->GetTransform().Get());
  Canvas::ForceUpdateCanvases();
  float y = 0;
  for (auto _ : state) {
    y += 10;
    if (y > 100.0f * (kRecords - 10)) y = 0;
    rt->SetAnchoredPosition({0, y});
    Canvas::ForceUpdateCanvases();
  }
}

void BM_TextLayout(benchmark::State& state) {
  Engine engine;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Upgrade the turret \xE5\x8D\x87\xE7\xBA\xA7 to level 12 now. ";
  size_t clusters = TextMetrics::Clusters(text, 20).size();
  for (auto _ : state) {
    auto lines = TextMetrics::Lines(text, 20, 300, true);
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["clusters_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(clusters), benchmark::Counter::kIsRate);
}

// 20 canvases (menu panels, HUD widgets), each 100 elements: a panel with a vertical group of 9
// rows, each row a horizontal group of 10 cells alternating images and texts (sized by their
// layout elements and preferred widths).
struct PanelsScene {
  static constexpr int kCanvases = 20, kRows = 9, kCells = 10;
  Engine engine;
  std::vector<Ref<GameObject>> cells;
  std::vector<Ref<Text>> texts;
  PanelsScene() {
    for (int c = 0; c < kCanvases; ++c) {
      auto canvas = MakeCanvas();
      canvas->SetSortingOrder(c);
      auto panel = MakeRect("panel", canvas->GetGameObject(), {0, 0}, {900, 600});
      auto column = panel->AddComponent<VerticalLayoutGroup>();
      column->spacing = 4;
      column->childControlWidth = column->childControlHeight = true;
      for (int r = 0; r < kRows; ++r) {
        auto row = MakeRect("row", panel, {0, 0}, {900, 60});
        auto line = row->AddComponent<HorizontalLayoutGroup>();
        line->spacing = 6;
        line->childControlWidth = true;
        line->childControlHeight = true;
        for (int i = 0; i < kCells; ++i) {
          auto cell = MakeRect("cell", row, {0, 0}, {80, 60});
          if (i % 2 == 0) {
            cell->AddComponent<Image>();
            auto e = cell->AddComponent<LayoutElement>();
            e->preferredWidth = 60;
            e->preferredHeight = 60;
          } else {
            auto t = cell->AddComponent<Text>();
            t->SetText("Item " + std::to_string(r * kCells + i));
            texts.push_back(t);
          }
          cells.push_back(cell);
        }
      }
    }
    engine.Step();
  }
};

// Nothing changed since the last frame.
void BM_FrameIdle(benchmark::State& state) {
  PanelsScene s;
  for (auto _ : state) s.engine.Step();
  state.counters["elements"] = static_cast<double>(PanelsScene::kCanvases * 100);
}

// One text changes each frame, so its row and panel are laid out again.
void BM_FrameOneChange(benchmark::State& state) {
  PanelsScene s;
  int n = 0;
  for (auto _ : state) {
    s.texts[0]->SetText(n++ % 2 ? "Item" : "Item with a longer name");
    s.engine.Step();
  }
}

// The peer: the same frame with every canvas rebuilt.
void BM_FrameFullRebuild(benchmark::State& state) {
  PanelsScene s;
  for (auto _ : state) {
    LayoutRebuilder::ForceRebuildLayoutImmediate();
    s.engine.Step();
  }
}

// Repeated and compared by median: the machine is shared, single runs are noisy.
BENCHMARK(BM_PickTopmost)->Repetitions(5);
BENCHMARK(BM_PickAllSorted)->Repetitions(5);
BENCHMARK(BM_RecyclingStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_CellPerRecordStep)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameOneChange)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FrameFullRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      "UI toolkit / peer (aims: pick under 0.67x, list step under 0.01x, idle frame at most 0.05x, one change at "
      "most 0.1x)",
      {{"topmost pick / every hit sorted", "BM_PickTopmost", "BM_PickAllSorted"},
       {"recycling step / cell per record", "BM_RecyclingStep", "BM_CellPerRecordStep"},
       {"idle frame / full rebuild", "BM_FrameIdle", "BM_FrameFullRebuild"},
       {"one changed element / full rebuild", "BM_FrameOneChange", "BM_FrameFullRebuild"}});
}
