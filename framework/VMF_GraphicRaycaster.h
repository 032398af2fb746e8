#pragma once
// The pointer hit test of the game's canvases. Unlike the toolkit's standard caster it reports at
// most one graphic per canvas and event (the topmost: greatest depth, the first registered of
// equal depths), lets no physics object block the ray, keeps the first event camera it finds, and
// reports no world position or normal and display 0. Main loop only.
#include <vector>

#include "base/Ref.h"
#include "engine/ui/EventSystem.h"

class VMF_GraphicRaycaster : public GraphicRaycaster {
 public:
  // The event camera: set with the scene, or else the first one the canvas gives (then kept).
  mutable Ref<UiCamera> TargetCamera;
  // The canvas on the same object, taken when the component is created.
  Ref<Canvas> canvas;

  VMF_GraphicRaycaster() = default;
  VMF_GraphicRaycaster(const VMF_GraphicRaycaster& other);

  const UiCamera* EventCamera() const override;
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  Canvas* RaycasterCanvas() const override { return canvas.Get(); }

 protected:
  void Awake() override;
  // Adds the topmost graphic of foundGraphics under the pointer to results.
  static void Raycast(const UiCamera* cam, Vector2 pointerPosition, const std::vector<Graphic*>& foundGraphics,
                      std::vector<Graphic*>& results);

 private:
  std::vector<Graphic*> m_RaycastResults;
};
