// The settings' small widgets on the menu's engine loop: the on/off switch set to the state it
// has, the battle controls' auto-fire switch by the server's auto-attack state with its stored
// state, layout and knob, the stored number pairs, the toggles' companions, and the sounds of a
// control and of a slider.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/SoundManager.h"
#include "tests/ui/MenuFixture.h"
#include "ui/shell/SettingToggles.h"
#include "ui/shell/SoundWidgets.h"
#include "ui/shell/Switch.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// Builds settings widgets by hand on a booted menu, acts on them and reads the outcome from the
// widgets, PlayerPrefs and Config. SettingWidgets supplies the driver, a canvas and helpers that
// make children and a complete auto-fire switch, and WidgetHeard records the events raised. Where
// a widget needs a frame to start, its fields are filled before the first Advance. Preferences are
// cleared before each test, and the auto-attack state and the culture are put back after it, since
// they outlive the fixture.
struct WidgetHeard {
  std::vector<bool> changes;
  int announced = 0;
  void Changed(bool on) { changes.push_back(on); }
  void Announced() { ++announced; }
};

class SettingWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    // Comes after the boot, so nothing stored by then decides a widget's first state.
    PlayerPrefs::DeleteAll();
    canvas = RectTransform::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    Config::AutoAttackState = 3;
    CultureInfo::SetCurrent(CultureInfo::Invariant());
  }
  // Without a parent the child goes under the canvas.
  Ref<GameObject> Child(const char* name, const Ref<GameObject>& parent = nullptr) {
    return RectTransform::Create(name, (parent ? parent : canvas)->GetTransform());
  }
  // An auto-fire switch with its knob, on/off marks and two fire buttons, started on the next frame.
  Ref<SwitchToggleContronller> AutoFire(int32_t state, int32_t tutStep) {
    // Both values are in place before the switch is created, so its start on the next frame
    // already sees them.
    Config::AutoAttackState = state;
    Config::PlayerData->TutStep = tutStep;
    Ref<GameObject> root = Child("autoFire");
    // The stored alpha of the layout ends up on this group.
    root->AddComponent<CanvasGroup>();
    Ref<GameObject> toggleObject = Child("toggle", root);
    toggleObject->AddComponent<Image>();
    Ref<Toggle> toggle = toggleObject->AddComponent<Toggle>();
    Ref<SwitchToggleContronller> c = root->AddComponent<SwitchToggleContronller>();
    c->toggleAutoFire = toggle;
    c->imageSlider = Child("knob", toggleObject)->AddComponent<Image>();
    c->SwitchOn = Child("on", toggleObject);
    c->SwitchOff = Child("off", toggleObject);
    // The fire buttons hang from the canvas and not from the switch, so their visibility does not
    // depend on its own.
    for (const char* name : {"fire1", "fire2"}) c->firingButton.push_back(Child(name)->GetComponent<RectTransform>());
    c->parrentRect = root->GetComponent<RectTransform>();
    d.Advance(0.02f);
    return c;
  }
  static bool Shown(const Ref<GameObject>& o) { return o->ActiveSelf(); }
  // False as soon as one of the two is hidden; it does not say that both are.
  bool FireButtonsShown(const Ref<SwitchToggleContronller>& c) {
    return Shown(c->firingButton[0]->GetGameObject()) && Shown(c->firingButton[1]->GetGameObject());
  }
  // Declared before canvas and heard, so the driver is destroyed after them.
  MenuDriver d{Packaged()};
  Ref<GameObject> canvas;
  Ref<WidgetHeard> heard = New<WidgetHeard>();
};

TEST_F(SettingWidgets, ASwitchSetToItsOwnStateRaisesNothing) {
  Ref<GameObject> object = Child("switch");
  object->AddComponent<Image>();
  Ref<Switch> control = object->AddComponent<Switch>();
  control->onValueChanged.AddListener(UiCall<bool>::Bind<&WidgetHeard::Changed>(heard));
  // The switch starts off, so this repeats the state it has. The next call turns it on with false
  // as second argument, which keeps the listener quiet, and the third repeats that state.
  control->Set(false, true);
  control->Set(true, false);
  control->Set(true, true);
  EXPECT_TRUE(heard->changes.empty());
  // A real change with true as second argument, so this one is heard, once.
  control->Set(false, true);
  EXPECT_EQ(heard->changes, (std::vector<bool>{false}));
}

