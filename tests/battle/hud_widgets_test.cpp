// The battle screen's widgets on the fixed frame clock: the ground-plane angle helpers, target
// markers placed through the real camera (on screen, at the edges, behind it), the segmented
// enemy health bar, the view touch pad turning the rig's yaw and the rig's origin turner; a
// hidden marker brought back after its wait, the text holder's one-frame task, and the light image
// that stays drawn while disabled.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RigFixture.h"
#include "battle/flow/HealthBarController.h"
#include "battle/hud/S_MathHelper.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/YImage.h"
#include "battle/player/HudParts.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/UITouchPad.h"
#include "config/helper/Config.h"
#include "engine/io/Input.h"
#include "engine/ui/Ui.h"
#include "framework/TimeManager.h"

namespace battle_test {

namespace {
constexpr float kPi = 3.1415927f;
}

TEST(HudAngles, RecheckClampAndDirections) {
  const std::pair<float, float> recheck[] = {{360, 0}, {370, 10}, {-30, 330}, {12.5f, 12}, {13.5f, 14}};
  for (auto [in, out] : recheck) EXPECT_FLOAT_EQ(S_MathHelper::RecheckAngle(in), out) << in;
  EXPECT_FLOAT_EQ(S_MathHelper::GetRadiansFromBetweenVector({1, 0}, {0, 1}), kPi / 2);
  EXPECT_FLOAT_EQ(S_MathHelper::GetRadiansFromBetweenVector({0, 1}, {1, 0}), -kPi / 2);
  const Vector3 ahead = S_MathHelper::GetDirectionFromDegreesAngle({0, 0, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-6f);
  EXPECT_NEAR(ahead.z, 1, 1e-6f);
  const Vector3 right = S_MathHelper::GetDirectionFromDegreesAngle({0, 90, 0});
  EXPECT_NEAR(right.x, 1, 1e-6f);
  EXPECT_NEAR(right.z, 0, 1e-6f);
  // Inside the range the angle stays; outside it goes to the nearer bound across 180.
  EXPECT_FLOAT_EQ(S_MathHelper::ClampAngle(30, 10, 50), 30);
  EXPECT_FLOAT_EQ(S_MathHelper::ClampAngle(5, 10, 50), 10);
  EXPECT_FLOAT_EQ(S_MathHelper::ClampAngle(70, 10, 50), 50);
  // A threat to the left of a camera looking along +z turns the arrow counter-clockwise.
  EXPECT_NEAR(S_MathHelper::GroundAngleTo({0, 0, 1}, {0, 0, 0}, {-5, 0, 0}), 90, 1e-4f);
}

class HudWidgetsTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    Ref<GameObject> eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();
    canvas = RectTransform::Create("Canvas");
    canvas->AddComponent<Canvas>();
    panel = RectTransform::Create("Panel", canvas->GetTransform())->GetTransform().As<RectTransform>();
    panel->SetSizeDelta({1920, 1080});
  }

  // A marker as the battle screen's template holds it: its rectangle, icon, text and body.
  Ref<UITargetIndicator> MakeIndicator() {
    Ref<GameObject> g = RectTransform::Create("Indicator", panel);
    g->SetActive(false);
    auto indicator = g->AddComponent<UITargetIndicator>();
    indicator->myImage = RectTransform::Create("Icon", g->GetTransform())->AddComponent<Image>();
    indicator->myText = RectTransform::Create("Mark", g->GetTransform())->AddComponent<Text>();
    indicator->childObj = RectTransform::Create("Body", g->GetTransform());
    return indicator;
  }

  Ref<Camera> camera;
  Ref<GameObject> canvas;
  Ref<RectTransform> panel;
};

struct MarkCase {
  const char* name;
  Vector3 viewport;  // where the camera sees the target (z: depth, negative behind)
  Vector2 placed;    // where the marker sits, in viewport units
  bool check1, check2;
};

