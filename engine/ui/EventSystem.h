#pragma once
// The event system: ray casters over canvases, pointer events bubbling to the nearest handler,
// per-finger touch input, the back key, and the one rule that admits or refuses a press.
//
// Pointer input is dispatched right after the frame's clocks and input edges (before Start and
// Update), from the engine's scripted touches: Began -> enter, down; Moved -> enter/exit, and
// past the drag threshold begin-drag, drag; Ended -> up, click when released over the pressed
// handler, end-drag, exit. A finger that disappears counts as cancelled (no click). Events whose
// target object was destroyed or deactivated are dropped.
#include <map>
#include <string>
#include <vector>

#include "engine/io/Input.h"
#include "engine/ui/Graphic.h"

class BaseRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0;
  int index = 0;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int displayIndex = 0;
  bool IsValid() const { return module != nullptr && static_cast<bool>(gameObject); }
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position, delta, pressPosition;
  int clickCount = 0;
  Ref<GameObject> pointerEnter, pointerPress, rawPointerPress, pointerDrag;
  RaycastResult pointerCurrentRaycast, pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

struct ExecuteEvents {
  // Calls the handler on every active, enabled component of `target` implementing H; false
  // when there is none (or the target is gone).
  template <class H>
  static bool Execute(const Ref<GameObject>& target, PointerEventData& e, void (H::*fn)(PointerEventData&));
  // The nearest object from `start` up the tree with an active, enabled H handler.
  template <class H>
  static Ref<GameObject> GetEventHandler(const Ref<GameObject>& start);
  // Execute on GetEventHandler(start); returns the object that handled it (null when none).
  template <class H>
  static Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& start, PointerEventData& e,
                                          void (H::*fn)(PointerEventData&));
};

class BaseRaycaster : public UiBehaviour {
 public:
  // Appends the hits under the pointer.
  virtual void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) = 0;
  virtual const UiCamera* EventCamera() const { return nullptr; }
  // The canvas whose sorting the hits take (null for none).
  virtual Canvas* RaycasterCanvas() const { return nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The standard caster of a canvas: every graphic under the pointer, greatest depth first.
class GraphicRaycaster : public BaseRaycaster {
 public:
  bool ignoreReversedGraphics = true;
  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) override;
  const UiCamera* EventCamera() const override;
  Canvas* RaycasterCanvas() const override;

  // Whether `g` takes a hit at `point`: a ray-cast target, drawn, not culled, under the point,
  // within the camera's far plane, and passing its own hit test.
  static bool Hits(const Graphic& g, Vector2 point, const UiCamera* cam);
  // Whether the point lies inside the canvas's display or camera viewport.
  static bool InViewport(const Canvas& canvas, Vector2 point);
  // The topmost graphic of `canvas` under the point (greatest depth; the first registered among
  // equal depths); null when none.
  static Graphic* PickTopmost(const Canvas& canvas, Vector2 point);
  // Whether every canvas from `canvas` up is enabled and active.
  static bool CanvasChainEnabled(const Canvas& canvas);
};

enum class UiRefusalReason : uint8_t {
  None,
  Destroyed,
  Inactive,
  Disabled,
  NotInteractable,
  GroupNotInteractable,
  GroupBlocksNoRaycasts,
  CanvasDisabled,
  EventSystemDisabled,
  NoEventSystem,
  NoHandler,
};

// The press rule shared by pointer dispatch and the driver: the control's object is active, the
// control enabled and interactable, every canvas group up to one that ignores its parents is
// interactable and blocks ray casts, every canvas above is enabled, and an event system is on.
struct UiGate {
  static UiRefusalReason Check(const Component& control);
  // Check, recording a refusal.
  static bool Admit(const Component& control);
  static const char* Describe(UiRefusalReason reason);
  static void Record(const GameObject* obj, UiRefusalReason reason);
};

class EventSystem : public UiBehaviour {
 public:
  // The enabled event system made current last; null when none.
  static EventSystem* Current();
  int pixelDragThreshold = 10;
  // Raised when the back key goes down (and by the driver's Back).
  UiEvent<> onBack;

  // Every hit of every active caster: higher sorting layer, then higher sorting order, then
  // greater depth, then nearer, then earlier index; casters in registration order on ties.
  void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const;

  // A pointer step for one finger, as the touch input would deliver it.
  void InjectPointer(int pointerId, Vector2 position, TouchPhase phase);
  // Reads the scripted touches and the back key (the frame's pointer step).
  void ProcessInput();
  // The pointer state of a finger that is down; null when it is up.
  const PointerEventData* Pointer(int pointerId) const;
  bool AnyPointerDown() const { return !pointers_.empty(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Press(PointerEventData& d, Vector2 position);
  void Move(PointerEventData& d, Vector2 position);
  void Release(PointerEventData& d, Vector2 position, bool cancelled);
  void Hover(PointerEventData& d, const Ref<GameObject>& target);
  RaycastResult FirstHit(const PointerEventData& d) const;
  std::map<int, PointerEventData> pointers_;
};

// Per-kind listener lists on an object: pointer events reach them like any handler.
enum class EventTriggerType : uint8_t {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag
};

class EventTrigger : public UiBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID;
    UiEvent<PointerEventData&> callback;
  };
  std::vector<Entry> triggers;
  // The entry of a kind, added when missing.
  UiEvent<PointerEventData&>& On(EventTriggerType type);

  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

 private:
  void Fire(EventTriggerType type, PointerEventData& e);
};

// ---- templates ----

template <class H>
bool ExecuteEvents::Execute(const Ref<GameObject>& target, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
  if (!target || !target->ActiveInHierarchy()) return false;
  bool any = false;
  auto components = target->Components();
  for (const Ref<Component>& c : components) {
    H* h = dynamic_cast<H*>(c.Get());
    if (!h || !c->IsActiveAndEnabled()) continue;
    any = true;
    (h->*fn)(e);
  }
  return any;
}

template <class H>
Ref<GameObject> ExecuteEvents::GetEventHandler(const Ref<GameObject>& start) {
  if (!start) return {};
  for (Transform* t = start->GetTransform().Get(); t; t = t->ParentPtr()) {
    const Ref<GameObject>& g = t->GetGameObject();
    if (!g->ActiveInHierarchy()) continue;
    for (const Ref<Component>& c : g->Components()) {
      if (dynamic_cast<H*>(c.Get()) && c->IsActiveAndEnabled()) return g;
    }
  }
  return {};
}

template <class H>
Ref<GameObject> ExecuteEvents::ExecuteHierarchy(const Ref<GameObject>& start, PointerEventData& e,
                                                void (H::*fn)(PointerEventData&)) {
  Ref<GameObject> h = GetEventHandler<H>(start);
  if (h) Execute<H>(h, e, fn);
  return h;
}
