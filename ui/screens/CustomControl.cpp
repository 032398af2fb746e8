/*
 * Lets the player switch the battle controls between normal and joystick mode and keeps their
 * layout in the stored preferences. Creation reads the stored mode, side and layout into the
 * controls, and saving writes the same keys back from them, both by walking one table. The save
 * button doubles as the record of unsaved changes: an edit enables it, saving disables it, and
 * closing looks at it to decide whether to ask first. Loading layers, the confirm popup and the
 * close itself are requested through the message set. RegisterTemplate supplies a builder that
 * makes the layer in code.
 */
#include "ui/screens/CustomControl.h"

#include <charconv>
#include <string>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "engine/loop/Engine.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "services/GeneralNumber.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;

// The set's name ends in a double l, while the component's has one; the header and the rows file
// use the same spelling.
#define SHOREHOLD_UI_SET SocketO_LCustomControll
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_LCustomControllRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// Written on saving as 1 in joystick mode and 0 in normal mode, and left alone while the
// auto-attack state is the fixed one.
constexpr const char* kAutoAttackOn = "autoAttackButtonOn";
// The auto-attack state in which the player may not switch the auto-attack button.
constexpr int32_t kAutoAttackFixed = 2;
constexpr float kSavingSeconds = 0.5f;

// One number as the editor writes it: a leading sign, group separators before the decimal
// separator, an exponent; blanks around it. False when the text is not a whole number.
bool ParseNumber(std::string_view text, const std::string& decimal, const std::string& group, float& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The text is rewritten into the form std::from_chars reads, with "." for the decimal separator
  // and no group separators. With "." and "," as the culture's separators, "1,234.5" becomes
  // "1234.5". After the decimal separator nothing is dropped or replaced any more, so "1.2,3"
  // keeps its comma and is refused at the end.
  std::string plain;
  bool seenDecimal = false;
  for (size_t i = 0; i < text.size();) {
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
  // std::from_chars takes a leading minus but not a plus, so the plus is removed first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return false;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // Reading must reach the end of the text: "12ab" yields 12 but stops at the "a", which makes it
  // a failure.
  return error == std::errc() && end == digits.data() + digits.size();
}

// A part with a "." is read in the invariant culture, any other in the current one.
bool ParsePart(std::string_view part, float& out) {
  // In a culture that groups with "." and has "," as its decimal separator, "95.77" would
  // otherwise lose its point and read as 9577. The choice is made for each part, so the two halves
  // of one pair may be read in different cultures.
  const bool invariant = part.find('.') != std::string_view::npos;
  const CultureInfo culture = invariant ? CultureInfo::Invariant() : CultureInfo::Current();
  return ParseNumber(part, culture.DecimalSeparator(), culture.GroupSeparator(), out);
}

void Show(const Ref<RectTransform>& rect, bool shown) {
  if (rect) rect->GetGameObject()->SetActive(shown);
}

}  // namespace

std::string C_LCustomControl::WritePair(Vector2 value) {
  return GeneralNumber(static_cast<double>(value.x)) + " " + GeneralNumber(static_cast<double>(value.y));
}

// Splits at the first space and reads each side by itself: "150 95.77" gives (150, 95.77). A
// missing space or one bad half discards the whole pair, so an x that was read is not kept when y
// fails. An empty text has no space and gives (1, 1) too, which as a scale means normal size.
Vector2 C_LCustomControl::ReadPair(std::string_view text) {
  const size_t space = text.find(' ');
  float x = 0, y = 0;
  if (space == std::string_view::npos || !ParsePart(text.substr(0, space), x) || !ParsePart(text.substr(space + 1), y))
    return Vector2(1, 1);
  return Vector2(x, y);
}

// Each row ties a control's field to its three preference keys. Creation and saving both walk this
// table, so a key changed here changes for both, and layouts stored under the old key are no
// longer found.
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

