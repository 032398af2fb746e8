/*
 * Drives the touch pad, the virtual sticks and the virtual button and checks what reaches the
 * Input axes and buttons. The table-driven suite calls the pad's pointer handlers directly, then
 * runs a set number of frames and compares the pad's value with its axis. The other tests send
 * touches through the scene's driver, the event system or InputScript, so hit testing takes part
 * too. Button and axis names live in the static Input interface, so a stick or button is switched
 * off and on after its name is set, before the first press.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"

using namespace engine_test;

namespace {
// One row is one drag, an optional release, then framesAfter frames. expectedX serves both the
// pad's value and the axis. Without inertia it is the raw drag, 30. With inertia it is drag times
// factor, 30 x 0.4 = 12, and one frame at friction 15 leaves 12 x (1 - 15/60) = 9. A 1 px drag
// gives 1/60, about 0.017, which is raised to the minimum 0.04.
struct PadCase {
  const char* name;
  bool preserveInertia;
  float friction;
  Vector2 drag;
  bool release;
  int framesAfter;
  float expectedX;
  float expectedAcceleration;
};

// Frame time 1/60 s. A drag of 30 px: |d| x dt = 0.5, clamped to the maximum 0.4.
const PadCase kPadCases[] = {
    {"release stops at once without inertia", false, 15, {30, 0}, true, 0, 0, 0.4f},
    {"without release the value holds two frames", false, 15, {30, 0}, false, 2, 30, 0.4f},
    {"a finger held still three frames stops", false, 15, {30, 0}, false, 3, 0, 0.4f},
    {"inertia keeps turning and slows by friction", true, 15, {30, 0}, true, 1, 12 * (1 - 15.0f / 60), 0.4f},
    {"friction above 50 acts as 50", true, 100, {30, 0}, true, 1, 12 * (1 - 50.0f / 60), 0.4f},
    {"friction below 1 acts as 1", true, 0, {30, 0}, true, 1, 12 * (1 - 1.0f / 60), 0.4f},
    {"slow drags use the minimum factor", true, 15, {1, 0}, false, 0, 0.04f, 0.04f},
    {"a drag between the bounds keeps its factor", true, 15, {12, 0}, false, 0, 12 * 0.2f, 0.2f},
};

class Pad : public testing::TestWithParam<PadCase> {};

TEST_P(Pad, EdgeCases) {
  const PadCase& c = GetParam();
  UiScene s;
  auto pad = UiScene::MakeRect("pad", s.canvasObject, {0, 0}, {800, 800})->AddComponent<Touchpad>();
  pad->PreserveInertia = c.preserveInertia;
  pad->Friction = c.friction;
  s.engine.Step();
  PointerEventData e;
  pad->OnPointerDown(e);
  e.delta = c.drag;
  pad->OnDrag(e);
  // Checked before the release, so it is the factor of the drag itself even in rows whose value
  // ends at 0.
  EXPECT_FLOAT_EQ(pad->Acceleration, c.expectedAcceleration);
  if (c.release) pad->OnPointerUp(e);
  s.engine.RunFrames(c.framesAfter);
  EXPECT_NEAR(pad->HorizontalValue(), c.expectedX, 1e-4f);
  // The axis must follow the pad in the same frame. Each drag in the table has y = 0, so the other
  // axis is compared exactly.
  EXPECT_NEAR(Input::GetAxis("Touch X"), c.expectedX, 1e-4f);
  EXPECT_EQ(Input::GetAxis("Touch Y"), 0.0f);
}

// gtest accepts letters, digits and underscores in a test name, so the other characters of the
// row's text become underscores. Two rows that differ just in punctuation would get the same name,
// which gtest rejects.
INSTANTIATE_TEST_SUITE_P(Ui, Pad, testing::ValuesIn(kPadCases), [](const testing::TestParamInfo<PadCase>& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});
}  // namespace

// The finger that held a fire stick when an advert took the screen never comes up through it: the
// game lets go of the fire button, and the stick's hold, axes and fire-and-move flag go with it. Of
// two sticks on one button, lifting one leaves the button to the other.
TEST(UiTouch, AFireStickLetsGoWithItsButton) {
  UiScene s;
  std::vector<Ref<VirtualJoystick>> sticks;
  for (float x : {-600.0f, 600.0f}) {
    auto g = UiScene::MakeRect("stick", s.canvasObject, {x, -300}, {300, 300});
    g->AddComponent<Image>();
    auto stick = g->AddComponent<VirtualJoystick>();
    stick->fireButton = "Fire";
    g->SetActive(false);
    g->SetActive(true);
    sticks.push_back(stick);
  }
  const Vector2 left = UiScene::Screen({-600, -300}), right = UiScene::Screen({600, -300});
  // Pressing 60 px right of the centre deflects the stick at once, so the horizontal axis is
  // positive before any move.
  s.driver.PointerDown(left + Vector2(60, 0));
  ASSERT_TRUE(VirtualJoystick::FireAndMoveHeld());
  ASSERT_GT(Input::GetAxis("Horizontal"), 0.0f);
  // The button is cleared directly and no pointer is lifted. The fire-and-move flag must drop at
  // once, while the hold and the axis are checked after the next frame.
  Input::SetVirtualButton("Fire", false);
  EXPECT_FALSE(VirtualJoystick::FireAndMoveHeld()) << "in the frame the button went up";
  s.engine.Step();
  EXPECT_FALSE(sticks[0]->Held());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(VirtualJoystick::FireAndMoveHeld());
  // A new touch takes the stick again, though the old finger never came up.
  s.driver.PointerDown(left, -3);
  EXPECT_TRUE(sticks[0]->Held());
  EXPECT_TRUE(Input::GetButton("Fire"));
  // The second stick goes down before the first is lifted, so the button has two holders when
  // pointer -3 comes up.
  s.driver.PointerDown(right, -4);
  s.driver.PointerUp(left, -3);
  EXPECT_TRUE(Input::GetButton("Fire")) << "the other stick still holds the button";
  EXPECT_TRUE(VirtualJoystick::FireAndMoveHeld());
  // The frame step that made the first stick let go above must leave this one held, since its
  // button is still down.
  s.engine.Step();
  EXPECT_TRUE(sticks[1]->Held());
  s.driver.PointerUp(right, -4);
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_FALSE(VirtualJoystick::FireAndMoveHeld());
}

TEST(UiTouch, PadFromTouchesAndAxesFollowEnable) {
  UiScene s;
  auto g = UiScene::MakeRect("pad", s.canvasObject, {0, 0}, {800, 800});
  g->AddComponent<Image>();
  auto pad = g->AddComponent<Touchpad>();
  // With the vertical axis alone in use, the 20 px sideways part of the drag below must not show,
  // and the -8 px part is scaled by 0.5 to -4.
  pad->ControlMoveAxis = Touchpad::Vertical;
  pad->RotationSensitivity = {2, 0.5f};
  Vector2 p = UiScene::Screen({0, 0});
  InputScript::SetTouches({Touch{0, p, {}, TouchPhase::Began}});
  s.engine.Step();
  EXPECT_TRUE(pad->_isCurrentlyTweaking);
  // The same finger id as in the first frame makes this a move of the held touch, with a delta of
  // (20, -8).
  InputScript::SetTouches({Touch{0, p + Vector2(20, -8), {}, TouchPhase::Moved}});
  s.engine.Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Touch Y"), -8 * 0.5f);
  EXPECT_EQ(Input::GetAxis("Touch X"), 0.0f);
  g->SetActive(false);
  // No frame runs in between: switching the object off removes the axis within that call.
  EXPECT_FALSE(Input::AxisExists("Touch Y"));
}

TEST(UiTouch, JoystickClampsHoldsFireAndReleases) {
  UiScene s;
  auto g = UiScene::MakeRect("stick", s.canvasObject, {-600, -300}, {300, 300});
  g->AddComponent<Image>();
  auto stick = g->AddComponent<VirtualJoystick>();
  stick->radius = 100;
  stick->fireButton = "Fire";
  g->SetActive(false);
  g->SetActive(true);  // registers the button
  Vector2 c = UiScene::Screen({-600, -300});
  s.driver.PointerDown(c);
  EXPECT_TRUE(Input::GetButton("Fire"));
  EXPECT_TRUE(VirtualJoystick::FireAndMoveHeld());
  // Each axis is divided by the radius and clamped by itself: 50/100 = 0.5, and 250/100 = 2.5
  // becomes 1. Clamping the length of the vector instead would pull the horizontal value below
  // 0.5.
  s.eventSystem->InjectPointer(-1, c + Vector2(50, 250), TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  // The finger lifts 250 above the centre, beyond the rect's half height of 150, and the release
  // must still reach the stick it pressed.
  s.driver.PointerUp(c + Vector2(50, 250));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_FALSE(VirtualJoystick::FireAndMoveHeld());

  auto fire2 = UiScene::MakeRect("fire2", s.canvasObject, {600, -300}, {150, 150});
  fire2->AddComponent<Image>();
  fire2->AddComponent<VirtualButton>()->name = "Fire2";
  fire2->SetActive(false);
  fire2->SetActive(true);
  s.driver.PointerDown(UiScene::Screen({600, -300}), -2);
  EXPECT_TRUE(Input::GetButton("Fire2"));
  s.driver.PointerUp(UiScene::Screen({600, -300}), -2);
  EXPECT_FALSE(Input::GetButton("Fire2"));
}
