/*
 * Reads and writes the input state of the running engine, fetched through CurrentState() at each
 * call, so nothing is cached here. Reads look a name or key up without creating it; the setters
 * create what is missing, and the virtual-control setters pass through InputScript. Setting a
 * button or key changes its held flag alone: the down and up flags are only read by these methods.
 */
#include "engine/io/Input.h"

#include "base/Errors.h"
#include "engine/core/detail/EngineState.h"
#include "engine/io/detail/InputState.h"

namespace {
InputState& In() { return engine_detail::Inputs(CurrentState()); }
// The pointer leads into the map and ends with its entry (an unregister or a Reset), so callers
// read it at once and do not keep it.
const InputState::Button* FindButton(std::string_view name) {
  auto& b = In().buttons;
  auto it = b.find(name);
  return it == b.end() ? nullptr : &it->second;
}
const InputState::Button* FindKey(KeyCode k) {
  auto& m = In().keys;
  auto it = m.find(static_cast<int>(k));
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

float Input::GetAxis(std::string_view name) {
  auto& a = In().axes;
  auto it = a.find(name);
  return it == a.end() ? 0.0f : it->second;
}
// No smoothing is applied to an axis, so the raw value is the same one.
float Input::GetAxisRaw(std::string_view name) { return GetAxis(name); }
bool Input::AxisExists(std::string_view name) { return In().axes.count(name) > 0; }
bool Input::GetButton(std::string_view name) {
  auto b = FindButton(name);
  return b && b->held;
}
bool Input::GetButtonDown(std::string_view name) {
  auto b = FindButton(name);
  return b && b->down;
}
bool Input::GetButtonUp(std::string_view name) {
  auto b = FindButton(name);
  return b && b->up;
}
bool Input::ButtonExists(std::string_view name) { return FindButton(name) != nullptr; }

// An axis that exists keeps its value: registering one that stands at 0.5 does not return it to 0.
void Input::RegisterVirtualAxis(std::string_view name) { In().axes.try_emplace(std::string(name), 0.0f); }
void Input::UnregisterVirtualAxis(std::string_view name) {
  auto& a = In().axes;
  if (auto it = a.find(name); it != a.end()) a.erase(it);
}
void Input::RegisterVirtualButton(std::string_view name) { In().buttons.try_emplace(std::string(name)); }
void Input::UnregisterVirtualButton(std::string_view name) {
  auto& b = In().buttons;
  if (auto it = b.find(name); it != b.end()) b.erase(it);
}
void Input::SetVirtualAxis(std::string_view name, float value) { InputScript::SetAxis(name, value); }
void Input::SetVirtualButton(std::string_view name, bool held) { InputScript::SetButton(name, held); }

bool Input::GetKey(KeyCode key) {
  auto b = FindKey(key);
  return b && b->held;
}
bool Input::GetKeyDown(KeyCode key) {
  auto b = FindKey(key);
  return b && b->down;
}
bool Input::GetKeyUp(KeyCode key) {
  auto b = FindKey(key);
  return b && b->up;
}
bool Input::AnyKey() {
  for (auto& [k, b] : In().keys)
    if (b.held) return true;
  return false;
}

int Input::TouchCount() { return static_cast<int>(In().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = In().touches;
  // With two touches, indices 0 and 1 pass; -1 and 2 throw.
  if (index < 0 || index >= static_cast<int>(t.size())) throw ArgumentOutOfRangeError("index", "No such touch.");
  return t[index];
}
// Refers to the live list, which the next SetTouches or Reset replaces under the reader.
const std::vector<Touch>& Input::Touches() { return In().touches; }
bool Input::GyroEnabled() { return In().gyro; }
void Input::SetGyroEnabled(bool enabled) { In().gyro = enabled; }
// A rate scripted while the gyroscope is off is kept, and shows once it is enabled.
Vector3 Input::GyroRotationRate() { return In().gyro ? In().gyroRate : Vector3::Zero(); }
Vector3 Input::MousePosition() { return In().mouse; }

void InputScript::SetAxis(std::string_view name, float value) {
  auto& a = In().axes;
  auto it = a.find(name);
  if (it == a.end()) {
    a.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}
void InputScript::SetButton(std::string_view name, bool held) {
  auto& b = In().buttons;
  auto it = b.find(name);
  if (it == b.end()) it = b.emplace(std::string(name), InputState::Button{}).first;
  it->second.held = held;
}
void InputScript::SetKey(KeyCode key, bool held) { In().keys[static_cast<int>(key)].held = held; }
void InputScript::SetTouches(std::vector<Touch> touches) { In().touches = std::move(touches); }
void InputScript::SetGyroRotationRate(Vector3 rate) { In().gyroRate = rate; }
void InputScript::SetMousePosition(Vector3 position) { In().mouse = position; }
void InputScript::Reset() { In() = InputState(); }