// The flag keeps a second call from adding the listeners again, which would run each handler twice
// for one click or toggle. The buttons and toggles are optional, and those not set are skipped.
void C_LCustomControl::SocketLink() {
  if (linked_) return;
  Ref<C_LCustomControl> self = GetComponent<C_LCustomControl>();
  if (CloseBtn) CloseBtn->onClick.AddListener(UiCall<>::Bind<&C_LCustomControl::CloseClicked>(self));
  if (saveButton) saveButton->onClick.AddListener(UiCall<>::Bind<&C_LCustomControl::SaveClicked>(self));
  if (normalControlTgl)
    normalControlTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LCustomControl::OnNormalToggle>(self));
  if (joystickControlTgl)
    joystickControlTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LCustomControl::OnJoystickToggle>(self));
  linked_ = true;
}

// Takes off exactly the listeners SocketLink added and clears the flag, so the component can be
// linked again later.
void C_LCustomControl::SocketUnlink() {
  if (!linked_) return;
  Ref<C_LCustomControl> self = GetComponent<C_LCustomControl>();
  if (CloseBtn) CloseBtn->onClick.RemoveListener(UiCall<>::Bind<&C_LCustomControl::CloseClicked>(self));
  if (saveButton) saveButton->onClick.RemoveListener(UiCall<>::Bind<&C_LCustomControl::SaveClicked>(self));
  if (normalControlTgl)
    normalControlTgl->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LCustomControl::OnNormalToggle>(self));
  if (joystickControlTgl)
    joystickControlTgl->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LCustomControl::OnJoystickToggle>(self));
  linked_ = false;
}

void C_LCustomControl::OnComponentDestroy() { SocketO->Dispose(); }

// False in the fixed auto-attack state, without player data, and while the player's TutStep is
// below 1.
bool C_LCustomControl::AutoAttackAllowed() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  return Config::AutoAttackState != kAutoAttackFixed && player && player->TutStep >= 1;
}

bool C_LCustomControl::LeftShown() const { return ControllGroups[0] && ControllGroups[0]->ActiveSelf(); }

// The order matters. The side is set before ApplyControlMode, which picks the second fire button's
// remembered place by the side that is shown. The stored positions come after it, because in
// normal mode it moves that button to the remembered place and would otherwise overwrite the
// stored one. Keys that were never stored leave the control as it is.
void C_LCustomControl::OnComponentCreate() {
  const bool joystick = Config::GetToggleFixedJoystick(false);
  // Set without notifying, since the toggle handlers would treat the loaded mode as an edit by the
  // player.
  if (normalControlTgl) normalControlTgl->SetIsOnWithoutNotify(!joystick);
  if (joystickControlTgl) joystickControlTgl->SetIsOnWithoutNotify(joystick);
  const bool left = Config::GetLeftControl(true);
  // With left true, index 0 gives true == true and is shown, and index 1 gives false == true and
  // is hidden; with left false the results swap.
  for (size_t i = 0; i < ControllGroups.size(); ++i)
    if (ControllGroups[i]) ControllGroups[i]->SetActive((i == 0) == left);
  ApplyControlMode(joystick);
  for (const Control& c : Controls()) {
    const Ref<RectTransform>& rect = this->*c.rect;
    if (!rect) continue;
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
  // ApplyControlMode does not touch this button when it is not allowed, so it has to be hidden
  // here.
  if (!AutoAttackAllowed()) Show(autoAttackButtonRect, false);
  SetSaveEnabled(false);
}

// The save button's state is the only record of an edit. Without a save button this is false, and
// closing never asks.
bool C_LCustomControl::Edited() const { return saveButton && saveButton->interactable; }

void C_LCustomControl::SetSaveEnabled(bool enabled) {
  if (saveButton) saveButton->interactable = enabled;
}

void C_LCustomControl::MarkEdit() { SetSaveEnabled(true); }

// The second fire button is treated apart from the others: its position is remembered when
// joystick mode hides it and put back when normal mode shows it. The auto-attack button follows
// the mode only while it is allowed, so switching to normal mode cannot bring it back for a player
// who may not use it.
void C_LCustomControl::ApplyControlMode(bool joystick) {
  Show(joystick1, joystick);
  Show(joystick2, joystick);
  Show(fireControls, !joystick);
  Show(fire3Controls, !joystick);
  if (AutoAttackAllowed()) Show(autoAttackButtonRect, !joystick);
  if (!fire2Controls) return;
  // A reference, so the joystick branch below writes straight into the field of the side now
  // shown, and the other side keeps its own place.
  Vector2& remembered = LeftShown() ? fire2ControlLeftPosition : fire2ControlRighPosition;
  if (joystick) {
    remembered = fire2Controls->AnchoredPosition();
    Show(fire2Controls, false);
  } else {
    Show(fire2Controls, true);
    fire2Controls->SetAnchoredPosition(remembered);
  }
}

// Only the toggle that goes on acts; the event of the one going off is ignored, so one switch of
// mode is applied once.
void C_LCustomControl::OnNormalToggle(bool on) {
  if (!on) return;
  MarkEdit();
  ApplyControlMode(false);
}

void C_LCustomControl::OnJoystickToggle(bool on) {
  if (!on) return;
  MarkEdit();
  ApplyControlMode(true);
}

// Hidden controls are stored as well, so saving in joystick mode also writes the fire buttons'
// places. Only x and y of the scale are kept, and a control without a CanvasGroup stores no alpha.
// The save button is disabled last, which marks the layout as unchanged.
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
  if (Config::AutoAttackState != kAutoAttackFixed) PlayerPrefs::SetInt(kAutoAttackOn, joystick ? 1 : 0);
  Config::SetToggleFixedJoystick(joystick);
  Config::SetLeftControl(LeftShown());
  SetSaveEnabled(false);
}

