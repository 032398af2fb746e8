#pragma once
// A darkening mask over an area of the screen with a hole over one target, so that only the
// target can be seen and pressed. Main loop only.
#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

class GuideMask : public Component {
 public:
  // The area the mask darkens.
  void Init(const Ref<RectTransform>& arena);
  // Darkens the area and opens the hole over the target.
  void Play(const Ref<RectTransform>& target);
  void Close();
  bool IsShown() const { return GetGameObject()->ActiveSelf(); }
  const Ref<RectTransform>& Arena() const { return arena_; }
  const Ref<RectTransform>& Hole() const { return hole_; }

 private:
  Ref<RectTransform> arena_, hole_;
};
