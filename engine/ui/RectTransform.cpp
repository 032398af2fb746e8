#include "engine/ui/RectTransform.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/UiCamera.h"
#include "engine/ui/detail/UiSystem.h"

namespace {
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Exact equality (Vector2's == tolerates tiny differences).
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
// Bit for bit, worked out in line: every pose write of a rect asks this, and a library call for
// so few bytes cost more than the comparison.
template <size_t N>
bool SameBits(const std::array<float, N>& a, const std::array<float, N>& b) {
  uint32_t differ = 0;
  for (size_t i = 0; i < N; ++i) differ |= std::bit_cast<uint32_t>(a[i]) ^ std::bit_cast<uint32_t>(b[i]);
  return differ == 0;
}
}  // namespace

RectTransform* UiBehaviour::Rect() const { return RectTransform::Of(GetTransform().Get()); }

void UiBehaviour::MarkLayoutDirty() const {
  if (UiSystem* ui = engine_detail::TryCurrentUi()) ui->MarkDirty(GetTransform().Get());
}

RectTransform::Change RectTransform::Remember() {
  const Vector3 p = LocalPosition(), s = LocalScale();
  const Quaternion q = LocalRotation();
  // Compared bit for bit: a sign of zero or a NaN counts as a change, never as the same value.
  const std::array<float, kSeenValues> values{
      p.x, p.y,          p.z,          s.x,          s.y,          s.z,      q.x,      q.y,          q.z,
      q.w, anchorMin_.x, anchorMin_.y, anchorMax_.x, anchorMax_.y, pivot_.x, pivot_.y, sizeDelta_.x, sizeDelta_.y};
  Change change = Change::Reordered;
  // A pose write stamps a new version; a move among siblings or a child leaving does not.
  if (seen_.known && seen_.parent == ParentPtr() && seen_.version != Version())
    change = SameBits(values, seen_.values) ? Change::None : Change::Moved;
  seen_.values = values;
  seen_.parent = ParentPtr();
  seen_.version = Version();
  seen_.known = true;
  return change;
}

void RectTransform::OnTransformChanged() {
  // Under a new parent this rect takes the size its anchors give it there (its own local position
  // stays, as a parent change keeps local values), and its children are placed against that size.
  const bool newParent = seen_.parent != ParentPtr();
  const Change change = Remember();
  if (newParent) FollowParent();
  if (change == Change::None) return;
  if (UiSystem* ui = engine_detail::TryCurrentUi()) {
    if (change == Change::Moved) {
      ui->MarkMoved(this);
    } else if (newParent) {
      // What lies below takes the groups and filters above its new place.
      ui->MarkSubtree(this);
    } else {
      ui->MarkDirty(this);
    }
  }
}
void RectTransform::OnEnable() {
  Remember();
  if (UiSystem* ui = engine_detail::TryCurrentUi()) ui->MarkDirty(this);
}
void RectTransform::OnDisable() {
  Remember();
  if (UiSystem* ui = engine_detail::TryCurrentUi()) ui->MarkDirty(this);
}

Ref<GameObject> RectTransform::Create(std::string name, const Ref<Transform>& parent) {
  return Create(std::move(name), parent.Get());
}

Ref<GameObject> RectTransform::Create(std::string name, Transform* parent) {
  Ref<GameObject> g = GameObject::Create<RectTransform>(std::move(name));
  if (parent) g->GetTransform()->SetParent(parent, false);
  return g;
}

::Rect RectTransform::ParentRect() const {
  if (const RectTransform* p = Of(ParentPtr())) return p->GetRect();
  return {};
}

::Rect RectTransform::RectOfSize(Vector2 size) const {
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint(const ::Rect& pr) const {
  return {pr.x + pr.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
          pr.y + pr.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Vector2 RectTransform::SizeIn(const ::Rect& pr) const {
  return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

::Rect RectTransform::RectIn(const ::Rect& parentRect) const { return RectOfSize(SizeIn(parentRect)); }

::Rect RectTransform::GetRect() const { return RectOfSize(size_); }

Vector2 RectTransform::AnchoredPosition() const { return XY(LocalPosition()) - ReferencePoint(ParentRect()); }

void RectTransform::MoveLocal(Vector2 xy, float z) {
  // Unchanged values are not written, so a layout that places things where they are changes nothing.
  const Vector3 now = LocalPosition();
  if (now.x == xy.x && now.y == xy.y && now.z == z) return;
  SetLocalPosition({xy.x, xy.y, z});
}

void RectTransform::SetAnchoredPosition(Vector2 p) { MoveLocal(p + ReferencePoint(ParentRect()), LocalPosition().z); }

Vector3 RectTransform::AnchoredPosition3D() const {
  Vector2 a = AnchoredPosition();
  return {a.x, a.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
  MoveLocal(Vector2(p.x, p.y) + ReferencePoint(ParentRect()), p.z);
}

template <class F>
void RectTransform::Edit(F&& edit) {
  // An edit changes this rect's own values only, so the parent's rect is read once for the
  // positions before and after; the children are placed against the size laid out before.
  const ::Rect parent = ParentRect();
  const Vector2 anchored = XY(LocalPosition()) - ReferencePoint(parent);
  const ::Rect before = GetRect();
  edit();
  const ::Rect after = RectIn(parent);
  size_ = after.Size();
  MoveLocal(anchored + ReferencePoint(parent), LocalPosition().z);
  // Anchors, pivot and size are layout inputs too, whether or not the position moved, and they
  // change the rect's corners: rewriting the local position stamps the change and reports it.
  SetLocalPosition(LocalPosition());
  if (after.width != before.width || after.height != before.height || after.x != before.x || after.y != before.y) {
    ChildrenFollow(before, after);
    NotifyDimensions();
  }
}

void RectTransform::ChildrenFollow(const ::Rect& oldRect, const ::Rect& newRect) {
  for (const Ref<Transform>& c : Children()) {
    if (RectTransform* r = Of(c.Get())) r->ParentResized(oldRect, newRect);
  }
}

void RectTransform::ParentResized(const ::Rect& oldParent, const ::Rect& newParent) {
  Vector2 anchored = XY(LocalPosition()) - ReferencePoint(oldParent);
  MoveLocal(anchored + ReferencePoint(newParent), LocalPosition().z);
  Resize(SizeIn(newParent));
}

void RectTransform::FollowParent() { Resize(SizeIn(ParentRect())); }

void RectTransform::Resize(Vector2 newSize) {
  const Vector2 oldSize = size_;
  if (oldSize.x == newSize.x && oldSize.y == newSize.y) return;
  size_ = newSize;
  ChildrenFollow(RectOfSize(oldSize), RectOfSize(newSize));
  NotifyDimensions();
}

void RectTransform::NotifyDimensions() {
  Ref<GameObject> owner = GetGameObject();
  if (!owner) return;
  for (const Ref<Component>& c : owner->Components()) {
    // The remembered cast: a template built in code resizes every object it places, and each
    // resize asks each component of the object.
    if (auto* b = base_detail::CachedCast<UiBehaviour>(c.Get()); b && !b->IsDestroyed())
      b->OnRectTransformDimensionsChange();
  }
  onDimensionsChanged.Invoke();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (Same(v, anchorMin_)) return;
  Edit([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (Same(v, anchorMax_)) return;
  Edit([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
  Edit([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 v) {
  if (Same(v, pivot_)) return;
  Edit([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (Same(v, sizeDelta_)) return;
  Edit([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 shift = v - OffsetMin();
  Vector2 anchored = AnchoredPosition() + Vector2::Scale(shift, Vector2::One() - pivot_);
  SetSizeDelta(sizeDelta_ - shift);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 shift = v - OffsetMax();
  Vector2 anchored = AnchoredPosition() + Vector2::Scale(shift, pivot_);
  SetSizeDelta(sizeDelta_ + shift);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  ::Rect pr = ParentRect();
  Vector2 d = sizeDelta_;
  if (axis == RectAxis::Horizontal) {
    d.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  } else {
    d.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
  bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  Vector2 amin = anchorMin_, amax = anchorMax_, d = sizeDelta_;
  Vector2 a = AnchoredPosition();
  if (vertical) {
    amin.y = amax.y = anchor;
    d.y = size;
    a.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  } else {
    amin.x = amax.x = anchor;
    d.x = size;
    a.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  }
  SetAnchors(amin, amax);
  SetSizeDelta(d);
  SetAnchoredPosition(a);
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
  ::Rect r = GetRect();
  return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
          Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  Matrix4x4 m = LocalToWorldMatrix();
  auto c = LocalCorners();
  for (Vector3& v : c) v = m.MultiplyPoint3x4(v);
  return c;
}

void RectTransform::CopyLocalState(const Transform& source) {
  Transform::CopyLocalState(source);
  if (const RectTransform* r = Of(&source)) {
    anchorMin_ = r->anchorMin_;
    anchorMax_ = r->anchorMax_;
    pivot_ = r->pivot_;
    sizeDelta_ = r->sizeDelta_;
    // The copied children are placed against the original's size, which the copy takes until it
    // is laid out again (hung under a parent or edited): a copy hung where the original was
    // keeps every part in place.
    size_ = r->size_;
    // The rect values arrive after the pose was reported.
    OnTransformChanged();
  }
}

// ---- RectTransformUtility ----

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 sp,
                                                              const UiCamera* cam, Vector2& localPoint) {
  UiRay ray = cam ? cam->ScreenPointToRay(sp) : UiRay{{sp.x, sp.y, -1e6f}, {0, 0, 1}};
  Vector3 normal = rect.Forward();
  Vector3 origin = rect.Position();
  float denom = Vector3::Dot(normal, ray.direction);
  if (std::fabs(denom) < 1e-8f) return false;
  float t = Vector3::Dot(normal, origin - ray.origin) / denom;
  if (t < 0) return false;
  Vector3 hit = ray.origin + ray.direction * t;
  Vector3 local = rect.InverseTransformPoint(hit);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 sp, const UiCamera* cam) {
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, p)) return false;
  return rect.GetRect().Contains(p);
}

::Rect RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& root, const RectTransform& child) {
  Matrix4x4 toRoot = root.WorldToLocalMatrix() * child.LocalToWorldMatrix();
  Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  for (Vector3 c : child.LocalCorners()) {
    Vector3 p = toRoot.MultiplyPoint3x4(c);
    lo = Vector2::Min(lo, {p.x, p.y});
    hi = Vector2::Max(hi, {p.x, p.y});
  }
  return ::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const UiCamera* cam, Vector3 world) {
  if (!cam) return {world.x, world.y};
  return XY(cam->WorldToScreenPoint(world));
}
