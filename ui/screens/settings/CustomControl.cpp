/*
 * Lets the player move, fade and resize the battle controls, and keeps the result in PlayerPrefs
 * and Config. OnComponentCreate loads the stored layout onto the controls; presses, drags, sliders
 * and toggles then change them in place, and nothing is stored until SaveLayout runs. The save
 * button's interactable flag doubles as the record of unsaved edits, and the active flag of the
 * first control group records the side on show. Slider handlers run on changes made by code too,
 * so methods that set a slider settle the button states afterwards. The end of the file builds the
 * screen's template.
 */
#include "ui/screens/settings/CustomControl.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "engine/loop/Engine.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/settings/UIWindowBase.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;

// These macros are the input of the registry include below, so they have to be defined before it.
#define SHOREHOLD_UI_SET SocketO_LCustomControll
#define SHOREHOLD_UI_ROWS "ui/screens/settings/SocketO_LCustomControllRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#include "ui/texts/UITextContent.h"

namespace {

// Written by SaveLayout as 1 for the joystick mode and 0 for the buttons.
constexpr const char* kAutoAttackOn = "autoAttackButtonOn";
// The auto-attack state in which the player may not switch the auto-attack button.
constexpr int32_t kAutoAttackFixed = 2;
constexpr float kSavingSeconds = 0.5f;

// One number as the editor writes it: a leading sign, group separators before the decimal
// separator, an exponent; blanks around it. False when the text is not a whole number.
bool ParseNumber(std::string_view text, const std::string& decimal, const std::string& group, float& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Rewrites the text into the form std::from_chars reads: the culture's decimal separator becomes
  // a point and the group separators vanish. With "," for decimals and "." for groups, "1.234,5"
  // becomes "1234.5".
  std::string plain;
  bool seenDecimal = false;
  for (size_t i = 0; i < text.size();) {
    // Only the first decimal separator is turned into a point. A second one is copied as it
    // stands, which stops from_chars early and fails the whole text: "1,2,3" becomes "1.2,3" where
    // the comma is the decimal separator.
    if (!decimal.empty() && text.substr(i, decimal.size()) == decimal && !seenDecimal) {
      plain += '.';
      seenDecimal = true;
      i += decimal.size();
    } else if (!group.empty() && !seenDecimal && text.substr(i, group.size()) == group) {
      i += group.size();
    } else {
      plain += text[i++];
    }
  }
  std::string_view digits = plain;
  // std::from_chars takes a leading minus but no leading plus, so the plus is dropped here.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return false;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // Success needs the parse to reach the end of the text; otherwise "12abc" would pass as 12.
  return error == std::errc() && end == digits.data() + digits.size();
}

// A part with a "." is read in the invariant culture, any other in the current one.
bool ParsePart(std::string_view part, float& out) {
  // Numbers written by InvariantNumber carry a point whenever they have a fraction, so they take
  // the invariant branch. A part such as "12,5" has no point and gives 12.5 only where the current
  // culture's decimal separator is the comma.
  const bool invariant = part.find('.') != std::string_view::npos;
  const CultureInfo culture = invariant ? CultureInfo::Invariant() : CultureInfo::Current();
  return ParseNumber(part, culture.DecimalSeparator(), culture.GroupSeparator(), out);
}

void Show(const Ref<RectTransform>& rect, bool shown) {
  if (rect) rect->GetGameObject()->SetActive(shown);
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class G>
void Tint(const Ref<G>& graphic, Color colour) {
  if (graphic) graphic->color = colour;
}

// The pressed object that stands for no control: pressing it drops the slider rows.
constexpr const char* kBackground = "Background";

}  // namespace

namespace {
// Seven significant digits at most, no trailing zeros, with a point whatever the device's culture:
// a layout stored under one culture reads back the same under another.
std::string InvariantNumber(float value) {
  // Rounding to seven digits first removes the noise of widening a float: 0.1f is 0.10000000149 as
  // a double, prints as "0.1" and is formatted from that. Printing and reading back both follow
  // the C locale, so they agree on the separator between them.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return NumberFormat::Format(std::strtod(buffer, nullptr), "0.#######", CultureInfo::Invariant());
}
}  // namespace

// The single blank is the separator that ReadPair splits at: (-175, 35.5) is written as "-175
// 35.5".
std::string C_LCustomControl::WritePair(Vector2 value) {
  return InvariantNumber(value.x) + " " + InvariantNumber(value.y);
}

// The reverse of WritePair: "780 -120" gives (780, -120). A text without a blank, or with a part
// that does not parse, gives (1, 1). For a scale that is the natural size; for a position
// OnComponentCreate takes it as a sign to leave the control where it is.
Vector2 C_LCustomControl::ReadPair(std::string_view text) {
  // The text splits at every blank (two blanks in a row leave an empty part between them); the
  // first two parts are the pair and anything after them is not read.
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return Vector2(1, 1);
  std::string_view second = text.substr(space + 1);
  // When no further blank follows, find returns npos and substr keeps the whole rest.
  second = second.substr(0, second.find(' '));
  float x = 0, y = 0;
  if (!ParsePart(text.substr(0, space), x) || !ParsePart(second, y)) return Vector2(1, 1);
  return Vector2(x, y);
}

// One table drives both loading and saving, so a control listed here is handled by both. The keys
// name stored data: changing one makes the value already saved under the old key unread. They
// carry no side, so a single layout is stored, and the side is kept apart in Config.
const std::array<C_LCustomControl::Control, 12>& C_LCustomControl::Controls() {
  // The battle HUD reads the same keys, their misspellings included.
  static const std::array<Control, 12> kControls{{
      {&C_LCustomControl::zooms, "zoomPosition", "zoomScale", "zoomAlpha"},
      {&C_LCustomControl::zoomXs, "zoomXPosition", "zoomXScale", "zoomXAlpha"},
      {&C_LCustomControl::fireControls, "fireControlPosition", "fireControlScale", "fireControlAlpha"},
      {&C_LCustomControl::fire2Controls, "fire2ControlPosition", "fire2ControlScale", "fire2ControlAlpha"},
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
  }};
  return kControls;
}

// Runs at most once until SocketUnlink, as a second pass would add each listener again and every
// click would act twice.
void C_LCustomControl::SocketLink() {
  if (linked_) return;
  Ref<C_LCustomControl> self = GetComponent<C_LCustomControl>();
  if (CloseBtn) CloseBtn->onClick.AddListener(UiCall<>::Bind<&C_LCustomControl::CloseClicked>(self));
  if (saveButton) saveButton->onClick.AddListener(UiCall<>::Bind<&C_LCustomControl::SaveClicked>(self));
  if (normalControlTgl)
    normalControlTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LCustomControl::OnNormalToggle>(self));
  if (joystickControlTgl)
    joystickControlTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LCustomControl::OnJoystickToggle>(self));
  if (defaultLeftButton)
    defaultLeftButton->onClick.AddListener(UiCall<>::Bind<&C_LCustomControl::DefaultLeftClicked>(self));
  if (defaultRightButton)
    defaultRightButton->onClick.AddListener(UiCall<>::Bind<&C_LCustomControl::DefaultRightClicked>(self));
  if (resetButton) resetButton->onClick.AddListener(UiCall<>::Bind<&C_LCustomControl::ResetClicked>(self));
  if (alphaSlider)
    alphaSlider->onValueChanged.AddListener(UiCall<float>::Bind<&C_LCustomControl::OnAlphaChanged>(self));
  if (scaleSlider)
    scaleSlider->onValueChanged.AddListener(UiCall<float>::Bind<&C_LCustomControl::OnScaleChanged>(self));
  // Dragging reports only its start, which is enough to mark the layout as edited.
  for (const Ref<UIWindowBase>& c : eidts)
    if (c) c->BeginDrag.AddListener(UiCall<>::Bind<&C_LCustomControl::OnBeginDrag>(self));
  for (const Ref<UIWindowBaseV2>& c : controls)
    if (c) c->BeginDrag.AddListener(UiCall<>::Bind<&C_LCustomControl::OnBeginDrag>(self));
  linked_ = true;
}

