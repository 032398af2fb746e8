#pragma once
// Scrolls a scroll view's content so that an item sits in the middle of the visible area (the
// mask): at once, or in a short tween. While it works out the spot the content takes its working
// scale; a snap leaves it at that scale, a tween goes back to the scale it had. Main loop only.
#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"

class ScrollRectEnsureVisible : public Component {
 public:
  float _AnimTime = 0.15f;
  bool _Snap = false;
  Ref<RectTransform> _MaskTransform;
  Ref<ScrollRect> mScrollRect;
  Ref<Transform> mScrollTransform;
  Ref<RectTransform> mContent;
  Vector3 defaultScale{1.5f, 1.5f, 1.5f};

  ScrollRectEnsureVisible() = default;
  ScrollRectEnsureVisible(const ScrollRectEnsureVisible& other);

  void CenterOnItem(const Ref<RectTransform>& target);

 protected:
  void Awake() override;
};
