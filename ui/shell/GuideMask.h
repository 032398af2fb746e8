#pragma once
// A darkening mask over an area of the screen with a hole over one target, so that only the
// target can be seen and pressed: a touch inside the hole passes through to what lies below, any
// other touch on the mask's graphics is taken by the mask. The hole follows a moving target each
// frame. Main loop only.
#include <array>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

class GuideMask : public RaycastFilterBehaviour {
 public:
  // The area the hole takes the target's place in; the mask is hidden until the next Play.
  void Init(const Ref<RectTransform>& arena);
  // With an area and a target: shows the mask and opens the hole over the target (the area takes
  // the target's layout). Without either, nothing.
  void Play(const Ref<RectTransform>& target);
  void Close();
  bool IsShown() const { return GetGameObject()->ActiveSelf(); }
  const Ref<RectTransform>& Arena() const { return arena_; }
  // The target the hole was last opened over.
  const Ref<RectTransform>& Hole() const { return hole_; }
  // The hole's corners relative to the mask (both zero while no target is shown).
  Vector2 TargetMin() const { return targetMin_; }
  Vector2 TargetMax() const { return targetMax_; }
  // The four rectangles of the darkened frame round the hole, relative to the mask: below, above,
  // left and right of it. Together they cover the mask's rectangle except the hole.
  std::array<::Rect, 4> Frame() const;
  // Recomputes the hole from the current target.
  void RefreshHole();

  bool IsRaycastLocationValid(Vector2 screenPoint, const UiCamera* cam) const override;

 protected:
  void LateUpdate() override { RefreshHole(); }

 private:
  Ref<RectTransform> arena_, hole_, current_;
  Vector2 targetMin_, targetMax_;
};