// Builds the same bindings again to take them off, so each listener added in SocketLink needs its
// counterpart here.
void C_LCustomControl::SocketUnlink() {
  if (!linked_) return;
  Ref<C_LCustomControl> self = GetComponent<C_LCustomControl>();
  if (CloseBtn) CloseBtn->onClick.RemoveListener(UiCall<>::Bind<&C_LCustomControl::CloseClicked>(self));
  if (saveButton) saveButton->onClick.RemoveListener(UiCall<>::Bind<&C_LCustomControl::SaveClicked>(self));
  if (normalControlTgl)
    normalControlTgl->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LCustomControl::OnNormalToggle>(self));
  if (joystickControlTgl)
    joystickControlTgl->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LCustomControl::OnJoystickToggle>(self));
  if (defaultLeftButton)
    defaultLeftButton->onClick.RemoveListener(UiCall<>::Bind<&C_LCustomControl::DefaultLeftClicked>(self));
  if (defaultRightButton)
    defaultRightButton->onClick.RemoveListener(UiCall<>::Bind<&C_LCustomControl::DefaultRightClicked>(self));
  if (resetButton) resetButton->onClick.RemoveListener(UiCall<>::Bind<&C_LCustomControl::ResetClicked>(self));
  if (alphaSlider)
    alphaSlider->onValueChanged.RemoveListener(UiCall<float>::Bind<&C_LCustomControl::OnAlphaChanged>(self));
  if (scaleSlider)
    scaleSlider->onValueChanged.RemoveListener(UiCall<float>::Bind<&C_LCustomControl::OnScaleChanged>(self));
  for (const Ref<UIWindowBase>& c : eidts)
    if (c) c->BeginDrag.RemoveListener(UiCall<>::Bind<&C_LCustomControl::OnBeginDrag>(self));
  for (const Ref<UIWindowBaseV2>& c : controls)
    if (c) c->BeginDrag.RemoveListener(UiCall<>::Bind<&C_LCustomControl::OnBeginDrag>(self));
  linked_ = false;
}

