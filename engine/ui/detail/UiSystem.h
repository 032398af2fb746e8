#pragma once
// Per-engine state of the UI toolkit (engine internals).
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class ICanvasRaycastFilter;
class Transform;
class BaseRaycaster;
class EventSystem;
class LayoutGroup;
class ContentSizeFitter;
struct EngineState;
enum class UiRefusalReason : uint8_t;

struct UiSystem {
  Vector2 display{1920, 1080};
  // Registries in registration order.
  std::vector<Canvas*> canvases;
  std::vector<CanvasGroup*> groups;
  std::vector<std::pair<const Component*, const ICanvasRaycastFilter*>> filters;
  std::unordered_set<const Component*> attached;  // enabled graphics on active objects
  std::vector<Graphic*> orphans;                  // attached graphics with no canvas above yet
  std::vector<BaseRaycaster*> raycasters;
  std::vector<EventSystem*> eventSystems;  // enabled ones; the last is current
  std::vector<LayoutGroup*> layoutGroups;
  std::vector<ContentSizeFitter*> fitters;
  int registrations = 0;
  int fireSticksHeld = 0;

  struct Refusal {
    std::string object;
    UiRefusalReason reason;
    int frame;
  };
  std::vector<Refusal> refusals;

  // The canvas on `t`'s object, or null (registry lookups, no casts).
  Canvas* CanvasOn(const Transform* t) const;
  // The nearest canvas at or above `t`.
  Canvas* NearestCanvas(const Transform* t) const;
  // Canvas rects, graphic depths and hit caches.
  void RebuildCanvases();
  // Layout groups and fitters, then the canvases.
  void RebuildLayout();
};

namespace engine_detail {
UiSystem& Ui(EngineState& s);
UiSystem& CurrentUi();
// Frame steps: pointer input right after the clocks, layout after LateUpdate.
void UiDispatchPointers(EngineState& s);
void UiLayoutStep(EngineState& s);
}  // namespace engine_detail
