/*
 * Plays the UI from code and reports what it shows. Calls aimed at a control pass Admit first,
 * then either run the pointer handlers on it or set its value directly. Calls aimed at a screen
 * point go to the current event system instead, which takes them as touch phases. Refusals collect
 * in the shared UI state, where the last queries read them back.
 */
#include "engine/ui/UiDriver.h"

#include "engine/io/Input.h"
#include "engine/ui/detail/UiSystem.h"

using engine_detail::CurrentUi;

bool UiDriver::Admit(const Ref<Component>& control) {
  if (control.IsNull()) {
    UiGate::Record(nullptr, UiRefusalReason::NoHandler);
    return false;
  }
  // Layout is brought up to date first, so positions read after admission, such as the click
  // point, reflect changes made since the last layout step.
  CurrentUi().RebuildLayout();
  return UiGate::Admit(*control);
}

Vector2 UiDriver::CentreOf(const GameObject& obj) {
  auto* rt = RectTransform::Of(obj.GetTransform().Get());
  if (!rt) return {};
  auto c = rt->WorldCorners();
  Ref<Canvas> canvas = obj.GetComponentInParent<Canvas>(true);
  // Opposite corners average to the middle: (100, 100) and (300, 200) give (200, 150). This is
  // done in world space, before the camera's conversion.
  Vector3 mid = (c[0] + c[2]) * 0.5f;
  return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, mid);
}

bool UiDriver::Click(const Ref<GameObject>& obj) {
  if (!obj) {
    UiGate::Record(nullptr, UiRefusalReason::Destroyed);
    return false;
  }
  // A hidden part of a control (its caption, its icon) is not there to be touched, even when the
  // control around it is shown.
  if (!obj->ActiveInHierarchy()) {
    UiGate::Record(obj.Get(), UiRefusalReason::Inactive);
    return false;
  }
  // The nearest click handler, enabled or not, so that a disabled control reports why.
  Ref<GameObject> handler;
  Ref<Component> control;
  // The walk stops at the first object with a click handler, even a disabled one, so an enabled
  // ancestor does not take the click in its place. Clicking a caption inside a button thus reaches
  // the button.
  for (Transform* t = obj->GetTransform().Get(); t && control.IsNull(); t = t->ParentPtr()) {
    for (const Ref<Component>& c : t->GetGameObject()->Components()) {
      if (!dynamic_cast<IPointerClickHandler*>(c.Get())) continue;
      // Among several handlers on one object the first enabled one wins; a disabled one stays only
      // if no other is enabled.
      if (control.IsNull() || (!control->Enabled() && c->Enabled())) control = c;
    }
    if (!control.IsNull()) handler = t->GetGameObject();
  }
  if (control.IsNull()) {
    UiGate::Record(obj.Get(), UiRefusalReason::NoHandler);
    return false;
  }
  if (!Admit(control)) return false;
  PointerEventData e;
  e.pointerId = -1;
  // The point is the middle of the handler's object, not of the part that was named, and is read
  // after Admit has refreshed the layout.
  e.position = e.pressPosition = CentreOf(*handler);
  // A touch screen reports its last touch as the mouse position, as the press's handler may read.
  InputScript::SetMousePosition({e.position.x, e.position.y, 0});
  e.pointerPress = e.rawPointerPress = e.pointerEnter = handler;
  e.eligibleForClick = true;
  e.clickCount = 1;
  ExecuteEvents::Execute<IPointerDownHandler>(handler, e, &IPointerDownHandler::OnPointerDown);
  ExecuteEvents::Execute<IPointerUpHandler>(handler, e, &IPointerUpHandler::OnPointerUp);
  ExecuteEvents::Execute<IPointerClickHandler>(handler, e, &IPointerClickHandler::OnPointerClick);
  return true;
}

bool UiDriver::Click(std::string_view path) { return Click(GameObject::Find(path)); }

void UiDriver::PointerDown(Vector2 p, int id) {
  CurrentUi().RebuildLayout();
  // Only the press records a missing event system; PointerUp stays silent, so a press and release
  // without one leave a single refusal.
  if (EventSystem* es = EventSystem::Current()) {
    es->InjectPointer(id, p, TouchPhase::Began);
  } else {
    UiGate::Record(nullptr, UiRefusalReason::NoEventSystem);
  }
}

