#include <gtest/gtest.h>

#include <functional>

#include "UiFixtures.h"

using namespace engine_test;

namespace {
RectTransform& RT(const Ref<GameObject>& g) { return *static_cast<RectTransform*>(g->GetTransform().Get()); }
void ExpectRectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(UiRect, AnchorsPivotAndSizeGiveRectAndCorners) {
  Engine engine;
  auto parent = RectTransform::Create("parent");
  RT(parent).SetSizeDelta({400, 200});
  auto child = RectTransform::Create("child", parent->GetTransform());
  RectTransform& c = RT(child);
  EXPECT_EQ(c.SizeDelta(), Vector2(0, 0));
  EXPECT_EQ(c.LocalScale(), Vector3::One());

  // Anchored to the upper-right corner, pivot at its own upper right, 10 in from both edges.
  c.SetAnchors({1, 1}, {1, 1});
  c.SetPivot({1, 1});
  c.SetSizeDelta({50, 20});
  c.SetAnchoredPosition({-10, -10});
  EXPECT_EQ(c.GetRect(), ::Rect(-50, -20, 50, 20));
  auto w = c.WorldCorners();
  ExpectRectNear(w[0], {140, 70, 0});
  ExpectRectNear(w[2], {190, 90, 0});

  // Stretch follows the parent; offsets inset it; a parent resize keeps the child's offsets.
  c.Stretch();
  EXPECT_EQ(c.GetRect().Size(), Vector2(400, 200));
  c.SetOffsetMin({10, 20});
  c.SetOffsetMax({-30, -40});
  EXPECT_EQ(c.GetRect().Size(), Vector2(360, 140));
  RT(parent).SetSizeDelta({600, 300});
  EXPECT_EQ(c.GetRect().Size(), Vector2(560, 240));
  EXPECT_EQ(c.OffsetMin(), Vector2(10, 20));
  EXPECT_EQ(c.OffsetMax(), Vector2(-30, -40));
  w = c.WorldCorners();
  ExpectRectNear(w[0], {-290, -130, 0});

  // Edge insets.
  c.SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 40);
  EXPECT_EQ(c.AnchorMin().y, 1.0f);
  EXPECT_NEAR(c.WorldCorners()[1].y, 150 - 15, 1e-3f);
  EXPECT_NEAR(c.Height(), 40, 1e-4f);
}

TEST(UiRect, KeepWorldReparentScreenPointsAndCopies) {
  Engine engine;
  auto a = RectTransform::Create("a");
  RT(a).SetSizeDelta({100, 100});
  auto b = RectTransform::Create("b");
  RT(b).SetAnchoredPosition({300, 0});
  RT(b).SetLocalScale({2, 2, 0});
  auto star = RectTransform::Create("star", a->GetTransform());
  RT(star).SetSizeDelta({10, 10});
  RT(star).SetAnchoredPosition({20, 30});
  Vector3 before = RT(star).Position();
  RT(star).SetParent(b->GetTransform(), true);
  ExpectRectNear(RT(star).Position(), before);
  EXPECT_NEAR(RT(star).AnchoredPosition().x, -140, 1e-3f);

  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(a), {25, -5}, nullptr, local));
  EXPECT_EQ(local, Vector2(25, -5));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RT(a), {49, 49}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RT(a), {51, 0}, nullptr));

  RT(a).SetAnchors({0, 1}, {0, 1});
  RT(a).SetPivot({0, 1});
  auto copy = Instantiate(a);
  EXPECT_EQ(RT(copy).AnchorMin(), Vector2(0, 1));
  EXPECT_EQ(RT(copy).Pivot(), Vector2(0, 1));
  EXPECT_EQ(RT(copy).SizeDelta(), Vector2(100, 100));
}