TEST_F(SettingWidgets, TheAutoFireSwitchFollowsTheAutoAttackState) {
  struct Case {
    int32_t state, tutStep;
    bool offered;          // the toggle's object is shown
    const char* storedOn;  // "autoAttackButtonOn" afterwards, "" when absent
    const char* storedState;
  } cases[] = {
      {2, 1, false, "1", ""},   // never offered
      {4, 1, true, "0", "0"},   // a fresh install past the tutorial: offered and off
      {3, 1, true, "0", "1"},   // offered and on
      {4, 0, false, "0", "0"},  // still in the tutorial
  };
  for (const Case& c : cases) {
    // Shows state and tutorial step as one number: state 4 at step 1 reads 41.
    SCOPED_TRACE(c.state * 10 + c.tutStep);
    // Without this a row would start from what the row before stored, and not as a fresh install.
    PlayerPrefs::DeleteAll();
    Ref<SwitchToggleContronller> s = AutoFire(c.state, c.tutStep);
    EXPECT_EQ(Shown(s->toggleAutoFire->GetGameObject()), c.offered);
    // An absent key gives "", which keeps it apart from a stored 0.
    auto stored = [](const char* key) {
      return PlayerPrefs::HasKey(key) ? std::to_string(PlayerPrefs::GetInt(key)) : "";
    };
    EXPECT_EQ(stored("autoAttackButtonOn"), c.storedOn);
    EXPECT_EQ(stored("autoAttackButtonState"), c.storedState);
    if (c.offered) {
      const bool on = *c.storedState == '1';
      EXPECT_EQ(s->toggleAutoFire->IsOn(), on);
      EXPECT_EQ(FireButtonsShown(s), !on) << "the manual buttons show while auto-fire is off";
      EXPECT_EQ(Config::ToggleFireAssist, on);
      // The knob rests 38.5 units to the right for on and as far to the left for off.
      EXPECT_FLOAT_EQ(s->imageSlider->GetTransform()->LocalPosition().x, on ? 38.5f : -38.5f);
    } else if (c.state == 2) {
      EXPECT_TRUE(FireButtonsShown(s)) << "they keep their visibility";
    }
    EngineObject::Destroy(s->GetGameObject());
  }
}

TEST_F(SettingWidgets, TappingTheAutoFireSwitchSlidesTheKnobThenSwitchesAndStores) {
  Ref<SwitchToggleContronller> s = AutoFire(4, 1);
  ASSERT_FALSE(s->toggleAutoFire->IsOn());
  s->toggleAutoFire->SetIsOn(true);
  // Halfway through: the toggle is already on, but the buttons and the stored state follow when
  // the knob arrives, which it has done 0.2 s after the tap.
  d.Advance(0.1f);
  EXPECT_TRUE(FireButtonsShown(s)) << "nothing switches while the knob moves";
  EXPECT_EQ(PlayerPrefs::GetInt("autoAttackButtonState"), 0);
  d.Advance(0.1f);
  EXPECT_FLOAT_EQ(s->imageSlider->GetTransform()->LocalPosition().x, 38.5f);
  EXPECT_FALSE(FireButtonsShown(s));
  EXPECT_EQ(PlayerPrefs::GetInt("autoAttackButtonState"), 1);
  EXPECT_TRUE(Config::ToggleFireAssist);

  // The layout editor's save places the switch again from its stored layout.
  PlayerPrefs::SetString("autoAttackButtonPosition", Str("120.5 -30"));
  PlayerPrefs::SetString("autoAttackButtonScale", Str("1 1"));
  PlayerPrefs::SetFloat("autoAttackButtonAlpha", 0.4f);
  Config::OnCustomControlChange.Invoke();
  EXPECT_EQ(s->parrentRect->AnchoredPosition(), Vector2(120.5f, -30));
  // The stored scale is a pair, so z comes out as 0.
  EXPECT_EQ(s->parrentRect->LocalScale(), Vector3(1, 1, 0));
  EXPECT_FLOAT_EQ(s->parrentRect->GetComponent<CanvasGroup>()->Alpha(), 0.4f);
  // The pair (1, 1) is also what unreadable text is read as, so as a position it leaves the switch
  // where it was.
  PlayerPrefs::SetString("autoAttackButtonPosition", Str("1 1"));
  Config::OnCustomControlChange.Invoke();
  EXPECT_EQ(s->parrentRect->AnchoredPosition(), Vector2(120.5f, -30)) << "(1, 1) is never applied";
}

