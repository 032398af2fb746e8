#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "UiFixtures.h"
#include "engine/ui/detail/UiSystem.h"

using namespace engine_test;

namespace {
RectTransform& LayoutRT(const Ref<GameObject>& g) { return *static_cast<RectTransform*>(g->GetTransform().Get()); }
// Centre in canvas units from the canvas centre (the overlay canvas is unscaled at 1920 x 1080).
Vector2 Centre(const Ref<GameObject>& g) {
  auto c = LayoutRT(g).WorldCorners();
  return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2) - UiScene::Screen({0, 0});
}
}  // namespace

TEST(UiLayout, VerticalGroupWithFitterAndDisabledRelayout) {
  UiScene s;
  auto list = UiScene::MakeRect("list", s.canvasObject, {0, 0}, {400, 1000});
  auto group = list->AddComponent<VerticalLayoutGroup>();
  group->padding.top = 23;
  group->padding.left = 10;
  group->spacing = 20;
  std::vector<Ref<GameObject>> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(UiScene::MakeRect("r" + std::to_string(i), list, {0, 0}, {100, 50}));
  rows[1]->AddComponent<LayoutElement>()->ignoreLayout = true;
  s.engine.Step();
  EXPECT_EQ(Centre(rows[0]), Vector2(-140, 500 - 23 - 25));
  EXPECT_EQ(Centre(rows[2]), Vector2(-140, 500 - 23 - 70 - 25));
  EXPECT_EQ(group->PreferredSize(), Vector2(110, 23 + 50 + 20 + 50));

  auto fitter = list->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  rows[1]->GetComponent<LayoutElement>()->ignoreLayout = false;
  group->childAlignment = TextAnchor::UpperCenter;
  s.engine.Step();
  EXPECT_FLOAT_EQ(LayoutRT(list).Height(), 23 + 3 * 50 + 2 * 20);
  EXPECT_FLOAT_EQ(Centre(rows[1]).x, 5);  // centred in the padded width (10 on the left)

  // A disabled group leaves its children where they are.
  group->SetEnabled(false);
  LayoutRT(rows[0]).SetAnchoredPosition({300, 300});
  s.engine.Step();
  EXPECT_EQ(LayoutRT(rows[0]).AnchoredPosition(), Vector2(300, 300));
  group->SetEnabled(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate();
  EXPECT_FLOAT_EQ(Centre(rows[0]).x, 5);
}

// A layout element's minimum is a floor under the size a child prefers: a panel of two cells in a
// row of panels keeps the room it is given, and one of more cells grows past it.
TEST(UiLayout, AMinimumSizeIsAFloorUnderThePreferredSize) {
  UiScene s;
  auto strip = UiScene::MakeRect("strip", s.canvasObject, {0, 0}, {1800, 100});
  auto row = strip->AddComponent<HorizontalLayoutGroup>();
  row->childControlWidth = true;
  std::vector<Ref<GameObject>> panels;
  for (int cells : {2, 6}) {
    auto panel = UiScene::MakeRect("panel" + std::to_string(cells), strip, {0, 0}, {10, 100});
    panel->AddComponent<HorizontalLayoutGroup>();
    panel->AddComponent<LayoutElement>()->minWidth = 500;
    for (int i = 0; i < cells; ++i) UiScene::MakeRect("cell" + std::to_string(i), panel, {0, 0}, {100, 100});
    panels.push_back(panel);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate();
  EXPECT_FLOAT_EQ(LayoutRT(panels[0]).Width(), 500);
  EXPECT_FLOAT_EQ(LayoutRT(panels[1]).Width(), 600);
}

TEST(UiLayout, GridPlacesCellsInRows) {
  UiScene s;
  auto grid = UiScene::MakeRect("grid", s.canvasObject, {0, 0}, {600, 600});
  auto g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->spacing = {30, 45};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<Ref<GameObject>> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(UiScene::MakeRect("c" + std::to_string(i), grid, {0, 0}, {10, 10}));
  LayoutRebuilder::ForceRebuildLayoutImmediate();
  EXPECT_EQ(g->PreferredSize(), Vector2(230, 245));
  EXPECT_EQ(Centre(cells[0]), Vector2(-250, 250));
  EXPECT_EQ(Centre(cells[1]), Vector2(-120, 250));
  EXPECT_EQ(Centre(cells[3]), Vector2(-120, 105));
  EXPECT_EQ(LayoutRT(cells[3]).GetRect().Size(), Vector2(100, 100));
}

TEST(UiLayout, MaskRefusesHitsOutsideItsRect) {
  UiScene s;
  auto viewport = UiScene::MakeRect("viewport", s.canvasObject, {0, 0}, {200, 200});
  viewport->AddComponent<RectMask2D>();
  s.MakeButton("cell", viewport, {150, 0}, {200, 100});
  s.Tap(UiScene::Screen({180, 0}));
  EXPECT_TRUE(s.events.empty());
  s.Tap(UiScene::Screen({80, 0}));
  EXPECT_EQ(s.events, std::vector<std::string>{"cell:click"});
}

namespace {
// Two root canvases, a nested one, a camera canvas and a group outside every canvas, with layout
// groups, a fitter, elements, a text, sprites, a canvas group and a button. A frame lays out only
// the canvases whose inputs changed, so after any change the frame must leave everything as a full
// rebuild would.
struct DirtyScene : UiScene {
  Ref<GameObject> list, grid, panel, nested, loose, spacer;
  std::vector<Ref<GameObject>> rows, cells, looseCells;
  Ref<GameObject> hudImage, worldImage;
  Ref<Canvas> hud, world;
  std::shared_ptr<TestCamera> camera = std::make_shared<TestCamera>();
  Ref<UiSprite> sprite = Ref<UiSprite>(std::make_shared<UiSprite>(UiSprite{"bar", {100, 30}}));
  std::vector<Ref<GameObject>> roots;

  DirtyScene() {
    list = MakeRect("list", canvasObject, {-500, 200}, {400, 10});
    auto column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlWidth = column->childControlHeight = true;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) rows.push_back(MakeRect("r" + std::to_string(i), list, {0, 0}, {100, 50}));
    rows[0]->AddComponent<Image>();
    auto skipped = rows[0]->AddComponent<LayoutElement>();
    skipped->ignoreLayout = true;
    auto label = rows[1]->AddComponent<Text>();
    label->fontSize = 20;
    label->SetText("Hello");
    rows[2]->AddComponent<Image>()->sprite = sprite;
    rows[3]->AddComponent<Image>();
    rows[3]->AddComponent<LayoutElement>()->preferredHeight = 60;
    spacer = MakeRect("spacer", list, {0, 0}, {100, 25});  // a rect and nothing else

    grid = MakeRect("grid", canvasObject, {400, 200}, {400, 400});
    auto g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    for (int i = 0; i < 4; ++i) {
      cells.push_back(MakeRect("c" + std::to_string(i), grid, {0, 0}, {10, 10}));
      cells.back()->AddComponent<Image>();
    }

    panel = MakeRect("panel", canvasObject, {-500, -300}, {300, 200});
    panel->AddComponent<CanvasGroup>();
    MakeButton("button", panel, {100, 0}, {200, 100});

    nested = MakeRect("nested", canvasObject, {400, -300}, {300, 200});
    nested->AddComponent<Canvas>();
    MakeRect("badge", nested, {0, 0}, {300, 200})->AddComponent<Image>();
    MakeRect("cover", canvasObject, {450, -300}, {300, 200})->AddComponent<Image>();

    hud = MakeCanvas("hud", 1);
    hudImage = MakeRect("hudImage", hud->GetGameObject(), {0, -400}, {200, 100});
    hudImage->AddComponent<Image>();

    world = MakeCanvas("world", 2);
    camera->position = {0, 0, -10};
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = Ref<UiCamera>(camera);
    world->planeDistance = 5;
    worldImage = MakeRect("worldImage", world->GetGameObject(), {700, 400}, {200, 100});
    worldImage->AddComponent<Image>();

    loose = RectTransform::Create("loose");
    static_cast<RectTransform*>(loose->GetTransform().Get())->SetSizeDelta({300, 100});
    auto row = loose->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 5;
    row->childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 2; ++i) looseCells.push_back(MakeRect("l" + std::to_string(i), loose, {0, 0}, {40, 40}));

    roots = {canvasObject, hud->GetGameObject(), world->GetGameObject(), loose};
    // Laid out, then settled: a frame lays out again what the previous layout moved.
    engine.RunFrames(3);
  }

  // Everything a rebuild produces: rects, preferred sizes, depths, and what each canvas picks on a
  // grid of screen points.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> out;
    std::function<void(const Transform&)> visit = [&](const Transform& t) {
      const GameObject& o = *t.GetGameObject();
      std::ostringstream line;
      line << o.Name() << (o.ActiveInHierarchy() ? "" : " (inactive)");
      if (const RectTransform* r = RectTransform::Of(&t))
        for (Vector3 c : r->WorldCorners()) line << " " << std::lround(c.x * 100) << "," << std::lround(c.y * 100);
      for (const Ref<Component>& c : o.Components()) {
        if (auto* gr = dynamic_cast<const Graphic*>(c.Get())) line << " depth " << gr->Depth();
        if (auto* lg = dynamic_cast<const LayoutGroup*>(c.Get())) line << " prefers " << lg->PreferredSize();
      }
      out.push_back(line.str());
      for (const Ref<Transform>& child : t.Children()) visit(*child);
    };
    for (const Ref<GameObject>& r : roots) visit(*r->GetTransform());
    for (const Canvas* c : {canvas.Get(), hud.Get(), world.Get(), nested->GetComponent<Canvas>().Get()}) {
      std::string picks = c->Name() + " picks";
      for (float y = 30; y < 1080; y += 120)
        for (float x = 30; x < 1920; x += 120) {
          const Graphic* hit = GraphicRaycaster::PickTopmost(*c, {x, y});
          picks += " " + (hit ? hit->Name() : std::string("-"));
        }
      out.push_back(picks);
    }
    return out;
  }

  // Points where a canvas's pick differs from testing each drawn graphic's rect afresh (the kept
  // hit rectangles must follow every move).
  std::string StalePicks() const {
    std::string out;
    for (const Canvas* c : {canvas.Get(), hud.Get(), world.Get(), nested->GetComponent<Canvas>().Get()}) {
      const UiCamera* cam = c->EventCamera();
      for (float y = 30; y < 1080; y += 120)
        for (float x = 30; x < 1920; x += 120) {
          const Graphic* fresh = nullptr;
          for (const Graphic* g : c->GraphicsByDepth())
            if (g->raycastTarget && g->Rect() &&
                RectTransformUtility::RectangleContainsScreenPoint(*g->Rect(), {x, y}, cam) &&
                g->Raycast({x, y}, cam)) {
              fresh = g;
              break;
            }
          if (GraphicRaycaster::PickTopmost(*c, {x, y}) != fresh)
            out += " " + c->Name() + "@" + std::to_string(int(x)) + "," + std::to_string(int(y));
        }
    }
    return out;
  }
};