void UiDriver::PointerUp(Vector2 p, int id) {
  CurrentUi().RebuildLayout();
  if (EventSystem* es = EventSystem::Current()) es->InjectPointer(id, p, TouchPhase::Ended);
}

void UiDriver::Drag(Vector2 from, Vector2 to, int steps, int id) {
  PointerDown(from, id);
  EventSystem* es = EventSystem::Current();
  if (!es) return;
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) {
    // From (0, 0) to (100, 0) in 4 steps the moves land at 25, 50, 75 and 100. The last is exactly
    // `to`, so the release adds no movement.
    es->InjectPointer(id, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)),
                      TouchPhase::Moved);
  }
  PointerUp(to, id);
}

// The Set calls write the value without any pointer events. True means the control was admitted,
// not that it kept exactly the value given.
bool UiDriver::Set(const Ref<Toggle>& toggle, bool on) {
  if (!Admit(toggle)) return false;
  toggle->SetIsOn(on);
  return true;
}
bool UiDriver::Set(const Ref<Slider>& slider, float value) {
  if (!Admit(slider)) return false;
  slider->SetValue(value);
  return true;
}
bool UiDriver::Set(const Ref<Scrollbar>& scrollbar, float value) {
  if (!Admit(scrollbar)) return false;
  scrollbar->SetValue(value);
  return true;
}
bool UiDriver::Set(const Ref<Dropdown>& dropdown, int index) {
  if (!Admit(dropdown)) return false;
  dropdown->SetValue(index);
  // Closes the option list in case it was open when the value was set.
  dropdown->Hide();
  return true;
}

bool UiDriver::Type(const Ref<InputField>& field, std::string_view text) {
  if (!Admit(field)) return false;
  // The field is left active after typing; EndEdit is the call that finishes the edit.
  field->ActivateInputField();
  field->SetText("");
  field->Append(text);
  return true;
}

bool UiDriver::EndEdit(const Ref<InputField>& field) {
  if (!Admit(field)) return false;
  // Activated first so that there is an edit to end even when Type was not called before.
  field->ActivateInputField();
  field->DeactivateInputField();
  return true;
}

Str UiDriver::TextOf(const Ref<GameObject>& obj) const {
  if (!obj) return {};
  // The input field is asked first, so an object carrying both components gives the entered text.
  if (Ref<InputField> f = obj->GetComponent<InputField>()) return f->GetText();
  if (Ref<Text> t = obj->GetComponent<Text>()) return t->GetText();
  return {};
}

bool UiDriver::Visible(const Ref<GameObject>& obj) const {
  if (!obj || !obj->ActiveInHierarchy()) return false;
  for (const Transform* t = obj->GetTransform().Get(); t; t = t->ParentPtr()) {
    for (const Ref<Component>& c : t->GetGameObject()->Components()) {
      if (dynamic_cast<const Canvas*>(c.Get()) && !c->Enabled()) return false;
    }
  }
  // An object under no canvas passes the loop above, so it is ruled out here. Being covered or off
  // screen is not checked.
  if (!obj->GetComponentInParent<Canvas>(true)) return false;
  return CanvasGroup::Of(*obj).alpha > 0;
}

bool UiDriver::Back() {
  EventSystem* es = EventSystem::Current();
  if (!es) {
    UiGate::Record(nullptr, UiRefusalReason::NoEventSystem);
    return false;
  }
  // True says that an event system was there, not that a listener acted on the key.
  es->onBack.Invoke();
  return true;
}

std::vector<UiDriver::Refusal> UiDriver::Refusals() const {
  std::vector<Refusal> out;
  for (const auto& r : CurrentUi().refusals) out.push_back({r.object, r.reason, r.frame});
  return out;
}

UiRefusalReason UiDriver::LastRefusal() const {
  // Nothing in this class clears the list, so an earlier reason is still returned after later
  // calls succeed. Compare the size of Refusals before and after a call to tell whether it added
  // one.
  const auto& r = CurrentUi().refusals;
  return r.empty() ? UiRefusalReason::None : r.back().reason;
}
