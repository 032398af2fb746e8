// The battle tutorial on the battle screen: its hint pointers follow the control layout stored in
// the preference file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "battle/hud/UITutorial.h"
#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "engine/ui/Ui.h"

namespace battle_test {

// Runs one tutorial component through a table of stored layouts and compares its three pointers
// with what each layout should give. For each row the test calls Build, writes the row's
// preference keys, sets the two Config switches, calls CustomControlChange once and reads back
// places, anchors and scales. The order matters: Build wipes the preferences, so a row's values
// have to be written after it. A row lists just the pointers it expects to change; the others are
// compared with the template values that Build assigned.
class TutorialPlacementTest : public BattleFixture {
 protected:
  // A fresh tutorial at its template places, with no stored layout.
  void Build() {
    // Build runs once per table row inside a single test, so the previous row's preferences and
    // tutorial both have to go first. root is null on the first call.
    PlayerPrefs::DeleteAll();
    if (root) GameObject::Destroy(root);
    root = RectTransform::Create("uiTutorial", nullptr);
    tutorial = root->AddComponent<UITutorial>();
    tutorial->AimTut = Pointer("AimTut", kAimAt);
    tutorial->FireTUT = Pointer("FireTUT", kFireAt);
    tutorial->FireRocketTUT = Pointer("FireRocketTUT", kRocketAt);
    // The test reads hints 1, 2 and 8 and texts 0 to 2, so these lists must stay at least that
    // long.
    for (int i = 0; i < 16; ++i) tutorial->tutObjs.push_back(Scaled("tut" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) tutorial->TextCustomControl.push_back(Scaled("text" + std::to_string(i)));
  }
  void TearDown() override {
    // The switch is static and outlives the fixture, so the last row's value would otherwise carry
    // over into later tests in the same process.
    Config::ToggleMoveableJoystick = false;
    PlayerPrefs::DeleteAll();
    BattleFixture::TearDown();
  }

  // Parented to root, so the next Build destroys it along with the tutorial. The anchors are not
  // set here; an untouched pointer is expected to keep the (0.5, 0.5) it was created with.
  Ref<RectTransform> Pointer(const std::string& name, Vector2 at) {
    auto rect = RectTransform::Create(name, root->GetTransform())->GetTransform().As<RectTransform>();
    rect->SetAnchoredPosition(at);
    return rect;
  }
  // The template's scale is neither mirrored nor plain, so that an untouched object shows.
  Ref<GameObject> Scaled(const std::string& name) {
    Ref<GameObject> g = RectTransform::Create(name, root->GetTransform());
    g->GetTransform()->SetLocalScale(kTemplateScale);
    return g;
  }

  static constexpr Vector2 kAimAt{-900, -600}, kFireAt{900, -600}, kRocketAt{900, -300};
  static constexpr Vector3 kTemplateScale{0.5f, 0.5f, 1};
  Ref<GameObject> root;
  Ref<UITutorial> tutorial;
};

// What one pointer shows: its place and anchors, and the scales of its hint and its text.
struct PointerView {
  Vector2 at, anchors;
  Vector3 hint, text;
};

// One table row: raw preference text by key, the two switches, and the pointers that should differ
// from the template. A key left out is not the same as an empty value: with no aim key the pointer
// keeps its template place, while an empty aim value puts it at (1, 1).
struct PlacementCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> stored;
  bool leftHand, movable;
  // Indices 0 aim, 1 fire, 2 rocket; an unset entry is the template.
  std::vector<std::pair<int, PointerView>> moved;
};

// A mirroring scale: -1 flips an axis, 1 leaves it plain. In the table a mirrored aim text has the
// same signs as its hint, while fire and rocket texts have the opposite signs on both axes.
constexpr Vector3 S(float x, float y) { return Vector3(x, y, 1); }
constexpr Vector2 kMid{0.5f, 0.5f};

TEST_F(TutorialPlacementTest, PointersFollowTheStoredLayout) {
  // Rows with two keys check which placement wins. Right-handed and movable, with fire at "2000 0"
  // and joystick2 at "300 400", pointer 1 ends at (300, 400) with anchors (0, 0), so the joystick
  // replaces the fire placement. With joystick1 stored instead, the fire place and its (0, 0.5)
  // anchors stay.
  const std::vector<PlacementCase> cases = {
      {"nothing stored", {}, false, false, {}},
      {"nothing stored, left-hand", {}, true, true, {}},
      {"aim top left",
       {{"zoomPosition", "-1500 300"}},
       false,
       false,
       {{0, {{-1500, 300}, kMid, S(-1, -1), S(-1, -1)}}}},
      {"aim top middle: only the last rule",
       {{"zoomPosition", "-1000 400"}},
       false,
       false,
       {{0, {{-1000, 400}, kMid, S(-1, -1), S(-1, -1)}}}},
      {"aim in a gap: moved, not mirrored",
       {{"zoomPosition", "-300 0"}},
       false,
       false,
       {{0, {{-300, 0}, kMid, kTemplateScale, kTemplateScale}}}},
      {"aim unreadable reads as (1, 1)",
       {{"zoomPosition", "left 2"}},
       false,
       false,
       {{0, {{1, 1}, kMid, S(1, 1), S(1, 1)}}}},
      {"aim with a third number",
       {{"zoomPosition", "-100.5 8 9"}},
       false,
       false,
       {{0, {{-100.5f, 8}, kMid, S(1, 1), S(1, 1)}}}},
      {"aim empty value", {{"zoomPosition", ""}}, false, false, {{0, {{1, 1}, kMid, S(1, 1), S(1, 1)}}}},
      {"left-hand aim: the first rule only",
       {{"zoomPosition", "-800 0"}},
       true,
       false,
       {{0, {{-800, 0}, kMid, S(1, 1), S(1, 1)}}}},
      {"fire right middle",
       {{"fire2ControlPosition", "2000 0"}},
       false,
       false,
       {{1, {{2000, 0}, {0, 0.5f}, S(-1, 1), S(1, -1)}}}},
      {"fire top left",
       {{"fire2ControlPosition", "100 300"}},
       false,
       false,
       {{1, {{100, 300}, {0, 0.5f}, S(1, -1), S(-1, 1)}}}},
      {"left-hand fire: a later rule overrides the first",
       {{"fire2ControlPosition", "2000 0"}},
       true,
       false,
       {{1, {{2000, 0}, {0, 0.5f}, S(-1, 1), S(1, -1)}}}},
      {"left-hand fire in a gap keeps the first rule",
       {{"fire2ControlPosition", "1000 0"}},
       true,
       false,
       {{1, {{1000, 0}, {0, 0.5f}, S(1, 1), S(-1, -1)}}}},
      {"rocket low right",
       {{"fireRocketControlPosition", "2000 100"}},
       false,
       false,
       {{2, {{2000, 100}, kMid, S(-1, 1), S(1, -1)}}}},
      {"rocket top middle",
       {{"fireRocketControlPosition", "1000 800"}},
       false,
       false,
       {{2, {{1000, 800}, kMid, S(-1, -1), S(1, 1)}}}},
      {"rocket low left",
       {{"fireRocketControlPosition", "300 100"}},
       false,
       false,
       {{2, {{300, 100}, kMid, S(1, 1), S(-1, -1)}}}},
      {"movable joystick on the right",
       {{"fire2ControlPosition", "2000 0"}, {"joystick2Position", "300 400"}},
       false,
       true,
       {{1, {{300, 400}, {0, 0}, S(1, 1), S(-1, -1)}}}},
      {"movable joystick on the right, none stored: the fire placement stays",
       {{"fire2ControlPosition", "2000 0"}, {"joystick1Position", "300 400"}},
       false,
       true,
       {{1, {{2000, 0}, {0, 0.5f}, S(-1, 1), S(1, -1)}}}},
      {"movable joystick on the left, low",
       {{"joystick1Position", "-300 200"}},
       true,
       true,
       {{1, {{-300, 200}, {1, 0}, S(-1, 1), S(1, -1)}}}},
      {"movable joystick on the left, high",
       {{"joystick1Position", "-300 300"}},
       true,
       true,
       {{1, {{-300, 300}, {1, 0}, S(-1, -1), S(1, 1)}}}},
  };
  const Vector2 templates[] = {kAimAt, kFireAt, kRocketAt};
  // Ties pointer i to its hint object: aim to 1, fire to 2, rocket to 8. The texts need no such
  // table, as they are indexed by i directly.
  const int hints[] = {1, 2, 8};
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    for (const auto& [key, value] : c.stored) PlayerPrefs::SetString(key, Str(value));
    Config::SetLeftControl(c.leftHand);
    Config::ToggleMoveableJoystick = c.movable;
    // Taken before the call, so the checks read the rectangles Build made even if the call were to
    // reassign the tutorial's fields.
    const std::vector<Ref<RectTransform>> now = {tutorial->AimTut, tutorial->FireTUT, tutorial->FireRocketTUT};
    tutorial->CustomControlChange();
    for (int i = 0; i < 3; ++i) {
      // Starts as the template and is replaced if the row lists this pointer, so a row also proves
      // that unlisted pointers stayed put. In "rocket low right", pointers 0 and 1 must still be
      // at (-900, -600) and (900, -600).
      PointerView expected{templates[i], kMid, kTemplateScale, kTemplateScale};
      for (const auto& [index, view] : c.moved)
        if (index == i) expected = view;
      SCOPED_TRACE(i);
      EXPECT_EQ(now[i]->AnchoredPosition(), expected.at);
      EXPECT_EQ(now[i]->AnchorMin(), expected.anchors);
      EXPECT_EQ(tutorial->tutObjs[hints[i]]->GetTransform()->LocalScale(), expected.hint);
      EXPECT_EQ(tutorial->TextCustomControl[i]->GetTransform()->LocalScale(), expected.text);
    }
  }
}

}  // namespace battle_test
