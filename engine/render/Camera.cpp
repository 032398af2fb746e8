/*
 * Serves the screen settings from the running engine's render system and converts points between
 * world, viewport and screen space for perspective cameras. A camera joins the render system's
 * list while enabled, under a sequence number it draws once, and the camera lookups walk that
 * list. World conversions meet in viewport space, with the screen forms only scaling by pixel
 * size. Projections and frustum planes first go through one lens check, which also yields the
 * tangent they share.
 */
#include "engine/render/Camera.h"

#include <bit>
#include <cmath>

#include "engine/core/detail/EngineState.h"
#include "engine/render/Render.h"
#include "engine/render/detail/RenderSystem.h"

namespace {
RenderSystem& Sys() { return engine_detail::Renders(CurrentState()); }
// Keeps a point in the camera's plane finite.
constexpr float kMinDepth = 1e-7f;
}  // namespace

// ---- screen ----

int Screen::Width() { return Sys().screenWidth; }
int Screen::Height() { return Sys().screenHeight; }
bool Screen::FullScreen() { return Sys().fullScreen; }
void Screen::SetResolution(int width, int height, bool fullScreen) {
  // Checked before any field is written, so a refused size leaves the previous resolution and
  // full-screen flag in place.
  if (width < 1 || height < 1)
    throw ArgumentOutOfRangeError(
        "width", "A screen of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is not possible.");
  RenderSystem& s = Sys();
  s.screenWidth = width;
  s.screenHeight = height;
  s.fullScreen = fullScreen;
}
float Screen::Dpi() { return Sys().dpi; }
void Screen::SetDpi(float dpi) { Sys().dpi = dpi; }
ScreenOrientation Screen::Orientation() { return Sys().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { Sys().orientation = orientation; }
// The reference is to the render system's own list, so a later SetCutouts changes what its holder
// sees.
const std::vector<Rect>& Screen::Cutouts() { return Sys().cutouts; }
void Screen::SetCutouts(std::vector<Rect> cutouts) { Sys().cutouts = std::move(cutouts); }

// ---- camera ----

Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView_(other.fieldOfView_),
      aspect_(other.aspect_),
      near_(other.near_),
      far_(other.far_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      layerCullDistances_(other.layerCullDistances_),
      targetTexture_(other.targetTexture_) {}

Camera::~Camera() {
  if (!listed_) return;
  // Looks the state up without requiring it, unlike Sys(), because a camera may be destroyed when
  // no engine or subsystems are there.
  if (EngineState* s = TryCurrentState(); s && s->subsystems) engine_detail::Renders(*s).cameras.Remove(this);
}

void Camera::Awake() {
  if (seq_ < 0) seq_ = Sys().nextSeq++;
}
void Camera::OnEnable() {
  // A number is drawn only while seq_ is negative, so switching a camera off and on keeps its
  // place in the order. The copy constructor leaves seq_ and listed_ at their defaults, so a copy
  // draws its own number and is listed separately.
  if (seq_ < 0) seq_ = Sys().nextSeq++;
  if (!listed_) Sys().cameras.Add(seq_, this);
  listed_ = true;
}
void Camera::OnDisable() {
  if (listed_) Sys().cameras.Remove(this);
  listed_ = false;
}

Ref<Camera> Camera::Main() {
  Ref<Camera> found;
  Sys().cameras.ForEach([&](Camera& c) {
    // The walk goes on after a match, so the null test is what keeps the first one.
    if (found.IsNull() && c.IsActiveAndEnabled() && c.CompareTag("MainCamera"))
      found = std::static_pointer_cast<Camera>(c.shared_from_this());
  });
  return found;
}

std::vector<Ref<Camera>> Camera::AllCameras() {
  std::vector<Ref<Camera>> out;
  Sys().cameras.ForEach([&](Camera& c) {
    if (c.IsActiveAndEnabled()) out.push_back(std::static_pointer_cast<Camera>(c.shared_from_this()));
  });
  return out;
}

int Camera::PixelWidth() const { return targetTexture_ ? targetTexture_->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return targetTexture_ ? targetTexture_->Height() : Screen::Height(); }

float Camera::Aspect() const {
  // Zero stands for "not set", so SetAspect(0) acts like ResetAspect.
  if (aspect_ != 0) return aspect_;
  int w, h;
  if (targetTexture_) {
    w = targetTexture_->Width();
    h = targetTexture_->Height();
  } else {
    // The screen's size, reached once for both sides: every projection asks for the aspect.
    const RenderSystem& s = Sys();
    w = s.screenWidth;
    h = s.screenHeight;
  }
  // A height of 0 gives an aspect of 0, which CheckedTanHalf then refuses, instead of a division
  // by zero.
  return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.0f;
}

namespace {
// The tangent of half the last field of view asked for: the cameras that project points keep
// theirs for frames on end, and each projection would otherwise call the library again.
float TanHalfOf(float fieldOfView) {
  // One slot per thread, shared by all cameras: two with different fields of view recompute
  // whenever they alternate. The known flag keeps the first call from trusting the initial zeros.
  thread_local float lastView = 0, lastTan = 0;
  thread_local bool known = false;
  if (!known || lastView != fieldOfView) {
    lastTan = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    lastView = fieldOfView;
    known = true;
  }
  return lastTan;
}

// The refusal is built apart from the check: every projection runs the check, and with the
// message building out of the way the check sits inside each projection without a call.
[[gnu::cold, gnu::noinline, noreturn]] void RefuseProjection(const std::string& name, float fieldOfView, float aspect) {
  // Blames the field of view first; past this test the aspect must be what failed.
  if (!(fieldOfView > 0 && fieldOfView < 180))
    throw InvalidOperationError("Camera " + name + " has a field of view of " + std::to_string(fieldOfView) +
                                " degrees; points cannot be projected.");
  throw InvalidOperationError("Camera " + name + " has an aspect of " + std::to_string(aspect) +
                              "; points cannot be projected.");
}
}  // namespace

[[gnu::always_inline]] inline float Camera::CheckedTanHalf(float& aspect) const {
  aspect = Aspect();
  // The comparisons are negated so that NaN, for which each of them is false, is refused too.
  if (!(fieldOfView_ > 0 && fieldOfView_ < 180) || !(aspect > 0)) [[unlikely]]
    RefuseProjection(Name(), fieldOfView_, aspect);
  return TanHalfOf(fieldOfView_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  float aspect;
  const float tanHalf = CheckedTanHalf(aspect);
  const Ref<Transform>& t = GetTransform();
  // Only rotation and position are undone, not the transform's scale, so depth stays in world
  // units. With a 90 degree view and aspect 1 (tangent 1), a local point (2, 0, 4) lands at
  // viewport (0.75, 0.5, 4).
  Vector3 local = Quaternion::Inverse(t->Rotation()) * (world - t->Position());
  float z = local.z;
  // Only the divisor is held away from zero, keeping its sign; the caller still gets the true
  // depth.
  float w = std::fabs(z) < kMinDepth ? (z < 0 ? -kMinDepth : kMinDepth) : z;
  return {0.5f + 0.5f * local.x / (w * tanHalf * aspect), 0.5f + 0.5f * local.y / (w * tanHalf), z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  float aspect;
  const float tanHalf = CheckedTanHalf(aspect);
  // Depth multiplies the offsets back: (0.75, 0.5, 4) gives local (2, 0, 4) with tangent and
  // aspect 1. At depth 0 every viewport point collapses onto the camera's position.
  Vector3 local{(v.x - 0.5f) * 2 * tanHalf * aspect * v.z, (v.y - 0.5f) * 2 * tanHalf * v.z, v.z};
  const Ref<Transform>& t = GetTransform();
  return t->Position() + t->Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(PixelWidth()), s.y / static_cast<float>(PixelHeight()), s.z};
}
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  // The incoming z is ignored in favour of the near distance, which must be above 0 for the
  // direction to point forward.
  Vector3 onNear = ViewportToWorldPoint({v.x, v.y, near_});
  return Ray(onNear, onNear - GetTransform()->Position());
}
Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

std::array<Plane, 6> Camera::FrustumPlanes() const {
  float aspect;
  const float tanHalf = CheckedTanHalf(aspect);
  const Ref<Transform>& t = GetTransform();
  const uint32_t fov = std::bit_cast<uint32_t>(fieldOfView_), asp = std::bit_cast<uint32_t>(aspect),
                 nearBits = std::bit_cast<uint32_t>(near_), farBits = std::bit_cast<uint32_t>(far_);
  FrustumMemo& m = frustum_;
  // The memo holds only if the same transform's chain has no write later than the stamp and the
  // lens values match bit for bit. A new input to the planes must join this test.
  if (m.has && m.at == t.Get() && t->ChainVersion() <= m.stamp && m.fov == fov && m.aspect == asp &&
      m.near == nearBits && m.far == farBits)
    return m.planes;
  const Quaternion q = t->Rotation();
  const Vector3 p = t->Position(), forward = q * Vector3::Forward();
  const float tx = tanHalf * aspect;
  // Side planes pass through the camera's position. With tangent and aspect 1, the left normal (1,
  // 0, 1) gives 0 for the edge point (-5, 0, 5) and a positive value for (0, 0, 5) inside.
  auto side = [&](Vector3 localNormal) { return Plane(q * localNormal, p); };
  m.planes = {side({1, 0, tx}),
              side({-1, 0, tx}),
              side({0, 1, tanHalf}),
              side({0, -1, tanHalf}),
              Plane(forward, p + forward * near_),
              Plane(-forward, p + forward * far_)};
  m.stamp = Transform::ChangeCounter();
  m.at = t.Get();
  m.fov = fov;
  m.aspect = asp;
  m.near = nearBits;
  m.far = farBits;
  m.has = true;
  return m.planes;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& pl : planes) {
    const Vector3 n = pl.normal;
    // The box's half size measured along the normal. For extents (1, 2, 3) and normal (0, 0, 1) it
    // is 3: a centre at distance -2 still reaches inside, one at -4 does not.
    float reach = b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
    if (pl.GetDistanceToPoint(b.center) + reach < 0) return false;
  }
  // True means no single plane excludes the box; one beyond a corner of the frustum can still
  // pass.
  return true;
}