TEST(UiRect, ScalerKeepsTheReferenceCanvasAt1280x720) {
  UiScene s;
  UiDisplay::SetSize({1280, 720});
  auto panel = UiScene::MakeRect("panel", s.canvasObject, {0, 0}, {0, 0});
  RT(panel).Stretch();
  auto ok = s.MakeButton("ok", panel, {480, 270}, {192, 108});
  s.engine.Step();
  EXPECT_NEAR(s.canvas->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
  EXPECT_EQ(RT(s.canvasObject).GetRect().Size(), Vector2(1920, 1080));
  EXPECT_EQ(RT(panel).GetRect().Size(), Vector2(1920, 1080));
  // The button's centre at (480, 270) reference units is (960, 540) display pixels.
  auto w = RT(ok->GetGameObject()).WorldCorners();
  ExpectRectNear((w[0] + w[2]) * 0.5f, {960, 540, 0});
  ExpectRectNear(w[2] - w[0], {128, 72, 0});
  s.Tap({1020, 570});
  EXPECT_EQ(s.events, std::vector<std::string>{"ok:click"});

  // Matching height on a wider display.
  s.canvasObject->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  UiDisplay::SetSize({2400, 1080});
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(s.canvas->ScaleFactor(), 1.0f, 1e-5f);
  EXPECT_NEAR(RT(s.canvasObject).Width(), 2400, 1e-3f);
}

namespace {
// A rect under `parent` with its anchors, pivot, size delta and anchored position.
struct RectSpec {
  const char* name;
  const char* parent;  // a path below the root, or "" for the root itself
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  // Where it must end, from the lower-left corner of a 1920 x 1080 root.
  Vector2 lo, hi;
};

const RectSpec kAnchoredParts[] = {
    {"BottomLeft", "", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {110, 70}},
    {"TopLeft", "", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {10, 1010}, {110, 1060}},
    {"TopRight", "", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {1810, 1010}, {1910, 1060}},
    {"BottomRight", "", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 20}, {1810, 20}, {1910, 70}},
    {"RightMiddle", "", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {80, 80}, {-60, 0}, {1820, 500}, {1900, 580}},
    {"Centre", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {910, 490}, {1010, 590}},
    {"TopBand", "", {0, 1}, {1, 1}, {0.5f, 1}, {-40, 100}, {0, 0}, {20, 980}, {1900, 1080}},
    {"LeftBand", "", {0, 0}, {0, 1}, {0, 0.5f}, {200, -100}, {0, 0}, {0, 50}, {200, 1030}},
    {"Inset", "", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -100}, {-10, -10}, {30, 40}, {1870, 1020}},
    // One level down: the inset panel's own corner follows the panel.
    {"InsetCorner", "Inset", {1, 1}, {1, 1}, {1, 1}, {10, 10}, {-5, -5}, {1855, 1005}, {1865, 1015}},
    {"InsetBottom", "Inset", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {30, 40}, {1870, 70}},
};

// A stretched root of size zero (as a template is built, hung nowhere) with the parts above.
Ref<GameObject> BuildAnchoredParts() {
  auto root = RectTransform::Create("Root");
  RT(root).Stretch();
  for (const RectSpec& s : kAnchoredParts) {
    Transform* parent = *s.parent ? root->GetTransform()->Find(s.parent).Get() : root->GetTransform().Get();
    auto g = RectTransform::Create(s.name, parent);
    RectTransform& r = RT(g);
    r.SetAnchors(s.anchorMin, s.anchorMax);
    r.SetPivot(s.pivot);
    r.SetSizeDelta(s.sizeDelta);
    r.SetAnchoredPosition(s.anchored);
  }
  return root;
}

void ExpectPartsFollowTheirAnchors(const Ref<GameObject>& root) {
  const Vector3 origin = RT(root).WorldCorners()[0];
  ExpectRectNear(RT(root).WorldCorners()[2] - origin, {1920, 1080, 0});
  for (const RectSpec& s : kAnchoredParts) {
    SCOPED_TRACE(s.name);
    std::string path = *s.parent ? std::string(s.parent) + "/" + s.name : s.name;
    Ref<Transform> t = root->GetTransform()->Find(path);
    ASSERT_TRUE(t);
    auto w = RT(t->GetGameObject()).WorldCorners();
    ExpectRectNear(w[0] - origin, {s.lo.x, s.lo.y, 0});
    ExpectRectNear(w[2] - origin, {s.hi.x, s.hi.y, 0});
  }
}

enum class Grow { HungUnderCanvas, SizeSet, CopyHungUnderCanvas, CopyOfHungTree, HungUnderStandInThenCanvas };
}  // namespace

// A root built at size zero and then given the screen's size, in each way it can get it: every
// part anchored to an edge or a corner sits there, stretched parts span what their anchors say,
// and a copy of a laid-out tree keeps its parts where they were (moved once, never twice).
TEST(UiRect, PartsOfARootBuiltAtSizeZeroFollowTheirAnchorsWhenTheRootGrows) {
  for (Grow way : {Grow::HungUnderCanvas, Grow::SizeSet, Grow::CopyHungUnderCanvas, Grow::CopyOfHungTree,
                   Grow::HungUnderStandInThenCanvas}) {
    SCOPED_TRACE(static_cast<int>(way));
    UiScene s;
    UiDisplay::SetSize({1920, 1080});
    s.engine.Step();
    Ref<Transform> canvas = s.canvasObject->GetTransform();
    Ref<GameObject> root = BuildAnchoredParts();
    EXPECT_EQ(RT(root).GetRect().Size(), Vector2(0, 0));
    switch (way) {
      case Grow::HungUnderCanvas:
        root->GetTransform()->SetParent(canvas, false);
        break;
      case Grow::SizeSet:
        RT(root).SetSizeDelta({1920, 1080});
        break;
      case Grow::CopyHungUnderCanvas:
        root = Instantiate(root, canvas, false);
        break;
      case Grow::CopyOfHungTree:
        root->GetTransform()->SetParent(canvas, false);
        root = Instantiate(root, canvas, false);
        break;
      case Grow::HungUnderStandInThenCanvas: {
        // Laid out on a parent of another size, taken off it, then shown.
        auto standIn = RectTransform::Create("StandIn");
        RT(standIn).SetSizeDelta({1280, 720});
        root->GetTransform()->SetParent(standIn->GetTransform(), false);
        root->GetTransform()->SetParent(nullptr, false);
        EXPECT_EQ(RT(root).GetRect().Size(), Vector2(0, 0));
        root->GetTransform()->SetParent(canvas, false);
        break;
      }
    }
    s.engine.Step();
    ExpectPartsFollowTheirAnchors(root);
  }
}

