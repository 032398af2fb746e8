#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE__)
#include <emmintrin.h>
#endif

#include "engine/core/HierarchyStamp.h"
#include "engine/core/LonePoseWrites.h"
#include "engine/core/detail/EngineState.h"

namespace {
// Kept among the cached-value bits, so that the next write to an armed watched transform takes the
// clearing walk, which tells the watcher and disarms the watch until the watcher arms it again.
constexpr uint8_t kWatched = 128;
// Kept there too: some transform below holds kept values while this one may hold none (a move
// keeps the rotations under a root, which keeps nothing of its own), so that the next full
// clearing walk still goes down to them.
constexpr uint8_t kKeptBelow = 64;

float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
Vector3 InverseScale(Vector3 s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }

// A write of the values a transform already holds, bit for bit, changes nothing. Compared lane by
// lane: a value just computed sits in registers, and a byte compare would first spill it with
// four narrow stores and read it back with two wide loads, which the processor cannot forward
// from the stores and so waits for them to reach the cache, on every write of a pose.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
bool SameBits(Vector3 a, Vector3 b) {
  return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z))) == 0;
}
bool SameBits(Quaternion a, Quaternion b) {
  return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z)) | (Bits(a.w) ^ Bits(b.w))) == 0;
}

#if defined(__SSE__)
// A vector's x, y and z side by side in one register (0 in the last lane), for the chain walks:
// each lane does the scalar operations of Math.h for its coordinate, in their order, so the bits
// are those of the scalar forms.
__m128 Lanes(Vector3 v) { return _mm_setr_ps(v.x, v.y, v.z, 0.0f); }
Vector3 FromLanes(__m128 r) {
  alignas(16) float f[4];
  _mm_store_ps(f, r);
  return {f[0], f[1], f[2]};
}
// (a.y·b.z − a.z·b.y, a.z·b.x − a.x·b.z, a.x·b.y − a.y·b.x), as Vector3::Cross.
__m128 CrossLanes(__m128 a, __m128 b) {
  const __m128 aYzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)),
               aZxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
  const __m128 bYzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1)),
               bZxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
  return _mm_sub_ps(_mm_mul_ps(aYzx, bZxy), _mm_mul_ps(aZxy, bYzx));
}
// q·v as the quaternion product has it: v + w·t + u × t, t = 2·(u × v), u = (x, y, z). The
// quaternion is taken whole, w in the last lane: the shuffles keep each lane's place there, so
// whatever the last lane holds never reaches the first three.
static_assert(sizeof(Quaternion) == 4 * sizeof(float), "a quaternion is its four components");
__m128 RotateLanes(const Quaternion& q, __m128 v) {
  float whole[4];
  std::memcpy(whole, &q, sizeof(whole));
  const __m128 u = _mm_loadu_ps(whole);
  const __m128 t = _mm_mul_ps(CrossLanes(u, v), _mm_set1_ps(2.0f));
  return _mm_add_ps(_mm_add_ps(v, _mm_mul_ps(t, _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 3, 3, 3)))), CrossLanes(u, t));
}
// Whether q·(s·v) is v itself, bit for bit, in the first three lanes: s is one and q turns about
// no axis (x, y and z are zeros of either sign, w is 1), so the scale leaves v as it is and both
// cross products are zeros, which added to a finite v leave it unchanged, except -0, which a +0
// added makes +0. Most transforms of a chain (mounts, bodies, holders) neither turn nor scale.
bool LeavesUnturned(const Quaternion& q, Vector3 s, __m128 v) {
  if (!(s.x == 1.0f && s.y == 1.0f && s.z == 1.0f && q.w == 1.0f)) return false;
  if (((std::bit_cast<uint32_t>(q.x) | std::bit_cast<uint32_t>(q.y) | std::bit_cast<uint32_t>(q.z)) & 0x7fffffffu) != 0)
    return false;
  const __m128i bits = _mm_castps_si128(v);
  const __m128 magnitude = _mm_castsi128_ps(_mm_and_si128(bits, _mm_set1_epi32(0x7fffffff)));
  const __m128 finite = _mm_cmplt_ps(magnitude, _mm_set1_ps(std::numeric_limits<float>::infinity()));
  const __m128 minusZero = _mm_castsi128_ps(_mm_cmpeq_epi32(bits, _mm_set1_epi32(static_cast<int>(0x80000000u))));
  return (_mm_movemask_ps(_mm_andnot_ps(minusZero, finite)) & 7) == 7;
}
#endif
}  // namespace

Transform::Transform() {
  // A transform has no per-frame hooks and no start step.
  hooks_ = 0;
  started_ = true;
}

void Transform::DropCachedWorld() {
  const bool watched = cached_ & kWatched;
  cached_ = 0;
  if (watched) EngineAccess::transformMoved(*this);
  // A listed child is always there (a transform leaves its parent's list before it is let go), so
  // it is reached without asking whether it still is.
  for (const Ref<Transform>& c : children_) {
    Transform* child = c.Address();
    if (child && child->cached_) child->DropCachedWorld();
  }
}

void EngineAccess::ArmTransformWatch(Transform& t) { t.cached_ |= kWatched; }