// The layout is stored before OnCustomControlChange is raised, so a listener that reads the
// preferences finds the new values.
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

// With unsaved changes nothing closes here: the popup gets two callbacks, one that saves and
// closes and one that closes without saving, and the layer stays until one of them runs.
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

// SaveClicked starts the routine that would hide the loading layer half a second later. Stopping
// it lets the editor close at once, but then HideLoading must be published here, as the stopped
// routine no longer gets to it.
void C_LCustomControl::SaveAndClose() {
  SaveClicked();
  StopAllCoroutines();
  SocketO->HideLoading->Publish();
  SocketO->HideThis->Publish();
}

void C_LCustomControl::Close() { SocketO->HideThis->Publish(); }

// The :: names the type, because the field of the same name hides it inside the class.
void E_LCustomControl::SocketLink() { C_LCustomControl = GetComponent<::C_LCustomControl>(); }

void E_LCustomControl::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LCustomControl");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LCustomControl");
    Ref<::C_LCustomControl> editor = root->AddComponent<::C_LCustomControl>();
    for (size_t i = 0; i < editor->ControllGroups.size(); ++i)
      editor->ControllGroups[i] =
          RectTransform::Create(i == 0 ? "LeftControls" : "RightControls", root->GetTransform());
    // The controls where the battle screen's template places them, with a fade group each.
    struct Placed {
      Ref<RectTransform> C_LCustomControl::*rect;
      const char* name;
      Vector2 at, size;
    };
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
      Ref<GameObject> control = RectTransform::Create(p.name, root->GetTransform());
      LayerTemplates::Place(control, p.at, p.size);
      // Loading and saving skip the alpha of a control that lacks this group.
      control->AddComponent<CanvasGroup>();
      (*editor).*p.rect = control->GetTransform().As<RectTransform>();
    }
    editor->normalControlTgl = RectTransform::Create("normalControlTgl", root->GetTransform())->AddComponent<Toggle>();
    editor->joystickControlTgl =
        RectTransform::Create("joystickControlTgl", root->GetTransform())->AddComponent<Toggle>();
    editor->saveButton = LayerTemplates::AddButton(root, "saveButton", Str("SAVE"));
    // Starts disabled, which Edited reads as no changes.
    editor->saveButton->interactable = false;
    LayerTemplates::Place(editor->saveButton->GetGameObject(), {0, -440}, {260, 90});
    editor->CloseBtn = LayerTemplates::AddButton(root, "CloseBtn", Str(""));
    LayerTemplates::Place(editor->CloseBtn->GetGameObject(), {900, 480}, {60, 60});
    Ref<E_LCustomControl> entity = root->AddComponent<E_LCustomControl>();
    LayerTemplates::Finish(entity, {editor}, false, 0, false);
    return root;
  });
}
