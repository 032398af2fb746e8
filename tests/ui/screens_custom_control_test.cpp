// The layout editor of the battle controls: the stored layout it opens with (an unreadable
// position is ignored, a scale keeps depth 0), what Save stores and announces, the stored number
// form in a culture with a decimal comma, closing with and without unsaved changes, selecting a
// control by a press and editing it with the sliders, dragging, and the two default layouts; the
// twelve controls' keys, and a layout saved in a comma culture read back in another.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "engine/assets/Assets.h"
#include "engine/io/Storage.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/settings/CustomControl.h"
#include "ui/screens/settings/UIWindowBase.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// Every callback appends to one list, so a test can compare the whole sequence of calls, their
// order included, and not just that each one happened. Calls from the editor's own outputs and
// from the global layout event end up in the same list.
struct ControlHeard {
  std::vector<std::string> what;
  Action ok, cancel;
  void Loading() { what.push_back("show loading"); }
  void Loaded() { what.push_back("hide loading"); }
  void Hidden() { what.push_back("hide"); }
  void Changed() { what.push_back("layout changed"); }
  // Keeps both answers instead of running one, so the test decides what the player replies and can
  // try cancel first and OK afterwards. Until the editor has asked, neither action is set, so
  // check for "asked" before calling them.
  void Asked(Str, Action okAction, Action cancelAction) {
    what.push_back("asked");
    ok = std::move(okAction);
    cancel = std::move(cancelAction);
  }
};

// Works in a fixed order: the test puts its settings and PlayerPrefs in place, then calls Open,
// which reads them within its first advance. Anything stored after Open is not seen by that
// editor. To read back what was saved, clear layer and call Open again.
class LayoutEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->TutStep = 1;
    // This event belongs to Config and not to the editor, so it outlives the test. TearDown must
    // remove the listener with the same method and the same heard object, so heard must not be
    // replaced in between.
    Config::OnCustomControlChange.AddListener(Bind<&ControlHeard::Changed>(heard));
  }
  void TearDown() override {
    Config::OnCustomControlChange.RemoveListener(Bind<&ControlHeard::Changed>(heard));
    // The current culture outlives a test, and some tests switch it to a comma culture. Restoring
    // it here also covers a test that stops early at a failed ASSERT.
    CultureInfo::SetCurrent(CultureInfo::Invariant());
  }
  Ref<C_LCustomControl> Open() {
    E_LCustomControl::RegisterTemplate();
    layer = EngineObject::Instantiate(Resources::Load(LayerTemplates::PathOf("E_LCustomControl")));
    // Over the menu's layers, so presses reach it.
    layer->GetComponent<Canvas>()->SetSortingOrder(1000);
    Ref<C_LCustomControl> editor = layer->GetComponent<C_LCustomControl>();
    const Ref<SocketO_LCustomControll>& out = editor->SocketO;
    out->ShowLoading->AddListener(Bind<&ControlHeard::Loading>(heard));
    out->HideLoading->AddListener(Bind<&ControlHeard::Loaded>(heard));
    out->HideThis->AddListener(Bind<&ControlHeard::Hidden>(heard));
    out->ShowPopupConfirmWithContentAction->AddListener(Bind<&ControlHeard::Asked>(heard));
    d.Advance(0.05f);  // the stored layout is read on the first frame
    return editor;
  }
  // Where a rect shows on the screen.
  static Vector2 Centre(const Ref<RectTransform>& rect) {
    // Corners 0 and 2 are diagonal, so their average is the middle whatever the pivot or scale:
    // (0, 0) and (100, 60) give (50, 30). The result is used directly as a pointer position.
    const auto corners = rect->WorldCorners();
    const Vector3 mid = (corners[0] + corners[2]) * 0.5f;
    return {mid.x, mid.y};
  }
  // Reads the tint of the child named "Icon", not of the control's own Image, because selection
  // colours only the icon. Nothing is checked for null, so the control passed in must have such a
  // child with an Image.
  static Color IconTint(const Ref<RectTransform>& control) {
    return control->Find("Icon")->GetGameObject()->GetComponent<Image>()->color;
  }
  void Press(Vector2 at) {
    ui.PointerDown(at);
    ui.PointerUp(at);
  }
  // Members are destroyed in reverse order, so the layer reference and the pointer driver go
  // before the menu driver that booted the engine. Keep d first.
  MenuDriver d{Packaged()};
  UiDriver ui;
  Ref<GameObject> layer;
  std::shared_ptr<ControlHeard> heard = std::make_shared<ControlHeard>();
};

