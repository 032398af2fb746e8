/*
 * Drives a canvas raycaster over a small scene and checks that it answers with one hit, the
 * graphic drawn on top, instead of a list. The scene places a second canvas above the fixture's
 * own, and its helper rebuilds the canvases before casting, so buttons added just before have
 * their geometry and depth. One test goes round the component and calls the static pick directly,
 * because a tie in depth cannot be staged on a single canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/VMF_GraphicRaycaster.h"
#include "tests/engine/UiFixtures.h"

using namespace engine_test;

namespace {

// Exposes the pick for a tie, which one canvas's draw order never produces.
class PickProbe : public VMF_GraphicRaycaster {
 public:
  // A null return means nothing was hit; otherwise the answer is the front of the list the pick
  // fills.
  static Graphic* Pick(const UiCamera* cam, Vector2 p, const std::vector<Graphic*>& graphics) {
    std::vector<Graphic*> out;
    Raycast(cam, p, graphics, out);
    return out.empty() ? nullptr : out.front();
  }
};

// The members depend on their order: ui is built first, since the constructor body reaches into
// its canvas and then adds a second one beside it.
struct Scene {
  UiScene ui;
  Ref<Canvas> canvas;
  Ref<VMF_GraphicRaycaster> caster;

  Scene() {
    // The fixture's canvas keeps the standard caster off: only ours answers.
    ui.canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Ref<GameObject> g = RectTransform::Create("Game");
    canvas = g->AddComponent<Canvas>();
    canvas->SetSortingOrder(1);
    g->AddComponent<CanvasScaler>();
    caster = g->AddComponent<VMF_GraphicRaycaster>();
  }
  std::vector<RaycastResult> Hits(Vector2 screen) {
    // No frame runs in these tests, so without this call the cast would meet buttons that have not
    // been laid out yet.
    Canvas::ForceUpdateCanvases();
    PointerEventData e;
    e.position = screen;
    std::vector<RaycastResult> out;
    caster->Raycast(e, out);
    return out;
  }
};

TEST(VMF_GraphicRaycaster, OnlyTheTopmostGraphicOfTheCanvas) {
  Scene s;
  // The buttons overlap in part: under covers x from -150 to 150 and over from -100 to 200. So x =
  // 0 lies in both, and x = -140 in under alone.
  auto under = s.ui.MakeButton("under", s.canvas->GetGameObject(), {0, 0}, {300, 300});
  auto over = s.ui.MakeButton("over", s.canvas->GetGameObject(), {50, 0}, {300, 300});
  std::vector<RaycastResult> hits = s.Hits(UiScene::Screen({0, 0}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, over->GetGameObject());
  EXPECT_EQ(hits[0].module, s.caster.Get());
  EXPECT_EQ(hits[0].index, 0);
  EXPECT_EQ(hits[0].sortingOrder, 1);
  EXPECT_EQ(hits[0].worldPosition, Vector3::Zero());
  EXPECT_EQ(hits[0].worldNormal, Vector3::Zero());
  EXPECT_EQ(hits[0].screenPosition, UiScene::Screen({0, 0}));
  // A tap there reaches only the button on top.
  s.ui.Tap(UiScene::Screen({0, 0}));
  EXPECT_EQ(s.ui.events, std::vector<std::string>{"over:click"});
  // Beside the top one, the one beneath is hit.
  hits = s.Hits(UiScene::Screen({-140, 0}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, under->GetGameObject());
  // Outside the display, nothing.
  EXPECT_TRUE(s.Hits({-5, 540}).empty());
  // The display is 1080 high, so y = 1081 is just past its edge while x = 960 is the middle.
  EXPECT_TRUE(s.Hits({960, 1081}).empty());
}

TEST(VMF_GraphicRaycaster, SkipsGraphicsThatCannotBeHit) {
  Scene s;
  auto under = s.ui.MakeButton("under", s.canvas->GetGameObject(), {0, 0}, {300, 300});
  auto over = s.ui.MakeButton("over", s.canvas->GetGameObject(), {0, 0}, {300, 300});
  auto overImage = over->GetGameObject()->GetComponent<Image>();
  overImage->raycastTarget = false;
  std::vector<RaycastResult> hits = s.Hits(UiScene::Screen({0, 0}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, under->GetGameObject());
  // Put back before culling, so that the second miss comes from the culling alone.
  overImage->raycastTarget = true;
  overImage->SetCulled(true);
  hits = s.Hits(UiScene::Screen({0, 0}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, under->GetGameObject());
}

TEST(VMF_GraphicRaycaster, EqualDepthsKeepTheFirstGraphic) {
  Scene s;
  auto a = s.ui.MakeButton("a", s.canvas->GetGameObject(), {0, 0}, {300, 300});
  // A nested canvas with its own sorting numbers its graphics from 0 as well.
  Ref<GameObject> nested = UiScene::MakeRect("nested", s.canvas->GetGameObject(), {0, 0}, {400, 400});
  nested->AddComponent<Canvas>()->overrideSorting = true;
  auto b = s.ui.MakeButton("b", nested, {0, 0}, {300, 300});
  Canvas::ForceUpdateCanvases();
  Graphic* ga = a->GetGameObject()->GetComponent<Image>().Get();
  Graphic* gb = b->GetGameObject()->GetComponent<Image>().Get();
  // The tie is the precondition of the checks below; with unequal depths they would test the draw
  // order instead.
  ASSERT_EQ(ga->Depth(), gb->Depth());
  Vector2 p = UiScene::Screen({0, 0});
  EXPECT_EQ(PickProbe::Pick(nullptr, p, {ga, gb}), ga);
  // With the list reversed the other graphic wins, so a later graphic must be strictly deeper to
  // replace the one already found.
  EXPECT_EQ(PickProbe::Pick(nullptr, p, {gb, ga}), gb);
  EXPECT_EQ(PickProbe::Pick(nullptr, UiScene::Screen({600, 0}), {ga, gb}), nullptr);
}

// The first cast stores the canvas's camera in TargetCamera, and from then on that camera answers.
// Changing worldCamera afterwards does not reach a caster that has already found one.
TEST(VMF_GraphicRaycaster, KeepsTheFirstCameraFound) {
  Scene s;
  auto first = std::make_shared<TestCamera>();
  first->position = {0, 0, -10};
  s.canvas->renderMode = RenderMode::ScreenSpaceCamera;
  s.canvas->worldCamera = Ref<UiCamera>(first);
  s.canvas->planeDistance = 1;
  auto b = s.ui.MakeButton("b", s.canvas->GetGameObject(), {300, 200}, {100, 100});
  // The button's centre in pixels: the middle of the display, (960, 540), plus its offset of (300,
  // 200).
  std::vector<RaycastResult> hits = s.Hits({1260, 740});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_GT(hits[0].distance, 0.5f);
  EXPECT_EQ(s.caster->TargetCamera, Ref<UiCamera>(first));
  auto second = std::make_shared<TestCamera>();
  second->position = {0, 0, -20};
  s.canvas->worldCamera = Ref<UiCamera>(second);
  EXPECT_EQ(s.caster->EventCamera(), first.get());
}

}  // namespace
