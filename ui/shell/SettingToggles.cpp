/*
 * Decides whether the auto-fire switch is offered, puts it at its stored place and applies its
 * state; two small companions restyle labels with their toggles. Start lets the auto-attack state
 * fill in the stored flags first, then applies layout and state, and only then listens. A click
 * slides the knob, if there is one, and then applies and stores the new state; a layout change
 * applies the stored state at once and stores nothing. Both paths end in HandleSwitchAutoState.
 */
#include "ui/shell/SettingToggles.h"

#include <charconv>
#include <string>

#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

using VelmorFW::EventDriven::Bind;

namespace {

constexpr const char* kState = "autoAttackButtonState";
constexpr const char* kOffered = "autoAttackButtonOn";  // true: the switch is hidden
constexpr std::string_view kLayoutKeys[] = {"autoAttackButtonPosition", "autoAttackButtonScale",
                                            "autoAttackButtonAlpha"};
constexpr int32_t kHidden = 2, kOfferedOn = 3, kOfferedOff = 4;

// One number in the separators of `culture`; false when the part is not a whole number.
bool ParseNumber(std::string_view part, const CultureInfo& culture, float& out) {
  std::string plain;
  bool seenDecimal = false;
  const std::string& decimal = culture.DecimalSeparator();
  const std::string& group = culture.GroupSeparator();
  for (size_t i = 0; i < part.size();) {
    // Separators are recognised only until the decimal one is found. With a comma for groups and a
    // point for decimals, "1,234.5" becomes "1234.5", while "1.2,3" keeps its comma and is refused
    // at the end.
    if (!seenDecimal && !decimal.empty() && part.substr(i, decimal.size()) == decimal) {
      plain += '.';
      seenDecimal = true;
      i += decimal.size();
    } else if (!seenDecimal && !group.empty() && part.substr(i, group.size()) == group) {
      i += group.size();
    } else {
      plain += part[i++];
    }
  }
  std::string_view digits = plain;
  // from_chars accepts a minus sign but no leading plus, so the plus is dropped first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return false;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // The whole text has to be used up: "12px" is refused, not read as 12.
  return error == std::errc() && end == digits.data() + digits.size();
}

bool ParsePart(std::string_view part, float& out) {
  // "12.5" therefore reads the same under any device culture, while "12,5" depends on the current
  // one.
  return ParseNumber(part, part.find('.') != std::string_view::npos ? CultureInfo::Invariant() : CultureInfo::Current(),
                     out);
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

Vector2 SwitchToggleContronller::DeserializeVector2(std::string_view aData) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Empty parts are kept: "3  4" with two blanks splits into "3", "" and "4", and the empty second
  // part makes the result (1, 1). Parts after the second are ignored, and an empty text gives one
  // part, too few for a vector.
  while (start <= aData.size()) {
    const size_t space = aData.find(' ', start);
    parts.push_back(aData.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  float x = 0, y = 0;
  if (parts.size() < 2 || !ParsePart(parts[0], x) || !ParsePart(parts[1], y)) return {1, 1};
  return {x, y};
}

void SwitchToggleContronller::GetItemUIFromSaved(const Ref<RectTransform>& rect,
                                                 const std::vector<std::string_view>& prefKeys) {
  if (!rect) return;
  for (size_t i = 0; i < prefKeys.size() && i < 3; ++i) {
    // A key that was never stored leaves that one property as the layout has it.
    if (!PlayerPrefs::HasKey(prefKeys[i])) continue;
    if (i == 0) {
      const Vector2 at = DeserializeVector2(PlayerPrefs::GetString(prefKeys[i]).ValueOr(""));
      // (1, 1) is what an unreadable value gives: the layout's place stays.
      if ((at - Vector2(1, 1)).SqrMagnitude() >= 1e-10f) rect->SetAnchoredPosition(at);
    } else if (i == 1) {
      // An unreadable scale comes back as (1, 1), which is normal size, so it needs no check like
      // the position's.
      const Vector2 s = DeserializeVector2(PlayerPrefs::GetString(prefKeys[i]).ValueOr(""));
      rect->SetLocalScale({s.x, s.y, 0});
    } else if (Ref<CanvasGroup> group = rect->GetComponent<CanvasGroup>()) {
      group->SetAlpha(PlayerPrefs::GetFloat(prefKeys[i]));
    }
  }
}

void SwitchToggleContronller::Start() {
  // Missing player data counts as step 0. Below step 1 the method returns before it listens,
  // because OnFlexibleChange could otherwise show the switch again. The stored flags have already
  // been filled in by then.
  const int32_t step = Config::PlayerData ? Config::PlayerData->TutStep : 0;
  TurnOnAutoFireByType();
  if (step < 1) {
    if (toggleAutoFire) toggleAutoFire->GetGameObject()->SetActive(false);
    return;
  }
  OnFlexibleChange();
  Listen(true);
}

void SwitchToggleContronller::OnDisable() { Listen(false); }

void SwitchToggleContronller::Listen(bool listen) {
  // OnDisable also runs when Start returned early and never listened; the flag makes that call do
  // nothing and keeps listeners from being added twice.
  if (listening_ == listen) return;
  Ref<SwitchToggleContronller> self = GetComponent<SwitchToggleContronller>();
  auto toggle = UiCall<bool>::Bind<&SwitchToggleContronller::OnClickToggle>(self);
  auto layout = Bind<&SwitchToggleContronller::OnFlexibleChange>(self);
  if (listen) {
    if (toggleAutoFire) toggleAutoFire->onValueChanged.AddListener(toggle);
    Config::OnCustomControlChange.AddListener(layout);
  } else {
    if (toggleAutoFire) toggleAutoFire->onValueChanged.RemoveListener(toggle);
    Config::OnCustomControlChange.RemoveListener(layout);
  }
  listening_ = listen;
}

void SwitchToggleContronller::TurnOnAutoFireByType() {
  if (!toggleAutoFire) return;
  const Ref<GameObject> object = toggleAutoFire->GetGameObject();
  switch (Config::AutoAttackState) {
    case kHidden:
      if (object->ActiveSelf()) object->SetActive(false);
      Config::SetBool(kOffered, true);
      break;
    case kOfferedOn:
    case kOfferedOff: {
      const int32_t step = Config::PlayerData ? Config::PlayerData->TutStep : 0;
      if (!object->ActiveSelf() && step > 0) object->SetActive(true);
      // Only a missing key is written, so the player's choice survives: state 3 first stores on,
      // and if the player then turns it off, the next start with 3 leaves it off. The hidden flag
      // is kept the same way, so one set by state 2 outlasts a later 3 or 4.
      if (!PlayerPrefs::HasKey(kState)) Config::SetBool(kState, Config::AutoAttackState == kOfferedOn);
      if (!PlayerPrefs::HasKey(kOffered)) Config::SetBool(kOffered, false);
      break;
    }
    default:
      break;
  }
}

void SwitchToggleContronller::OnFlexibleChange() {
  GetItemUIFromSaved(parrentRect, std::vector<std::string_view>(std::begin(kLayoutKeys), std::end(kLayoutKeys)));
  // With nothing stored the switch counts as hidden; it appears only once false has been stored
  // for this key. While hidden, fire assist and the fire buttons are left as they are.
  const bool hidden = Config::GetBool(kOffered, true);
  if (toggleAutoFire) toggleAutoFire->GetGameObject()->SetActive(!hidden);
  if (!hidden) HandleSwitchAutoState(Config::GetBool(kState, true), false);
}

void SwitchToggleContronller::OnClickToggle(bool isOn) {
  if (!imageSlider) {
    HandleSwitchAutoState(isOn, true);
    return;
  }
  // Kept in a field because the slide's end passes no value. If a second click comes during the
  // slide, whichever slide ends applies the latest click.
  pendingOn_ = isOn;
  Tween::MoveLocalX(imageSlider->GetGameObject(), isOn ? kKnobX : -kKnobX, kKnobSeconds)
      .OnComplete(VelmorFW::EventDriven::Delegate<void()>(
          Bind<&SwitchToggleContronller::KnobArrived>(GetComponent<SwitchToggleContronller>())));
}

void SwitchToggleContronller::KnobArrived() { HandleSwitchAutoState(pendingOn_, true); }

void SwitchToggleContronller::HandleSwitchAutoState(bool isOn, bool isSaveState) {
  Show(SwitchOn, isOn);
  Show(SwitchOff, !isOn);
  for (const Ref<RectTransform>& button : firingButton)
    if (button) button->GetGameObject()->SetActive(!isOn);
  // Set without notifying, since a change event would come back through OnClickToggle and start
  // another slide and another save.
  if (toggleAutoFire) toggleAutoFire->SetIsOnWithoutNotify(isOn);
  Config::SetToggleFireAssist(isOn);
  if (isSaveState) {
    Config::SetBool(kState, isOn);
  } else if (imageSlider) {
    // Without a click there was no slide, so the knob is put in place directly; only x changes. On
    // the saving path the slide has already moved it.
    Ref<Transform> knob = imageSlider->GetTransform();
    const Vector3 at = knob->LocalPosition();
    knob->SetLocalPosition({isOn ? kKnobX : -kKnobX, at.y, at.z});
  }
}

// ---- toggle companions ----

void ToggleHelper::Start() {
  // The toggle is kept so that OnDestroy removes the listener from the same one. Nothing is drawn
  // here: the label keeps its own style until the first change.
  listened_ = GetComponent<Toggle>();
  if (listened_)
    listened_->onValueChanged.AddListener(
        UiCall<bool>::Bind<&ToggleHelper::OnValueChanged>(GetComponent<ToggleHelper>()));
}

void ToggleHelper::OnDestroy() {
  if (listened_)
    listened_->onValueChanged.RemoveListener(
        UiCall<bool>::Bind<&ToggleHelper::OnValueChanged>(GetComponent<ToggleHelper>()));
}

void ToggleHelper::OnValueChanged(bool on) {
  if (Ref<Text> label = GetComponentInChildren<Text>(true)) label->fontStyle = on ? FontStyle::Bold : FontStyle::Normal;
}

void ToggleHelper2::Start() {
  if (!myToggle) return;
  // From its first frame, whatever the toggle was switched to before it began to listen.
  HandleMyToggleChanged(myToggle->IsOn());
  myToggle->onValueChanged.AddListener(
      UiCall<bool>::Bind<&ToggleHelper2::HandleMyToggleChanged>(GetComponent<ToggleHelper2>()));
  // Set only after the listener was added, so an object destroyed before its Start has nothing to
  // remove.
  listening_ = true;
}

void ToggleHelper2::OnDestroy() {
  if (listening_ && myToggle)
    myToggle->onValueChanged.RemoveListener(
        UiCall<bool>::Bind<&ToggleHelper2::HandleMyToggleChanged>(GetComponent<ToggleHelper2>()));
}

void ToggleHelper2::HandleMyToggleChanged(bool on) {
  if (myTxt1) myTxt1->SetEnabled(!on);
  if (myTxt2) myTxt2->SetEnabled(on);
}
