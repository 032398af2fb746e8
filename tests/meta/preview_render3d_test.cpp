// The 3D item preview as scene state: which model hangs under the holder and in which pose, the
// download bar and the offline marker, the render texture by quality level, the pool's counts
// while the player switches items faster than their templates arrive; then the marker that
// follows a node and the touch pad.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "battle/pool/ObjectPool.h"
#include "engine/core/Application.h"
#include "engine/io/Network.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "meta/preview/Render3D.h"
#include "tests/meta/ScriptedModels.h"
#include "ui/headless/UiSnapshot.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

using VelmorFW::EventDriven::Bind;

bool RenderedNear(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-8f; }

// Runs the widget against scripted models, so that the frame in which a template or a download
// arrives is known. Each test builds its own widgets with Widget() and moves time on with
// engine_.Step().
class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() {
    // The scripted source goes in before a widget exists, so the requests of these tests are
    // answered by it.
    MenuModelSource::Install(models_);
    pool_ = GameObject::Create("pool")->AddComponent<ObjectPool>();
    // The first flag tells whether the weapon's package is on the device, the second whether the
    // silencer is on. Weapon 26 has neither and still comes at once, because its model is packaged
    // and needs no download.
    models_->Add(MenuModelKind::Weapon, 26, false);
    models_->Add(MenuModelKind::Weapon, 12, true, true);  // on the device, silencer on
    models_->Add(MenuModelKind::Weapon, 15, true);
    models_->Add(MenuModelKind::Weapon, 13, false);  // its package must be downloaded
    models_->Add(MenuModelKind::Weapon, 14, false);
  }
  // The model source, the reachability and the quality level are global and outlive the fixture.
  // Without this reset the offline case or the last quality level would leak into the tests that
  // follow.
  ~PreviewTest() override {
    MenuModelSource::Install(nullptr);
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    QualitySettings::SetQualityLevel(1);
  }

  // Builds the widget while its object is inactive and switches it on last, so that its fields are
  // already assigned when it becomes active. A new field that the widget needs at activation
  // belongs before that last switch.
  Ref<Render3D> Widget() {
    Ref<GameObject> widget = GameObject::Create("Render3D");
    widget->SetActive(false);
    Ref<Render3D> r = widget->AddComponent<Render3D>();
    r->weaponRoot = GameObject::Create("weaponRoot", widget->GetTransform())->GetTransform();
    r->cameraRender = GameObject::Create("camera", widget->GetTransform())->AddComponent<Camera>();
    r->iconRender = RectTransform::Create("icon", widget->GetTransform())->AddComponent<RawImage>();
    r->E_OfflineMode = GameObject::Create("offline", widget->GetTransform());
    r->assetBundleLoading = GameObject::Create("bar", widget->GetTransform())->AddComponent<AssetBundleLoading>();
    r->assetBundleLoading->GetGameObject()->SetActive(false);  // shown by a download's progress
    widget->SetActive(true);
    return r;
  }
  // The registered template, not an instance: it holds the stored poses and serves as the key for
  // the pool's counts.
  Ref<GameObject> Prefab(int32_t id) const {
    return Templates::Get(MenuModelTemplates::Name(MenuModelKind::Weapon, id));
  }
  // Counts the active children, each adding 1 or 0. A hidden model left under the holder is not
  // counted, so tests that must exclude one also check ChildCount().
  static int Models(const Ref<Render3D>& r) {
    int active = 0;
    for (int i = 0; i < r->weaponRoot->ChildCount(); ++i)
      active += r->weaponRoot->GetChild(i)->GetGameObject()->ActiveSelf();
    return active;
  }

  // The engine is declared first, so it exists before the constructor creates objects and is
  // destroyed after the other members have let go of theirs.
  Engine engine_;
  std::shared_ptr<ScriptedModels> models_ = std::make_shared<ScriptedModels>();
  Ref<ObjectPool> pool_;
};