RectTransform& Rt(const Ref<GameObject>& g) { return *static_cast<RectTransform*>(g->GetTransform().Get()); }

}  // namespace

TEST(UiLayout, EveryLayoutInputRebuildsItsCanvasInTheNextFrame) {
  struct Case {
    const char* input;
    std::function<void(DirtyScene&)> change;
    int frames = 1;  // a destroy takes effect at the end of its frame, so the one after lays it out
  } cases[] = {
      // Rects and the tree.
      {"rect size",
       [](DirtyScene& s) {
         Rt(s.list).SetSizeDelta({500, 10});
       }},
      {"anchored position",
       [](DirtyScene& s) {
         Rt(s.panel).SetAnchoredPosition({-300, -200});
       }},
      {"local scale",
       [](DirtyScene& s) {
         Rt(s.panel).SetLocalScale({2, 2, 1});
       }},
      {"pivot",
       [](DirtyScene& s) {
         Rt(s.panel).SetPivot({0, 0});
       }},
      {"reparent", [](DirtyScene& s) { s.rows[3]->GetTransform()->SetParent(s.grid->GetTransform(), false); }},
      {"sibling order", [](DirtyScene& s) { s.rows[1]->GetTransform()->SetAsLastSibling(); }},
      {"new child",
       [](DirtyScene& s) {
         DirtyScene::MakeRect("extra", s.grid, {0, 0}, {10, 10});
       }},
      {"object destroyed", [](DirtyScene& s) { EngineObject::Destroy(s.rows[2]); }, 2},
      {"rect on another canvas",
       [](DirtyScene& s) {
         Rt(s.hudImage).SetAnchoredPosition({300, 0});
       }},
      {"rect outside every canvas",
       [](DirtyScene& s) {
         Rt(s.loose).SetSizeDelta({500, 100});
       }},
      // Active state and components.
      {"deactivated", [](DirtyScene& s) { s.rows[1]->SetActive(false); }},
      {"bare rect deactivated", [](DirtyScene& s) { s.spacer->SetActive(false); }},
      {"graphic disabled", [](DirtyScene& s) { s.hudImage->GetComponent<Image>()->SetEnabled(false); }},
      {"element disabled", [](DirtyScene& s) { s.rows[0]->GetComponent<LayoutElement>()->SetEnabled(false); }},
      {"element added", [](DirtyScene& s) { s.rows[2]->AddComponent<LayoutElement>()->preferredHeight = 90; }},
      {"graphic destroyed", [](DirtyScene& s) { EngineObject::Destroy(s.panel->GetComponentInChildren<Image>()); }, 2},
      {"mask added", [](DirtyScene& s) { s.panel->AddComponent<RectMask2D>(); }},
      {"canvas added", [](DirtyScene& s) { s.panel->AddComponent<Canvas>()->overrideSorting = true; }},
      // Layout settings.
      {"group spacing", [](DirtyScene& s) { s.list->GetComponent<VerticalLayoutGroup>()->spacing = 30; }},
      {"group padding", [](DirtyScene& s) { s.list->GetComponent<VerticalLayoutGroup>()->padding.top = 40; }},
      {"group alignment",
       [](DirtyScene& s) { s.grid->GetComponent<GridLayoutGroup>()->childAlignment = TextAnchor::LowerRight; }},
      {"reverse order", [](DirtyScene& s) { s.list->GetComponent<VerticalLayoutGroup>()->reverseArrangement = true; }},
      {"grid cell size",
       [](DirtyScene& s) {
         s.grid->GetComponent<GridLayoutGroup>()->cellSize = {120, 80};
       }},
      {"grid columns",
       [](DirtyScene& s) {
         auto g = s.grid->GetComponent<GridLayoutGroup>();
         g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         g->constraintCount = 1;
       }},
      {"group outside every canvas",
       [](DirtyScene& s) { s.loose->GetComponent<HorizontalLayoutGroup>()->spacing = 50; }},
      {"element preferred size", [](DirtyScene& s) { s.rows[3]->GetComponent<LayoutElement>()->preferredHeight = 80; }},
      {"element ignored", [](DirtyScene& s) { s.rows[3]->GetComponent<LayoutElement>()->ignoreLayout = true; }},
      {"fitter mode",
       [](DirtyScene& s) {
         s.list->GetComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
       }},
      // Text and images.
      {"text", [](DirtyScene& s) { s.rows[1]->GetComponent<Text>()->SetText(std::string(120, 'w')); }},
      {"font size", [](DirtyScene& s) { s.rows[1]->GetComponent<Text>()->fontSize = 40; }},
      {"line spacing", [](DirtyScene& s) { s.rows[1]->GetComponent<Text>()->lineSpacing = 2; }},
      {"sprite",
       [](DirtyScene& s) {
         s.rows[2]->GetComponent<Image>()->sprite =
             Ref<UiSprite>(std::make_shared<UiSprite>(UiSprite{"tall", {100, 50}}));
       }},
      {"sprite resized",
       [](DirtyScene& s) {
         s.sprite->size = {100, 70};
       }},
      // Canvases, groups, display and camera.
      {"group stops blocking", [](DirtyScene& s) { s.panel->GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"nested canvas sorts on its own",
       [](DirtyScene& s) { s.nested->GetComponent<Canvas>()->overrideSorting = true; }},
      {"display size",
       [](DirtyScene&) {
         UiDisplay::SetSize({1280, 720});
       }},
      {"scaler reference",
       [](DirtyScene& s) {
         s.canvasObject->GetComponent<CanvasScaler>()->referenceResolution = {1280, 720};
       }},
      {"camera moved",
       [](DirtyScene& s) {
         s.camera->position = {0, 1, -10};
       }},
      {"plane distance", [](DirtyScene& s) { s.world->planeDistance = 8; }},
      // Moves that keep draw order: the hit rectangles follow, under nested canvases too.
      {"graphic moved to where the list is",
       [](DirtyScene& s) {
         Rt(s.hudImage).SetAnchoredPosition(Rt(s.rows[3]).AnchoredPosition() + Vector2(-500, 200));
       }},
      {"graphic turned", [](DirtyScene& s) { Rt(s.hudImage).SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
      {"nested canvas moved",
       [](DirtyScene& s) {
         Rt(s.nested).SetAnchoredPosition({100, 100});
       }},
      {"rect in a canvas that sorts on its own moved",
       [](DirtyScene& s) {
         s.nested->GetComponent<Canvas>()->overrideSorting = true;
         s.engine.RunFrames(2);
         Rt(s.nested->GetTransform()->GetChild(0)->GetGameObject()).SetAnchoredPosition({-200, 50});
       }},
      {"moved, then put among other siblings in the same frame",
       [](DirtyScene& s) {
         Rt(s.panel).SetAnchoredPosition({-300, -200});
         s.panel->GetTransform()->SetAsLastSibling();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    DirtyScene s;
    const auto before = s.Snapshot();
    c.change(s);
    s.engine.RunFrames(c.frames);
    EXPECT_NE(s.Snapshot(), before) << "not laid out in the frame after the change, or the input changes nothing here";
    // What that layout moved may need one more frame to settle (a text wraps in the width its group
    // just gave it), as with a full rebuild every frame; then the frames agree with a full rebuild.
    s.engine.Step();
    const auto after = s.Snapshot();
    EXPECT_EQ(s.StalePicks(), "");
    LayoutRebuilder::ForceRebuildLayoutImmediate();
    const auto full = s.Snapshot();
    EXPECT_TRUE(after == full) << Differences(after, full);
  }
}

namespace {
// Counts its layouts: a frame that rebuilds a canvas runs each group in it.
struct CountedColumn : VerticalLayoutGroup {
  int* runs;
  explicit CountedColumn(int* r) : runs(r) {}
  void CalculateLayout() override {
    ++*runs;
    VerticalLayoutGroup::CalculateLayout();
  }
};
}  // namespace

TEST(UiLayout, AFrameLaysOutOnlyTheCanvasesWhoseInputsChanged) {
  UiScene s;
  int menuRuns = 0, hudRuns = 0;
  auto menu = UiScene::MakeRect("menu", s.canvasObject, {0, 0}, {400, 400});
  menu->AddComponent<CountedColumn>(&menuRuns)->childControlHeight = true;
  for (int i = 0; i < 3; ++i)
    UiScene::MakeRect("m" + std::to_string(i), menu, {0, 0}, {100, 50})->AddComponent<Text>()->SetText("Row");
  auto hud = UiScene::MakeCanvas("hud", 1);
  auto bar = UiScene::MakeRect("bar", hud->GetGameObject(), {0, 400}, {600, 100});
  bar->AddComponent<CountedColumn>(&hudRuns)->childControlHeight = true;
  auto score = UiScene::MakeRect("score", bar, {0, 0}, {600, 50})->AddComponent<Text>();
  score->SetText("0");
  s.engine.RunFrames(3);

  menuRuns = hudRuns = 0;
  s.engine.RunFrames(5);
  EXPECT_EQ(menuRuns, 0) << "an idle frame laid the menu out";
  EXPECT_EQ(hudRuns, 0) << "an idle frame laid the hud out";

  // The same text again changes nothing; a new one lays out its own canvas only.
  score->SetText("0");
  s.engine.Step();
  EXPECT_EQ(hudRuns, 0);
  score->SetText("120");
  s.engine.Step();
  EXPECT_GT(hudRuns, 0);
  EXPECT_EQ(menuRuns, 0);
  s.engine.RunFrames(3);
  menuRuns = hudRuns = 0;
  s.engine.RunFrames(2);
  EXPECT_EQ(hudRuns + menuRuns, 0) << "the change did not settle";
}

// The outermost canvas above a transform, looked up right after its sibling's: the sibling's own
// canvas is not above it, and a canvas joining, switched off or coming above their parent in
// between counts. Every one of them was looked up before the change too, so each answer kept for
// it must follow the change. Checked against a plain walk up the registry.
TEST(UiLayout, TheOutermostCanvasFoundAfterASiblingsFollowsEveryChangeBetween) {
  struct Case {
    const char* between;
    bool parentCanvasBefore;
    std::function<void(UiScene&, const Ref<GameObject>& parent, const Ref<GameObject>& sibling)> change;
  };
  using G = const Ref<GameObject>&;
  const Case cases[] = {
      {"nothing", false, nullptr},
      {"nothing, under the parent's canvas", true, nullptr},
      {"a canvas joins the parent", false, [](UiScene&, G p, G) { p->AddComponent<Canvas>(); }},
      {"the parent's canvas is switched off", true,
       [](UiScene&, G p, G) { p->GetComponent<Canvas>()->SetEnabled(false); }},
      {"the sibling's canvas is switched off", false,
       [](UiScene&, G, G b) { b->GetComponent<Canvas>()->SetEnabled(false); }},
      {"the parent moves under a canvas", false,
       [](UiScene& s, G p, G) { p->GetTransform()->SetParent(s.canvasObject->GetTransform(), false); }},
  };
  for (const Case& c : cases) {
    UiScene s;
    auto parent = RectTransform::Create("parent");
    if (c.parentCanvasBefore) parent->AddComponent<Canvas>();
    auto sibling = UiScene::MakeRect("sibling", parent, {0, 0}, {10, 10});
    sibling->AddComponent<Canvas>();
    auto plain = UiScene::MakeRect("plain", parent, {0, 0}, {10, 10});
    s.engine.RunFrames(2);
    UiSystem& ui = engine_detail::CurrentUi();
    auto walked = [&](const Transform* t) {
      Canvas* top = nullptr;
      for (; t; t = t->ParentPtr())
        if (Canvas* found = ui.CanvasOn(t)) top = found;
      return top;
    };
    for (const Ref<GameObject>& g : {plain, parent, sibling})
      EXPECT_EQ(ui.TopCanvas(g->GetTransform().Get()), walked(g->GetTransform().Get())) << c.between << ", before";
    if (c.change) c.change(s, parent, sibling);
    for (const Ref<GameObject>& g : {plain, parent, sibling, plain})
      EXPECT_EQ(ui.TopCanvas(g->GetTransform().Get()), walked(g->GetTransform().Get()))
          << c.between << ", " << g->Name();
  }
}

// A canvas whose frames only move a marker takes its watched parts over from the frame before; a
// part that joins it meanwhile is watched from then on: a change to that part's settings, made
// once the marker stands still, lays the canvas out again (or redoes its hit tests).
TEST(UiLayout, APartThatJoinsACanvasWhoseFramesOnlyMoveIsWatchedFromThenOn) {
  struct Case {
    const char* part;
    // Adds the part and gives the change of its settings made a few frames later.
    std::function<std::function<void()>(const Ref<GameObject>& hud, const Ref<Button>& button)> add;
    std::function<void(UiScene&, const Ref<GameObject>& hud)> check;
  };
  const Case cases[] = {
      {"a scaler on the root",
       [](const Ref<GameObject>& hud, const Ref<Button>&) -> std::function<void()> {
         Ref<CanvasScaler> scaler = hud->AddComponent<CanvasScaler>();
         return [scaler] {
           scaler->scaleFactor = 2;
           scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
         };
       },
       [](UiScene&, const Ref<GameObject>& hud) {
         EXPECT_EQ(hud->GetComponent<Canvas>()->ScaleFactor(), 2.0f);
         EXPECT_EQ(Rt(hud).SizeDelta(), UiDisplay::Size() / 2.0f);
       }},
      {"a group on the button",
       [](const Ref<GameObject>&, const Ref<Button>& button) -> std::function<void()> {
         Ref<CanvasGroup> group = button->GetGameObject()->AddComponent<CanvasGroup>();
         return [group] { group->blocksRaycasts = false; };
       },
       [](UiScene&, const Ref<GameObject>& hud) {
         EXPECT_EQ(GraphicRaycaster::PickTopmost(*hud->GetComponent<Canvas>(), {960, 540}), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    UiScene s;
    auto hud = RectTransform::Create("hud");
    hud->AddComponent<Canvas>()->SetSortingOrder(5);
    hud->AddComponent<GraphicRaycaster>();
    Ref<Button> button = s.MakeButton("ok", hud, {0, 0});
    auto marker = UiScene::MakeRect("marker", hud, {300, 300}, {10, 10});
    auto frames = [&](int n, bool moving) {
      for (int i = 0; i < n; ++i) {
        if (moving) Rt(marker).SetAnchoredPosition(Rt(marker).AnchoredPosition() + Vector2(1, 0));
        s.engine.Step();
      }
    };
    frames(3, true);
    const std::function<void()> change = c.add(hud, button);
    frames(3, true);
    change();
    frames(2, false);
    c.check(s, hud);
  }
}

// Graphics outside every canvas, left waiting through frames that lay other things out, find
// the canvas that comes above them: one joining their tree, and one they are moved under.
TEST(UiLayout, GraphicsOutsideEveryCanvasFindTheCanvasThatComesAboveThem) {
  UiScene s;
  auto mover = UiScene::MakeRect("mover", s.canvasObject, {0, 0}, {10, 10});
  auto busyFrames = [&] {
    for (int i = 1; i <= 3; ++i) {
      LayoutRT(mover).SetAnchoredPosition({static_cast<float>(i), 0});
      s.engine.Step();
    }
  };
  auto holder = RectTransform::Create("holder");
  auto joined = UiScene::MakeRect("joined", holder, {0, 0}, {10, 10})->AddComponent<Image>();
  auto moved = RectTransform::Create("moved")->AddComponent<Image>();
  busyFrames();
  EXPECT_EQ(joined->GetCanvas(), nullptr);
  EXPECT_EQ(moved->GetCanvas(), nullptr);

  Ref<Canvas> late = holder->AddComponent<Canvas>();
  s.engine.Step();
  EXPECT_EQ(joined->GetCanvas(), late.Get());
  EXPECT_EQ(moved->GetCanvas(), nullptr);

  busyFrames();
  moved->GetTransform()->SetParent(s.canvasObject->GetTransform(), false);
  s.engine.Step();
  EXPECT_EQ(moved->GetCanvas(), s.canvas.Get());
}

TEST(UiLayout, AWriteThatChangesNoValueLaysNothingOut) {
  struct Case {
    const char* write;
    std::function<void(RectTransform&)> same, changed;
  } cases[] = {
      {"local position", [](RectTransform& r) { r.SetLocalPosition(r.LocalPosition()); },
       [](RectTransform& r) { r.SetLocalPosition(r.LocalPosition() + Vector3(5, 0, 0)); }},
      {"local rotation", [](RectTransform& r) { r.SetLocalRotation(r.LocalRotation()); },
       [](RectTransform& r) { r.SetLocalRotation(Quaternion::Euler(0, 0, 10)); }},
      {"local scale", [](RectTransform& r) { r.SetLocalScale(r.LocalScale()); },
       [](RectTransform& r) {
         r.SetLocalScale({2, 2, 1});
       }},
      {"size", [](RectTransform& r) { r.SetSizeDelta(r.SizeDelta()); },
       [](RectTransform& r) { r.SetSizeDelta(r.SizeDelta() + Vector2(0, 20)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    UiScene s;
    int runs = 0;
    auto bar = UiScene::MakeRect("bar", s.canvasObject, {0, 400}, {600, 100});
    bar->AddComponent<CountedColumn>(&runs);
    auto item = UiScene::MakeRect("item", bar, {0, 0}, {600, 50});
    item->AddComponent<Image>();
    s.engine.RunFrames(3);
    runs = 0;
    RectTransform& rect = *static_cast<RectTransform*>(item->GetTransform().Get());
    c.same(rect);
    s.engine.Step();
    EXPECT_EQ(runs, 0) << "an unchanged value laid the canvas out";
    // The same write with a new value is a layout input.
    c.changed(rect);
    s.engine.Step();
    EXPECT_GT(runs, 0);
  }
}

// Which layouts, nested canvases and canvas groups belong to a canvas is kept between its rebuilds
// (most come from rects that moved); it follows parts that join, leave or move to another canvas,
// and groups put above the canvas.
TEST(UiLayout, ACanvasFollowsThePartsThatJoinLeaveOrMoveBetweenItsRebuilds) {
  UiScene s;
  auto other = UiScene::MakeCanvas("other", 1);
  // Keeps the other canvas rebuilding every frame.
  auto mover = UiScene::MakeRect("mover", other->GetGameObject(), {0, 0}, {10, 10});
  float step = 0;
  auto busyFrames = [&] {
    for (int i = 0; i < 3; ++i) {
      LayoutRT(mover).SetAnchoredPosition({++step, 0});
      s.engine.Step();
    }
  };
  auto list = UiScene::MakeRect("list", s.canvasObject, {0, 0}, {400, 1000});
  auto row = UiScene::MakeRect("row", list, {0, 0}, {100, 50});
  const Vector2 top{-150, 475};
  auto pushRow = [&] { LayoutRT(row).SetPosition(LayoutRT(row).Position() + Vector3(30, -40, 0)); };
  busyFrames();
  EXPECT_EQ(Centre(row), Vector2(0, 0));

  auto column = list->AddComponent<VerticalLayoutGroup>();
  busyFrames();
  EXPECT_EQ(Centre(row), top) << "a column that joined";
  column->SetEnabled(false);
  busyFrames();
  pushRow();
  busyFrames();
  EXPECT_EQ(Centre(row), top + Vector2(30, -40)) << "a column that left";
  column->SetEnabled(true);
  busyFrames();
  EXPECT_EQ(Centre(row), top) << "a column back";

  LayoutRT(list).SetParent(other->GetTransform(), false);
  busyFrames();
  pushRow();
  busyFrames();
  EXPECT_EQ(Centre(row), top) << "a column moved to another canvas";

  // A group that comes into the other canvas with what it holds is watched there.
  auto panel = UiScene::MakeRect("panel", s.canvasObject, {0, 0}, {0, 0});
  auto panelGroup = panel->AddComponent<CanvasGroup>();
  s.MakeButton("inPanel", panel, {-600, 0}, {100, 100});
  busyFrames();
  EXPECT_EQ(s.FirstHit(UiScene::Screen({-600, 0})), "inPanel");
  LayoutRT(panel).SetParent(other->GetTransform(), false);
  busyFrames();
  panelGroup->blocksRaycasts = false;
  busyFrames();
  EXPECT_EQ(s.FirstHit(UiScene::Screen({-600, 0})), "none") << "a group moved to another canvas";
  s.MakeButton("button", s.canvasObject, {600, 0}, {100, 100});
  busyFrames();
  EXPECT_EQ(s.FirstHit(UiScene::Screen({600, 0})), "button");
  auto group = s.canvasObject->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  busyFrames();
  EXPECT_EQ(s.FirstHit(UiScene::Screen({600, 0})), "none") << "a group on the canvas";
  EngineObject::Destroy(group);
  busyFrames();
  EXPECT_EQ(s.FirstHit(UiScene::Screen({600, 0})), "button") << "the group gone";
  auto holder = GameObject::Create("holder");
  holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  busyFrames();
  s.canvasObject->GetTransform()->SetParent(holder->GetTransform(), false);
  busyFrames();
  EXPECT_EQ(s.FirstHit(UiScene::Screen({600, 0})), "none") << "the canvas put under a group";
}