TEST_F(LayoutEditor, ItOpensWithTheStoredLayout) {
  Config::SetToggleFixedJoystick(false);
  Config::SetLeftControl(true);
  // The pair (1, 1) is also what ReadPair returns for text it can't read, so as a position it is
  // ignored and the control stays at 860, 380. As a scale the same text is accepted, which shows
  // in the depth turning from 1 to 0.
  PlayerPrefs::SetString("zoomPosition", Str("1 1"));
  PlayerPrefs::SetString("zoomScale", Str("1 1"));
  PlayerPrefs::SetString("fireControlPosition", Str("12.5 -40"));
  // One word gives fewer than two parts, so this reads as (1, 1) and the reload control keeps its
  // place from the layout.
  PlayerPrefs::SetString("reloadWeaponPosition", Str("oops"));
  PlayerPrefs::SetFloat("joystick1Alpha", 0.25f);
  Ref<C_LCustomControl> editor = Open();
  EXPECT_EQ(editor->zooms->AnchoredPosition(), Vector2(860, 380)) << "(1, 1) reads as unreadable";
  EXPECT_EQ(editor->zooms->LocalScale(), Vector3(1, 1, 0));
  EXPECT_EQ(editor->fireControls->AnchoredPosition(), Vector2(12.5f, -40));
  EXPECT_EQ(editor->reloadWeapon->AnchoredPosition(), Vector2(-175, 35.5f));
  EXPECT_EQ(editor->zoomXs->LocalScale(), Vector3(1, 1, 1)) << "no key: the layout's";
  EXPECT_FLOAT_EQ(editor->joystick1->GetComponent<CanvasGroup>()->Alpha(), 0.25f);
  EXPECT_FALSE(editor->Edited());
  EXPECT_TRUE(editor->ControllGroups[0]->ActiveSelf()) << "left-handed unless stored otherwise";
  EXPECT_FALSE(editor->joystick1->GetGameObject()->ActiveSelf()) << "normal mode";
  EXPECT_TRUE(editor->fireControls->GetGameObject()->ActiveSelf());
}