// The camera at the origin looking along +z; the target is put where it projects to `viewport`.
const MarkCase kMarks[] = {
    {"centre", {0.5f, 0.5f, 10}, {0.5f, 0.5f}, false, false},
    {"near the left edge", {0.02f, 0.5f, 10}, {0.02f, 0.5f}, false, true},
    {"behind the camera", {0.4f, 0.2f, -10}, {0.99f, 0.8f}, false, true},
    {"above the screen", {0.5f, 1.3f, 10}, {0.5f, 0.99f}, true, false},
    {"off a corner", {1.2f, -0.4f, 10}, {0.97f, 0.03f}, true, true},
};

class MarkPlacement : public HudWidgetsTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(MarkPlacement, ThroughTheRealCamera) {
  const MarkCase& c = GetParam();
  Ref<GameObject> target = GameObject::Create("Target");
  target->GetTransform()->SetPosition(camera->ViewportToWorldPoint(c.viewport));
  ASSERT_NEAR(camera->WorldToViewportPoint(target->GetTransform()->Position()).y, c.viewport.y, 1e-4f);
  Ref<UITargetIndicator> mark = MakeIndicator();
  ASSERT_TRUE(mark->SetTargetIndicatorData(target->GetTransform(), panel, nullptr, 0));
  mark->positionCorrection = {0, 0};
  engine.RunFrames(20);
  EXPECT_EQ(mark->check1, c.check1);
  EXPECT_EQ(mark->check2, c.check2);
  const Vector2 at = mark->myRectTransform->AnchoredPosition();
  EXPECT_NEAR(at.x, c.placed.x * 1920 - 960, 0.05f);
  EXPECT_NEAR(at.y, c.placed.y * 1080 - 540, 0.05f);
  const bool edge = c.check1 || c.check2;
  // At an edge the marker points outwards (its up axis away from the centre) and grows to 1.5.
  const Vector3 up = mark->myRectTransform->Rotation() * Vector3::Up();
  if (edge) {
    const Vector2 out = at.Normalized();
    EXPECT_NEAR(up.x, -out.x, 1e-3f);
    EXPECT_NEAR(up.y, -out.y, 1e-3f);
  } else {
    EXPECT_NEAR(up.y, 1, 1e-5f);
  }
  EXPECT_NEAR(mark->childObj->GetTransform()->LocalScale().x, edge ? 1.5f : 1.0f, 1e-4f);
  // A marker that stays put leaves its rectangle alone; one moved and turned from outside is
  // placed again at the next frame, and turned from its own place again the frame after (the turn
  // reads where the marker stood).
  const uint64_t still = mark->myRectTransform->Version();
  engine.RunFrames(5);
  EXPECT_EQ(mark->myRectTransform->Version(), still);
  const Quaternion turned = mark->myRectTransform->LocalRotation();
  mark->myRectTransform->SetAnchoredPosition({1, 2});
  mark->myRectTransform->SetLocalRotation(Quaternion::Euler(0, 0, 33));
  engine.Step();
  EXPECT_LT(Vector2::Distance(mark->myRectTransform->AnchoredPosition(), at), 0.05f);
  engine.Step();
  EXPECT_NEAR(Quaternion::Dot(mark->myRectTransform->LocalRotation(), turned), 1, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Hud, MarkPlacement, testing::ValuesIn(kMarks), [](const auto& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST_F(HudWidgetsTest, MarkerLetsGoOfAGoneTargetAndTellsWhereItWas) {
  Ref<GameObject> target = GameObject::Create("Target");
  target->GetTransform()->SetPosition({3, 0, 20});
  Ref<UITargetIndicator> mark = MakeIndicator();
  mark->indicatorType = IndicatorType::StarRequest;
  struct Seen {
    int calls = 0;
    void At(Vector2) { ++calls; }
  } seen;
  mark->SocketI_OnOffMark.Register(VelmorFW::EventDriven::Bind<&Seen::At>(&seen));
  ASSERT_TRUE(mark->SetTargetIndicatorData(target->GetTransform(), panel, nullptr, 0));
  engine.Step();
  EXPECT_TRUE(mark->GetGameObject()->ActiveSelf());
  target->SetActive(false);
  engine.Step();
  EXPECT_FALSE(mark->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(mark->objectToFollow);
  EXPECT_EQ(seen.calls, 1);
}

TEST_F(HudWidgetsTest, AHiddenMarkerIsPlacedAgainAndShownWhenItsWaitEnds) {
  GameObject::Create("Tasks")->AddComponent<TimeManager>();
  Ref<GameObject> target = GameObject::Create("Target");
  target->GetTransform()->SetPosition(camera->ViewportToWorldPoint({0.25f, 0.5f, 10}));
  Ref<UITargetIndicator> mark = MakeIndicator();
  ASSERT_TRUE(mark->SetTargetIndicatorData(target->GetTransform(), panel, nullptr, 0));
  mark->positionCorrection = {0, 0};
  engine.Step();
  // Hidden, its own routines stop; the wait runs on the battle-wide runner and sees the target
  // where it has gone meanwhile.
  mark->GetGameObject()->SetActive(false);
  target->GetTransform()->SetPosition(camera->ViewportToWorldPoint({0.75f, 0.5f, 10}));
  const float start = Time::TimeSinceStart();
  mark->ActiveAsync(3);
  while (Time::TimeSinceStart() - start < 2.9f) engine.Step();
  EXPECT_FALSE(mark->GetGameObject()->ActiveSelf());
  while (Time::TimeSinceStart() - start < 3.1f) engine.Step();
  ASSERT_TRUE(mark->GetGameObject()->ActiveSelf());
  EXPECT_NEAR(mark->myRectTransform->AnchoredPosition().x, 0.75f * 1920 - 960, 0.05f);
}

TEST_F(HudWidgetsTest, TheTextHoldersDelayEndsAfterOneFrame) {
  Ref<UIText> text = GameObject::Create("Text")->AddComponent<UIText>();
  Coroutine delay = text->StartCoroutine(text->Delay());
  EXPECT_TRUE(delay.IsRunning());
  engine.Step();
  EXPECT_FALSE(delay.IsRunning());
}

TEST_F(HudWidgetsTest, ALightImageStaysDrawnWhileDisabledAndGoesWithItsObject) {
  Ref<YImage> light = RectTransform::Create("Weapon", panel)->AddComponent<YImage>();
  Ref<Image> plain = RectTransform::Create("Plain", panel)->AddComponent<Image>();
  const Ref<UiSprite> symbol = New<UiSprite>(UiSprite{"weapon_7", {90, 40}});
  light->SetImage(symbol);
  EXPECT_EQ(light->sprite, symbol);
  engine.Step();
  ASSERT_GE(light->Depth(), 0);
  light->SetEnabled(false);
  plain->SetEnabled(false);
  engine.Step();
  EXPECT_GE(light->Depth(), 0) << "disabling it changes nothing";
  EXPECT_EQ(plain->Depth(), -1);
  light->SetActive(false);
  engine.Step();
  EXPECT_EQ(light->Depth(), -1);
  light->SetActive(true);
  engine.Step();
  EXPECT_GE(light->Depth(), 0);
}

TEST_F(HudWidgetsTest, SegmentedBarShowsTheSegmentAndHidesThreeSecondsLater) {
  Ref<GameObject> root = GameObject::Create("Enemy");
  root->SetActive(false);
  Ref<GameObject> bar = GameObject::Create("Bar", root->GetTransform());
  for (const char* strip : {"Next", "Notice", "Current"})
    GameObject::Create(strip, bar->GetTransform())->AddComponent<BarPicture>();
  auto control = root->AddComponent<HealthBarController>();
  control->healthBarTrans = bar->GetTransform();
  control->numberHealthBar = {{100, Color::Red()}, {100, Color::Green()}};
  control->maxHp = 500;
  root->SetActive(true);
  engine.RunFor(0.2f);
  ASSERT_FLOAT_EQ(control->numberHealthBar[0].hpOfBar, 250);
  EXPECT_FLOAT_EQ(control->numberHealthBar[1].hpFullBar, 500);
  control->OnHealthChanged(300);
  EXPECT_EQ(control->nowCurentBarValue, 1);
  EXPECT_NEAR(control->curentBarTrans->LocalScale().x, 50.0f / 250 * 13, 1e-4f);
  EXPECT_EQ(control->nextBar->color, Color::Red());
  control->OnHealthChanged(250);
  EXPECT_EQ(control->nowCurentBarValue, 1);
  EXPECT_NEAR(control->curentBarTrans->LocalScale().x, 0, 1e-4f);
  control->OnHealthChanged(200);
  // Crossing into the lower segment keeps the notice strip full for two frames, then it shrinks.
  engine.Step();
  EXPECT_FLOAT_EQ(control->notiBarTrans->LocalScale().x, 13);
  engine.RunFrames(4);
  EXPECT_LT(control->notiBarTrans->LocalScale().x, 13);
  EXPECT_TRUE(control->Shown());
  engine.RunFor(3.1f);
  EXPECT_FALSE(control->Shown());
  control->OnHealthChanged(100);
  control->OnHealthChanged(-1);
  EXPECT_FALSE(control->Shown());
}

TEST_F(HudWidgetsTest, TheRigsOriginTurnerTurnsThePositionByTheTouchPadsAxisOnItsCommand) {
  Ref<LocalPlayer> rig = MakeRig();
  auto turner = rig->GetGameObject()->GetComponent<RotateCamera>();
  ASSERT_TRUE(turner);
  ASSERT_EQ(turner->OriginTransform, rig->GetTransform());
  InputScript::SetAxis("Touch X", 0.6f);
  const Vector3 before = rig->GetTransform()->Forward();
  turner->SocketO_RotaionMax.Call();
  EXPECT_FLOAT_EQ(turner->horizontalMovement, 0.6f);
  EXPECT_NEAR(Vector3::SignedAngle(before, rig->GetTransform()->Forward(), Vector3::Up()),
              0.6f * Time::DeltaTime() * 100, 1e-3f);
  EXPECT_NEAR(rig->GetTransform()->Forward().y, 0, 1e-6f) << "about the up axis";
}

TEST_F(HudWidgetsTest, TouchPadDragTurnsTheYaw) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<GameObject> events = GameObject::Create("EventSystem");
  events->AddComponent<EventSystem>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  Ref<GameObject> area = RectTransform::Create("TouchArea", panel);
  area->GetTransform().As<RectTransform>()->SetSizeDelta({1920, 1080});
  area->AddComponent<Image>();
  auto trigger = area->AddComponent<EventTrigger>();
  Ref<GameObject> padObject = RectTransform::Create("TouchPad", panel);
  padObject->SetActive(false);
  auto control = padObject->AddComponent<Touchpad>();
  control->RotationSensitivity = {0.5f, 0.5f};
  control->NormalScale = 2;
  auto pad = padObject->AddComponent<UITouchPad>();
  auto helper = padObject->AddComponent<UITouchPadHelper>();
  helper->touchSystems = {trigger};
  helper->UITouchPad = pad;
  padObject->SetActive(true);
  engine.Step();

  PlayerRotate& yaw = *rig->PlayerRotate;
  yaw.offset = 0;
  const float before = yaw.rotation;
  const Vector2 p{960, 540};
  const float d = 24;
  InputScript::SetTouches({Touch{0, p, {}, TouchPhase::Began}});
  engine.Step();
  InputScript::SetTouches({Touch{0, p + Vector2(d, 0), {}, TouchPhase::Moved}});
  engine.Step();
  // Without the advanced setting the axis is d x sensitivity x the fixed factor, and the yaw
  // turns by that axis through the view's sensitivity for the one frame of the drag.
  const float axis = d * 0.5f * 2;
  EXPECT_FLOAT_EQ(Input::GetAxis("Touch X"), axis);
  const float turn = axis * yaw.sensitivity * yaw.sensitivitySetting / static_cast<float>(Config::AimSetting);
  ASSERT_NE(turn, 0);
  EXPECT_NEAR(yaw.rotation - before, turn, 1e-3f);
  InputScript::SetTouches({Touch{0, p + Vector2(d, 0), {}, TouchPhase::Ended}});
  engine.Step();
  EXPECT_EQ(Input::GetAxis("Touch X"), 0.0f);
  EXPECT_NEAR(yaw.rotation - before, turn, 1e-3f) << "a release stops the view at once";
}

}  // namespace battle_test
