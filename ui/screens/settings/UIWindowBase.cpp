/*
 * Lets a control be dragged, puts it back to its stored left or right place, and tells whether it
 * still stands there at normal size. OnBeginDrag has to come first: it sets the dragging flag and
 * finds the root canvas whose scale OnDrag uses. After each move OnDrag calls AfterMove, through
 * which UIWindowBase can push the control back inside the canvas.
 */
#include "ui/screens/settings/UIWindowBase.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

// Null when there is neither an assigned transform nor an own rect, so callers test the result.
RectTransform* DraggableControl::Moved() const { return m_transform ? m_transform.Get() : Rect(); }

bool DraggableControl::UnitScale() const {
  const RectTransform* rect = Moved();
  const Vector3 scale = rect ? rect->LocalScale() : GetTransform()->LocalScale();
  // A stored scale is applied with depth 0, which still counts as the default size.
  return scale == Vector3(1, 1, 1) || scale == Vector3(1, 1, 0);
}

bool DraggableControl::AtPlace(Vector3 place) const {
  const RectTransform* rect = Moved();
  return !rect || rect->AnchoredPosition3D() == place;
}

bool DraggableControl::IsDefaultLeft() const {
  // An inactive control counts as default, matching the reset methods below, which leave it alone.
  if (!IsActiveAndEnabled()) return true;
  return UnitScale() && AtPlace(m_leftOriginalCoods);
}

bool DraggableControl::IsDefaultRight() const {
  if (!IsActiveAndEnabled()) return true;
  return UnitScale() && AtPlace(m_rightOriginalCoods);
}

void DraggableControl::PutAt(Vector3 place) {
  RectTransform* rect = Moved();
  if (!rect) {
    GetTransform()->SetLocalScale(Vector3(1, 1, 1));
  } else {
    rect->SetLocalScale(Vector3(1, 1, 1));
    rect->SetAnchoredPosition({place.x, place.y});
  }
  // A control with a CanvasGroup also returns to full opacity.
  if (Ref<CanvasGroup> group = GetComponent<CanvasGroup>()) group->SetAlpha(1);
}

void DraggableControl::ResetLeftCoordinatePosition() {
  if (IsActiveAndEnabled()) PutAt(m_leftOriginalCoods);
}

void DraggableControl::ResetRightCoordinatePosition() {
  if (IsActiveAndEnabled()) PutAt(m_rightOriginalCoods);
}

void DraggableControl::OnBeginDrag(PointerEventData&) {
  Ref<Canvas> canvas = GetComponentInParent<Canvas>();
  canvas_ = canvas ? canvas->RootCanvas() : nullptr;
  _isDragging = true;
  BeginDrag.Invoke();
}

void DraggableControl::OnDrag(PointerEventData& e) {
  RectTransform* rect = Moved();
  if (!rect || !_isDragging) return;
  // The finger moves in screen pixels; the control's place is in canvas units.
  const float factor = canvas_ && canvas_->ScaleFactor() > 0 ? canvas_->ScaleFactor() : 1.0f;
  // With a scale factor of 2, a finger movement of 10 pixels moves the control 5 units.
  rect->SetAnchoredPosition(rect->AnchoredPosition() + e.delta / factor);
  AfterMove();
}

void DraggableControl::OnEndDrag(PointerEventData&) { _isDragging = false; }

bool UIWindowBase::IsDefaultLeft() const {
  if (!IsActiveAndEnabled()) return true;
  if (!UnitScale()) return false;
  const RectTransform* rect = Moved();
  if (!rect) return true;
  // Only x and y are compared here, while AtPlace also compares depth.
  const Vector2 at = rect->AnchoredPosition();
  return std::fabs(at.x - m_leftOriginalCoods.x) <= 1e-9f && std::fabs(at.y - m_leftOriginalCoods.y) <= 1e-9f;
}

void UIWindowBase::AfterMove() {
  if (KeepWindowInCanvas) CampPos();
}

void UIWindowBase::CampPos() {
  RectTransform* rect = Moved();
  if (!rect || !canvas_ || !canvas_->Rect()) return;
  const auto inner = rect->WorldCorners();
  const auto outer = canvas_->Rect()->WorldCorners();
  // Corners 0 and 2 are the lower-left and the upper-right.
  auto push = [](float low, float high, float min, float max) {
    if (high - low > max - min) return min - low;  // wider than the canvas: its low edge stays in
    if (low < min) return min - low;
    // For a canvas from 0 to 100 and a control from 90 to 120, this returns -20, which brings the
    // high edge to 100.
    if (high > max) return max - high;
    return 0.0f;
  };
  const Vector2 shift{push(inner[0].x, inner[2].x, outer[0].x, outer[2].x),
                      push(inner[0].y, inner[2].y, outer[0].y, outer[2].y)};
  if (shift == Vector2::Zero()) return;
  const float factor = canvas_->ScaleFactor() > 0 ? canvas_->ScaleFactor() : 1.0f;
  // The shift was measured between world corners, so it is divided by the scale factor like a
  // drag: -20 at factor 2 moves the control by -10.
  rect->SetAnchoredPosition(rect->AnchoredPosition() + shift / factor);
}

void UIWindowBaseV2::ResetRightCoordinatePosition() {
  // Unlike the base method, this also resets an inactive control, provided it has a rect to move.
  if (Moved()) PutAt(m_rightOriginalCoods);
}