TEST_F(LayoutEditor, SavingStoresEveryControlAndTheModeAndTellsTheBattle) {
  Config::SetToggleFixedJoystick(false);
  Ref<C_LCustomControl> editor = Open();
  // Switching the toggle from code runs the same change handling as a tap: the editor counts as
  // edited, the first joystick appears and the second fire control goes.
  editor->joystickControlTgl->SetIsOn(true);
  EXPECT_TRUE(editor->Edited());
  EXPECT_TRUE(editor->joystick1->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(editor->fire2Controls->GetGameObject()->ActiveSelf());
  // The rect is moved directly, with no drag, so the stored text below proves that Save reads
  // where the controls stand and not a record of drags.
  editor->joystick1->SetAnchoredPosition({-650.5f, -280});
  editor->saveButton->onClick.Invoke();
  EXPECT_EQ(PlayerPrefs::GetString("joystick1Position"), Str("-650.5 -280"));
  EXPECT_EQ(PlayerPrefs::GetString("zoomScale"), Str("1 1"));
  EXPECT_EQ(PlayerPrefs::GetInt("autoAttackButtonOn"), 1);
  EXPECT_TRUE(Config::GetToggleFixedJoystick(false));
  EXPECT_TRUE(Config::GetLeftControl(false));
  EXPECT_FALSE(editor->Edited());
  // Compared before any frame passes: the loading cover is still up here and is taken down only
  // during the 0.6 s advanced next.
  EXPECT_EQ(heard->what, (std::vector<std::string>{"show loading", "layout changed"}));
  d.Advance(0.6f);
  EXPECT_EQ(heard->what.back(), "hide loading");

  // Saved as it shows: the next opening reads the same places and closes without asking.
  layer = nullptr;
  // The same recorder serves both openings, so it is emptied to make the last comparison exact: a
  // lone "hide", with no question before it.
  heard->what.clear();
  Ref<C_LCustomControl> again = Open();
  EXPECT_EQ(again->joystick1->AnchoredPosition(), Vector2(-650.5f, -280));
  EXPECT_TRUE(again->joystickControlTgl->IsOn());
  again->CloseBtn->onClick.Invoke();
  EXPECT_EQ(heard->what, (std::vector<std::string>{"hide"}));
}

TEST_F(LayoutEditor, EachControlIsSavedUnderItsOwnKeysAndReadBackInAnotherCulture) {
  // Set before the editor saves, so a number written with the current culture would come out as
  // "10,5" and fail the checks for a point below.
  CultureInfo::SetCurrent(CultureInfo::FromName("de-DE"));
  Ref<C_LCustomControl> editor = Open();
  // Holds pointers to members and not rects, so one table serves both the editor that saves and
  // the one opened afterwards. A new control needs a row here with its exact keys.
  struct Row {
    Ref<RectTransform> C_LCustomControl::*control;
    const char *position, *scale, *alpha;
  } rows[] = {
      {&C_LCustomControl::zooms, "zoomPosition", "zoomScale", "zoomAlpha"},
      {&C_LCustomControl::zoomXs, "zoomXPosition", "zoomXScale", "zoomXAlpha"},
      {&C_LCustomControl::fireControls, "fireControlPosition", "fireControlScale", "fireControlAlpha"},
      {&C_LCustomControl::fire2Controls, "fire2ControlPosition", "fire2ControlScale", "fire2ControlAlpha"},
      // The battle reads this misspelt key: kept as it is.
      {&C_LCustomControl::fire3Controls, "fire3ontrolPosition", "fire3ControlScale", "fire3ControlAlpha"},
      {&C_LCustomControl::fireRocketControls, "fireRocketControlPosition", "fireRocketControlScale",
       "fireRocketControlAlpha"},
      {&C_LCustomControl::changeWeapon, "changeWeaponPosition", "changeWeaponScale", "changeWeaponAlpha"},
      {&C_LCustomControl::SwitchButton, "changSwitchButtonPosition", "changSwitchButtonScale",
       "changSwitchButtonAlpha"},
      {&C_LCustomControl::reloadWeapon, "reloadWeaponPosition", "reloadWeaponScale", "reloadWeaponAlpha"},
      {&C_LCustomControl::joystick1, "joystick1Position", "joystick1Scale", "joystick1Alpha"},
      {&C_LCustomControl::joystick2, "joystick2Position", "joystick2Scale", "joystick2Alpha"},
      {&C_LCustomControl::autoAttackButtonRect, "autoAttackButtonPosition", "autoAttackButtonScale",
       "autoAttackButtonAlpha"},
  };
  // Gives each control a place of its own, from (10.5, -20.25) for the first row to (21.5, -31.25)
  // for the twelfth, so two controls sharing or swapping a key are noticed. Halves and quarters
  // are exact in a float, which lets the values be compared for equality.
  float i = 0;
  for (const Row& row : rows) {
    const Ref<RectTransform>& rect = editor.Get()->*row.control;
    rect->SetAnchoredPosition({10.5f + i, -20.25f - i});
    // The two sides differ so that swapped parts would show. The depth of 1 is not part of the
    // stored pair, which is why it reads back as 0.
    rect->SetLocalScale({1.5f, 0.75f, 1});
    if (Ref<CanvasGroup> group = rect->GetComponent<CanvasGroup>()) group->SetAlpha(0.5f);
    ++i;
  }
  editor->saveButton->onClick.Invoke();
  i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    EXPECT_EQ(PlayerPrefs::GetString(row.position), Str(C_LCustomControl::WritePair({10.5f + i, -20.25f - i})));
    EXPECT_NE(PlayerPrefs::GetString(row.position).ValueOr("").find('.'), std::string::npos) << "a point, not a comma";
    EXPECT_EQ(PlayerPrefs::GetString(row.scale), Str("1.5 0.75"));
    // Asks the control itself whether it has a CanvasGroup, so the key must exist exactly when
    // there is one. A leftover alpha key from earlier would break this check for a control without
    // a group.
    const bool faded = static_cast<bool>((editor.Get()->*row.control)->GetComponent<CanvasGroup>());
    EXPECT_EQ(PlayerPrefs::HasKey(row.alpha), faded) << "the alpha key only for a control that fades";
    ++i;
  }

  layer = nullptr;
  CultureInfo::SetCurrent(CultureInfo::FromName("en-US"));
  Ref<C_LCustomControl> again = Open();
  i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    const Ref<RectTransform>& rect = again.Get()->*row.control;
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(10.5f + i, -20.25f - i));
    EXPECT_EQ(rect->LocalScale(), Vector3(1.5f, 0.75f, 0));
    if (Ref<CanvasGroup> group = rect->GetComponent<CanvasGroup>()) {
      EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    }
    ++i;
  }
}

