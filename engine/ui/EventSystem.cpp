/*
 * Turns finger touches into pointer events and decides what they land on. Enabled casters and
 * event systems keep themselves in lists on the shared UiSystem, and the last system enabled is
 * the current one. Each frame step feeds touches to InjectPointer, which runs Press, Move or
 * Release on that finger's stored state. Those ask FirstHit for the front object, update hover,
 * then send events up the object tree. UiGate judges separately whether a control may be pressed,
 * and records refusals. Rectangles must be settled before hit tests.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "engine/core/detail/EngineState.h"
#include "engine/io/Input.h"
#include "engine/io/detail/InputState.h"
#include "engine/ui/Controls.h"
#include "engine/ui/detail/UiSystem.h"

using engine_detail::CurrentUi;

// ---- casters ----

void BaseRaycaster::OnEnable() { CurrentUi().raycasters.push_back(this); }
void BaseRaycaster::OnDisable() {
  auto& v = CurrentUi().raycasters;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Canvas* GraphicRaycaster::RaycasterCanvas() const { return GetComponent<Canvas>().Get(); }

const UiCamera* GraphicRaycaster::EventCamera() const {
  Canvas* c = RaycasterCanvas();
  return c ? c->EventCamera() : nullptr;
}

// The starting canvas must be active as well as enabled. For the ancestors only the enabled flag
// is read, and ancestors without a canvas are passed over.
bool GraphicRaycaster::CanvasChainEnabled(const Canvas& canvas) {
  if (!canvas.IsActiveAndEnabled()) return false;
  const UiSystem& ui = CurrentUi();
  for (Transform* t = canvas.GetTransform()->ParentPtr(); t; t = t->ParentPtr()) {
    if (Canvas* c = ui.CanvasOn(t); c && !c->Enabled()) return false;
  }
  return true;
}

// Both edges count as inside. With a camera the point is tested in viewport units from 0 to 1,
// otherwise in display pixels: on a display 1920 wide, x = 1920 still passes and x = 1921 fails.
bool GraphicRaycaster::InViewport(const Canvas& canvas, Vector2 p) {
  if (const UiCamera* cam = canvas.EventCamera()) {
    Vector2 v = cam->ScreenToViewportPoint(p);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  }
  Vector2 d = CurrentUi().display;
  return p.x >= 0 && p.x <= d.x && p.y >= 0 && p.y <= d.y;
}

namespace {
// Expects the rectangles to be settled already, so that callers looping over many graphics settle
// once instead of once per graphic. The flag tests come first and the graphic's own hit test runs
// only when everything else has passed.
bool HitsSettled(const Graphic& g, Vector2 p, const UiCamera* cam) {
  if (!g.raycastTarget || g.Depth() == -1 || g.Culled()) return false;
  if (!g.ContainsSettled(p, cam)) return false;
  if (cam && cam->WorldToScreenPoint(g.GetTransform()->Position()).z > cam->FarClipPlane()) return false;
  return g.Raycast(p, cam);
}
}  // namespace

bool GraphicRaycaster::Hits(const Graphic& g, Vector2 p, const UiCamera* cam) {
  engine_detail::SettleOwedRectangles();
  return HitsSettled(g, p, cam);
}

Graphic* GraphicRaycaster::PickTopmost(const Canvas& canvas, Vector2 p) {
  engine_detail::SettleOwedRectangles();
  const UiCamera* cam = canvas.EventCamera();
  // The first hit wins, so the answer depends on the order GraphicsByDepth gives. Unlike Raycast,
  // this looks at neither the viewport, the canvas chain nor the way the graphic faces.
  for (Graphic* g : canvas.GraphicsByDepth()) {
    if (HitsSettled(*g, p, cam)) return g;
  }
  return nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  Canvas* canvas = RaycasterCanvas();
  if (!canvas || !CanvasChainEnabled(*canvas)) return;
  Vector2 p = e.position;
  if (!InViewport(*canvas, p)) return;
  engine_detail::SettleOwedRectangles();
  const UiCamera* cam = canvas->EventCamera();
  std::vector<Graphic*> hits;
  for (Graphic* g : canvas->Graphics()) {
    if (HitsSettled(*g, p, cam)) hits.push_back(g);
  }
  // The sort is stable, so graphics of equal depth keep the order the canvas lists them in, and
  // the index given below preserves it for RaycastAll.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Graphic* a, const Graphic* b) { return a->Depth() > b->Depth(); });
  // Without a camera the ray starts at the screen point itself and runs along +z, so at distance 0
  // the world position of a hit is that point.
  UiRay ray = cam ? cam->ScreenPointToRay(p) : UiRay{{p.x, p.y, 0}, {0, 0, 1}};
  for (Graphic* g : hits) {
    Vector3 forward = g->GetTransform()->Forward();
    if (ignoreReversedGraphics) {
      Vector3 look = cam ? cam->CameraRotation() * Vector3::Forward() : Vector3::Forward();
      // A graphic seen from behind or exactly edge-on is skipped. Turned 180 degrees about y its
      // forward is (0, 0, -1), which against a look of (0, 0, 1) gives -1.
      if (Vector3::Dot(look, forward) <= 0) continue;
    }
    float distance = 0;
    if (cam && canvas->EffectiveRenderMode() != RenderMode::ScreenSpaceOverlay) {
      // Distance along the ray to the graphic's plane. With the ray origin at z = -10, direction
      // and forward both (0, 0, 1) and the graphic at z = 0, it is 10 / 1 = 10. A zero denominator
      // means the ray runs parallel to the plane, and a negative distance means the plane lies
      // behind the origin.
      float denom = Vector3::Dot(forward, ray.direction);
      if (denom == 0) continue;
      distance = Vector3::Dot(forward, g->GetTransform()->Position() - ray.origin) / denom;
      if (distance < 0) continue;
    }
    RaycastResult r;
    r.gameObject = g->GetGameObject();
    r.module = this;
    r.distance = distance;
    // Counts from the hits already in the list, including those of earlier casters, so it must be
    // read before the push.
    r.index = static_cast<int>(results.size());
    r.depth = g->Depth();
    r.sortingLayer = canvas->EffectiveSortingLayer();
    r.sortingOrder = canvas->EffectiveSortingOrder();
    r.worldPosition = ray.origin + ray.direction * distance;
    r.worldNormal = -forward;
    r.screenPosition = p;
    r.displayIndex = canvas->targetDisplay;
    results.push_back(r);
  }
}

// ---- gate ----

UiRefusalReason UiGate::Check(const Component& control) {
  // Must stay first, since the later tests read the object. The first failing test names the
  // reason: a disabled control on an inactive object reports Inactive.
  if (control.IsDestroyed() || control.GetGameObject().IsNull() || control.GetGameObject()->IsDestroyed())
    return UiRefusalReason::Destroyed;
  const GameObject& obj = *control.GetGameObject();
  if (!obj.ActiveInHierarchy()) return UiRefusalReason::Inactive;
  if (!control.Enabled()) return UiRefusalReason::Disabled;
  // Components that are not Selectable have no such flag and pass on to the group tests.
  if (auto* s = dynamic_cast<const Selectable*>(&control); s && !s->interactable)
    return UiRefusalReason::NotInteractable;
  CanvasGroup::Effect group = CanvasGroup::Of(obj);
  if (!group.interactable) return UiRefusalReason::GroupNotInteractable;
  if (!group.blocksRaycasts) return UiRefusalReason::GroupBlocksNoRaycasts;
  const UiSystem& ui = CurrentUi();
  // Starts at the control's own object, so a disabled canvas beside the control refuses it too.
  for (const Transform* t = obj.GetTransform().Get(); t; t = t->ParentPtr()) {
    if (Canvas* c = ui.CanvasOn(t); c && !c->Enabled()) return UiRefusalReason::CanvasDisabled;
  }
  if (!EventSystem::Current()) {
    // No system is enabled at this point; the search only tells a switched-off one from none at
    // all, for the recorded reason.
    return EngineObject::FindObjectOfType<EventSystem>(true) ? UiRefusalReason::EventSystemDisabled
                                                             : UiRefusalReason::NoEventSystem;
  }
  return UiRefusalReason::None;
}

void UiGate::Record(const GameObject* obj, UiRefusalReason reason) {
  CurrentUi().refusals.push_back({obj ? obj->Name() : std::string(), reason, Time::FrameCount()});
}

bool UiGate::Admit(const Component& control) {
  UiRefusalReason r = Check(control);
  if (r == UiRefusalReason::None) return true;
  Record(control.GetGameObject().Get(), r);
  return false;
}

const char* UiGate::Describe(UiRefusalReason r) {
  switch (r) {
    case UiRefusalReason::None:
      return "admitted";
    case UiRefusalReason::Destroyed:
      return "the control was destroyed";
    case UiRefusalReason::Inactive:
      return "the object is not active in the hierarchy";
    case UiRefusalReason::Disabled:
      return "the control is disabled";
    case UiRefusalReason::NotInteractable:
      return "the control is not interactable";
    case UiRefusalReason::GroupNotInteractable:
      return "a canvas group above is not interactable";
    case UiRefusalReason::GroupBlocksNoRaycasts:
      return "a canvas group above does not block ray casts";
    case UiRefusalReason::CanvasDisabled:
      return "a canvas above is disabled";
    case UiRefusalReason::EventSystemDisabled:
      return "the event system is disabled";
    case UiRefusalReason::NoEventSystem:
      return "there is no event system";
    case UiRefusalReason::NoHandler:
      return "nothing there handles the event";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "refused";
}

// ---- event system ----

EventSystem* EventSystem::Current() {
  EngineState* s = TryCurrentState();
  if (!s) return nullptr;
  auto& v = engine_detail::Ui(*s).eventSystems;
  // The most recently enabled system is last. When it is disabled, the one enabled before it
  // becomes current again.
  return v.empty() ? nullptr : v.back();
}

void EventSystem::Awake() {}
void EventSystem::OnEnable() { CurrentUi().eventSystems.push_back(this); }
void EventSystem::OnDisable() {
  auto& v = CurrentUi().eventSystems;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // Fingers down are let go without clicks.
  auto pointers = std::move(pointers_);
  // Emptied before any handler runs, so handlers see no pointer down on this system. The explicit
  // clear is needed because a moved-from map has no guaranteed contents.
  pointers_.clear();
  for (auto& [id, d] : pointers) Release(d, d.position, true);
}
void EventSystem::OnDestroy() {}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const {
  results.clear();
  // A copy, so a change to the registered list during a cast does not disturb this loop.
  auto casters = CurrentUi().raycasters;
  std::vector<std::pair<int, size_t>> order;
  for (size_t i = 0; i < casters.size(); ++i) {
    BaseRaycaster* c = casters[i];
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    size_t before = results.size();
    c->Raycast(e, results);
    // Pairs each new hit with its caster's position in the list, which settles the last tie below.
    for (size_t k = before; k < results.size(); ++k) order.push_back({static_cast<int>(i), k});
  }
  std::vector<RaycastResult> copy = results;
  std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    const RaycastResult &x = copy[a.second], &y = copy[b.second];
    if (x.sortingLayer != y.sortingLayer) return x.sortingLayer > y.sortingLayer;
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder > y.sortingOrder;
    // Depth and index are compared only between hits of one caster. Between casters with equal
    // sorting the nearer hit wins, then the caster registered first. A hit with sorting order 5
    // precedes one with 2 in the same layer, whatever their depths.
    if (x.module == y.module && x.depth != y.depth) return x.depth > y.depth;
    if (x.distance != y.distance) return x.distance < y.distance;
    if (x.module == y.module) return x.index < y.index;
    return a.first < b.first;
  });
  results.clear();
  for (const auto& [c, k] : order) results.push_back(copy[k]);
}

RaycastResult EventSystem::FirstHit(const PointerEventData& d) const {
  std::vector<RaycastResult> hits;
  RaycastAll(d, hits);
  // The empty result holds a null object, which the callers pass on as nothing under the pointer.
  return hits.empty() ? RaycastResult{} : hits.front();
}

namespace {
std::vector<GameObject*> Chain(const Ref<GameObject>& g) {
  std::vector<GameObject*> out;
  if (!g) return out;
  for (Transform* t = g->GetTransform().Get(); t; t = t->ParentPtr()) out.push_back(t->GetGameObject().Get());
  return out;
}
Ref<GameObject> RefOf(GameObject* g) { return Ref<GameObject>(g->shared_from_this()); }
}  // namespace

// Sends events only where the old and new ancestor chains differ. Moving from button A to button B
// in the same panel exits A and enters B, while the panel hears nothing. Exits run from the
// innermost object outward and enters from the outermost inward. pointerEnter changes between the
// two, so exit handlers still see the old target.
void EventSystem::Hover(PointerEventData& d, const Ref<GameObject>& target) {
  if (d.pointerEnter == target && (target || d.pointerEnter.IsNull())) return;
  std::vector<GameObject*> oldChain = Chain(d.pointerEnter), newChain = Chain(target);
  std::set<GameObject*> keep(newChain.begin(), newChain.end()), had(oldChain.begin(), oldChain.end());
  for (GameObject* g : oldChain) {
    if (!keep.count(g)) ExecuteEvents::Execute<IPointerExitHandler>(RefOf(g), d, &IPointerExitHandler::OnPointerExit);
  }
  d.pointerEnter = target;
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
    if (!had.count(*it))
      ExecuteEvents::Execute<IPointerEnterHandler>(RefOf(*it), d, &IPointerEnterHandler::OnPointerEnter);
  }
}

void EventSystem::Press(PointerEventData& d, Vector2 position) {
  d.position = d.pressPosition = position;
  d.delta = Vector2::Zero();
  d.pointerCurrentRaycast = d.pointerPressRaycast = FirstHit(d);
  Ref<GameObject> target = d.pointerCurrentRaycast.gameObject;
  Hover(d, target);
  d.eligibleForClick = true;
  d.dragging = false;
  d.clickCount = 1;
  Ref<GameObject> pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, d, &IPointerDownHandler::OnPointerDown);
  // An object that handles clicks but not downs still has to be remembered here, or Release would
  // never click it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  d.pointerPress = pressed;
  d.rawPointerPress = target;
  // Looked up separately from the press, so the drag may belong to an ancestor, such as a
  // draggable panel around a button.
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
}

void EventSystem::Move(PointerEventData& d, Vector2 position) {
  // Must be taken before the position is overwritten.
  d.delta = position - d.position;
  d.position = position;
  d.pointerCurrentRaycast = FirstHit(d);
  Hover(d, d.pointerCurrentRaycast.gameObject);
  // Hover is refreshed above even for a still finger, because objects can move beneath it; drags
  // need real movement.
  if (d.delta == Vector2::Zero()) return;
  if (d.pointerDrag && !d.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Measured from the press position, not the last one, so slow movement adds up. Squares avoid
    // a root: with a threshold of 10, moving (6, 8) from the press gives 100 >= 100 and starts the
    // drag.
    if ((d.position - d.pressPosition).SqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag, d, &IBeginDragHandler::OnBeginDrag);
      d.dragging = true;
    }
  }
  if (d.dragging && d.pointerDrag) {
    // When another object takes the drag, the pressed one gets its up now and loses the click.
    // Clearing pointerPress keeps Release from sending a second up. An object handling both, like
    // a slider, stays pressed.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
      ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, d, &IPointerUpHandler::OnPointerUp);
      d.eligibleForClick = false;
      d.pointerPress = nullptr;
    }
    // Also runs in the step that began the drag, so begin-drag is followed at once by a first
    // drag.
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag, d, &IDragHandler::OnDrag);
  }
}

void EventSystem::Release(PointerEventData& d, Vector2 position, bool cancelled) {
  d.delta = position - d.position;
  d.position = position;
  d.pointerCurrentRaycast = FirstHit(d);
  Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
  if (d.pointerPress) ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress, d, &IPointerUpHandler::OnPointerUp);
  Ref<GameObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // The click needs the release point to resolve to the same handler that was pressed. Sliding off
  // a button before letting go gives it an up but no click.
  if (!cancelled && d.eligibleForClick && d.pointerPress && d.pointerPress == clickHandler) {
    ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress, d, &IPointerClickHandler::OnPointerClick);
  }
  if (d.dragging && d.pointerDrag)
    ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag, d, &IEndDragHandler::OnEndDrag);
  d.dragging = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  Hover(d, nullptr);
}

void EventSystem::InjectPointer(int id, Vector2 position, TouchPhase phase) {
  // A touch screen reports its last touch as the mouse position.
  InputScript::SetMousePosition({position.x, position.y, 0});
  auto it = pointers_.find(id);
  bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  // An unknown finger is pressed whatever its phase, so one first seen as Moved still gets enter
  // and down. An ending for an unknown finger is dropped.
  if (it == pointers_.end()) {
    if (ending) return;
    PointerEventData d;
    d.pointerId = id;
    it = pointers_.emplace(id, d).first;
    Press(it->second, position);
    return;
  }
  if (ending) {
    // Taken out of the map before the handlers run, so Pointer(id) is already null for them and
    // the id is free for a new press.
    PointerEventData d = std::move(it->second);
    pointers_.erase(it);
    Release(d, position, phase == TouchPhase::Canceled);
    return;
  }
  Move(it->second, position);
}

const PointerEventData* EventSystem::Pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::ProcessInput() {
  if (Input::GetKeyDown(KeyCode::Escape)) onBack.Invoke();
  std::vector<Touch> touches = Input::Touches();
  std::set<int> seen;
  for (const Touch& t : touches) {
    seen.insert(t.fingerId);
    InjectPointer(t.fingerId, t.position, t.phase);
  }
  std::vector<int> gone;
  for (auto& [id, d] : pointers_) {
    // Negative ids are spared: such a pointer stays down until an ending phase is injected for it.
    if (!seen.count(id) && id >= 0) gone.push_back(id);
  }
  for (int id : gone) {
    // Looked up again because handlers run by an earlier cancel may have removed this finger. The
    // ids were collected first since InjectPointer erases from the map being walked.
    auto it = pointers_.find(id);
    if (it != pointers_.end()) InjectPointer(id, it->second.position, TouchPhase::Canceled);
  }
}

// ---- trigger ----

UiEvent<PointerEventData&>& EventTrigger::On(EventTriggerType type) {
  for (Entry& e : triggers)
    if (e.eventID == type) return e.callback;
  triggers.push_back({type, {}});
  // The reference points into the vector, so adding another kind later may invalidate it; use it
  // at once rather than keep it.
  return triggers.back().callback;
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
  // Every matching entry fires, so a kind listed twice in triggers is raised twice, while On
  // returns only the first.
  for (Entry& entry : triggers)
    if (entry.eventID == type) entry.callback.Invoke(e);
}

// ---- frame steps ----

namespace engine_detail {
void UiDispatchPointers(EngineState& s) {
  UiSystem& ui = Ui(s);
  // With no system enabled the step ends here, and neither touches nor the back key are read.
  if (ui.eventSystems.empty()) return;
  EventSystem* es = ui.eventSystems.back();
  // Hit tests need this frame's layout; without fingers only the back key is read.
  if (!Inputs(s).touches.empty() || es->AnyPointerDown()) ui.RebuildLayout();
  es->ProcessInput();
}
void UiLayoutStep(EngineState& s) { Ui(s).RebuildLayout(); }
}  // namespace engine_detail
