/*
 * Finds the canvas graphic under the pointer and appends it to the event's result list. The public
 * Raycast rejects pointers outside the view, lets the static Raycast pick one candidate by depth,
 * then drops that candidate if it faces away or lies behind the camera. EventCamera supplies the
 * camera for these steps, and a null camera means plain screen coordinates.
 */
#include "framework/VMF_GraphicRaycaster.h"

// The canvas is not copied: Awake looks it up on the copy's own object.
VMF_GraphicRaycaster::VMF_GraphicRaycaster(const VMF_GraphicRaycaster& other)
    : GraphicRaycaster(other), TargetCamera(other.TargetCamera) {}

void VMF_GraphicRaycaster::Awake() { canvas = GetComponent<Canvas>(); }

const UiCamera* VMF_GraphicRaycaster::EventCamera() const {
  if (TargetCamera) return TargetCamera.Get();
  if (!canvas) return nullptr;
  // The standard choice: none for a screen overlay, else the root canvas's camera.
  Canvas* root = canvas->RootCanvas();
  // Nothing is stored on this path, so the lookup is repeated at the next call and can still find
  // a camera assigned later.
  if (root->renderMode == RenderMode::ScreenSpaceOverlay || !root->worldCamera) return nullptr;
  TargetCamera = root->worldCamera;
  return TargetCamera.Get();
}

void VMF_GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  if (!canvas) return;
  const std::vector<Graphic*>& graphics = canvas->Graphics();
  if (graphics.empty()) return;
  const UiCamera* cam = EventCamera();
  // Needed besides cam, because a TargetCamera set with the scene gives a camera even on an
  // overlay canvas.
  bool overlay = canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
  // The headless layer has one display, which reports no display-relative pointer position: the
  // event's own position is the pointer point, on the display the canvas or camera targets.
  Vector2 point = eventData.position;

  Vector2 viewport;
  if (!cam) {
    Vector2 size = UiDisplay::Size();
    // Scales pixels to 0..1: on a 1920 x 1080 display the point (960, 540) becomes (0.5, 0.5).
    viewport = {point.x / size.x, point.y / size.y};
  } else {
    viewport = cam->ScreenToViewportPoint(point);
  }
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;

  UiRay ray{};
  if (cam) ray = cam->ScreenPointToRay(point);

  // The vector is a member reused between events; without the clear, hits of the previous event
  // would be reported again.
  m_RaycastResults.clear();
  Raycast(cam, point, graphics, m_RaycastResults);

  // At most one graphic is in the list, chosen before the tests below, so one dropped here is not
  // replaced by the graphic beneath it.
  for (Graphic* g : m_RaycastResults) {
    Vector3 forward = g->GetTransform()->Forward();
    if (ignoreReversedGraphics) {
      Vector3 look = cam ? cam->CameraRotation() * Vector3::Forward() : Vector3::Forward();
      if (Vector3::Dot(look, forward) <= 0) continue;
    }
    float distance = 0;
    if (cam && !overlay) {
      // Distance along the ray to the graphic's plane. With the camera at the origin, a ray along
      // (0, 0, 1) and a graphic at z = 10 facing the same way, it is 10 / 1 = 10; a negative value
      // lies behind the camera.
      distance = Vector3::Dot(forward, g->GetTransform()->Position() - cam->CameraPosition()) /
                 Vector3::Dot(forward, ray.direction);
      if (distance < 0) continue;
    }
    RaycastResult r;
    r.gameObject = g->GetGameObject();
    r.module = this;
    r.distance = distance;
    // The list may already hold results, so the index continues from its current size.
    r.index = static_cast<int>(resultAppendList.size());
    r.depth = g->Depth();
    r.sortingLayer = canvas->EffectiveSortingLayer();
    r.sortingOrder = canvas->EffectiveSortingOrder();
    r.screenPosition = point;
    r.displayIndex = 0;
    resultAppendList.push_back(r);
  }
}

void VMF_GraphicRaycaster::Raycast(const UiCamera* cam, Vector2 pointerPosition,
                                   const std::vector<Graphic*>& foundGraphics, std::vector<Graphic*>& results) {
  Graphic* best = nullptr;
  int bestDepth = -1;
  for (Graphic* g : foundGraphics) {
    if (!GraphicRaycaster::Hits(*g, pointerPosition, cam)) continue;
    // The strict comparison keeps the first of equal depths, and the start value of -1 means a
    // graphic of depth -1 or lower is never chosen.
    if (g->Depth() > bestDepth) {
      best = g;
      bestDepth = g->Depth();
    }
  }
  if (best) results.push_back(best);
}
