#pragma once
// A UI scene for the toolkit tests: an event system and an overlay canvas (1920 x 1080 reference)
// with its ray caster, plus builders for buttons and images and a listener that logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Ui.h"

namespace engine_test {

// The first lines where two snapshots differ.
inline std::string Differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::string out;
  int shown = 0;
  for (size_t i = 0; i < std::max(a.size(), b.size()) && shown < 3; ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x == y) continue;
    out += "\n  " + x + "\n  " + y;
    ++shown;
  }
  return out;
}

// Logs the events it is bound to as "<object>:<event>" into a shared list.
class EventLog : public Component {
 public:
  explicit EventLog(std::vector<std::string>* sink) : sink_(sink) {}
  void Clicked() { sink_->push_back(Name() + ":click"); }
  void Toggled(bool on) { sink_->push_back(Name() + (on ? ":on" : ":off")); }
  void Slid(float v) { sink_->push_back(Name() + ":" + std::to_string(static_cast<int>(std::lround(v * 100)))); }
  void Chose(int i) { sink_->push_back(Name() + ":" + std::to_string(i)); }
  void Edited(const Str& s) { sink_->push_back(Name() + ":" + s.ValueOr("")); }
  void Back() { sink_->push_back("back"); }
  void Dragged(PointerEventData&) { sink_->push_back(Name() + ":drag"); }

 private:
  std::vector<std::string>* sink_;
};

// A perspective camera for camera-space canvases: looks along its rotation's forward, 60 degrees
// vertical field of view over the display.
class TestCamera : public UiCamera {
 public:
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
  Vector2 display{1920, 1080};
  float fov = 60, farClip = 1000;

  float TanHalf() const { return std::tan(fov * 0.5f * Mathf::Deg2Rad); }
  float Aspect() const { return display.x / display.y; }
  Vector3 WorldToScreenPoint(Vector3 w) const override {
    Vector3 l = Quaternion::Inverse(rotation) * (w - position);
    float nx = l.x / (l.z * TanHalf() * Aspect()), ny = l.y / (l.z * TanHalf());
    return {(nx + 1) * 0.5f * display.x, (ny + 1) * 0.5f * display.y, l.z};
  }
  Vector3 ScreenToWorldPoint(Vector3 s) const override {
    float nx = s.x / display.x * 2 - 1, ny = s.y / display.y * 2 - 1;
    Vector3 l{nx * s.z * TanHalf() * Aspect(), ny * s.z * TanHalf(), s.z};
    return position + rotation * l;
  }
  Vector2 ScreenToViewportPoint(Vector2 s) const override { return {s.x / display.x, s.y / display.y}; }
  UiRay ScreenPointToRay(Vector2 s) const override {
    float nx = s.x / display.x * 2 - 1, ny = s.y / display.y * 2 - 1;
    return {position, (rotation * Vector3(nx * TanHalf() * Aspect(), ny * TanHalf(), 1)).Normalized()};
  }
  Vector3 CameraPosition() const override { return position; }
  Quaternion CameraRotation() const override { return rotation; }
  float FarClipPlane() const override { return farClip; }
};

struct UiScene {
  Engine engine;
  std::vector<std::string> events;
  Ref<GameObject> eventSystemObject, canvasObject;
  Ref<EventSystem> eventSystem;
  Ref<Canvas> canvas;
  UiDriver driver;

  UiScene() {
    eventSystemObject = GameObject::Create("EventSystem");
    eventSystem = eventSystemObject->AddComponent<EventSystem>();
    canvas = MakeCanvas("Canvas", 0);
    canvasObject = canvas->GetGameObject();
  }

  static Ref<Canvas> MakeCanvas(const std::string& name, int order) {
    Ref<GameObject> g = RectTransform::Create(name);
    auto c = g->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    g->AddComponent<CanvasScaler>();
    g->AddComponent<GraphicRaycaster>();
    return c;
  }

  // A rect centred at `centre` (canvas units from the canvas centre) of `size`.
  static Ref<GameObject> MakeRect(const std::string& name, const Ref<GameObject>& parent, Vector2 centre,
                                  Vector2 size) {
    Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
    auto* rt = static_cast<RectTransform*>(g->GetTransform().Get());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return g;
  }

  // A button with an image whose clicks log "<name>:click".
  Ref<Button> MakeButton(const std::string& name, const Ref<GameObject>& parent, Vector2 centre,
                         Vector2 size = {200, 100}) {
    Ref<GameObject> g = MakeRect(name, parent, centre, size);
    g->AddComponent<Image>();
    auto b = g->AddComponent<Button>();
    b->onClick.AddListener(UiCall<>::Bind<&EventLog::Clicked>(Log(g)));
    return b;
  }

  // Name of the topmost object a ray at `screen` hits, "none" when it hits nothing.
  std::string FirstHit(Vector2 screen) {
    PointerEventData e;
    e.position = screen;
    std::vector<RaycastResult> hits;
    eventSystem->RaycastAll(e, hits);
    return hits.empty() ? std::string("none") : hits.front().gameObject->Name();
  }

  // Screen point of a canvas point (the overlay canvas at the reference resolution).
  static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2(960, 540); }

  void Tap(Vector2 screen, int finger = 0) {
    InputScript::SetTouches({Touch{finger, screen, {}, TouchPhase::Began}});
    engine.Step();
    InputScript::SetTouches({Touch{finger, screen, {}, TouchPhase::Ended}});
    engine.Step();
    InputScript::SetTouches({});
  }

  // The object's logger (added on first use).
  Ref<EventLog> Log(const Ref<GameObject>& g) {
    if (auto l = g->GetComponent<EventLog>()) return l;
    return g->AddComponent<EventLog>(&events);
  }
};

}  // namespace engine_test