TEST_F(LayoutEditor, ClosingWithUnsavedChangesAsksFirst) {
  Config::SetToggleFixedJoystick(false);
  Ref<C_LCustomControl> editor = Open();
  editor->joystickControlTgl->SetIsOn(true);
  editor->CloseBtn->onClick.Invoke();
  // Fatal on failure, because the cancel and ok actions called below are filled in only by this
  // question.
  ASSERT_EQ(heard->what, (std::vector<std::string>{"asked"}));
  heard->cancel();
  EXPECT_EQ(heard->what.back(), "hide");
  EXPECT_FALSE(Config::GetToggleFixedJoystick(false)) << "cancel keeps the stored layout";
  // The listener only records "hide", so the editor is still there after cancel and the other
  // answer can be tried on it. OK saves first, and here the loading cover goes down at once,
  // before the hide, without waiting for a frame.
  heard->what.clear();
  heard->ok();
  EXPECT_TRUE(Config::GetToggleFixedJoystick(false));
  EXPECT_EQ(heard->what, (std::vector<std::string>{"show loading", "layout changed", "hide loading", "hide"}));
}

TEST_F(LayoutEditor, APressSelectsAControlWhoseAlphaAndScaleTheSlidersThenSet) {
  PlayerPrefs::SetFloat("zoomAlpha", 0.5f);
  Ref<C_LCustomControl> editor = Open();
  EXPECT_EQ(editor->androidVersionCode->GetText().ValueOr(""),
            "v" + std::to_string(Config::VCode) + " " + Config::LocalCollectionVersion.ValueOr(""));
  EXPECT_FALSE(editor->Edited());
  EXPECT_FALSE(editor->ResetEnabled()) << "every control is where the left-handed layout puts it";
  EXPECT_FALSE(editor->resetButtonBoder->ActiveSelf());

  Press(Centre(editor->zooms));
  EXPECT_EQ(editor->currentItemName, "zoom");
  EXPECT_TRUE(editor->alphaSliderObj->ActiveSelf());
  EXPECT_FLOAT_EQ(editor->alphaSlider->Value(), 0.5f);
  EXPECT_EQ(IconTint(editor->zooms), editor->selectColor);
  EXPECT_EQ(IconTint(editor->zoomXs), Color::White());
  EXPECT_EQ(editor->zooms->GetComponent<Image>()->color, Color::White()) << "the frame keeps its colour";
  EXPECT_TRUE(editor->Edited()) << "the alpha slider moved to the control's alpha";
  EXPECT_TRUE(editor->resetButtonBoder->ActiveSelf());

  ASSERT_TRUE(ui.Set(editor->scaleSlider, 1.25f));
  ASSERT_TRUE(ui.Set(editor->alphaSlider, 0.75f));
  // The slider sets all three axes alike, unlike a scale read from storage, whose depth is 0.
  EXPECT_EQ(editor->zooms->LocalScale(), Vector3(1.25f, 1.25f, 1.25f));
  EXPECT_FLOAT_EQ(editor->zooms->GetComponent<CanvasGroup>()->Alpha(), 0.75f);
  EXPECT_EQ(editor->zoomXs->LocalScale(), Vector3(1, 1, 1));

  // A far corner shows only the backdrop.
  const Vector3 corner = layer->GetTransform().As<RectTransform>()->WorldCorners()[0];
  // The corner itself lies on the canvas's edge, so the press is moved 5 inwards on both axes to
  // land on the backdrop.
  Press(Vector2(corner.x, corner.y) + Vector2(5, 5));
  EXPECT_EQ(editor->currentItemName, "Background");
  EXPECT_FALSE(editor->alphaSliderObj->ActiveSelf());
  EXPECT_FALSE(editor->scaleSliderObj->ActiveSelf());
  EXPECT_EQ(IconTint(editor->zooms), Color::White());
}