// The label joins the version code and the collection version, for example "v12 3"; a null
// collection version leaves the part after the blank empty.
void C_LCustomControl::OnComponentAwake() {
  if (androidVersionCode)
    androidVersionCode->SetText(
        Str("v" + std::to_string(Config::VCode) + " " + Config::LocalCollectionVersion.ValueOr("")));
}

void C_LCustomControl::OnComponentDestroy() { SocketO->Dispose(); }

// False in the fixed state, before player data is there, and while the tutorial step is below 1.
bool C_LCustomControl::AutoAttackAllowed() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return Config::AutoAttackState != kAutoAttackFixed && player && player->TutStep >= 1;
}

// Group 0 is the left side. Code that switches the groups therefore also changes the side that
// ResetClicked, ApplyControlMode and SaveLayout work on.
bool C_LCustomControl::LeftShown() const { return ControllGroups[0] && ControllGroups[0]->ActiveSelf(); }

// The order matters. The groups are set first because ApplyControlMode asks LeftShown which
// remembered position to use. ApplyControlMode comes before the stored positions because in button
// mode it moves fire2Controls to the remembered place, which would overwrite a position loaded
// earlier.
void C_LCustomControl::OnComponentCreate() {
  const bool joystick = Config::GetToggleFixedJoystick(false);
  // Set without notice so that the toggle handlers do not mark an edit while the screen is
  // loading.
  if (normalControlTgl) normalControlTgl->SetIsOnWithoutNotify(!joystick);
  if (joystickControlTgl) joystickControlTgl->SetIsOnWithoutNotify(joystick);
  const bool left = Config::GetLeftControl(true);
  for (size_t i = 0; i < ControllGroups.size(); ++i)
    if (ControllGroups[i]) ControllGroups[i]->SetActive((i == 0) == left);
  ApplyControlMode(joystick);
  for (const Control& c : Controls()) {
    const Ref<RectTransform>& rect = this->*c.rect;
    if (!rect) continue;
    // A key that was never saved leaves the template's value in place; position, scale and alpha
    // are each tested on their own.
    if (PlayerPrefs::HasKey(c.position)) {
      const Vector2 at = ReadPair(PlayerPrefs::GetString(c.position).ValueOr(""));
      // (1, 1) is what an unreadable value gives: the layout's place stays.
      if ((at - Vector2(1, 1)).SqrMagnitude() >= 1e-10f) rect->SetAnchoredPosition(at);
    }
    if (PlayerPrefs::HasKey(c.scale)) {
      const Vector2 s = ReadPair(PlayerPrefs::GetString(c.scale).ValueOr(""));
      rect->SetLocalScale({s.x, s.y, 0});
    }
    Ref<CanvasGroup> group = rect->GetComponent<CanvasGroup>();
    if (group && PlayerPrefs::HasKey(c.alpha)) group->SetAlpha(PlayerPrefs::GetFloat(c.alpha));
  }
  // ApplyControlMode leaves this button alone when auto-attack is not allowed, so it has to be
  // hidden here.
  if (!AutoAttackAllowed()) Show(autoAttackButtonRect, false);
  // The stored side is shown; Reset has something to do only when a control left its default.
  SetResetEnabled(!AllAtDefault(left));
  // Showing the stored layout is no edit, so the screen opens with nothing to save.
  SetSaveEnabled(false);
}

