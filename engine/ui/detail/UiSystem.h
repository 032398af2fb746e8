#pragma once
// Per-engine state of the UI toolkit (engine internals).
#include <string>
#include <vector>

#include "engine/math/Math.h"

class Canvas;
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
