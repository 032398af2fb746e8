// The shell's layout, effect and render helpers on the real engine loop (a fixed 0.05 s frame):
// the aspect ratios screens are sorted by, grid spacing, sizing to a text, the cut-out layout,
// the gradient's vertex colours, the frame runner's edge timing, the rows' pop-in, the input lock,
// the sorting above a canvas, shared baked lightmaps and the shaders chosen by graphics quality.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "config/helper/Config.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "ui/shell/LayoutHelpers.h"
#include "ui/shell/RenderHelpers.h"
#include "ui/shell/UiEffects.h"

namespace ui_test {
namespace {

constexpr float kWidgetFrame = 0.05f;

class ShellWidgets : public ::testing::Test {
 protected:
  Engine engine{Engine::Options{kWidgetFrame, 0.02f}};

  static Ref<RectTransform> Rect(const std::string& name, const Ref<Transform>& parent, Vector2 size) {
    Ref<GameObject> g = RectTransform::Create(name, parent);
    Ref<RectTransform> rect = g->GetComponent<RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
  }
  void RunFor(float seconds) { engine.RunFrames(static_cast<int>(seconds / kWidgetFrame + 0.5f)); }
};

TEST_F(ShellWidgets, AspectRatiosOfCommonScreens) {
  struct Case {
    int x, y;
    Vector2 ratio;
  };
  for (const Case& c : std::vector<Case>{{1920, 1080, {16, 9}},
                                         {2400, 1080, {20, 9}},
                                         {2340, 1080, {13, 6}},
                                         {1440, 720, {2, 1}},
                                         {1024, 768, {4, 3}},
                                         {2436, 1125, {275, 127}}}) {
    const Vector2 r = AspectRatio::GetAspectRatio(c.x, c.y);
    EXPECT_FLOAT_EQ(r.x, c.ratio.x) << c.x << " x " << c.y;
    EXPECT_FLOAT_EQ(r.y, c.ratio.y) << c.x << " x " << c.y;
  }
  // Only screens of 18:9 and wider with a denominator of 9 (or the two odd phones) are scaled.
  for (auto [w, h, scaled] : std::vector<std::tuple<int, int, bool>>{{2400, 1080, true}, {2340, 1080, false}}) {
    Screen::SetResolution(w, h);
    Ref<GameObject> g = GameObject::Create("scaled");
    g->SetActive(false);
    g->AddComponent<ScaleWithResolution>();
    g->SetActive(true);
    EXPECT_FLOAT_EQ(g->GetTransform()->LocalScale().x, scaled ? 0.9f : 1.0f) << w << " x " << h;
  }
}

// A grid with exactly four active children is spaced wider and padded at the top.
TEST_F(ShellWidgets, GridSpacingFollowsTheActiveChildren) {
  for (int inactive : {0, 1}) {
    Ref<RectTransform> grid = Rect("grid", nullptr, {400, 400});
    Ref<GridLayoutGroup> layout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    for (int i = 0; i < 4; ++i)
      Rect("cell" + std::to_string(i), grid, {50, 50})->GetGameObject()->SetActive(i >= inactive);
    Ref<GameObject> holder = GameObject::Create("holder");
    holder->SetActive(false);
    holder->AddComponent<GridSpacingCount>()->gridLayoutGroup = layout;
    holder->SetActive(true);
    EXPECT_EQ(layout->spacing, inactive ? Vector2(30, 20) : Vector2(30, 45)) << inactive;
    EXPECT_FLOAT_EQ(layout->padding.top, inactive ? 0.0f : 23.0f);
  }
}

// A short text gets the standard background; from a preferred width of 450 on, the text's width
// plus 200 with the height kept.
TEST_F(ShellWidgets, TheBackgroundIsSizedToItsText) {
  Ref<RectTransform> background = Rect("bg", nullptr, {10, 80});
  Ref<Text> text = Rect("name", background, {100, 30})->GetGameObject()->AddComponent<Text>();
  text->fontSize = 20;  // 10 units per character
  Ref<ChangeSize> sizer = background->GetGameObject()->AddComponent<ChangeSize>();
  sizer->inforSizeDelta = background;
  sizer->nameTxt = text;
  struct Case {
    int characters;
    Vector2 size;
  };
  for (const Case& c : std::vector<Case>{{44, {620, 102.5f}}, {45, {650, 102.5f}}, {60, {800, 102.5f}}}) {
    text->SetText(Str(std::string(static_cast<size_t>(c.characters), 'w')));
    engine.Step();
    EXPECT_EQ(background->SizeDelta(), c.size) << c.characters;
  }
}

// The cut-out layout in the orientation served: a rectangle moves clear of the cut-out only when
// the tested edge lies in its band; turning the device puts the anchors back.
TEST_F(ShellWidgets, RectanglesMoveClearOfTheCutOut) {
  Screen::SetResolution(2000, 1000);
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Screen::SetCutouts({::Rect(0, 400, 100, 200)});  // from 0.4 to 0.6 of the height
  struct Case {
    int condition;
    Vector2 band;
    bool moves;
  };
  const std::vector<Case> cases{
      {0, {0.3f, 0.7f}, true},  {0, {0.5f, 0.7f}, false},  {1, {0.55f, 0.65f}, true},
      {1, {0.3f, 0.5f}, false}, {2, {0.35f, 0.45f}, true}, {3, {0.0f, 1.0f}, false},
  };
  Ref<GameObject> g = GameObject::Create("notch");
  Ref<C_NotchHelper> notch = g->AddComponent<C_NotchHelper>();
  for (const Case& c : cases) {
    Ref<RectTransform> rect = Rect("panel", nullptr, {100, 100});
    rect->SetAnchoredPosition({30, 40});
    notch->myRectTransforms.push_back(rect);
    notch->conditionTypes.push_back(c.condition);
    notch->detectSize.push_back(c.band);
    notch->defaultAnchorMins.push_back({0.02f, 0});
  }
  notch->OnComponentAwake();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Ref<RectTransform>& rect = notch->myRectTransforms[i];
    EXPECT_EQ(rect->AnchorMin(), cases[i].moves ? Vector2(0.05f, 0) : Vector2(0.5f, 0.5f)) << i;
    EXPECT_EQ(rect->AnchoredPosition(), cases[i].moves ? Vector2(0, 0) : Vector2(30, 40)) << i;
  }
  // Turned the other way, the rectangles of landscape-left are not restored (anchor maximum);
  // turned back with no cut-out they get their stored anchors.
  Screen::SetCutouts({});
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  engine.Step();
  EXPECT_EQ(notch->currentScreenOrientation, ScreenOrientation::LandscapeRight);
  EXPECT_EQ(notch->myRectTransforms[0]->AnchorMax(), Vector2(0.02f, 0));
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  engine.Step();
  for (const Ref<RectTransform>& rect : notch->myRectTransforms) EXPECT_EQ(rect->AnchorMin(), Vector2(0.02f, 0));
}

TEST_F(ShellWidgets, GradientTextBlendsFromBottomToTop) {
  Ref<Text> text = Rect("label", nullptr, {400, 100})->GetGameObject()->AddComponent<Text>();
  text->SetText("ab");
  Ref<GradientText> gradient = text->GetGameObject()->AddComponent<GradientText>();
  gradient->topColor = Color(1, 0, 0, 1);
  gradient->bottomColor = Color(0, 0, 1, 1);
  const std::vector<UiVertex> mesh = text->BuildMesh();
  ASSERT_EQ(mesh.size(), 8u);
  for (const UiVertex& v : mesh) {
    const bool top = v.position.y > mesh[0].position.y;  // each quad: lower-left first
    EXPECT_EQ(v.color, top ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  }
  gradient->SetEnabled(false);
  for (const UiVertex& v : text->BuildMesh()) EXPECT_EQ(v.color, Color::White());
}

// A 400 x 100 frame with the defaults: the top edge takes 8 s, the left edge 2 s, between the
// corners (+-199, +-49); the run goes on round the frame and stops when disabled.
TEST_F(ShellWidgets, TheTrailRunsRoundTheFrameEdgeByEdge) {
  Ref<RectTransform> frame = Rect("frame", nullptr, {400, 100});
  Ref<RectTransform> marker = Rect("marker", frame, {4, 4});
  marker->GetGameObject()->SetActive(false);
  Ref<TrailBorder> trail = marker->GetGameObject()->AddComponent<TrailBorder>();
  marker->GetGameObject()->SetActive(true);
  engine.Step();
  EXPECT_EQ(marker->AnchoredPosition(), Vector2(199, 49));
  RunFor(4);
  EXPECT_LT(marker->AnchoredPosition().x, 199) << "on its way along the top";
  EXPECT_GT(marker->AnchoredPosition().x, -199);
  RunFor(4);
  EXPECT_NEAR(marker->AnchoredPosition().x, -199, 1);
  EXPECT_NEAR(marker->AnchoredPosition().y, 49, 1);
  RunFor(2);
  EXPECT_NEAR(marker->AnchoredPosition().x, -199, 1);
  EXPECT_NEAR(marker->AnchoredPosition().y, -49, 1);
  RunFor(8);
  EXPECT_NEAR(marker->AnchoredPosition().x, 199, 1);
  marker->GetGameObject()->SetActive(false);
  EXPECT_FALSE(Tween::IsTweening(marker->GetGameObject()));
}

// Rows fade in and grow from half size, 0.05 s per row before them; the plain behaviour shows the
// rows from its limit on at once (4 on a 16:9 screen, 6 on a 4:3 one).
TEST_F(ShellWidgets, RowsPopInOneAfterAnother) {
  struct Case {
    bool framework;
    int width, height;
    bool popsIn;
  };
  for (const Case& c :
       std::vector<Case>{{true, 1920, 1080, true}, {false, 1920, 1080, false}, {false, 1024, 768, true}}) {
    Screen::SetResolution(c.width, c.height);
    Ref<RectTransform> list = Rect("list", nullptr, {100, 500});
    for (int i = 0; i < 4; ++i) Rect("row" + std::to_string(i), list, {100, 20});
    Ref<GameObject> row = Rect("row4", list, {100, 20})->GetGameObject();
    Ref<CanvasGroup> group = row->AddComponent<CanvasGroup>();
    if (c.framework) {
      Ref<C_RowEffectStart> effect = row->AddComponent<C_RowEffectStart>();
      effect->OnComponentAwake();
      effect->OnComponentCreate();
    } else {
      row->AddComponent<RowEffectStart>();
    }
    engine.Step();
    EXPECT_FLOAT_EQ(group->Alpha(), c.popsIn ? 0.0f : 1.0f) << c.framework << c.width;
    EXPECT_FLOAT_EQ(row->GetTransform()->LocalScale().x, c.popsIn ? 0.5f : 1.0f);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(row->GetTransform()->LocalScale().x, 1.0f);
  }
}

// While an effect locks the input no control reacts; unlocked, the same tap presses.
TEST_F(ShellWidgets, TheEffectLockStopsEveryPress) {
  Ref<GameObject> events = GameObject::Create("EventSystem");
  Ref<EventSystem> system = events->AddComponent<EventSystem>();
  Ref<GameObject> canvas = RectTransform::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  Ref<RectTransform> rect = Rect("button", canvas->GetTransform(), {200, 100});
  rect->GetGameObject()->AddComponent<Image>();
  Ref<Button> button = rect->GetGameObject()->AddComponent<Button>();
  Ref<LockDuringEffect> lock = GameObject::Create("effect")->AddComponent<LockDuringEffect>();
  ASSERT_EQ(lock->eventSystem, system);
  UiDriver driver;
  lock->StartLocking();
  EXPECT_FALSE(system->Enabled());
  EXPECT_FALSE(driver.Click(button->GetGameObject()));
  lock->StopLocking();
  EXPECT_TRUE(driver.Click(button->GetGameObject()));
}

// Particles above a canvas of order 20 draw at 21 and the masks' front at 22.
TEST_F(ShellWidgets, ParticlesAndMasksSortAboveTheirCanvas) {
  Ref<GameObject> screen = RectTransform::Create("screen");
  Ref<Canvas> canvas = screen->AddComponent<Canvas>();
  canvas->SetSortingOrder(20);
  Ref<ParticleSystemRenderer> particles = GameObject::Create("fx")->AddComponent<ParticleSystemRenderer>();
  Ref<SpriteMask> mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
  Ref<C_ParticleSortingOrder> sorting = screen->AddComponent<C_ParticleSortingOrder>();
  sorting->myCanvas = canvas;
  sorting->ParticleSystems = {particles, nullptr};
  sorting->spriteMasks = {mask};
  sorting->OnComponentCreate();
  EXPECT_EQ(particles->SortingOrder(), 21);
  EXPECT_EQ(mask->FrontSortingOrder(), 22);
}

// Two instances of a template with the same two lightmaps add them to the scene once, and the
// renderers of both point at the same places.
TEST_F(ShellWidgets, TemplateLightmapsAreSharedBetweenInstances) {
  PrefabLightmapData::ResetForTests();
  auto near = std::make_shared<Texture2D>("near", 64, 64), far = std::make_shared<Texture2D>("far", 64, 64);
  std::vector<Ref<MeshRenderer>> renderers;
  for (int instance = 0; instance < 2; ++instance) {
    Ref<GameObject> g = GameObject::Create("house");
    g->SetActive(false);
    Ref<MeshRenderer> wall = g->AddComponent<MeshRenderer>();
    Ref<PrefabLightmapData> data = g->AddComponent<PrefabLightmapData>();
    data->m_Lightmaps = {near, far};
    data->m_RendererInfo = {RendererInfo{wall, nullptr, 1, Vector4(0.5f, 0.5f, 0, 0.5f)}};
    g->SetActive(true);
    renderers.push_back(wall);
  }
  EXPECT_EQ(LightmapSettings::Mode(), LightmapsMode::NonDirectional);
  ASSERT_EQ(LightmapSettings::Lightmaps().size(), 2u);
  EXPECT_EQ(LightmapSettings::Lightmaps()[1].lightmapColor, far);
  for (const Ref<MeshRenderer>& wall : renderers) {
    EXPECT_EQ(wall->LightmapIndex(), 1);
    EXPECT_EQ(wall->LightmapScaleOffset(), Vector4(0.5f, 0.5f, 0, 0.5f));
  }
  PrefabLightmapData::ResetForTests();
}

// Below the level the cheap shaders (premultiplied materials the transparent one), "clipping"
// materials kept in any case; a graphics change at the level gives the standard shader.
TEST_F(ShellWidgets, ShadersFollowTheGraphicsQuality) {
  auto unlit = Shader::Register(LoadMaterialFromQuality::kUnlitTexture, {});
  auto transparent = Shader::Register(LoadMaterialFromQuality::kUnlitTransparent, {});
  auto standard = Shader::Register(LoadMaterialFromQuality::kStandard, {});
  auto lit = Shader::Register("Custom/Lit", {});
  QualitySettings::SetQualityLevel(1);
  Ref<GameObject> model = GameObject::Create("model");
  model->SetActive(false);
  Ref<MeshRenderer> renderer = model->AddComponent<MeshRenderer>();
  auto plain = std::make_shared<Material>(lit, "Body");
  auto glass = std::make_shared<Material>(lit, "Glass");
  glass->EnableKeyword(LoadMaterialFromQuality::_ALPHAPREMULTIPLY_ON);
  auto clip = std::make_shared<Material>(lit, "Scope_CLIPping");
  renderer->SetSharedMaterials({plain, glass, clip});
  model->AddComponent<LoadMaterialFromQuality>();
  model->SetActive(true);
  engine.Step();
  const std::vector<MaterialRef>& own = renderer->Materials();
  EXPECT_EQ(own[0]->GetShader(), unlit);
  EXPECT_EQ(own[1]->GetShader(), transparent);
  EXPECT_EQ(own[2]->GetShader(), lit);
  QualitySettings::SetQualityLevel(2);
  Config::OnGraphicChange.Invoke();
  EXPECT_EQ(own[0]->GetShader(), standard);
  EXPECT_EQ(own[1]->GetShader(), standard);
  EXPECT_EQ(own[2]->GetShader(), lit);
  EngineObject::Destroy(model);
  engine.Step();
}

// Markers over world objects: the main camera's view of the object in the canvas's units, kept
// inside the reference area edge by edge, and a follower that moves only where the canvas takes
// the point.
TEST_F(ShellWidgets, MarkersFollowTheirWorldObjectsInsideTheReferenceArea) {
  Ref<GameObject> eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  Ref<Camera> cam = eye->AddComponent<Camera>();
  Ref<GameObject> root = RectTransform::Create("Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
  Ref<GameObject> target = GameObject::Create("target");
  Ref<RectTransform> marker = Rect("marker", root->GetTransform(), {200, 100});
  Ref<UIFixedObj> fixed = marker->GetGameObject()->AddComponent<UIFixedObj>();
  fixed->obj = target->GetTransform();
  engine.Step();
  ASSERT_EQ(fixed->scalerX, 1920);
  ASSERT_EQ(fixed->scalerY, 1080);
  // Where the object shows on the 1920 x 1080 screen, from the centre, and where the marker ends.
  struct Case {
    Vector2 shown;
    float width;
    Vector2 placed;
  } cases[] = {
      {{100, -50}, 200, {100, -50}},  // inside: where it shows
      {{900, 0}, 200, {760, 0}},      // its right edge stops at the right border
      {{-1000, 0}, 200, {-960, 0}},   // its left at the left
      {{0, 600}, 200, {0, 540}},      // its top at the top
      {{0, -500}, 200, {0, -440}},    // its bottom at the bottom
      {{0, 0}, 2000, {-960, 0}},      // wider than the area: the left border wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shown.x << "," << c.shown.y << " width " << c.width);
    marker->SetSizeDelta({c.width, 100});
    target->GetTransform()->SetPosition(cam->ScreenToWorldPoint({960 + c.shown.x, 540 + c.shown.y, 10}));
    engine.Step();
    EXPECT_NEAR(marker->LocalPosition().x, c.placed.x, 0.05f);
    EXPECT_NEAR(marker->LocalPosition().y, c.placed.y, 0.05f);
  }

  Ref<RectTransform> image = Rect("image", root->GetTransform(), {50, 50});
  Ref<UI_FollowObj> follow = image->GetGameObject()->AddComponent<UI_FollowObj>();
  follow->obj = target->GetTransform();
  follow->image = image;
  follow->ui_Canvas = root->GetComponent<RectTransform>();
  target->GetTransform()->SetPosition(cam->ScreenToWorldPoint({960 + 300, 540 - 200, 10}));
  engine.Step();
  EXPECT_NEAR(image->AnchoredPosition().x, 300, 0.05f);
  EXPECT_NEAR(image->AnchoredPosition().y, -200, 0.05f);
  // Without a main camera neither moves.
  eye->SetActive(false);
  target->GetTransform()->SetPosition({50, 50, 50});
  engine.Step();
  EXPECT_NEAR(image->AnchoredPosition().x, 300, 0.05f);
}

}  // namespace
}  // namespace ui_test