// Reads the state that SetSaveEnabled leaves on the button. Without a save button the answer is
// false, and CloseClicked then closes without asking.
bool C_LCustomControl::Edited() const { return saveButton && saveButton->interactable; }

bool C_LCustomControl::ResetEnabled() const { return resetButton && resetButton->interactable; }

// Besides the look of the button this sets what Edited reports, so calling it with false declares
// the current layout saved.
void C_LCustomControl::SetSaveEnabled(bool enabled) {
  if (saveButton) saveButton->interactable = enabled;
  Tint(saveImage, enabled ? saveImageActiveColor : saveImageDeactiveColor);
  Tint(saveButtonText, enabled ? saveButtonTextActiveColor : saveButtonTextDeactiveColor);
}

void C_LCustomControl::SetResetEnabled(bool enabled) {
  if (resetButton) resetButton->interactable = enabled;
  Tint(resetImage, enabled ? resetImageActiveColor : resetImageDeactiveColor);
  Tint(resetButtonText, enabled ? resetButtonTextActiveColor : resetButtonTextDeactiveColor);
  Show(resetButtonBoder, enabled);
}

// Common to drags, sliders and toggles: after a change there is something to save and a default to
// go back to.
void C_LCustomControl::MarkEdit() {
  SetSaveEnabled(true);
  SetResetEnabled(true);
}

void C_LCustomControl::OnPointerDown(PointerEventData& e) {
  const Ref<GameObject>& pressed = e.pointerCurrentRaycast.gameObject;
  if (pressed) SelectItem(pressed->Name());
}

// Selection goes by object name, and pressing the selected control again does nothing. A new name
// is checked against all controls, so the one selected before loses its highlight in the same pass
// that marks the new one.
void C_LCustomControl::SelectItem(const std::string& name) {
  if (name == currentItemName) return;
  // Must be set before the sliders are moved below: their handlers look the control up by this
  // name, and with the old name the new control's alpha and scale would land on the control
  // selected before.
  currentItemName = name;
  // No control bears this name in the template, so the pass below also clears every highlight.
  if (name == kBackground) {
    Show(alphaSliderObj, false);
    Show(scaleSliderObj, false);
  }
  auto visit = [this](const Ref<GameObject>& object, const Ref<RectTransform>& rect) {
    const bool selected = object->ActiveInHierarchy() && object->Name() == currentItemName;
    Highlight(*object, selected);
    if (!selected) return;
    Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
    // A control without a fade group has no alpha to edit, so its alpha row stays hidden.
    Show(alphaSliderObj, static_cast<bool>(group));
    Show(scaleSliderObj, true);
    // Each slider's handler runs when its value changes, so a control whose alpha or scale
    // differs from the sliders' marks an edit.
    if (group && alphaSlider) alphaSlider->SetValue(group->Alpha());
    // The slider holds one number, so x stands for the whole scale; OnScaleChanged writes that
    // number to all axes.
    if (scaleSlider) scaleSlider->SetValue(rect->LocalScale().x);
  };
  for (const Ref<UIWindowBase>& c : eidts)
    if (c) visit(c->GetGameObject(), c->GetGameObject()->GetTransform().As<RectTransform>());
  for (const Ref<UIWindowBaseV2>& c : controls)
    if (c) visit(c->GetGameObject(), c->GetGameObject()->GetTransform().As<RectTransform>());
}

// Colours the selected control's pictures with selectColor and turns those of the others back to
// white. The list includes pictures on inactive children, so they have the right colour when they
// are shown later.
void C_LCustomControl::Highlight(GameObject& control, bool selected) const {
  const std::vector<Ref<Image>> images = control.GetComponentsInChildren<Image>(true);
  // The first picture is the control's frame, which keeps its colour.
  for (size_t i = 1; i < images.size(); ++i) {
    const Ref<Image>& image = images[i];
    // Pictures without a sprite and those with "_Skip" in their object's name keep their own
    // colour.
    if (!image->sprite || image->GetGameObject()->Name().find("_Skip") != std::string::npos) continue;
    image->color = selected ? selectColor : Color::White();
  }
}

// Gives an empty reference when no name matches, as with the background selected; the slider
// handlers then change no control.
Ref<RectTransform> C_LCustomControl::NamedControl(const std::string& name) const {
  for (const Ref<UIWindowBase>& c : eidts)
    if (c && c->GetGameObject()->Name() == name) return c->GetGameObject()->GetTransform().As<RectTransform>();
  for (const Ref<UIWindowBaseV2>& c : controls)
    if (c && c->GetGameObject()->ActiveInHierarchy() && c->GetGameObject()->Name() == name)
      return c->GetGameObject()->GetTransform().As<RectTransform>();
  return {};
}

