/*
 * Lays the arena over the target and cuts the hole from the arena's bounds, which Play and each
 * LateUpdate recompute. Init must come first, since Play does nothing without an arena; drawing
 * uses the stored corners, while touches are tested against the arena itself.
 */
#include "ui/shell/GuideMask.h"

void GuideMask::Init(const Ref<RectTransform>& arena) {
  arena_ = arena;
  Close();
}

void GuideMask::Play(const Ref<RectTransform>& target) {
  if (!arena_ || !target) return;
  hole_ = target;
  GetGameObject()->SetActive(true);
  // The copied values are relative to a parent, so the arena meets the target only where both
  // parents line up.
  if (target != arena_) {
    arena_->SetAnchors(target->AnchorMin(), target->AnchorMax());
    arena_->SetPivot(target->Pivot());
    arena_->SetSizeDelta(target->SizeDelta());
    arena_->SetAnchoredPosition3D(target->AnchoredPosition3D());
    arena_->SetLocalPosition(target->LocalPosition());
  }
  current_ = arena_;
  RefreshHole();
}

void GuideMask::Close() {
  current_ = nullptr;
  GetGameObject()->SetActive(false);
}

void GuideMask::RefreshHole() {
  Vector2 min, max;
  if (current_ && current_->GetGameObject()->ActiveInHierarchy()) {
    const ::Rect bounds = RectTransformUtility::CalculateRelativeRectTransformBounds(*GetTransform(), *current_);
    min = {bounds.XMin(), bounds.YMin()};
    max = {bounds.XMax(), bounds.YMax()};
  }
  targetMin_ = min;
  targetMax_ = max;
}

std::array<::Rect, 4> GuideMask::Frame() const {
  ::Rect whole;
  if (const RectTransform* own = RectTransform::Of(GetTransform().Get())) whole = own->GetRect();
  const float x0 = whole.XMin(), x1 = whole.XMax(), y0 = whole.YMin(), y1 = whole.YMax();
  // With a mask from -100 to 100 and a hole from -20 to 20, the lower strip spans the full width
  // up to y = -20, and the left one only y -20 to 20, so none overlap.
  return {::Rect::MinMaxRect(x0, y0, x1, targetMin_.y), ::Rect::MinMaxRect(x0, targetMax_.y, x1, y1),
          ::Rect::MinMaxRect(x0, targetMin_.y, targetMin_.x, targetMax_.y),
          ::Rect::MinMaxRect(targetMax_.x, targetMin_.y, x1, targetMax_.y)};
}

bool GuideMask::IsRaycastLocationValid(Vector2 screenPoint, const UiCamera* cam) const {
  if (!current_ || !current_->GetGameObject()->ActiveInHierarchy()) return true;
  return !RectTransformUtility::RectangleContainsScreenPoint(*current_, screenPoint, cam);
}