// A move keeps the rotations and scales on the transform and below it. A transform holding
// anything else (a position, a matrix, a chain version, a watch) has its parent's chain version
// kept, so the walk stops at one that holds nothing else.
void EngineAccess::DropMovedWorld(Transform& t) {
  constexpr uint8_t kept = Transform::kRotationCached | Transform::kScaleCached;
  if (!(t.cached_ & ~(kept | kKeptBelow))) return;
  const bool watched = t.cached_ & kWatched;
  t.cached_ &= kept | kKeptBelow;
  if (watched) transformMoved(t);
  for (const Ref<Transform>& c : t.children_) {
    Transform* child = c.Address();
    if (!child) continue;
    DropMovedWorld(*child);
    if (child->cached_) t.cached_ |= kKeptBelow;
  }
}

void EngineAccess::TouchPosition(Transform& t) {
  if (!t.parent_ && t.children_.empty()) LonePoseWrites::Bump();
  t.version_ = ++Transform::changeCounter_;
  DropMovedWorld(t);
  if (t.reportsChanges_) t.OnTransformChanged();
}

void EngineAccess::SetLocalPosition(Transform& t, Vector3 p) {
  if (t.Holds(p, t.localPosition_)) return;
  t.localPosition_ = p;
  TouchPosition(t);
}

void Transform::FillChainVersion() const {
  uint64_t v = version_;
  if (parent_) v = std::max(v, parent_->ChainVersion());
  chainVersion_ = v;
  cached_ |= kChainCached;
}

// Only for a transform with a parent: a root's world pose is its local one, which Position and
// Rotation hand out themselves, with nothing kept.
Vector3 Transform::FillPosition() const {
  ChainVersion();
  worldPosition_ = parent_->TransformPoint(localPosition_);
  cached_ |= kPositionCached;
  return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
  const Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  if (SameBits(local, localPosition_)) return;
  localPosition_ = local;
  EngineAccess::TouchPosition(*this);
}

Quaternion Transform::FillRotation() const {
  ChainVersion();
  worldRotation_ = Quaternion::Normalize(parent_->Rotation() * localRotation_);
  cached_ |= kRotationCached;
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  q = q.Normalized();
  const Quaternion local = parent_ ? Quaternion::Normalize(Quaternion::Inverse(parent_->Rotation()) * q) : q;
  if (SameBits(local, localRotation_)) return;
  localRotation_ = local;
  if (!parent_ && children_.empty()) LonePoseWrites::Bump();
  Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  q = q.Normalized();
  if (Holds(p, localPosition_) && Holds(q, localRotation_)) return;
  localPosition_ = p;
  localRotation_ = q;
  Touch();
}

Vector3 Transform::FillLossyScale() const {
  if (!parent_) return localScale_;
  ChainVersion();
  // Multiplied from this transform upward, in that order (the parent's own product would round
  // differently).
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  lossyScale_ = s;
  cached_ |= kScaleCached;
  return s;
}

Matrix4x4 Transform::FillMatrix() const {
  ChainVersion();
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
  cached_ |= kMatrixCached;
  return localToWorld_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

// The chain is walked in loops rather than by a call per transform: each transform's own local
// pose is applied in turn, the same operations in the same order.
Vector3 Transform::TransformPoint(Vector3 p) const {
#if defined(__SSE__)
  __m128 r = Lanes(p);
  for (const Transform* t = this; t; t = t->parent_) {
    const __m128 posed = LeavesUnturned(t->localRotation_, t->localScale_, r)
                             ? r
                             : RotateLanes(t->localRotation_, _mm_mul_ps(Lanes(t->localScale_), r));
    r = _mm_add_ps(Lanes(t->localPosition_), posed);
  }
  return FromLanes(r);
#else
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
  return p;
#endif
}

namespace {
// Visits the chain from its root down to `self`. The usual short chain is gathered on the stack;
// a longer one is climbed again for each transform. Always inlined: as a call, the point carried
// through the visits went through memory at every step instead of staying in a register.
template <class Visit>
[[gnu::always_inline]] inline void RootFirst(const Transform* self, Visit&& visit) {
  constexpr int kGathered = 16;
  const Transform* chain[kGathered];
  int depth = 0;
  for (const Transform* t = self; t; t = t->ParentPtr()) {
    if (depth < kGathered) chain[depth] = t;
    ++depth;
  }
  if (depth <= kGathered) {
    for (int i = depth - 1; i >= 0; --i) visit(*chain[i]);
    return;
  }
  for (int level = depth - 1; level >= 0; --level) {
    const Transform* t = self;
    for (int up = 0; up < level; ++up) t = t->ParentPtr();
    visit(*t);
  }
}
}  // namespace

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
#if defined(__SSE__)
  __m128 r = Lanes(p);
  RootFirst(this, [&r](const Transform& t) {
    r = _mm_mul_ps(Lanes(InverseScale(t.localScale_)),
                   RotateLanes(Quaternion::Inverse(t.localRotation_), _mm_sub_ps(r, Lanes(t.localPosition_))));
  });
  return FromLanes(r);
#else
  RootFirst(this, [&p](const Transform& t) {
    p = Vector3::Scale(InverseScale(t.localScale_), Quaternion::Inverse(t.localRotation_) * (p - t.localPosition_));
  });
  return p;
#endif
}