void C_LCustomControl::OnAlphaChanged(float value) {
  // Marked even when no control is selected, so a caller that moves the slider from code has to
  // set the button states after it.
  MarkEdit();
  if (Ref<RectTransform> rect = NamedControl(currentItemName))
    if (Ref<CanvasGroup> group = rect->GetComponent<CanvasGroup>()) group->SetAlpha(value);
}

void C_LCustomControl::OnScaleChanged(float value) {
  MarkEdit();
  // Replaces all three axes, so a stored scale with different x and y becomes uniform at the first
  // slider change.
  if (Ref<RectTransform> rect = NamedControl(currentItemName)) rect->SetLocalScale({value, value, value});
}

void C_LCustomControl::OnBeginDrag() { MarkEdit(); }

// Empty list entries are passed over, so with no controls at all the answer is true.
bool C_LCustomControl::AllAtDefault(bool left) const {
  for (const Ref<UIWindowBase>& c : eidts)
    if (c && !(left ? c->IsDefaultLeft() : c->IsDefaultRight())) return false;
  for (const Ref<UIWindowBaseV2>& c : controls)
    if (c && !(left ? c->IsDefaultLeft() : c->IsDefaultRight())) return false;
  return true;
}

// Puts every control at its default for the given side, shows that side and works out whether
// there is something to save. testBefore picks when the defaults are compared: Reset compares
// before moving anything, so a control that was out of place counts as a change, while the two
// side buttons compare the finished layout.
void C_LCustomControl::ApplyDefault(bool left, bool testBefore) {
  bool atDefault = testBefore && AllAtDefault(left);
  for (const Ref<UIWindowBase>& c : eidts) {
    if (!c) continue;
    if (left) {
      c->ResetLeftCoordinatePosition();
    } else {
      c->ResetRightCoordinatePosition();
    }
  }
  for (const Ref<UIWindowBaseV2>& c : controls) {
    if (!c) continue;
    if (left) {
      c->ResetLeftCoordinatePosition();
    } else {
      c->ResetRightCoordinatePosition();
    }
  }
  // A slider that was not at 1 calls its handler, which sets the selected control to 1 and marks
  // an edit. That is why both buttons are set only at the end of this method.
  if (alphaSlider) alphaSlider->SetValue(1);
  if (scaleSlider) scaleSlider->SetValue(1);
  if (ControllGroups[0]) ControllGroups[0]->SetActive(left);
  if (ControllGroups[1]) ControllGroups[1]->SetActive(!left);
  if (!testBefore) atDefault = AllAtDefault(left);
  // The stored mode is the fire-assist flag, which is stored together with the fixed joystick.
  const bool savedJoystick = Config::GetToogleFireAssist(false);
  // The toggles on screen against the stored mode: the buttons chosen while the joystick is
  // stored, or the joystick chosen while the buttons are, counts as a change.
  const bool modeChanged = (normalControlTgl && normalControlTgl->IsOn() && savedJoystick) ||
                           (joystickControlTgl && joystickControlTgl->IsOn() && !savedJoystick);
  const bool storedLeft = Config::GetLeftControl(true);
  // For example, with the right side stored, choosing the left default gives storedLeft false
  // against left true, so Save is on even though every control sits at its default.
  SetSaveEnabled(modeChanged || !atDefault || storedLeft != left);
  // Everything has just been put at its default, which undoes the marking done by the slider
  // handlers.
  SetResetEnabled(false);
}

// Acts only while the right side is on show, so pressing the button of the side already shown does
// not throw away the player's edits.
void C_LCustomControl::DefaultLeftClicked() {
  if (ControllGroups[1] && ControllGroups[1]->ActiveSelf()) ApplyDefault(true, false);
}

void C_LCustomControl::DefaultRightClicked() {
  if (LeftShown()) ApplyDefault(false, false);
}

// Keeps the side on show and asks for the comparison before the reset, since afterwards the moved
// controls could no longer be told from untouched ones.
void C_LCustomControl::ResetClicked() { ApplyDefault(LeftShown(), true); }

