/*
 * Scrolls UI content in two ways: by moving a content rect behind a view, and by tracking a bare
 * position counted in items. In ScrollRect, drags, scroll bars, the normalized setters and
 * LateUpdate all end in SetContentPosition, which applies the axis switches, refreshes the bars
 * and raises the event. Drag events place the content, while LateUpdate measures the speed during
 * a drag and coasts or springs back after it. ScrollPositionController funnels its changes through
 * SetPosition in the same way; its Update runs either a timed scroll or the coasting that leads
 * into a snap. Both rely on the per-frame update to finish what a drag began.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/detail/UiSystem.h"

namespace {
float Axis(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }

// Damps a pull past the edge: the result keeps the sign of the stretch and approaches viewSize
// without reaching it. A stretch of 50 in a view of 100 gives (1 - 1 / 1.275) * 100, about 21.6.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// False when the pointer has no point on the rect's plane; the drag handlers then ignore the event
// and leave the content where it is.
bool LocalPoint(const RectTransform& rt, const PointerEventData& e, Vector2& out) {
  Ref<Canvas> canvas = rt.GetGameObject()->GetComponentInParent<Canvas>(true);
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position,
                                                                  canvas ? canvas->EventCamera() : nullptr, out);
}
}  // namespace

// ---- ScrollRect ----

RectTransform* ScrollRect::Content() const {
  return content ? RectTransform::Of(content->GetTransform().Get()) : nullptr;
}
// A viewport without a rect transform gives null; only an unset viewport falls back to this
// object's own rect.
RectTransform* ScrollRect::View() const {
  if (viewport) return RectTransform::Of(viewport->GetTransform().Get());
  return Rect();
}

void ScrollRect::Bounds(::Rect& view, ::Rect& cb) const {
  RectTransform* c = Content();
  RectTransform* v = View();
  view = v ? v->GetRect() : ::Rect();
  // With no content or view, both bounds are equal, so scroll ranges and edge offsets come out as
  // zero and callers need no extra check.
  if (!c || !v) {
    cb = view;
    return;
  }
  cb = RectTransformUtility::CalculateRelativeRectTransformBounds(*v, *c);
  Vector2 pivot = c->Pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = Axis(view.Size(), a) - Axis(cb.Size(), a);
    // Content smaller than the view is padded to the view's size, split by the pivot. With view
    // height 100, content height 60 and pivot y 1, the bottom drops by 40 and the top stays, so
    // short content rests against its pivot side.
    if (excess <= 0) continue;
    float p = Axis(pivot, a);
    if (a == 0) {
      cb.x -= excess * p;
      cb.width += excess;
    } else {
      cb.y -= excess * p;
      cb.height += excess;
    }
  }
}

// The correction that brings the content back to the view's edges once it has moved by delta; zero
// while it covers the view. Bounds makes the content at least as large as the view, so an axis
// cannot have a gap on both sides.
Vector2 ScrollRect::OffsetFor(Vector2 delta) const {
  ::Rect view, cb;
  Bounds(view, cb);
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = cb.Position() + delta, max = min + cb.Size();
  if (horizontal) {
    if (min.x > view.XMin())
      offset.x = view.XMin() - min.x;
    else if (max.x < view.XMax())
      offset.x = view.XMax() - max.x;
  }
  if (vertical) {
    if (min.y > view.YMin())
      offset.y = view.YMin() - min.y;
    else if (max.y < view.YMax())
      offset.y = view.YMax() - max.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = Content();
  if (!c) return;
  Vector2 now = c->AnchoredPosition();
  // A switched-off axis keeps its current value, whichever caller asked for the move.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  // An unchanged position ends here, so listeners hear only real moves.
  if (p == now) return;
  c->SetAnchoredPosition(p);
  SyncScrollbars();
  onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
  ::Rect view, cb;
  Bounds(view, cb);
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    // The range is the hidden length. Content from -50 to 250 in a view from 0 to 100 has range
    // 200 and position 50 / 200 = 0.25.
    float range = Axis(cb.Size(), a) - Axis(view.Size(), a);
    if (range <= 0) continue;
    SetAxis(out, a, (Axis(view.Position(), a) - Axis(cb.Position(), a)) / range);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* c = Content();
  if (!c) return;
  ::Rect view, cb;
  Bounds(view, cb);
  Vector2 pos = c->AnchoredPosition();
  for (int a = 0; a < 2; ++a) {
    float range = Axis(cb.Size(), a) - Axis(view.Size(), a);
    if (range <= 0) continue;
    // The wanted lower edge of the content in view space; the anchored position then shifts by its
    // distance from the present edge. In a view from 0 to 100 with content from -50 to 250, p =
    // 0.5 wants -100, a shift of -50.
    float want = Axis(view.Position(), a) - Axis(p, a) * range;
    SetAxis(pos, a, Axis(pos, a) + want - Axis(cb.Position(), a));
  }
  SetContentPosition(pos);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({HorizontalNormalizedPosition(), v}); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, VerticalNormalizedPosition()}); }

void ScrollRect::SyncScrollbars() {
  ::Rect view, cb;
  Bounds(view, cb);
  Vector2 n = NormalizedPosition();
  if (horizontalScrollbar) {
    // The handle shows the visible share: a view of 100 over content of 300 gives a third.
    // Zero-width content counts as fully visible.
    horizontalScrollbar->SetSize(cb.width > 0 ? view.width / cb.width : 1);
    // Uses the setter without notification because the bar's onValueChanged is bound back to this
    // class's normalized setters.
    horizontalScrollbar->SetValueWithoutNotify(n.x);
  }
  if (verticalScrollbar) {
    verticalScrollbar->SetSize(cb.height > 0 ? view.height / cb.height : 1);
    verticalScrollbar->SetValueWithoutNotify(n.y);
  }
}

// Runs on enable and in each LateUpdate, so a bar assigned to the public fields later is picked
// up. The bound references remember which bar holds the listener, so it is removed from the old
// bar and not added twice to the same one.
void ScrollRect::BindScrollbars() {
  Ref<ScrollRect> self(std::static_pointer_cast<ScrollRect>(shared_from_this()));
  auto h = UiCall<float>::Bind<&ScrollRect::SetHorizontalNormalizedPosition>(self);
  auto v = UiCall<float>::Bind<&ScrollRect::SetVerticalNormalizedPosition>(self);
  if (boundH_.Get() != horizontalScrollbar.Get()) {
    if (!boundH_.IsNull()) boundH_->onValueChanged.RemoveListener(h);
    boundH_ = horizontalScrollbar;
    if (!boundH_.IsNull()) boundH_->onValueChanged.AddListener(h);
  }
  if (boundV_.Get() != verticalScrollbar.Get()) {
    if (!boundV_.IsNull()) boundV_->onValueChanged.RemoveListener(v);
    boundV_ = verticalScrollbar;
    if (!boundV_.IsNull()) boundV_->onValueChanged.AddListener(v);
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  RectTransform* c = Content();
  if (!v || !c || !IsActiveAndEnabled()) return;
  if (!LocalPoint(*v, e, pointerStart_)) return;
  // Later drag events are measured from this pair of start points, not from the previous event, so
  // rounding and rubber damping do not build up.
  contentStart_ = c->AnchoredPosition();
  velocity_ = Vector2::Zero();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  RectTransform* c = Content();
  if (!dragging_ || !v || !c) return;
  Vector2 local;
  if (!LocalPoint(*v, e, local)) return;
  Vector2 position = contentStart_ + (local - pointerStart_);
  Vector2 offset = OffsetFor(position - c->AnchoredPosition());
  // First puts the content exactly at the edge; Clamped stops there. Elastic then gives back a
  // damped part of the overshoot: pulled 50 past the left edge of a 100 wide view, offset is -50
  // and the content ends about 21.6 past it.
  position += offset;
  if (movementType == MovementType::Elastic) {
    ::Rect view = v->GetRect();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  // Forgets the previous position, so the first frame after enabling does not turn a move made
  // meanwhile into drag speed.
  hasPrev_ = false;
  StopMovement();
}

void ScrollRect::LateUpdate() {
  BindScrollbars();
  RectTransform* c = Content();
  if (!c) return;
  // The layout step runs after the late updates: bounds read before it would be a frame old.
  UiSystem& ui = engine_detail::CurrentUi();
  if (ui.LayoutPending(c)) ui.RebuildLayout();
  float dt = Time::UnscaledDeltaTime();
  Vector2 offset = OffsetFor(Vector2::Zero());
  if (!dragging_ && dt > 0 && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
    Vector2 position = c->AnchoredPosition();
    for (int a = 0; a < 2; ++a) {
      float off = Axis(offset, a), vel = Axis(velocity_, a), pos = Axis(position, a);
      if (movementType == MovementType::Elastic && off != 0) {
        // The spring aims at the edge and takes precedence over inertia on an axis that is out of
        // bounds. SmoothDamp updates vel, which is stored for the next frame.
        pos = Mathf::SmoothDamp(pos, pos + off, vel, elasticity, Mathf::Infinity, dt);
        if (std::fabs(vel) < 1) vel = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 100 falls to about 36.7 after half a second. Speeds below 1 are cut to zero so the
        // coasting ends.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        pos += vel * dt;
      } else {
        vel = 0;
      }
      SetAxis(velocity_, a, vel);
      SetAxis(position, a, pos);
    }
    if (movementType == MovementType::Clamped) position += OffsetFor(position - c->AnchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    Vector2 fresh = (c->AnchoredPosition() - prevPosition_) / dt;
    // Blends in the newest speed instead of taking it whole, so one uneven frame does not decide
    // the release speed. At dt 0.02 the new sample weighs 0.2.
    velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
  }
  prevPosition_ = c->AnchoredPosition();
  hasPrev_ = true;
}

// ---- ScrollPositionController ----

void ScrollPositionController::SetTotalCount(int count) {
  count_ = count < 0 ? 0 : count;
  if (!loop && count_ > 0 && position_ > count_ - 1) SetPosition(static_cast<float>(count_ - 1));
}

// Needs count_ above zero, which ScrollTo and JumpTo check first: the loop branch divides by it.
// With loop and 5 items, index -1 becomes 4.
int ScrollPositionController::ClampIndex(int index) const {
  if (loop) return ((index % count_) + count_) % count_;
  return index < 0 ? 0 : index >= count_ ? count_ - 1 : index;
}

float ScrollPositionController::Wrap(float p) const {
  if (!loop || count_ == 0) return p;
  float n = static_cast<float>(count_);
  p = std::fmod(p, n);
  // fmod keeps the sign of its input, so negatives are lifted by one round: -0.5 among 5 items
  // becomes 4.5.
  return p < 0 ? p + n : p;
}

void ScrollPositionController::SetPosition(float p, bool moveScrollbar) {
  p = Wrap(p);
  if (p == position_) return;
  position_ = p;
  // More than one item is required, as the last index is the divisor. The clamp matters with loop,
  // where a position between the last item and the first, such as 4.5 of 5, would exceed 1.
  if (moveScrollbar && scrollbar && count_ > 1) scrollbar->SetValueWithoutNotify(Mathf::Clamp01(p / (count_ - 1)));
  OnValueChanged.Invoke(p);
}

bool ScrollPositionController::ScrollTo(int index, float duration, Ease ease) {
  if (count_ == 0) return false;
  int target = ClampIndex(index);
  float to = static_cast<float>(target);
  if (loop) {
    // The nearest way round.
    float n = static_cast<float>(count_), d = to - position_;
    // The target may lie outside the item range on purpose. From 9 to item 1 of 10, d is -8, so
    // the scroll runs from 9 to 11 and SetPosition wraps 11 to 1.
    if (d > n / 2) to -= n;
    if (d < -n / 2) to += n;
  }
  velocity_ = 0;
  dragging_ = false;
  autoScrolling_ = true;
  autoFrom_ = position_;
  autoTo_ = to;
  autoElapsed_ = 0;
  autoDuration_ = duration < 0 ? 0 : duration;
  autoIndex_ = target;
  autoEase_ = ease;
  if (autoDuration_ == 0) {
    autoScrolling_ = false;
    SetPosition(to);
    OnSelectionChanged.Invoke(target);
  }
  return true;
}

bool ScrollPositionController::JumpTo(int index, bool moveScrollbar) {
  if (count_ == 0) return false;
  // Drops a running timed scroll, whose OnSelectionChanged is then not raised; the jump itself
  // reports only the position.
  StopMovement();
  SetPosition(static_cast<float>(ClampIndex(index)), moveScrollbar);
  return true;
}

void ScrollPositionController::StopMovement() {
  autoScrolling_ = false;
  velocity_ = 0;
}

void ScrollPositionController::ShowScrollbar(bool shown) {
  if (scrollbar) scrollbar->GetGameObject()->SetActive(shown);
}

void ScrollPositionController::OnBeginDrag(PointerEventData& e) {
  StopMovement();
  dragging_ = true;
  dragPrev_ = direction == RectAxis::Vertical ? e.position.y : e.position.x;
}

void ScrollPositionController::OnDrag(PointerEventData& e) {
  if (!dragging_ || pixelsPerItem <= 0) return;
  float now = direction == RectAxis::Vertical ? e.position.y : e.position.x;
  // Dragging up (or left) brings later items in.
  float delta = (direction == RectAxis::Vertical ? now - dragPrev_ : dragPrev_ - now) / pixelsPerItem;
  dragPrev_ = now;
  float p = position_ + delta;
  if (!loop) p = Mathf::Clamp(p, 0.0f, static_cast<float>(count_ > 0 ? count_ - 1 : 0));
  float dt = Time::UnscaledDeltaTime();
  // Speed in items per second from this event alone; the guard avoids dividing by zero when no
  // time has passed.
  if (dt > 0) velocity_ = delta / dt;
  SetPosition(p);
}

void ScrollPositionController::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = 0;
  // Update does nothing at zero velocity, so a drag released at rest must start its snap here.
  // Otherwise Update coasts first and snaps later.
  if (velocity_ == 0 && snap && count_ > 0) ScrollTo(static_cast<int>(std::lround(position_)), snapDuration);
}

void ScrollPositionController::Update() {
  float dt = Time::UnscaledDeltaTime();
  if (autoScrolling_) {
    autoElapsed_ += dt;
    float t = autoDuration_ > 0 ? Mathf::Clamp01(autoElapsed_ / autoDuration_) : 1;
    SetPosition(autoFrom_ + (autoTo_ - autoFrom_) * EaseValue(autoEase_, t));
    if (t >= 1) {
      // Cleared before the selection event, so a listener that starts another scroll from it is
      // not cancelled.
      autoScrolling_ = false;
      SetPosition(autoTo_);
      OnSelectionChanged.Invoke(autoIndex_);
    }
    return;
  }
  if (dragging_ || velocity_ == 0) return;
  velocity_ *= std::pow(decelerationRate, dt);
  float p = position_ + velocity_ * dt;
  if (!loop && count_ > 0) {
    float hi = static_cast<float>(count_ - 1);
    if (p < 0 || p > hi) {
      p = Mathf::Clamp(p, 0.0f, hi);
      // Stopping at an end lets the threshold test below settle the list in this same frame.
      velocity_ = 0;
    }
  }
  SetPosition(p);
  if (std::fabs(velocity_) < snapVelocityThreshold) {
    velocity_ = 0;
    // Rounding may give an index past the last item with loop: 4.6 of 5 rounds to 5, ClampIndex
    // makes it 0, and ScrollTo still moves the short way, forward to 5.
    if (snap && count_ > 0) ScrollTo(static_cast<int>(std::lround(position_)), snapDuration);
  }
}
