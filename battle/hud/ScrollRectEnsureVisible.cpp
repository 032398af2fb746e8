/*
 * Centres an item by moving the content by the gap between the item and the middle of the mask.
 */
#include "battle/hud/ScrollRectEnsureVisible.h"

#include "engine/tween/Tween.h"

// Only the settings are copied; Awake finds the scroll view and content of the new object.
ScrollRectEnsureVisible::ScrollRectEnsureVisible(const ScrollRectEnsureVisible& other)
    : Component(other),
      _AnimTime(other._AnimTime),
      _Snap(other._Snap),
      _MaskTransform(other._MaskTransform),
      defaultScale(other.defaultScale) {}

void ScrollRectEnsureVisible::Awake() {
  mScrollRect = GetComponent<ScrollRect>();
  mScrollTransform = GetTransform();
  if (mScrollRect && mScrollRect->content) mContent = mScrollRect->content->GetTransform().As<RectTransform>();
}

void ScrollRectEnsureVisible::CenterOnItem(const Ref<RectTransform>& target) {
  if (!mContent || !_MaskTransform || !target) return;
  const Vector3 scale = mContent->LocalScale();
  // The item's position depends on the content's scale, so the scale is set before any position is
  // read.
  mContent->SetLocalScale(defaultScale);
  const Vector3 mask = _MaskTransform->Position();
  const Vector2 centre = _MaskTransform->GetRect().Center();
  const Vector3 item = target->Position();
  const Vector3 content = mContent->Position();
  // With the mask's centre at x 100, the item at 130 and the content at 50, the content goes to
  // 20.
  const Vector3 spot{mask.x + centre.x - item.x + content.x, mask.y + centre.y - item.y + content.y, content.z};
  if (_Snap) {
    mContent->SetPosition(spot);
    return;
  }
  mContent->SetLocalScale(scale);
  Tween::Move(mContent->GetGameObject(), spot, _AnimTime);
}