// Shows the joysticks or the fire buttons. fire2Controls also has its position remembered for each
// side: dragged to (700, -100) on the left, it is stored in fire2ControlLeftPosition when the
// joystick mode hides it and put back there when the buttons return.
void C_LCustomControl::ApplyControlMode(bool joystick) {
  Show(joystick1, joystick);
  Show(joystick2, joystick);
  Show(fireControls, !joystick);
  Show(fire3Controls, !joystick);
  if (AutoAttackAllowed()) Show(autoAttackButtonRect, !joystick);
  if (!fire2Controls) return;
  // A reference, so the joystick branch writes straight into the field of the side on show. The
  // button branch reads the same field and moves the control there, whatever position it had.
  Vector2& remembered = LeftShown() ? fire2ControlLeftPosition : fire2ControlRighPosition;
  if (joystick) {
    remembered = fire2Controls->AnchoredPosition();
    Show(fire2Controls, false);
  } else {
    Show(fire2Controls, true);
    fire2Controls->SetAnchoredPosition(remembered);
  }
}

void C_LCustomControl::OnNormalToggle(bool on) {
  // The toggle that goes off is ignored, so a change of mode is applied once, by the toggle that
  // comes on.
  if (!on) return;
  MarkEdit();
  ApplyControlMode(false);
}

void C_LCustomControl::OnJoystickToggle(bool on) {
  if (!on) return;
  MarkEdit();
  ApplyControlMode(true);
}

// Writes the controls as they stand, hidden ones included, and then the mode and the side. Only x
// and y of the scale are kept.
void C_LCustomControl::SaveLayout() {
  for (const Control& c : Controls()) {
    const Ref<RectTransform>& rect = this->*c.rect;
    if (!rect) continue;
    PlayerPrefs::SetString(c.position, Str(WritePair(rect->AnchoredPosition())));
    const Vector3 scale = rect->LocalScale();
    PlayerPrefs::SetString(c.scale, Str(WritePair({scale.x, scale.y})));
    if (Ref<CanvasGroup> group = rect->GetComponent<CanvasGroup>()) PlayerPrefs::SetFloat(c.alpha, group->Alpha());
  }
  const bool joystick = joystickControlTgl && joystickControlTgl->IsOn();
  // In the fixed state the player has no say over auto-attack, so the stored choice is left as it
  // was.
  if (Config::AutoAttackState != kAutoAttackFixed) PlayerPrefs::SetInt(kAutoAttackOn, joystick ? 1 : 0);
  Config::SetToggleFixedJoystick(joystick);
  Config::SetLeftControl(LeftShown());
  // The stored layout now matches the screen, so closing asks no question.
  SetSaveEnabled(false);
}

// The layout is stored before the change is announced, so a listener that reads the settings finds
// the new values.
void C_LCustomControl::SaveClicked() {
  SaveLayout();
  StartCoroutine(ShowSaving());
  Config::OnCustomControlChange.Invoke();
}

Routine C_LCustomControl::ShowSaving() {
  SocketO->ShowLoading->Publish();
  // Real time: the battle is paused while the editor is open.
  co_await WaitForSecondsRealtime(kSavingSeconds);
  SocketO->HideLoading->Publish();
}

// With unsaved edits the popup decides: one answer runs SaveAndClose, the other Close.
void C_LCustomControl::CloseClicked() {
  if (!Edited()) {
    SocketO->HideThis->Publish();
    return;
  }
  Ref<C_LCustomControl> self = GetComponent<C_LCustomControl>();
  SocketO->ShowPopupConfirmWithContentAction->Publish(PopupContent::noti_controlsetting_not_save(),
                                                      Bind<&C_LCustomControl::SaveAndClose>(self),
                                                      Bind<&C_LCustomControl::Close>(self));
}

// SaveClicked starts the ShowSaving routine, whose wait would outlast the closing. Stopping the
// routines also cancels its HideLoading message, so that message is published here; without it the
// loading sign would stay up.
void C_LCustomControl::SaveAndClose() {
  SaveClicked();
  StopAllCoroutines();
  SocketO->HideLoading->Publish();
  SocketO->HideThis->Publish();
}

// Needs no undo: edits live only on the controls on screen, and PlayerPrefs still holds the last
// saved layout.
void C_LCustomControl::Close() { SocketO->HideThis->Publish(); }

// The member has the same name as its class, so the leading colons are what pick the class.
void E_LCustomControl::SocketLink() { C_LCustomControl = GetComponent<::C_LCustomControl>(); }