Vector3 Transform::TransformVector(Vector3 v) const {
#if defined(__SSE__)
  __m128 r = Lanes(v);
  for (const Transform* t = this; t; t = t->parent_)
    r = RotateLanes(t->localRotation_, _mm_mul_ps(Lanes(t->localScale_), r));
  return FromLanes(r);
#else
  for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
  return v;
#endif
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  RootFirst(this, [&v](const Transform& t) {
    v = Vector3::Scale(InverseScale(t.localScale_), Quaternion::Inverse(t.localRotation_) * v);
  });
  return v;
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
  if (relativeTo == Space::World) {
    SetPosition(Position() + offset);
  } else {
    SetPosition(Position() + TransformDirection(offset));
  }
}

void Transform::Translate(Vector3 offset, const Transform& relativeTo) {
  SetPosition(Position() + relativeTo.TransformDirection(offset));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    localRotation_ = Quaternion::Normalize(localRotation_ * q);
    Touch();
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) {
    localRotation_ = Quaternion::Normalize(localRotation_ * q);
    Touch();
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - Position();
  // Nothing to face when the target is at our own position.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.Position(), worldUp); }

Ref<Transform> Transform::Parent() const {
  if (!parent_) return Ref<Transform>();
  return Ref<Transform>(std::static_pointer_cast<Transform>(parent_->shared_from_this()));
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
  SetParent(parent.Get(), worldPositionStays);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject& self = *owner_;
  if (self.destroyed_ || (parent && parent->owner_->destroyed_)) return;
  for (const Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Debug::LogError("Cannot make '" + self.Name() + "' a child of itself or of its own descendant.");
      return;
    }
  }
  Vector3 wp, ws;
  Quaternion wr;
  if (worldPositionStays) {
    wp = Position();
    wr = Rotation();
    ws = LossyScale();
  }
  Ref<Transform> selfRef(std::static_pointer_cast<Transform>(shared_from_this()));
  Ref<GameObject> selfObj = owner_;
  if (parent_) {
    auto& ch = parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), selfRef), ch.end());
    if (parent_->reportsChanges_) parent_->OnTransformChanged();
  } else if (!self.scene_.IsNull()) {
    auto& roots = self.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), selfObj), roots.end());
  }
  parent_ = parent;
  HierarchyStamp::Bump();
  Touch();
  if (parent) {
    parent->children_.push_back(selfRef);
    if (self.scene_ != parent->owner_->scene_) self.SetSceneRecursive(parent->owner_->scene_);
  } else if (!self.scene_.IsNull() && self.live_ && !self.building_) {
    self.scene_->roots_.push_back(selfObj);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    localScale_ = parent ? Vector3::Scale(ws, InverseScale(parent->LossyScale())) : ws;
    if (cached_) DropCachedWorld();
  }
  self.RefreshActive();
}

Ref<Transform> Transform::Root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return Ref<Transform>(std::static_pointer_cast<Transform>(const_cast<Transform*>(t)->shared_from_this()));
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) throw ArgumentOutOfRangeError("index", "Transform child out of bounds.");
  return children_[index];
}

Ref<Transform> Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Ref<Transform>& c : t->children_) {
      if (c->owner_->Name() == part) {
        next = c.Get();
        break;
      }
    }
    if (!next) return Ref<Transform>();
    t = next;
  }
  if (t == this) return Ref<Transform>();
  return Ref<Transform>(std::static_pointer_cast<Transform>(const_cast<Transform*>(t)->shared_from_this()));
}

bool Transform::IsChildOf(const Transform& parent) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &parent) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& ch = parent_->children_;
    for (size_t i = 0; i < ch.size(); ++i)
      if (ch[i].Get() == this) return static_cast<int>(i);
    return 0;
  }
  if (owner_->scene_.IsNull()) return 0;
  auto& roots = owner_->scene_->roots_;
  for (size_t i = 0; i < roots.size(); ++i)
    if (roots[i].Get() == owner_.Get()) return static_cast<int>(i);
  return 0;
}

namespace {
template <class T>
void MoveTo(std::vector<T>& v, const void* item, int index, const T& value) {
  auto it = std::find_if(v.begin(), v.end(), [&](const T& x) { return x.Get() == item; });
  if (it == v.end()) return;
  v.erase(it);
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, value);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveTo(parent_->children_, this, index, Ref<Transform>(std::static_pointer_cast<Transform>(shared_from_this())));
  } else if (!owner_->scene_.IsNull()) {
    MoveTo(owner_->scene_->roots_, owner_.Get(), index, owner_);
  }
  if (reportsChanges_) OnTransformChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::CopyLocalState(const Transform& source) {
  localPosition_ = source.localPosition_;
  localRotation_ = source.localRotation_;
  localScale_ = source.localScale_;
  Touch();
}

void Transform::DetachChildren() {
  auto children = children_;
  for (const Ref<Transform>& c : children) c->SetParent(nullptr, true);
}