TEST_F(SettingWidgets, StoredPairsReadAPointInvariantlyAndAnythingElseInTheDevicesCulture) {
  // German writes decimals with a comma, so "120.5" and "120,5" reach the same number by different
  // rules. A third number is ignored, and a single one or a word gives (1, 1).
  CultureInfo::SetCurrent(CultureInfo::FromName("de-DE"));
  struct Row {
    const char* text;
    Vector2 read;
  } rows[] = {{"120.5 -30", {120.5f, -30}},
              {"120,5 -30", {120.5f, -30}},
              {"7 8 9", {7, 8}},
              {"120.5", {1, 1}},
              {"x 2", {1, 1}},
              {"", {1, 1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(SwitchToggleContronller::DeserializeVector2(row.text), row.read);
  }
}

TEST_F(SettingWidgets, AToggleShowsItsStateInItsLabelAndItsTwoGraphics) {
  Ref<GameObject> object = Child("toggle");
  object->AddComponent<Image>();
  Ref<Toggle> toggle = object->AddComponent<Toggle>();
  Ref<Text> label = Child("label", object)->AddComponent<Text>();
  object->AddComponent<ToggleHelper>();
  Ref<ToggleHelper2> marks = object->AddComponent<ToggleHelper2>();
  marks->myToggle = toggle;
  marks->myTxt1 = Child("off", object)->AddComponent<Image>();
  marks->myTxt2 = Child("on", object)->AddComponent<Image>();
  d.Advance(0.02f);
  // Shown as the toggle stands from the first frame, before any change.
  EXPECT_TRUE(marks->myTxt1->Enabled());
  EXPECT_FALSE(marks->myTxt2->Enabled());
  // The toggle starts off, so going on first makes both steps real changes.
  for (bool on : {true, false}) {
    toggle->SetIsOn(on);
    EXPECT_EQ(label->fontStyle, on ? FontStyle::Bold : FontStyle::Normal);
    EXPECT_EQ(marks->myTxt1->Enabled(), !on);
    EXPECT_EQ(marks->myTxt2->Enabled(), on);
  }
}

TEST_F(SettingWidgets, ControlsAndSlidersPlayTheirSoundsThroughTheSoundManager) {
  Ref<GameObject> soundObject = GameObject::Create("SoundManager");
  Ref<AudioSource> buttonSource = soundObject->AddComponent<AudioSource>();
  Ref<SoundManager> sounds = soundObject->AddComponent<SoundManager>();
  sounds->soundBtnSource = buttonSource;
  // The manager has to be the shared instance, as the sound widgets are given no reference to it.
  ASSERT_EQ(SoundManager::Instance, sounds);
  auto played = [&] { return sounds->soundBtnSource->OneShotLog().size(); };
  // Later counts are taken relative to this one.
  const size_t before = played();

  Ref<GameObject> sliderObject = Child("slider");
  sliderObject->AddComponent<Image>();
  Ref<Slider> slider = sliderObject->AddComponent<Slider>();
  Ref<SoundUISlider> sliderSound = sliderObject->AddComponent<SoundUISlider>();
  sliderSound->Sound = {SoundType::Slider, false, std::make_shared<AudioClip>("tick", 0.1f)};
  // plays is the running total, and remembered changes just when a sound plays: 0.2 is silent and
  // leaves 0.7, then 0.05 plays and is remembered.
  struct Step {
    float value;
    size_t plays;
    float remembered;
  } steps[] = {{0.6f, 0, 0}, {0.7f, 1, 0.7f}, {0.2f, 1, 0.7f}, {0.05f, 2, 0.05f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    slider->SetValue(s.value);
    EXPECT_EQ(played() - before, s.plays);
    EXPECT_FLOAT_EQ(sliderSound->currentValue, s.remembered);
  }

  Ref<GameObject> buttonObject = Child("button");
  buttonObject->AddComponent<Image>();
  Ref<Button> button = buttonObject->AddComponent<Button>();
  Ref<SoundUIElement> click = buttonObject->AddComponent<SoundUIElement>();
  click->Sound = {SoundType::Button, false, nullptr};
  click->SocketO_PlaySoundEvent.AddListener(Bind<&WidgetHeard::Announced>(heard));
  PointerEventData e;
  click->OnPointerClick(e);
  EXPECT_EQ(heard->announced, 1);
  // The 2 are the slider's plays, so the click has added none.
  EXPECT_EQ(played() - before, 2u) << "a button without a clip is only announced";
  click->Sound.Clip = std::make_shared<AudioClip>("click", 0.1f);
  click->OnPointerClick(e);
  EXPECT_EQ(played() - before, 3u);
  button->interactable = false;
  // Submit is tested with a clip set, so the silence comes from the button and not from a missing
  // sound.
  click->OnSubmit();
  EXPECT_EQ(played() - before, 3u) << "a button that cannot be pressed stays silent on submit";
}

}  // namespace
}  // namespace ui_test