namespace {

// A slider row of the editor: the row object and its slider over [min, max].
Ref<Slider> AddSliderRow(const Ref<GameObject>& root, const char* name, Vector2 at, float min, float max,
                         Ref<GameObject>& row) {
  // The row goes back to the caller through the reference because SelectItem shows and hides the
  // whole row, not just the slider.
  row = RectTransform::Create(name, root->GetTransform());
  LayerTemplates::Place(row, at, {420, 60});
  Ref<GameObject> bar = RectTransform::Create("Slider", row->GetTransform());
  LayerTemplates::Place(bar, {0, 0}, {400, 40});
  bar->AddComponent<Image>();
  Ref<Slider> slider = bar->AddComponent<Slider>();
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  // 1 means fully opaque or natural size and lies within both ranges used below. It is set without
  // notice, after the range.
  slider->SetValueWithoutNotify(1);
  return slider;
}

}  // namespace

// Registers the builder once; a second call finds the path taken and returns.
void E_LCustomControl::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LCustomControl");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LCustomControl");
    // Behind everything: a press on it selects no control.
    Ref<Image> background = LayerTemplates::AddPanel(root, kBackground, LayerTemplates::kScreenColour);
    // Takes the presses that hit no control, so that they reach SelectItem under the background's
    // name.
    background->raycastTarget = true;
    RectTransform::Of(background->GetTransform().Get())->Stretch();
    Ref<::C_LCustomControl> editor = root->AddComponent<::C_LCustomControl>();
    // Index 0 has to be the left group, as LeftShown and ApplyDefault rely on it.
    for (size_t i = 0; i < editor->ControllGroups.size(); ++i)
      editor->ControllGroups[i] =
          RectTransform::Create(i == 0 ? "LeftControls" : "RightControls", root->GetTransform());
    // The controls where the battle screen's template places them (the left-handed default; the
    // right-handed one mirrors it), each with a fade group, a frame that takes the presses and a
    // picture that shows the selection.
    struct Placed {
      Ref<RectTransform> C_LCustomControl::*rect;
      const char* name;
      Vector2 at, size;
    };
    // The name becomes the object's name, by which SelectItem and NamedControl find the control,
    // so the names must differ from one another and from the background's.
    static const Placed kPlaced[] = {
        {&C_LCustomControl::zooms, "zoom", {860, 380}, {120, 120}},
        {&C_LCustomControl::zoomXs, "zoomX", {860, 230}, {100, 100}},
        {&C_LCustomControl::fireControls, "fireControl", {-780, -120}, {200, 200}},
        {&C_LCustomControl::fire2Controls, "fire2Control", {780, -120}, {220, 220}},
        {&C_LCustomControl::fire3Controls, "fire3Control", {640, 60}, {150, 150}},
        {&C_LCustomControl::fireRocketControls, "fireRocketControl", {600, -330}, {140, 140}},
        {&C_LCustomControl::changeWeapon, "changeWeapon", {330, -440}, {260, 110}},
        {&C_LCustomControl::SwitchButton, "SwitchButton", {860, 80}, {100, 100}},
        {&C_LCustomControl::reloadWeapon, "reloadWeapon", {-175, 35.5f}, {110, 110}},
        {&C_LCustomControl::joystick1, "joystick1", {-700, -300}, {260, 260}},
        {&C_LCustomControl::joystick2, "joystick2", {700, -300}, {260, 260}},
        {&C_LCustomControl::autoAttackButtonRect, "autoAttackButton", {-860, 80}, {100, 100}},
    };
    for (const Placed& p : kPlaced) {
      // The controls hang from the root and not from the two groups, so switching the side hides
      // none of them.
      Ref<GameObject> control = RectTransform::Create(p.name, root->GetTransform());
      LayerTemplates::Place(control, p.at, p.size);
      control->AddComponent<CanvasGroup>();
      // Has to come before the icon: Highlight leaves the first picture alone and colours the ones
      // after it.
      control->AddComponent<Image>();
      Ref<Image> picture = LayerTemplates::AddPanel(control, "Icon", Color::White());
      // Highlight passes over pictures without a sprite, so the icon needs one to show the
      // selection.
      picture->sprite = New<UiSprite>(UiSprite{p.name, p.size});
      RectTransform::Of(picture->GetTransform().Get())->Stretch();
      const bool joystick = p.rect == &C_LCustomControl::joystick1 || p.rect == &C_LCustomControl::joystick2;
      Ref<DraggableControl> drag;
      // The two sticks get the V2 component and go into controls; the other ten go into eidts.
      // Code that must reach every control therefore walks both lists.
      if (joystick) {
        Ref<UIWindowBaseV2> v2 = control->AddComponent<UIWindowBaseV2>();
        editor->controls.push_back(v2);
        drag = v2;
      } else {
        Ref<UIWindowBase> v1 = control->AddComponent<UIWindowBase>();
        editor->eidts.push_back(v1);
        drag = v1;
      }
      drag->m_leftOriginalCoods = {p.at.x, p.at.y, 0};
      // The right-hand default mirrors x and keeps y: reloadWeapon at (-175, 35.5) goes to (175,
      // 35.5).
      drag->m_rightOriginalCoods = {-p.at.x, p.at.y, 0};
      (*editor).*p.rect = control->GetTransform().As<RectTransform>();
    }
    // These repeat fire2Control's place in the table above and its mirror image, so they have to
    // change together with it. ApplyControlMode moves the control here when no other position has
    // been remembered.
    editor->fire2ControlLeftPosition = {780, -120};
    editor->fire2ControlRighPosition = {-780, -120};
    // The two ways to steer, a labelled box each beside the handedness buttons.
    auto steering = [&root](const char* name, const char* caption, float x) {
      Ref<GameObject> g = RectTransform::Create(name, root->GetTransform());
      LayerTemplates::Place(g, {x, 385}, {220, 80});
      g->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
      Ref<Text> label = LayerTemplates::AddText(g, "Label", Str(caption));
      RectTransform::Of(label->GetTransform().Get())->Stretch();
      LayerTemplates::Style(label, 24, Color::White());
      Ref<Toggle> toggle = g->AddComponent<Toggle>();
      LayerTemplates::MarkChosen(toggle);
      return toggle;
    };
    editor->normalControlTgl = steering("normalControlTgl", "BUTTONS", 240);
    editor->joystickControlTgl = steering("joystickControlTgl", "JOYSTICK", 480);
    editor->saveButton = LayerTemplates::AddButton(root, "saveButton", UITextContent::GetI2(Str("ui_save")));
    editor->saveImage = editor->saveButton->GetComponent<Image>();
    editor->saveButtonText = editor->saveButton->GetComponentInChildren<Text>();
    LayerTemplates::Place(editor->saveButton->GetGameObject(), {0, -440}, {260, 90});
    editor->resetButton = LayerTemplates::AddButton(root, "resetButton", UITextContent::GetI2(Str("ui_reset")));
    editor->resetImage = editor->resetButton->GetComponent<Image>();
    editor->resetButtonText = editor->resetButton->GetComponentInChildren<Text>();
    // A separate object because SetResetEnabled hides the border whenever there is nothing to
    // reset.
    editor->resetButtonBoder =
        LayerTemplates::AddPanel(editor->resetButton->GetGameObject(), "Border", Color::White())->GetGameObject();
    LayerTemplates::Place(editor->resetButton->GetGameObject(), {-300, -440}, {260, 90});
    editor->defaultLeftButton =
        LayerTemplates::AddButton(root, "defaultLeftButton", UITextContent::GetI2(Str("ui_left")));
    LayerTemplates::Place(editor->defaultLeftButton->GetGameObject(), {-300, 385}, {220, 80});
    editor->defaultRightButton =
        LayerTemplates::AddButton(root, "defaultRightButton", UITextContent::GetI2(Str("ui_right")));
    LayerTemplates::Place(editor->defaultRightButton->GetGameObject(), {-60, 385}, {220, 80});
    // The lower limits keep a control from being faded out completely or shrunk to nothing: alpha
    // runs from 0.2 to 1, scale from 0.5 to 1.5.
    editor->alphaSlider = AddSliderRow(root, "alphaSliderObj", {0, 300}, 0.2f, 1, editor->alphaSliderObj);
    editor->scaleSlider = AddSliderRow(root, "scaleSliderObj", {0, 220}, 0.5f, 1.5f, editor->scaleSliderObj);
    // Starts empty; OnComponentAwake writes the version into it.
    editor->androidVersionCode = LayerTemplates::AddText(root, "androidVersionCode", Str(""));
    LayerTemplates::Place(editor->androidVersionCode->GetGameObject(), {-800, 385}, {300, 40});
    editor->CloseBtn = LayerTemplates::AddButton(root, "CloseBtn", Str(""));
    LayerTemplates::Place(editor->CloseBtn->GetGameObject(), {900, 395}, {60, 60});
    Ref<E_LCustomControl> entity = root->AddComponent<E_LCustomControl>();
    LayerTemplates::Finish(entity, {editor}, false, 0, false);
    return root;
  });
}
