// The map scenes' self-running props on the real engine loop: the water's scrolling texture (and
// the water hidden when it has none), the crane's swing and rests, the blinking alpha, the
// lightning beam's offset and the map-name label held in view as the lobby map scrolls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/Random.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "ui/screens/hub/SceneProps.h"

namespace ui_test {
namespace {

constexpr float kFrame = 0.05f;

class SceneProps : public ::testing::Test {
 protected:
  Engine engine{Engine::Options{kFrame, 0.02f}};
};

float Yaw(const Ref<Transform>& t) {
  const float y = t->LocalEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

// Water with a texture takes the tiling and scrolls along its height with game time; water whose
// material has no texture to scroll hides its object.
TEST_F(SceneProps, WaterScrollsItsTextureOrHidesWithoutOne) {
  auto textured = Shader::Register("Water", {{"_MainTex", ShaderPropertyType::Texture}});
  auto plain = Shader::Register("Flat", {{"_Color", ShaderPropertyType::Color}});
  struct Case {
    std::shared_ptr<Shader> shader;
    bool texture;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{textured, true, true}, {textured, false, false}, {plain, true, false}}) {
    Ref<GameObject> water = GameObject::Create("Water");
    water->SetActive(false);
    Ref<MeshRenderer> renderer = water->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(c.shader);
    if (c.texture) material->SetMainTexture(std::make_shared<Texture2D>("waves", 64, 64));
    renderer->SetSharedMaterial(material);
    Ref<MoveWave> wave = water->AddComponent<MoveWave>();
    wave->wave = renderer;
    wave->waveSpeed = 0.5f;
    water->SetActive(true);
    engine.RunFrames(4);
    ASSERT_EQ(water->ActiveSelf(), c.shown) << c.shader->Name() << " " << c.texture;
    if (!c.shown) continue;
    EXPECT_EQ(renderer->GetMaterial()->MainTextureScale(), Vector2(20, 20));
    EXPECT_NEAR(renderer->GetMaterial()->MainTextureOffset().y, Time::TimeSinceStart() * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->MainTextureOffset().x, 0);
  }
}

// With the default limits the crane swings from one end to the other, never further than one
// move past a limit, moves only every fifth frame and rests five seconds at each end.
TEST_F(SceneProps, TheCraneSwingsBetweenItsLimitsAndRestsAtEachEnd) {
  Random::Shared().Seed(11);
  Ref<GameObject> crane = GameObject::Create("Crane");
  crane->AddComponent<CraneRota>();
  const float oneMove = 30 * kFrame;
  float lowest = 0, highest = 0, last = 0;
  int lastMoveFrame = -5, turns = 0;
  float restStart = 0;
  bool resting = false;
  for (int frame = 0; frame < 8000 && turns < 4; ++frame) {
    engine.Step();
    const float yaw = Yaw(crane->GetTransform());
    lowest = std::min(lowest, yaw);
    highest = std::max(highest, yaw);
    if (std::fabs(yaw - last) > 1e-4f) {
      EXPECT_GE(frame - lastMoveFrame, 5) << frame;
      if (resting) {
        EXPECT_GE(Time::TimeSinceStart() - restStart, 5.0f - 1e-3f) << frame;
        resting = false;
      }
      lastMoveFrame = frame;
      if (yaw >= 90 || yaw <= -90) {
        resting = true;
        restStart = Time::TimeSinceStart();
        ++turns;
      }
    }
    last = yaw;
  }
  EXPECT_EQ(turns, 4);
  EXPECT_LE(lowest, -90);
  EXPECT_GE(lowest, -90 - oneMove);
  EXPECT_GE(highest, 90);
  EXPECT_LE(highest, 90 + oneMove);
}

// The alpha climbs from 0.2 for 16 frames, then turns every 17 frames between about 1.16 and 0.14,
// in the colour set on the component.
TEST_F(SceneProps, TheBlinkTurnsAtItsPeaks) {
  Ref<GameObject> g = RectTransform::Create("Blink");
  g->SetActive(false);
  Ref<Image> image = g->AddComponent<Image>();
  Ref<FlickScript> flick = g->AddComponent<FlickScript>();
  flick->rValue = 0.5f;
  g->SetActive(true);
  struct Case {
    int frames;
    float alpha;
  };
  int run = 0;
  for (const Case& c : std::vector<Case>{{16, 1.16f}, {17, 1.10f}, {33, 0.14f}, {34, 0.20f}, {50, 1.16f}}) {
    engine.RunFrames(c.frames - run);
    run = c.frames;
    EXPECT_NEAR(image->color.a, c.alpha, 1e-4f) << c.frames;
    EXPECT_FLOAT_EQ(image->color.r, 0.5f);
  }
}

TEST(SceneProp, TheLightningOffsetRestartsBeforeSixTenths) {
  Engine engine{Engine::Options{0.02f, 0.02f}};
  Ref<GameObject> g = GameObject::Create("Beam");
  Ref<LineRenderer> line = g->AddComponent<LineRenderer>();
  g->AddComponent<LightningBeamEffect>()->line = line;
  for (float expected : {0.18f, 0.36f, 0.54f, 0.0f, 0.18f}) {
    engine.Step();
    EXPECT_NEAR(line->GetMaterial()->MainTextureOffset().x, expected, 1e-5f);
    EXPECT_FLOAT_EQ(line->GetMaterial()->MainTextureOffset().y, 0);
  }
}

// The label is put at the view's fixed x on every scroll, kept inside its 1000-wide area less the
// margins (490 to the left; 1000 / 2 - 200 - 10 - 40 = 250 to the right); its height is kept, and
// it stops listening when destroyed.
TEST_F(SceneProps, TheMapNameStaysInViewWithinItsArea) {
  Screen::SetResolution(1920, 1080);
  Ref<GameObject> view = RectTransform::Create("Map");
  Ref<ScrollRect> scroll = view->AddComponent<ScrollRect>();
  Ref<RectTransform> area = RectTransform::Create("Content", view->GetTransform())->GetComponent<RectTransform>();
  area->SetSizeDelta({1000, 300});
  scroll->content = area->GetGameObject();
  Ref<RectTransform> label = RectTransform::Create("MapName", area)->GetComponent<RectTransform>();
  label->SetSizeDelta({200, 40});
  label->SetAnchoredPosition({0, 120});
  Ref<HoldMapNameInScene> hold = view->AddComponent<HoldMapNameInScene>();
  hold->mapNameRectTran = label;
  hold->mapNameParent = area;
  hold->myScrollRect = scroll;
  engine.Step();
  EXPECT_EQ(scroll->onValueChanged.ListenerCount(), 1);
  const float fixedX = -1920.0f / 1080.0f;
  struct Case {
    float contentX;
    float labelX;
  };
  for (const Case& c : std::vector<Case>{{0, fixedX}, {1000, -490}, {-1000, 250}, {300, fixedX - 300}}) {
    area->SetAnchoredPosition({c.contentX, 0});
    scroll->onValueChanged.Invoke({0, 0});
    EXPECT_NEAR(label->AnchoredPosition().x, c.labelX, 1e-3f) << c.contentX;
    EXPECT_FLOAT_EQ(label->AnchoredPosition().y, 120);
  }
  EngineObject::Destroy(hold);
  engine.Step();
  EXPECT_EQ(scroll->onValueChanged.ListenerCount(), 0);
}

}  // namespace
}  // namespace ui_test