// A root canvas's rect is placed and sized for the display again at the layout step after any
// change to what places it: the display, its scaler, its own pose and rect, its holder's pose.
// A marker under it moves every frame, as on the battle screen, so every step lays the root out,
// and the steps that find all of those as they left them write nothing; none may miss a change.
TEST(UiRect, TheRootRectIsPlacedAgainAfterEveryChangeToWhatPlacesIt) {
  struct Case {
    const char* change;
    std::function<void(UiScene&, Transform& holder)> apply;
  };
  auto scalerOf = [](UiScene& s) { return s.canvasObject->GetComponent<CanvasScaler>(); };
  const Case cases[] = {
      {"display size",
       [](UiScene&, Transform&) {
         UiDisplay::SetSize({1280, 720});
       }},
      {"scaler reference",
       [&](UiScene& s, Transform&) {
         scalerOf(s)->referenceResolution = {1280, 720};
       }},
      {"scaler match", [&](UiScene& s, Transform&) { scalerOf(s)->matchWidthOrHeight = 1; }},
      {"scaler mode",
       [&](UiScene& s, Transform&) {
         scalerOf(s)->scaleFactor = 2;
         scalerOf(s)->uiScaleMode = ScaleMode::ConstantPixelSize;
       }},
      {"scaler switched off", [&](UiScene& s, Transform&) { scalerOf(s)->SetEnabled(false); }},
      {"scaler removed", [&](UiScene& s, Transform&) { Destroy(scalerOf(s)); }},
      {"rect resized",
       [](UiScene& s, Transform&) {
         RT(s.canvasObject).SetSizeDelta({10, 10});
       }},
      {"rect moved",
       [](UiScene& s, Transform&) {
         RT(s.canvasObject).SetLocalPosition({5, 5, 0});
       }},
      {"rect turned", [](UiScene& s, Transform&) { RT(s.canvasObject).SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
      {"rect scaled",
       [](UiScene& s, Transform&) {
         RT(s.canvasObject).SetLocalScale({3, 3, 3});
       }},
      {"rect anchors",
       [](UiScene& s, Transform&) {
         RT(s.canvasObject).SetAnchors({0, 0}, {0, 0});
       }},
      {"rect pivot",
       [](UiScene& s, Transform&) {
         RT(s.canvasObject).SetPivot({0, 0});
       }},
      {"holder moved",
       [](UiScene&, Transform& h) {
         h.SetLocalPosition({100, 50, 0});
       }},
      {"holder turned", [](UiScene&, Transform& h) { h.SetLocalRotation(Quaternion::Euler(0, 0, 45)); }},
      {"holder scaled",
       [](UiScene&, Transform& h) {
         h.SetLocalScale({2, 2, 2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    UiScene s;
    // A display of another shape than the reference, so that the match setting counts.
    UiDisplay::SetSize({2400, 1080});
    auto holder = GameObject::Create("holder");
    s.canvasObject->GetTransform()->SetParent(holder->GetTransform(), false);
    auto marker = UiScene::MakeRect("marker", s.canvasObject, {0, 0}, {10, 10});
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        RT(marker).SetAnchoredPosition(RT(marker).AnchoredPosition() + Vector2(1, 0));
        s.engine.Step();
      }
    };
    frames(4);
    c.apply(s, *holder->GetTransform());
    frames(2);
    const Vector2 display = UiDisplay::Size();
    const Ref<CanvasScaler> scaler = scalerOf(s);
    const float factor = scaler && scaler->Enabled() ? scaler->FactorFor(display) : 1.0f;
    RectTransform& rt = RT(s.canvasObject);
    EXPECT_EQ(s.canvas->ScaleFactor(), factor);
    EXPECT_EQ(rt.SizeDelta().x, display.x / factor);
    EXPECT_EQ(rt.SizeDelta().y, display.y / factor);
    EXPECT_EQ(rt.AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rt.AnchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rt.Pivot(), Vector2(0.5f, 0.5f));
    ExpectRectNear(rt.Position(), {display.x / 2, display.y / 2, 0});
    ExpectRectNear(rt.Rotation() * Vector3::Right(), Vector3::Right());
    ExpectRectNear(rt.LocalScale(), {factor, factor, factor});
  }
}