TEST_F(LayoutEditor, ADraggedControlMovesStaysOnTheCanvasAndResetPutsItBack) {
  Ref<C_LCustomControl> editor = Open();
  const Vector2 from = editor->fireControls->AnchoredPosition();
  // The pointer moves in screen units and the anchored position is in canvas units, so the
  // distance is divided by the scale: at a factor of 2, a drag of 100 moves the control by 50.
  const float factor = layer->GetComponent<Canvas>()->ScaleFactor();
  ui.Drag(Centre(editor->fireControls), Centre(editor->fireControls) + Vector2(100, 60));
  const Vector2 moved = editor->fireControls->AnchoredPosition() - from;
  EXPECT_NEAR(moved.x, 100 / factor, 1e-3f);
  EXPECT_NEAR(moved.y, 60 / factor, 1e-3f);
  EXPECT_TRUE(editor->Edited());
  EXPECT_TRUE(editor->ResetEnabled());

  // Dragged far past the left edge, it stops with its left side on the canvas's.
  ui.Drag(Centre(editor->fireControls), Centre(editor->fireControls) + Vector2(-3000, 0), 8);
  const auto canvas = layer->GetTransform().As<RectTransform>()->WorldCorners();
  EXPECT_NEAR(editor->fireControls->WorldCorners()[0].x, canvas[0].x, 1e-2f);

  // Reset puts the controls back at the defaults of the side shown, here the left. It saves
  // nothing and does not clear the edited mark.
  ASSERT_TRUE(ui.Click(editor->resetButton->GetGameObject()));
  EXPECT_EQ(editor->fireControls->AnchoredPosition(), Vector2(-780, -120));
  EXPECT_FALSE(editor->ResetEnabled());
  EXPECT_TRUE(editor->Edited()) << "it was away from its default when Reset was pressed";
}

TEST_F(LayoutEditor, TheDefaultLayoutsActFromTheOtherSideAndCompareWithWhatIsStored) {
  Config::SetToggleFixedJoystick(false);
  // Only the side is stored, no positions, so the right-handed group shows while the controls
  // stand where the layout has them, at the left-handed places. That mismatch is what enables
  // Reset.
  Config::SetLeftControl(false);
  Ref<C_LCustomControl> editor = Open();
  EXPECT_TRUE(editor->ControllGroups[1]->ActiveSelf());
  EXPECT_TRUE(editor->ResetEnabled()) << "the controls sit at the left-handed places";

  // A default button acts only when the other side is showing, so this press moves nothing, and
  // the right-handed places are reached further down by going left first.
  ASSERT_TRUE(ui.Click(editor->defaultRightButton->GetGameObject()));
  EXPECT_EQ(editor->fireControls->AnchoredPosition(), Vector2(-780, -120)) << "the right side is shown already";

  ASSERT_TRUE(ui.Click(editor->defaultLeftButton->GetGameObject()));
  EXPECT_TRUE(editor->ControllGroups[0]->ActiveSelf());
  EXPECT_TRUE(editor->Edited()) << "right-handed is stored";
  EXPECT_FALSE(editor->ResetEnabled());

  ASSERT_TRUE(ui.Click(editor->defaultRightButton->GetGameObject()));
  EXPECT_TRUE(editor->ControllGroups[1]->ActiveSelf());
  EXPECT_EQ(editor->fireControls->AnchoredPosition(), Vector2(780, -120));
  EXPECT_FALSE(editor->Edited()) << "the stored side and mode again";

  // A changed mode is an edit even at the stored side's defaults.
  editor->joystickControlTgl->SetIsOn(true);
  ASSERT_TRUE(ui.Click(editor->defaultLeftButton->GetGameObject()));
  ASSERT_TRUE(ui.Click(editor->defaultRightButton->GetGameObject()));
  EXPECT_TRUE(editor->Edited());
}

