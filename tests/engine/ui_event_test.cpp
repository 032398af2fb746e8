#include <gtest/gtest.h>

#include <functional>

#include "UiFixtures.h"

using namespace engine_test;

namespace {
struct GateCase {
  const char* name;
  std::function<void(UiScene&, const Ref<Button>&, const Ref<GameObject>& panel)> setup;
  UiRefusalReason expected;
};

const GateCase kGateCases[] = {
    {"open", [](UiScene&, const Ref<Button>&, const Ref<GameObject>&) {}, UiRefusalReason::None},
    {"inactive parent", [](UiScene&, const Ref<Button>&, const Ref<GameObject>& p) { p->SetActive(false); },
     UiRefusalReason::Inactive},
    {"button disabled", [](UiScene&, const Ref<Button>& b, const Ref<GameObject>&) { b->SetEnabled(false); },
     UiRefusalReason::Disabled},
    {"not interactable", [](UiScene&, const Ref<Button>& b, const Ref<GameObject>&) { b->interactable = false; },
     UiRefusalReason::NotInteractable},
    {"group not interactable",
     [](UiScene&, const Ref<Button>&, const Ref<GameObject>& p) {
       p->GetComponent<CanvasGroup>()->interactable = false;
     },
     UiRefusalReason::GroupNotInteractable},
    {"group not blocking",
     [](UiScene&, const Ref<Button>&, const Ref<GameObject>& p) {
       p->GetComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     UiRefusalReason::GroupBlocksNoRaycasts},
    {"inner group ignores a closed outer group",
     [](UiScene& s, const Ref<Button>& b, const Ref<GameObject>& p) {
       p->GetComponent<CanvasGroup>()->interactable = false;
       auto inner = b->GetGameObject()->AddComponent<CanvasGroup>();
       inner->ignoreParentGroups = true;
       (void)s;
     },
     UiRefusalReason::None},
    {"canvas disabled", [](UiScene& s, const Ref<Button>&, const Ref<GameObject>&) { s.canvas->SetEnabled(false); },
     UiRefusalReason::CanvasDisabled},
    {"event system disabled",
     [](UiScene& s, const Ref<Button>&, const Ref<GameObject>&) { s.eventSystem->SetEnabled(false); },
     UiRefusalReason::EventSystemDisabled},
};

class Gate : public testing::TestWithParam<GateCase> {};

TEST_P(Gate, DriverAndTouchAgree) {
  const GateCase& c = GetParam();
  for (bool byTouch : {false, true}) {
    SCOPED_TRACE(byTouch ? "touch" : "driver");
    UiScene s;
    auto panel = UiScene::MakeRect("panel", s.canvasObject, {0, 0}, {800, 600});
    panel->AddComponent<CanvasGroup>();
    auto ok = s.MakeButton("ok", panel, {100, 50});
    c.setup(s, ok, panel);
    if (byTouch) {
      s.Tap(UiScene::Screen({100, 50}));
    } else {
      EXPECT_EQ(s.driver.Click(ok->GetGameObject()), c.expected == UiRefusalReason::None);
    }
    if (c.expected == UiRefusalReason::None) {
      EXPECT_EQ(s.events, std::vector<std::string>{"ok:click"});
      EXPECT_TRUE(s.driver.Refusals().empty());
    } else {
      EXPECT_TRUE(s.events.empty());
      // A touch that hits nothing (the graphic is not there to hit) is not a refused press.
      bool hittable =
          c.expected == UiRefusalReason::NotInteractable || c.expected == UiRefusalReason::GroupNotInteractable;
      if (!byTouch || hittable) {
        EXPECT_EQ(s.driver.LastRefusal(), c.expected) << UiGate::Describe(c.expected);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ui, Gate, testing::ValuesIn(kGateCases), [](const testing::TestParamInfo<GateCase>& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

std::string TopHit(UiScene& s, Vector2 screen) {
  Canvas::ForceUpdateCanvases();
  return s.FirstHit(screen);
}
}  // namespace

TEST(UiPick, OrderAcrossGraphicsAndCanvases) {
  UiScene s;
  auto under = s.MakeButton("under", s.canvasObject, {0, 0});
  auto over = s.MakeButton("over", s.canvasObject, {50, 0});
  EXPECT_EQ(TopHit(s, UiScene::Screen({20, 0})), "over");    // drawn later
  EXPECT_EQ(TopHit(s, UiScene::Screen({-80, 0})), "under");  // only under
  over->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(TopHit(s, UiScene::Screen({20, 0})), "under");

  // The topmost pick agrees with the sorted hits.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(GraphicRaycaster::PickTopmost(*s.canvas, UiScene::Screen({20, 0}))->Name(), "under");

  // Ray-cast target off: passed through.
  under->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(TopHit(s, UiScene::Screen({20, 0})), "over");

  // A group that does not block lets the pointer through to what lies beneath.
  auto group = over->GetGameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(TopHit(s, UiScene::Screen({20, 0})), "none");
  group->blocksRaycasts = true;

  // A canvas of higher order wins whatever the depths; off the display nothing is hit.
  auto high = UiScene::MakeCanvas("high", 4);
  s.canvas->SetSortingOrder(2);
  s.MakeButton("popup", high->GetGameObject(), {0, 0}, {50, 50});
  EXPECT_EQ(TopHit(s, UiScene::Screen({0, 0})), "popup");
  high->SetSortingOrder(1);
  EXPECT_EQ(TopHit(s, UiScene::Screen({0, 0})), "over");
  // A nested canvas sorts with its parent unless it overrides the sorting.
  auto nestedObject = UiScene::MakeRect("nested", high->GetGameObject(), {0, 0}, {0, 0});
  auto nested = nestedObject->AddComponent<Canvas>();
  nestedObject->AddComponent<GraphicRaycaster>();
  nested->SetSortingOrder(10);
  s.MakeButton("badge", nestedObject, {0, 0}, {20, 20});
  EXPECT_EQ(TopHit(s, UiScene::Screen({0, 0})), "over");
  nested->overrideSorting = true;
  EXPECT_EQ(TopHit(s, UiScene::Screen({0, 0})), "badge");
  EXPECT_EQ(TopHit(s, {-5, 540}), "none");
  EXPECT_EQ(TopHit(s, {1925, 540}), "none");
}

// A graphic's hit rectangle is kept between rebuilds and worked out again only when something on
// its path changed: each kind of change above it must still reach it.
TEST(UiPick, HitRectanglesFollowEveryChangeAboveThem) {
  UiScene s;
  auto outer = UiScene::MakeRect("outer", s.canvasObject, {0, 0}, {400, 400});
  auto panel = UiScene::MakeRect("panel", outer, {0, 0}, {200, 200});
  auto fill = UiScene::MakeRect("fill", panel, {0, 0}, {0, 0});
  static_cast<RectTransform*>(fill->GetTransform().Get())->Stretch();
  fill->AddComponent<Image>();
  auto* panelRect = static_cast<RectTransform*>(panel->GetTransform().Get());
  EXPECT_EQ(TopHit(s, UiScene::Screen({90, 0})), "fill");
  EXPECT_EQ(TopHit(s, UiScene::Screen({150, 0})), "none");
  // The parent grows: the stretched child's rect grows with it though its own pose stays.
  panelRect->SetSizeDelta({400, 200});
  EXPECT_EQ(TopHit(s, UiScene::Screen({150, 0})), "fill");
  // A grandparent moves.
  outer->GetTransform()->SetLocalPosition({300, 0, 0});
  EXPECT_EQ(TopHit(s, UiScene::Screen({0, 0})), "none");
  EXPECT_EQ(TopHit(s, UiScene::Screen({450, 0})), "fill");
  // Turned, the rectangle is tested exactly; turned back, it is screen-aligned again.
  outer->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(TopHit(s, UiScene::Screen({450, 0})), "none");
  EXPECT_EQ(TopHit(s, UiScene::Screen({300, 150})), "fill");
  outer->GetTransform()->SetLocalRotation(Quaternion::Identity());
  EXPECT_EQ(TopHit(s, UiScene::Screen({450, 0})), "fill");
  // Moved while hidden: shown again, it is hit where it now stands.
  outer->SetActive(false);
  outer->GetTransform()->SetLocalPosition({-300, 0, 0});
  EXPECT_EQ(TopHit(s, UiScene::Screen({-450, 0})), "none");
  outer->SetActive(true);
  EXPECT_EQ(TopHit(s, UiScene::Screen({-450, 0})), "fill");
  EXPECT_EQ(TopHit(s, UiScene::Screen({450, 0})), "none");
  // Moved to another parent, it stretches over the whole canvas.
  fill->GetTransform()->SetParent(s.canvasObject->GetTransform(), false);
  EXPECT_EQ(TopHit(s, UiScene::Screen({900, 0})), "fill");
}

TEST(UiPick, CameraCanvasAtPlaneDistanceOne) {
  UiScene s;
  auto cam = std::make_shared<TestCamera>();
  cam->position = {0, 0, -10};
  s.canvas->renderMode = RenderMode::ScreenSpaceCamera;
  s.canvas->worldCamera = Ref<UiCamera>(cam);
  s.canvas->planeDistance = 1;
  auto b = s.MakeButton("b", s.canvasObject, {300, 200}, {100, 100});
  Canvas::ForceUpdateCanvases();
  auto* rt = static_cast<RectTransform*>(s.canvasObject->GetTransform().Get());
  EXPECT_NEAR(rt->Position().z, -9.0f, 1e-4f);
  // The button's centre is seen where it would be on an overlay canvas.
  Vector3 seen = cam->WorldToScreenPoint(b->GetTransform()->Position());
  EXPECT_NEAR(seen.x, 960 + 300, 0.05f);
  EXPECT_NEAR(seen.y, 540 + 200, 0.05f);
  EXPECT_EQ(TopHit(s, {1260, 740}), "b");
  EXPECT_EQ(TopHit(s, {1200, 600}), "none");
  PointerEventData e;
  e.position = {1260, 740};
  std::vector<RaycastResult> hits;
  s.eventSystem->RaycastAll(e, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_GT(hits[0].distance, 1.0f);
  s.Tap({1260, 740});
  EXPECT_EQ(s.events, std::vector<std::string>{"b:click"});
}

TEST(UiPointer, DragBubblesAndClicksOnlyOverThePressedHandler) {
  UiScene s;
  auto panel = UiScene::MakeRect("panel", s.canvasObject, {0, 0}, {1000, 800});
  panel->AddComponent<Image>();
  auto trigger = panel->AddComponent<EventTrigger>();
  Ref<EventLog> log = s.Log(panel);
  trigger->On(EventTriggerType::BeginDrag).AddListener(UiCall<PointerEventData&>::Bind<&EventLog::Dragged>(log));
  auto ok = s.MakeButton("ok", panel, {0, 0}, {100, 100});
  auto label = UiScene::MakeRect("label", ok->GetGameObject(), {0, 0}, {80, 40});
  label->AddComponent<Text>();

  // Press on the label (a child of the button): the click bubbles to the button.
  s.Tap(UiScene::Screen({0, 0}));
  EXPECT_EQ(s.events, std::vector<std::string>{"ok:click"});

  // Moving under the threshold is no drag; past it the panel's trigger gets the drag and the
  // button gets no click.
  s.events.clear();
  Vector2 p = UiScene::Screen({0, 0});
  InputScript::SetTouches({Touch{3, p, {}, TouchPhase::Began}});
  s.engine.Step();
  InputScript::SetTouches({Touch{3, p + Vector2(6, 0), {}, TouchPhase::Moved}});
  s.engine.Step();
  EXPECT_TRUE(s.events.empty());
  EXPECT_FALSE(s.eventSystem->Pointer(3)->dragging);
  InputScript::SetTouches({Touch{3, p + Vector2(12, 0), {}, TouchPhase::Moved}});
  s.engine.Step();
  EXPECT_EQ(s.events, std::vector<std::string>{"panel:drag"});
  InputScript::SetTouches({Touch{3, p + Vector2(12, 0), {}, TouchPhase::Ended}});
  s.engine.Step();
  EXPECT_EQ(s.events, std::vector<std::string>{"panel:drag"});
  EXPECT_EQ(s.eventSystem->Pointer(3), nullptr);

  // Released elsewhere: no click. A destroyed button under a held finger gets nothing.
  s.driver.PointerDown(UiScene::Screen({0, 0}));
  s.driver.PointerUp(UiScene::Screen({300, 300}));
  InputScript::SetTouches({Touch{1, p, {}, TouchPhase::Began}});
  s.engine.Step();
  Destroy(ok->GetGameObject());
  s.engine.Step();
  InputScript::SetTouches({Touch{1, p, {}, TouchPhase::Ended}});
  s.engine.Step();
  EXPECT_EQ(s.events, std::vector<std::string>{"panel:drag"});
}

TEST(UiPointer, BackKeyAndDriverBack) {
  UiScene s;
  Ref<EventLog> log = s.Log(s.eventSystemObject);
  s.eventSystem->onBack.AddListener(UiCall<>::Bind<&EventLog::Back>(log));
  InputScript::SetKey(KeyCode::Escape, true);
  s.engine.RunFrames(2);
  EXPECT_EQ(s.events.size(), 1u);
  EXPECT_TRUE(s.driver.Back());
  EXPECT_EQ(s.events.size(), 2u);
  s.eventSystem->SetEnabled(false);
  EXPECT_FALSE(s.driver.Back());
  EXPECT_EQ(s.driver.LastRefusal(), UiRefusalReason::NoEventSystem);
}

// A canvas taken under another sorts with it, and sorts on its own again once it is a root; the
// graphics that leave a canvas and come back are picked by where they are drawn.
TEST(UiPick, ReparentedCanvasesAndGraphicsComingBack) {
  UiScene s;
  s.canvas->SetSortingOrder(2);
  s.MakeButton("base", s.canvasObject, {0, 0});
  auto high = UiScene::MakeCanvas("high", 4);
  s.MakeButton("popup", high->GetGameObject(), {0, 0});
  auto low = UiScene::MakeCanvas("low", 1);
  EXPECT_EQ(TopHit(s, UiScene::Screen({0, 0})), "popup");
  high->GetTransform()->SetParent(low->GetTransform(), false);
  EXPECT_FALSE(high->IsRootCanvas());
  EXPECT_EQ(TopHit(s, UiScene::Screen({0, 0})), "base");
  high->GetTransform()->SetParent(static_cast<Transform*>(nullptr), false);
  EXPECT_TRUE(high->IsRootCanvas());
  EXPECT_EQ(TopHit(s, UiScene::Screen({0, 0})), "popup");

  Destroy(high->GetGameObject());
  s.engine.Step();
  std::vector<Ref<GameObject>> stack;
  for (int i = 0; i < 4; ++i)
    stack.push_back(s.MakeButton("b" + std::to_string(i), s.canvasObject, {300, 0})->GetGameObject());
  EXPECT_EQ(TopHit(s, UiScene::Screen({300, 0})), "b3");
  stack[3]->SetActive(false);
  stack[1]->SetActive(false);
  EXPECT_EQ(TopHit(s, UiScene::Screen({300, 0})), "b2");
  stack[2]->SetActive(false);
  EXPECT_EQ(TopHit(s, UiScene::Screen({300, 0})), "b0");
  stack[3]->SetActive(true);
  stack[1]->SetActive(true);
  EXPECT_EQ(TopHit(s, UiScene::Screen({300, 0})), "b3");
  EXPECT_EQ(s.canvas->Graphics().size(), 4u);  // base, b0, b3, b1
  stack[3]->SetActive(false);
  EXPECT_EQ(TopHit(s, UiScene::Screen({300, 0})), "b1");
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(GraphicRaycaster::PickTopmost(*s.canvas, UiScene::Screen({300, 0}))->Name(), "b1");
}

TEST(UiPick, GraphicsFindACanvasAddedAfterThemAndLoseADestroyedOne) {
  UiScene s;
  auto root = RectTransform::Create("late");
  auto panel = UiScene::MakeRect("panel", root, {0, 0}, {1920, 1080});
  panel->AddComponent<Image>();
  auto late = root->AddComponent<Canvas>();
  late->SetSortingOrder(5);
  root->AddComponent<GraphicRaycaster>();
  EXPECT_EQ(TopHit(s, {960, 540}), "panel");
  Destroy(late);
  s.engine.Step();
  EXPECT_EQ(TopHit(s, {960, 540}), "none");
}

// Frames that only move things test no point, so the kept hit rectangles may wait for the next
// hit test: whenever it comes (a tap some frames later, a driver press straight after a move with
// no frame between, a pick on a nested canvas), it must see the poses as they stand.
TEST(UiPick, HitTestsSeeMovesMadeSinceTheLastOne) {
  UiScene s;
  auto b = s.MakeButton("b", s.canvasObject, {0, 0}, {100, 100});
  auto holder = UiScene::MakeRect("holder", s.canvasObject, {-600, 0}, {300, 300});
  auto nestedObject = UiScene::MakeRect("nested", holder, {0, 0}, {300, 300});
  auto nested = nestedObject->AddComponent<Canvas>();
  auto badge = UiScene::MakeRect("badge", nestedObject, {0, 0}, {50, 50});
  badge->AddComponent<Image>();
  s.engine.RunFrames(2);
  auto* rect = static_cast<RectTransform*>(b->GetTransform().Get());
  auto pick = [&](const Canvas& c, Vector2 at) {
    const Graphic* g = GraphicRaycaster::PickTopmost(c, UiScene::Screen(at));
    return g ? g->Name() : std::string("-");
  };

  // Several frames of moves with no hit test between them; the tap lands where they end.
  for (float x : {100.0f, 200.0f, 300.0f}) {
    rect->SetAnchoredPosition({x, 0});
    s.engine.Step();
  }
  s.Tap(UiScene::Screen({0, 0}));
  EXPECT_TRUE(s.events.empty());
  s.Tap(UiScene::Screen({300, 0}));
  EXPECT_EQ(s.events, std::vector<std::string>{"b:click"});

  // Moved and pressed at once through the driver, with no frame between.
  rect->SetAnchoredPosition({-200, 300});
  s.driver.PointerDown(UiScene::Screen({300, 0}));
  s.driver.PointerUp(UiScene::Screen({300, 0}));
  s.driver.PointerDown(UiScene::Screen({-200, 300}));
  s.driver.PointerUp(UiScene::Screen({-200, 300}));
  EXPECT_EQ(s.events, (std::vector<std::string>{"b:click", "b:click"}));
  // Moved back within a frame: the picks follow.
  rect->SetAnchoredPosition({300, 0});
  s.engine.Step();
  EXPECT_EQ(pick(*s.canvas, {300, 0}), "b");
  EXPECT_EQ(pick(*s.canvas, {-200, 300}), "-");

  // A parent above a nested canvas moves, twice between picks: the nested canvas's graphic follows.
  holder->GetTransform()->SetLocalPosition({-600, -300, 0});
  s.engine.Step();
  holder->GetTransform()->SetLocalPosition({-600, 300, 0});
  s.engine.Step();
  EXPECT_EQ(pick(*nested, {-600, 300}), "badge");
  EXPECT_EQ(pick(*nested, {-600, -300}), "-");
  EXPECT_EQ(pick(*nested, {-600, 0}), "-");
}