TEST_F(PreviewTest, ModelsComeAtTheirPoseFromThePackagedTemplateOrAfterTheirDownload) {
  struct Case {
    const char* name;
    int32_t id;
    bool offline;
    int framesBeforeModel;  // -1: none comes
    bool silencerPose;
  } cases[] = {
      {"packaged weapon 26 at once", 26, false, 0, false},
      {"a package on the device, in the next frame", 12, false, 1, true},
      {"a package downloaded first", 13, false, 5, false},
      {"offline without the package: the marker, no model", 14, true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The network state is set before the request, as it decides between starting the download and
    // showing the offline marker.
    Network::SetInternetReachability(c.offline ? NetworkReachability::NotReachable
                                               : NetworkReachability::ViaLocalNetwork);
    Ref<Render3D> r = Widget();
    r->InitWeaponFromPool(c.id);
    // Eight steps are the limit for a model to arrive. For one that is there at once the loop body
    // does not run.
    for (int frame = 0; frame < 8 && !r->Model(); ++frame) {
      EXPECT_FALSE(r->weaponRoot->GetGameObject()->ActiveSelf()) << "the holder stays hidden until its model";
      engine_.Step();
      // The frame count is a lower bound. With 5, the model must still be missing after steps 1 to
      // 4 and may come from step 5 on; with -1 the check is skipped here and made after the loop.
      if (c.framesBeforeModel >= 0 && frame + 1 < c.framesBeforeModel) {
        EXPECT_FALSE(r->Model());
      }
    }
    EXPECT_EQ(r->E_OfflineMode->ActiveSelf(), c.offline);
    if (c.framesBeforeModel < 0) {
      EXPECT_FALSE(r->Model());
      EXPECT_EQ(Models(r), 0);
      continue;
    }
    ASSERT_TRUE(r->Model());
    EXPECT_EQ(Models(r), 1);
    EXPECT_EQ(r->Model()->GetTransform()->Parent().Get(), r->weaponRoot.Get());
    // The expected pose is read from the template, so the instance is compared with stored data
    // and not with itself.
    Ref<ObjectPool_Item> item = Prefab(c.id)->GetComponent<ObjectPool_Item>();
    Vector3 pose = c.silencerPose ? item->PositionArsenalSilencer : item->PositionArsenal;
    EXPECT_TRUE(RenderedNear(r->Model()->GetTransform()->LocalPosition(), pose));
    EXPECT_TRUE(RenderedNear(r->Model()->GetTransform()->LocalScale(),
                             c.silencerPose ? item->ScaleArsenalSilencer : item->ScaleArsenal));
    EXPECT_TRUE(r->weaponRoot->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(r->assetBundleLoading->GetGameObject()->ActiveSelf()) << "the bar is gone once the model is up";
    GameObject::Destroy(r->GetGameObject());
    // The step lets the destruction take effect, so the next case starts without this widget.
    engine_.Step();
  }
}

TEST_F(PreviewTest, APictureOfTheScreenShowsTheShownModelInsideItsImage) {
  Ref<GameObject> screen = RectTransform::Create("screen");
  screen->AddComponent<Canvas>();
  Ref<Render3D> r = Widget();
  r->GetTransform()->SetParent(screen->GetTransform(), false);
  // The camera stands two units in front of the holder, and both are moved far along x together,
  // so the model stays in view of the widget's own camera.
  r->cameraRender->GetTransform()->SetPosition({500, 0, -2});
  r->weaponRoot->SetPosition({500, 0, 0});
  // Gathers the labels of the outlines in the picture; outlines without a label are left out.
  auto labels = [] {
    std::vector<std::string> out;
    for (const UiSnapshot::Item& item : UiSnapshot::Collect().items)
      if (item.kind == UiSnapshot::Item::Kind::Outline && !item.label.empty()) out.push_back(item.label);
    return out;
  };
  r->InitWeaponFromPool(12);
  engine_.Step();
  EXPECT_EQ(labels(), std::vector<std::string>{Prefab(12)->Name()});
  r->InitWeaponFromPool(15);
  engine_.Step();
  // The whole list is compared, so a leftover outline of weapon 12 would fail the check as surely
  // as a missing one of weapon 15.
  EXPECT_EQ(labels(), std::vector<std::string>{Prefab(15)->Name()}) << "the pooled model leaves the picture";
}

TEST_F(PreviewTest, TheDownloadBarFollowsTheProgressAndHidesAtOne) {
  Ref<Render3D> r = Widget();
  auto slider = RectTransform::Create("slider", r->assetBundleLoading->GetTransform())->AddComponent<Slider>();
  // The bar has to know its slider before the request, since the first step already reports
  // progress.
  r->assetBundleLoading->downloadBarImg = slider;
  r->InitWeaponFromPool(13);
  std::vector<float> seen;
  // The scripted download advances by 0.2 a step, so four steps give 0.2 to 0.8 with the bar
  // showing. The fifth reaches 1 and hides it, and the model is up after the sixth.
  for (int i = 0; i < 4; ++i) {
    engine_.Step();
    seen.push_back(slider->Value());
    EXPECT_TRUE(r->assetBundleLoading->GetGameObject()->ActiveSelf());
  }
  EXPECT_EQ(seen, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
  engine_.Step();
  EXPECT_FALSE(r->assetBundleLoading->GetGameObject()->ActiveSelf());
  engine_.Step();
  EXPECT_TRUE(r->Model());
  // Waiting over several frames must not start the same download again.
  EXPECT_EQ(models_->StartedDownloads(), 1);
}

TEST_F(PreviewTest, TheRenderTextureFollowsTheQualityLevel) {
  struct Case {
    // Size counts for both width and height: level 2 gives a texture of 720 by 720 with depth 24
    // and anti-aliasing 2.
    int level, size, depth, antiAliasing;
  } cases[] = {{0, 512, 4, 1}, {1, 680, 16, 2}, {2, 720, 24, 2}, {3, 1024, 16, 1}};
  for (const Case& c : cases) {
    // The level is set before the widget's first request, because that request makes the texture.
    // Each level therefore gets a widget of its own.
    QualitySettings::SetQualityLevel(c.level);
    Ref<Render3D> r = Widget();
    r->InitWeaponFromPool(26);
    ASSERT_TRUE(r->RenderTextureOf());
    EXPECT_EQ(r->RenderTextureOf()->Width(), c.size) << c.level;
    EXPECT_EQ(r->RenderTextureOf()->Height(), c.size) << c.level;
    EXPECT_EQ(r->RenderTextureOf()->Depth(), c.depth) << c.level;
    EXPECT_EQ(r->AntiAliasing(), c.antiAliasing) << c.level;
    EXPECT_EQ(r->cameraRender->TargetTexture(), r->RenderTextureOf());
    EXPECT_EQ(r->iconRender->texture->width, c.size);
    // Keeps the first texture to show that a second request on the same widget reuses it and does
    // not make another.
    auto first = r->RenderTextureOf();
    r->InitWeaponFromPool(12);
    EXPECT_EQ(r->RenderTextureOf(), first) << "made once per widget";
  }
}

// Quick switching A -> B -> A while the templates are held: they arrive late and in order, and
// only the last request places a model; the next switch destroys it (a posed and fitted instance
// goes back to no pool), and showing the item again makes a new one.
TEST_F(PreviewTest, LateTemplatesOfItemsNoLongerShownAreDroppedAndTheShownModelIsDestroyedAtTheNextSwitch) {
  Ref<Render3D> r = Widget();
  models_->hold = true;
  r->InitWeaponFromPool(12);
  r->InitWeaponFromPool(15);
  r->InitWeaponFromPool(12);
  // Requests for the same item are not merged: weapon 12 was asked for twice and is held twice, so
  // its first answer is outdated as well.
  ASSERT_EQ(models_->HeldCount(), 3u);
  models_->ReleaseHeld();
  engine_.Step();
  ASSERT_TRUE(r->Model());
  EXPECT_EQ(r->Model()->Name(), "Weapon12");
  EXPECT_EQ(Models(r), 1);
  // Hidden children count here too, so the outdated answers have left nothing under the holder,
  // not even an inactive model.
  EXPECT_EQ(r->weaponRoot->ChildCount(), 1);
  // The reference tests false once its object is destroyed, which is how the end of the model is
  // seen below.
  Ref<GameObject> first = r->Model();

  models_->hold = false;
  r->InitWeaponFromPool(15);
  // The widget lets go of the model within the switch itself, while the object's destruction is
  // checked after the next step.
  EXPECT_FALSE(r->Model()) << "dropped at the switch";
  engine_.Step();
  EXPECT_FALSE(first) << "destroyed, not pooled";
  EXPECT_EQ(pool_->QueuedCount(Prefab(12)), 0);
  ASSERT_TRUE(r->Model());
  Ref<GameObject> second = r->Model();
  r->InitWeaponFromPool(12);
  engine_.Step();
  ASSERT_TRUE(r->Model());
  EXPECT_EQ(r->Model()->Name(), "Weapon12");
  EXPECT_FALSE(second);
  EXPECT_EQ(pool_->QueuedCount(Prefab(15)), 0);
  EXPECT_EQ(Models(r), 1);
  EXPECT_EQ(r->weaponRoot->ChildCount(), 1);
}

// An armour's label reads its name in the player's language, as a weapon's and a turret's names
// are shown as configured.
TEST_F(PreviewTest, AnArmoursNameIsLookedUpInTheTextCatalogue) {
  models_->Add(MenuModelKind::Armor, 3, true);
  // The catalogue is read from the packaged data, so the path is set before the first look-up.
  Application::SetPackagedDataPath(SHOREHOLD_PACKAGED_DATA_DIR);
  const Str key("ui_arsenal_turret");
  // A missing term would come back as the key itself. Without this check the last comparison could
  // pass although nothing was translated.
  ASSERT_NE(UITextContent::GetI2(key), key) << "the catalogue has the term";
  Ref<Render3D> r = Widget();
  r->weaponNameTxt = RectTransform::Create("name", r->GetTransform())->AddComponent<Text>();
  auto armour = New<Korvane::ConfigData::Models::Armor>();
  armour->Id = 3;
  // The configured name is the key of the term, and the label has to show the text behind it.
  armour->Name = key;
  r->InitArmorFromPool(armour, New<Korvane::ConfigData::Models::ArmorInfo>());
  for (int frame = 0; frame < 3 && !r->Model(); ++frame) engine_.Step();
  ASSERT_TRUE(r->Model());
  EXPECT_EQ(r->weaponNameTxt->GetText(), UITextContent::GetI2(key));
}

TEST_F(PreviewTest, ATemplateArrivingAfterTheWidgetIsGoneDoesNothing) {
  Ref<Render3D> r = Widget();
  models_->hold = true;
  r->InitWeaponFromPool(12);
  // The widget goes while its request is still held, so the template arrives for a widget that no
  // longer exists. The answer has to notice this and neither touch the widget nor put an instance
  // into the pool.
  GameObject::Destroy(r->GetGameObject());
  engine_.Step();
  EXPECT_FALSE(r);
  models_->ReleaseHeld();
  engine_.Step();
  EXPECT_EQ(pool_->QueuedCount(Prefab(12)), 0);
}

// A camera of aspect 2 and a canvas of 1000 by 500 have the same shape, so viewport fractions turn
// into canvas positions by simple arithmetic.
class MarkerTest : public ::testing::Test {
 protected:
  MarkerTest() {
    camera_ = GameObject::Create("camera")->AddComponent<Camera>();
    camera_->SetAspect(2.0f);
    Ref<GameObject> canvas = RectTransform::Create("canvas");
    canvas_ = canvas->GetComponent<RectTransform>();
    canvas_->SetSizeDelta(Vector2{1000, 500});
    Ref<GameObject> marker = RectTransform::Create("marker", canvas->GetTransform());
    marker_ = marker->AddComponent<TargetIndicator>();
    // The odd start values let a test tell what is written: x must change from 7, and y must still
    // be 33.
    marker->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2{7, 33});
    marker_->node2 = RectTransform::Create("label", marker->GetTransform())->GetComponent<RectTransform>();
    node_ = GameObject::Create("node")->GetTransform();
  }
  Engine engine_;
  Ref<Camera> camera_;
  Ref<RectTransform> canvas_;
  Ref<TargetIndicator> marker_;
  Ref<Transform> node_;
};

TEST_F(MarkerTest, TheMarkerFollowsItsNodeAndStaysPutWhileTheNodeIsBehindTheCamera) {
  // Viewport (0.25, 0.75) at depth 10 with a 60 degree view and aspect 2.
  float t = std::tan(30.0f * 3.14159265f / 180.0f);
  // At depth 10 the view reaches 5.77 up and 11.55 to the side. The node stands at half of each,
  // (-5.77, 2.89), which is a quarter from the left and three quarters up.
  node_->SetPosition(Vector3{-0.5f * 10 * t * 2, 0.5f * 10 * t, 10});
  marker_->SetTargetIndicatorData(node_, canvas_, camera_);
  marker_->Reposition();
  Ref<RectTransform> rect = marker_->GetComponent<RectTransform>();
  // The canvas is measured from its centre: 0.25 * 1000 - 500 = -250.
  EXPECT_NEAR(rect->AnchoredPosition().x, -250.0f, 1e-2f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 33.0f, 1e-4f) << "y is kept";
  // The label takes the height that the marker leaves out: 0.75 * 500 - 250 = 125, plus an offset
  // of 10, gives 135.
  EXPECT_NEAR(marker_->node2->AnchoredPosition().y, 10 + 0.75f * 500 - 250, 1e-2f);

  node_->SetPosition(Vector3{3, 0, -10});
  // From here on Reposition() is not called by hand; the step has to move the marker.
  engine_.Step();
  EXPECT_NEAR(rect->AnchoredPosition().x, -250.0f, 1e-2f) << "behind the camera: left in place";
  node_->SetPosition(Vector3{0, 0, 10});
  engine_.Step();
  EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-2f) << "repositioned every frame";
}

// Records what the pad reports. It is held by a shared pointer because Bind takes one for its
// target.
struct PadSpy {
  std::vector<Vector2> drags;
  int up = 0, dragEnd = 0, longPress = 0;
  void Drag(Vector2 v) { drags.push_back(v); }
  void Up() { ++up; }
  void DragEnd() { ++dragEnd; }
  void LongPress() { ++longPress; }
};

TEST(TouchPad, DragsAreScaledAndALongPressFiresUnlessThePointerLifts) {
  Engine engine;
  Ref<UISimpleTouchPad> pad = RectTransform::Create("pad")->AddComponent<UISimpleTouchPad>();
  auto spy = std::make_shared<PadSpy>();
  pad->OnFingerDrag->AddListener(Bind<&PadSpy::Drag>(spy));
  pad->OnFingerUp->AddListener(Bind<&PadSpy::Up>(spy));
  pad->OnDragEnd->AddListener(Bind<&PadSpy::DragEnd>(spy));
  pad->OnLongPress->AddListener(Bind<&PadSpy::LongPress>(spy));
  PointerEventData e;
  e.pointerId = 3;
  // Moves the one event and hands it back by reference, so the calls made through it share pointer
  // id 3.
  auto at = [&](float x, float y) -> PointerEventData& {
    e.position = Vector2{x, y};
    return e;
  };

  pad->OnPointerDown(at(100, 100));
  pad->OnBeginDrag(at(100, 100));
  pad->OnDrag(at(140, 100));
  pad->OnDrag(at(140, 90));
  PointerEventData other;
  other.pointerId = 4;
  pad->OnDrag(other);  // another finger is not followed
  // A lift that ends a drag is reported as the end of the drag and not as a lift; the counts below
  // check both.
  pad->OnPointerUp(at(140, 90));
  ASSERT_EQ(spy->drags.size(), 2u);
  // Each step is the move since the previous position times 0.5: 40 to the right gives 20, and
  // then 10 down gives -5.
  EXPECT_EQ(spy->drags[0].x, 20.0f);
  EXPECT_EQ(spy->drags[0].y, 0.0f);
  EXPECT_EQ(spy->drags[1].y, -5.0f);
  EXPECT_EQ(spy->dragEnd, 1);
  EXPECT_EQ(spy->up, 0);
  // 72 frames are more than a long press needs, as the next press shows by firing within 63. A
  // press that had not been cancelled would have been counted by now.
  engine.RunFrames(72);
  EXPECT_EQ(spy->longPress, 0) << "the lift cancelled it";

  pad->OnPointerDown(at(10, 10));
  engine.RunFrames(63);
  EXPECT_EQ(spy->longPress, 1);
  pad->OnPointerUp(at(10, 10));
  EXPECT_EQ(spy->up, 1) << "the lift after a long press is a plain lift";

  pad->OnPointerDown(at(10, 10));
  pad->OnPointerExit(at(500, 10));
  engine.RunFrames(72);
  // The count is still the 1 of the press before, so this press added nothing.
  EXPECT_EQ(spy->longPress, 1) << "leaving the area cancels it";
}

}  // namespace
}  // namespace meta_test