TEST(LayoutEditorControls, DefaultTestsAndResetsOfTheTwoKinds) {
  MenuDriver d{Packaged()};
  d.Boot();
  Ref<GameObject> parent = RectTransform::Create("Canvas");
  parent->AddComponent<Canvas>();
  Ref<UIWindowBase> first = RectTransform::Create("first", parent->GetTransform())->AddComponent<UIWindowBase>();
  Ref<UIWindowBaseV2> second = RectTransform::Create("second", parent->GetTransform())->AddComponent<UIWindowBaseV2>();
  // Both kinds get the same defaults and the same place through their shared base. The place
  // differs from the left default only in depth, 5 against 0, so the first kind, comparing x and
  // y, accepts it and the second does not.
  for (DraggableControl* c :
       {static_cast<DraggableControl*>(first.Get()), static_cast<DraggableControl*>(second.Get())}) {
    c->m_leftOriginalCoods = {10, 20, 0};
    c->m_rightOriginalCoods = {-10, 20, 0};
    c->Rect()->SetAnchoredPosition3D({10, 20, 5});
    c->Rect()->SetLocalScale({1, 1, 0});
  }
  EXPECT_TRUE(first->IsDefaultLeft()) << "x and y only, and a depth-0 scale counts as one";
  EXPECT_FALSE(second->IsDefaultLeft()) << "the 3D place";
  first->Rect()->SetLocalScale({2, 2, 2});
  EXPECT_FALSE(first->IsDefaultLeft());

  // Both stand at x = 10 while the right default is -10, so the check that follows passes only
  // because the control is inactive.
  first->GetGameObject()->SetActive(false);
  second->GetGameObject()->SetActive(false);
  EXPECT_TRUE(first->IsDefaultRight()) << "an inactive control counts as placed";
  first->ResetRightCoordinatePosition();
  second->ResetRightCoordinatePosition();
  // Called after the right reset on purpose: the x of -10 checked below shows that the right reset
  // moved the inactive second kind and that the left one then left it alone.
  second->ResetLeftCoordinatePosition();
  EXPECT_EQ(first->Rect()->LocalScale(), Vector3(2, 2, 2)) << "an inactive first kind stays";
  EXPECT_EQ(second->Rect()->AnchoredPosition(), Vector2(-10, 20))
      << "the second kind goes right whenever it has a rect";
}

// Written with a point in every culture; read with the invariant culture when a part has a point
// and the current culture otherwise, so pairs an older build stored with a comma still read. The text
// splits at every blank and only its first two parts are read.
TEST(LayoutEditorNumbers, StoredPairsAreWrittenWithAPointAndReadInEitherForm) {
  // In German the comma marks decimals and the point groups thousands, so this culture shows both
  // that writing ignores it and that reading has to choose between the two forms.
  CultureInfo::SetCurrent(CultureInfo::FromName("de-DE"));
  EXPECT_EQ(C_LCustomControl::WritePair({12.5f, -40}), "12.5 -40");
  EXPECT_EQ(C_LCustomControl::WritePair({1234.5f, 0.25f}), "1234.5 0.25") << "no group separators";
  struct Row {
    const char* text;
    Vector2 read;
  };
  // "12,5 -40" has no point and is read the German way as 12.5, while "12.5 -40" is read the
  // invariant way. "3 4 5" drops its third part. "3  4" splits into "3", an empty part and "4", so
  // its second part is no number and the whole pair falls back to (1, 1).
  for (const Row& row : {Row{"12,5 -40", {12.5f, -40}}, Row{"12.5 -40", {12.5f, -40}}, Row{"12,5", {1, 1}},
                         Row{"a b", {1, 1}}, Row{"", {1, 1}}, Row{"3 4 5", {3, 4}}, Row{"3  4", {1, 1}}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(C_LCustomControl::ReadPair(row.text), row.read);
  }
  // This test has no fixture to restore the culture. The checks above are all EXPECTs, which don't
  // leave the function, so this line is reached even when one fails.
  CultureInfo::SetCurrent(CultureInfo::Invariant());
}

}  // namespace
}  // namespace ui_test
