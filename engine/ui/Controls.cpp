/*
 * Turns pointer events and direct calls into state changes of buttons, toggles, sliders,
 * scrollbars, dropdowns and text fields. Clicks, presses and drags pass UiGate::Admit before they
 * change a value, while the value setters called from code skip that gate. Those setters lead into
 * a Set method that applies the control's limits, returns when nothing changes, stores the result
 * and only then invokes onValueChanged, so listeners read the new state. Toggles and their group
 * point at each other, and both destructors undo that link.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "base/Utf16.h"

bool Selectable::IsInteractable() const { return UiGate::Check(*this) == UiRefusalReason::None; }
void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
// Clears without asking the gate, so a control that stops being interactable while held is still
// released.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) { Press(); }

// Returns whether onClick was invoked; false means the gate refused.
bool Button::Press() {
  if (!UiGate::Admit(*this)) return false;
  onClick.Invoke();
  return true;
}

// ---- Toggle ----

Toggle::Toggle(const Toggle& other) : Selectable(other), graphic(other.graphic), isOn_(other.isOn_) {}

Toggle::~Toggle() {
  if (group_) {
    auto& v = group_->toggles_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) {
    auto& v = group_->toggles_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  group_ = group;
  if (group_) {
    group_->toggles_.push_back(this);
    // Joining while on switches the other members off without events.
    if (isOn_) group_->NotifyToggleOn(*this, false);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// Group rules count only while the group is active and enabled; otherwise the toggle acts alone.
// With allowSwitchOff false, a request for off turns this toggle on if no member is on, and is
// ignored if this is the only one on.
void Toggle::Set(bool on, bool notify) {
  if (group_ && !group_->IsDestroyed() && group_->IsActiveAndEnabled()) {
    if (on || (!group_->allowSwitchOff && !group_->AnyTogglesOn())) {
      if (isOn_) return;
      // The others go off first, so their listeners run while this toggle still reads off.
      group_->NotifyToggleOn(*this, notify);
      SetState(true);
      if (notify) onValueChanged.Invoke(true);
      return;
    }
    if (!group_->allowSwitchOff) {
      bool othersOn = false;
      for (Toggle* t : group_->toggles_) othersOn = othersOn || (t != this && t->isOn_);
      if (!othersOn) return;  // the last one on stays on
    }
  }
  if (isOn_ == on) return;
  SetState(on);
  if (notify) onValueChanged.Invoke(on);
}

// Applies no group rule and sends no event. The group switches members off through this, since Set
// would refuse to turn off a toggle while no other is on yet.
void Toggle::SetState(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::ShowState() {
  if (graphic && !graphic->IsDestroyed()) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!UiGate::Admit(*this)) return;
  SetIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
  // Keeps a toggle that outlives the group from reaching into its list later.
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Iterates over a copy because a listener may call SetGroup and change toggles_ during the loop.
  auto others = toggles_;
  for (Toggle* t : others) {
    if (t == &toggle || !t->isOn_) continue;
    t->SetState(false);
    if (notify) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn_; });
}

// Ignores allowSwitchOff, so the group can end with no toggle on.
void ToggleGroup::SetAllTogglesOff(bool notify) {
  auto all = toggles_;
  for (Toggle* t : all) {
    if (!t->isOn_) continue;
    t->SetState(false);
    if (notify) t->onValueChanged.Invoke(false);
  }
}

// ---- Slider ----

namespace {
// Pointer position along a control's rect, 0..1 in the given direction.
bool AlongRect(const UiBehaviour& control, const PointerEventData& e, SliderDirection dir, float& t) {
  RectTransform* rt = control.Rect();
  if (!rt) return false;
  Ref<Canvas> canvas = control.GetGameObject()->GetComponentInParent<Canvas>(true);
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position,
                                                                canvas ? canvas->EventCamera() : nullptr, local))
    return false;
  ::Rect r = rt->GetRect();
  bool horizontal = dir == SliderDirection::LeftToRight || dir == SliderDirection::RightToLeft;
  float span = horizontal ? r.width : r.height;
  // An empty rect has no position along it and would divide by zero; t stays unset.
  if (span <= 0) return false;
  // r.x and r.y are the rect's low edges in local space. With r.x = -50, width 200 and local.x =
  // 0, t is 0.25, or 0.75 for RightToLeft.
  t = Mathf::Clamp01(horizontal ? (local.x - r.x) / span : (local.y - r.y) / span);
  if (dir == SliderDirection::RightToLeft || dir == SliderDirection::TopToBottom) t = 1 - t;
  return true;
}
}  // namespace

void Slider::SetMinValue(float v) {
  min_ = v;
  // Fits the current value to the new bound: raising the minimum to 5 with a value of 2 moves it
  // to 5 and notifies.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // The bounds may be given in reverse: min 10 and max 0 clamp to 0..10.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const { return min_ == max_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::FromPointer(const PointerEventData& e) {
  float t;
  // The order matters: t is set only once AlongRect has returned true. Drags come through here
  // too, so each one asks the gate again.
  if (!UiGate::Admit(*this) || !AlongRect(*this, e, direction, t)) return;
  SetNormalizedValue(t);
}
void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  FromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) { FromPointer(e); }

// ---- Scrollbar ----

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
  v = Mathf::Clamp01(v);
  // Snaps to evenly spaced stops, both ends included: with 5 steps, 0.6 becomes round(2.4) / 4 =
  // 0.5. One step or fewer leaves the value continuous and avoids dividing by zero.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::FromPointer(const PointerEventData& e) {
  float t;
  if (!UiGate::Admit(*this) || !AlongRect(*this, e, direction, t)) return;
  SetValue(t);
}
void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  FromPointer(e);
}
void Scrollbar::OnDrag(PointerEventData& e) { FromPointer(e); }

// ---- Dropdown ----

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, {}});
  RefreshShownValue();
}

// Goes back to index 0 without invoking onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
  int count = static_cast<int>(options.size());
  // An empty list is handled apart because std::clamp needs its low bound not above its high one.
  index = count == 0 ? 0 : std::clamp(index, 0, count - 1);
  if (index == value_) return;
  value_ = index;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(index);
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // Index 0 is kept even with no options, so the bound is checked before reading.
  captionText->SetText(value_ < static_cast<int>(options.size()) ? Str(options[value_].text) : Str(""));
}

void Dropdown::Show() { expanded_ = true; }
void Dropdown::Hide() { expanded_ = false; }

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!UiGate::Admit(*this)) return;
  expanded_ ? Hide() : Show();
}

// ---- InputField ----

namespace {
// The longest prefix of `s` of at most `limit` UTF-16 units that ends on a character boundary.
std::string CutUtf16(const std::string& s, int limit) {
  int units = 0;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the UTF-8 length. Four-byte characters take a surrogate pair, so they
    // count as two units: with limit 2, "a" plus an emoji is cut to "a".
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    int u = len == 4 ? 2 : 1;
    if (units + u > limit) break;
    units += u;
    i += len;
  }
  return s.substr(0, i);
}
}  // namespace

void InputField::SetText(Str text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(Str text) { Set(std::move(text), false); }

void InputField::Set(Str text, bool notify) {
  std::string v = text.ValueOr("");
  // A limit of 0 or less means none. Cutting before the comparison means input past the limit
  // changes nothing and sends no event.
  if (characterLimit > 0) v = CutUtf16(v, characterLimit);
  if (text_ == std::string_view(v)) return;
  text_ = Str(v);
  if (textComponent) textComponent->SetText(text_);
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() { focused_ = true; }

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again doesn't cause a
  // second onEndEdit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

// Adds one character at a time, each with its own onValueChanged, and rereads text_ so a
// listener's edit is kept. With limit 3 and text "ab", typing "cd" notifies once, for "abc".
void InputField::Append(std::string_view typed) {
  for (size_t i = 0; i < typed.size();) {
    unsigned char c = static_cast<unsigned char>(typed[i]);
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    SetText(Str(text_.ValueOr("") + std::string(typed.substr(i, len))));
    i += len;
  }
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!UiGate::Admit(*this)) return;
  ActivateInputField();
}
