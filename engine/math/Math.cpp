/*
 * Implements the scalar, vector, quaternion, colour and matrix maths of the engine. The types lean
 * on each other: Vector2 damping runs through Vector3, turning a Vector3 along an arc runs through
 * quaternions, and matrices take their rotation from a quaternion. Clamped blends limit t and
 * forward to their unclamped twins. No function keeps state between calls; damping stores its
 * velocity in the caller's variable, which must be passed back on the next call. Matrices are
 * indexed row first and multiply column vectors.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "base/Errors.h"
#include "base/Numeric.h"

// ---- Mathf ----

float Mathf::Round(float v) { return RoundToEven(v); }
// The floor comes before the conversion because truncation alone rounds towards zero: -1.5 must
// give -2, not -1.
int Mathf::FloorToInt(float v) { return TruncToInt32(std::floor(static_cast<double>(v))); }
int Mathf::CeilToInt(float v) { return TruncToInt32(std::ceil(static_cast<double>(v))); }
// The leading :: picks the free function; without it this member would call itself without end.
int Mathf::RoundToInt(float v) { return ::RoundToInt(v); }

// Floor, unlike a remainder, brings negative values into range: -30 with length 360 gives 330. The
// clamp catches rounding at the edges, so the result can equal length itself. The length must be
// positive.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
  // One full swing there and back is two lengths. For t = 5 and length 3, the repeat over 6 leaves
  // 5, and 3 - |5 - 3| gives 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // Picks the shorter way round, within -180 and 180: from 350 to 10 gives 20, from 10 to 350
  // gives 340 and then -20. An exact half turn stays at +180.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: from 350 to 10 with t = 1 this returns 370.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Arriving returns target itself, without rounding error. A negative maxDelta fails this test,
  // so the step below then leads away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given, not as the equivalent angle next to current.
  // From 350 to 10, a maxDelta of 30 returns 10, while 5 returns 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger value: around 1000 it is about 0.001. The Epsilon term
  // takes over near zero, where a relative tolerance would shrink to nothing.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // Moves along the closed-form path of a critically damped spring, so the result stays stable for
  // long frames. The lower limit keeps the division for omega finite.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance the spring sees is what limits the speed. The target is then shifted to
  // match, so the real one has to be kept in originalTarget for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  float output = target + (change + temp) * k;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // After the snap the output equals the target, so the spring comes to rest with velocity 0 and
    // does not swing back.
    velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Replaces the target by its equivalent nearest to current, so the spring takes the short way
  // round. The result can therefore leave the range 0 to 360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

// Brings an angle into [0, 360): -90 gives 270 and 725 gives 5.
float WrapAngle360(float degrees) {
  // Most angles already lie within one turn, where the remainder is the angle itself, exactly:
  // the library call is skipped for them.
  double d = static_cast<double>(degrees);
  // Written as a negated range test so that NaN also goes to fmod, which returns NaN.
  if (!(d > -360.0 && d < 360.0)) d = std::fmod(d, 360.0);
  if (d < 0) d += 360.0;
  float f = static_cast<float>(d);
  // A tiny negative angle such as -1e-9 becomes just under 360 in double but rounds to 360 as a
  // float; it has to read 0 to stay below the upper bound.
  if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into +0
  return f;
}

// ---- Vector2 ----

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  // Below this length the direction is mostly rounding noise, so the result is zero and the
  // division is avoided.
  return m > 1e-5f ? *this / m : Zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float sq = d.SqrMagnitude();
  // Comparing squares saves the root, but squaring loses the sign, so a negative maxDelta is
  // excluded by its own test. The zero check also protects the division below.
  if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
  return current + d / std::sqrt(sq) * maxDelta;
}
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  float sq = v.SqrMagnitude();
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}
// n must have unit length; any other length scales the part that is flipped.
Vector2 Vector2::Reflect(Vector2 v, Vector2 n) { return v - 2.0f * Dot(v, n) * n; }
float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  float a = Angle(from, to);
  // The z part of the cross product gives the side: from (1, 0) to (0, 1) it is 1, so
  // counterclockwise turns are positive.
  return (from.x * to.y - from.y * to.x) < 0 ? -a : a;
}
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  // Solved as one vector with z = 0, so the speed limit applies to its whole length and not to x
  // and y separately.
  Vector3 v(velocity.x, velocity.y, 0);
  Vector3 r = Vector3::SmoothDamp(Vector3(current), Vector3(target), v, smoothTime, maxSpeed, deltaTime);
  velocity = v.XY();
  return r.XY();
}
float& Vector2::operator[](int i) {
  if (i == 0) return x;
  if (i == 1) return y;
  throw ArgumentOutOfRangeError("index");
}
// The cast only lets the const version share the checked lookup; the value is returned as a copy,
// so nothing is written.
float Vector2::operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

// ---- Vector3 ----

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

namespace {
// A unit vector perpendicular to v (v need not be normalised, must not be zero).
Vector3 AnyPerpendicular(Vector3 v) {
  Vector3 c = Vector3::Cross(v, Vector3::Right());
  // The product with Right vanishes when v lies along x, and Up is then certain not to be
  // parallel. The limit scales with v's own squared length, so the choice does not depend on how
  // long v is.
  if (c.SqrMagnitude() < 1e-8f * v.SqrMagnitude()) c = Vector3::Cross(v, Vector3::Up());
  return c.Normalized();
}
}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  float la = a.Magnitude(), lb = b.Magnitude();
  // A vector of almost no length has no direction to turn, so the blend is linear.
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 da = a / la, db = b / lb;
  float dot = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
  // Length and direction are blended apart. Halfway from (2, 0, 0) to (0, 4, 0) the length is 3
  // and the turn 45 degrees, giving about (2.12, 2.12, 0).
  float length = la + (lb - la) * t;
  // Nearly parallel directions have a cross product too small for a reliable axis; over so small
  // an angle the straight line is as good as the arc.
  if (dot > 0.99999f) return LerpUnclamped(da, db, t).Normalized() * length;
  // Opposite directions have no unique plane of rotation, so an arbitrary perpendicular serves as
  // the axis.
  Vector3 axis = dot < -0.99999f ? AnyPerpendicular(da) : Cross(da, db).Normalized();
  float angle = std::acos(dot) * Mathf::Rad2Deg;
  return (Quaternion::AngleAxis(angle * t, axis) * da) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float sq = d.SqrMagnitude();
  if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  float lc = current.Magnitude(), lt = target.Magnitude();
  if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 dc = current / lc, dt = target / lt;
  float dot = Mathf::Clamp(Dot(dc, dt), -1.0f, 1.0f);
  // The length approaches the target's at its own rate, independent of the turn.
  float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
  if (dot > 0.999999f) return dt * length;
  float angle = std::acos(dot);
  Vector3 axis = dot < -0.999999f ? AnyPerpendicular(dc) : Cross(dc, dt).Normalized();
  // Limited to the remaining angle so the turn ends on the target. The limit is in radians and is
  // converted for AngleAxis, which takes degrees.
  float step = Mathf::Min(maxRadiansDelta, angle);
  return (Quaternion::AngleAxis(step * Mathf::Rad2Deg, axis) * dc) * length;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.SqrMagnitude();
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 n) {
  float sq = Dot(n, n);
  // Without a usable normal the projection is zero, and ProjectOnPlane returns v unchanged, so the
  // two results still add up to v. Dividing by sq lets n have any length.
  if (sq < Mathf::Epsilon) return Zero();
  return n * (Dot(v, n) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
  float sq = Dot(n, n);
  if (sq < Mathf::Epsilon) return v;
  return v - n * (Dot(v, n) / sq);
}

Vector3 Vector3::Reflect(Vector3 d, Vector3 n) { return d - 2.0f * Dot(n, d) * n; }

float Vector3::Angle(Vector3 from, Vector3 to) {
  // Worked in double because the arc cosine is very steep near 1: in float, small angles would
  // collapse to 0 or come out in coarse steps.
  double fx = from.x, fy = from.y, fz = from.z, tx = to.x, ty = to.y, tz = to.z;
  double denom = std::sqrt((fx * fx + fy * fy + fz * fz) * (tx * tx + ty * ty + tz * tz));
  if (denom < 1e-15) return 0.0f;
  double c = std::clamp((fx * tx + fy * ty + fz * tz) / denom, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 57.29577951308232);
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  // The axis only decides the sign; the size is the full angle between the vectors, not the angle
  // seen along the axis.
  return Dot(axis, Cross(from, to)) < 0 ? -a : a;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 originalTarget = target;
  // Clamps the vector's length, which limits the speed equally in every direction. The steps
  // otherwise follow Mathf::SmoothDamp.
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  target = current - change;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  Vector3 output = target + (change + temp) * k;
  // The output has passed the target when the way from target to output still points along the
  // original direction of travel.
  if (Dot(originalTarget - current, output - originalTarget) > 0) {
    output = originalTarget;
    velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : Zero();
  }
  return output;
}

float& Vector3::operator[](int i) {
  if (i == 0) return x;
  if (i == 1) return y;
  if (i == 2) return z;
  throw ArgumentOutOfRangeError("index");
}
float Vector3::operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

// ---- Quaternion ----

namespace {
// A vector or a quaternion is handed back in two registers, x and y sharing the first. Left to
// itself the compiler joins the two halves through two narrow stores and one wide load, which the
// processor cannot forward: a stall on every return of these small, hot functions. Joined in the
// registers instead, the values are the same bits.
Vector3 Joined(float x, float y, float z) {
#if defined(__SSE__)
  // Interleaving the low lanes gives (x, y, 0, 0), and the copy takes the first eight bytes. This
  // needs x and y to lie next to each other in Vector3.
  const __m128 xy = _mm_unpacklo_ps(_mm_set_ss(x), _mm_set_ss(y));
  Vector3 r;
  std::memcpy(&r.x, &xy, 2 * sizeof(float));
  r.z = z;
  return r;
#else
  return {x, y, z};
#endif
}

Quaternion Joined(float x, float y, float z, float w) {
#if defined(__SSE__)
  const __m128 xy = _mm_unpacklo_ps(_mm_set_ss(x), _mm_set_ss(y));
  const __m128 zw = _mm_unpacklo_ps(_mm_set_ss(z), _mm_set_ss(w));
  Quaternion r;
  std::memcpy(&r.x, &xy, 2 * sizeof(float));
  // Likewise needs z and w to be adjacent in Quaternion.
  std::memcpy(&r.z, &zw, 2 * sizeof(float));
  return r;
#else
  return {x, y, z, w};
#endif
}
}  // namespace

namespace {
// Most rotations built from angles turn about one or two axes: a zero angle gives its sine and
// cosine exactly (the signed zero and one) without the library call, which also saves and
// restores the rounding mode.
void HalfAngleSinCos(double h, double& s, double& c) {
  if (h == 0) {
    s = h;
    c = 1;
  } else {
    s = std::sin(h);
    c = std::cos(h);
  }
}
}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // Degrees to half angles in radians. A vector is turned about z first, then x, then y. Euler(0,
  // 90, 0) has a half angle of 45 degrees and gives about (0, 0.707, 0, 0.707).
  double hx = x * 0.5 * 0.017453292519943295, hy = y * 0.5 * 0.017453292519943295, hz = z * 0.5 * 0.017453292519943295;
  double sx, cx, sy, cy, sz, cz;
  HalfAngleSinCos(hx, sx, cx);
  HalfAngleSinCos(hy, sy, cy);
  HalfAngleSinCos(hz, sz, cz);
  // qy * qx * qz
  double qx = cy * sx * cz + sy * cx * sz;
  double qy = sy * cx * cz - cy * sx * sz;
  double qz = cy * cx * sz - sy * sx * cz;
  double qw = cy * cx * cz + sy * sx * sz;
  return Joined(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw));
}

Vector3 Quaternion::EulerAngles() const {
  // Dividing by the length makes the matrix entries below right for quaternions that are not of
  // unit length too.
  double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z +
                       static_cast<double>(w) * w);
  if (n < 1e-12) return Vector3::Zero();
  double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  // Just the entries of the rotation matrix that the angles need, named by row and column. They
  // match the y, x, z order of Euler, so a change to one must be made in the other.
  double m02 = 2 * (qx * qz + qw * qy);
  double m12 = 2 * (qy * qz - qw * qx);
  double m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz);
  double m11 = 1 - 2 * (qx * qx + qz * qz);
  double m00 = 1 - 2 * (qy * qy + qz * qz);
  double m20 = 2 * (qx * qz - qw * qy);
  constexpr double r2d = 57.29577951308232;
  double ax, ay, az;
  // In that order m12 is minus the sine of the x angle; the clamp keeps rounding from handing asin
  // a value beyond 1.
  double s = std::clamp(-m12, -1.0, 1.0);
  // A body turned about one axis only (a roll, a yaw) gives zero arguments here: the arc sine of a
  // zero and the angle of a zero over a positive x are that zero, sign and all, so the library
  // calls are skipped.
  ax = s == 0 ? s : std::asin(s);
  // Near an x of 90 degrees either way its cosine vanishes, and with it both arguments of the two
  // atan2 calls below.
  if (std::fabs(s) < 0.9999999) {
    ay = m02 == 0 && m22 > 0 ? m02 : std::atan2(m02, m22);
    az = m10 == 0 && m11 > 0 ? m10 : std::atan2(m10, m11);
  } else {
    // Gimbal lock: the roll folds into the yaw.
    az = 0;
    // Yaw and roll then turn about the same line, so just their combination can be recovered:
    // Euler(90, 30, 10) reads back as about (90, 20, 0), the same rotation.
    ay = std::atan2(-m20, m00);
  }
  return Joined(WrapAngle360(static_cast<float>(ax * r2d)), WrapAngle360(static_cast<float>(ay * r2d)),
                WrapAngle360(static_cast<float>(az * r2d)));
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // An axis without direction gives no rotation, not a quaternion of broken length.
  if (n.SqrMagnitude() == 0) return Identity();
  double h = degrees * 0.5 * 0.017453292519943295;
  float s = static_cast<float>(std::sin(h));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(h))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalized();
  // q and -q are the same rotation. Choosing w >= 0 keeps the angle at 180 or less: 270 degrees
  // about up comes back as 90 about down.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  double angle = 2.0 * std::acos(std::clamp(static_cast<double>(q.w), -1.0, 1.0));
  double s = std::sqrt(std::max(0.0, 1.0 - static_cast<double>(q.w) * q.w));
  degrees = static_cast<float>(angle * 57.29577951308232);
  // s is the sine of the half angle. Near zero there is no rotation to speak of and no axis to
  // recover, so a fixed one is returned.
  if (s < 1e-6) {
    axis = Vector3::Right();
  } else {
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
  }
}

namespace {
// Rotation matrix columns (right, up, forward) to a quaternion.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // The columns must be perpendicular unit vectors. Each branch takes one component from a square
  // root and the rest from sums or differences divided by s, which is four times that component.
  // Choosing the branch by the trace and the largest diagonal entry keeps s well away from zero.
  double m00 = r.x, m10 = r.y, m20 = r.z;
  double m01 = u.x, m11 = u.y, m21 = u.z;
  double m02 = f.x, m12 = f.y, m22 = f.z;
  double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    // A half turn about y has the diagonal -1, 1, -1 and lands here: s = 4, qy = 1 and the other
    // components are 0.
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion::Normalize(
      {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  // A zero up vector also ends here, since its cross product is zero as well.
  if (r.SqrMagnitude() < 1e-12f) {
    // Up is parallel to forward: the shortest turn from +Z.
    return FromToRotation(Vector3::Forward(), f);
  }
  r = r.Normalized();
  // Up is rebuilt from the other two axes, so the caller's up need not be perpendicular to
  // forward. FromBasis depends on that.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrMagnitude() == 0 || b.SqrMagnitude() == 0) return Identity();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return Identity();
  // For opposite vectors both the cross product and 1 + d vanish, leaving nothing to normalise, so
  // a half turn about some perpendicular is built directly.
  if (d < -0.999999f) return AngleAxis(180.0f, AnyPerpendicular(a));
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin θ and the last part is 1 + cos θ; their ratio is tan(θ/2), so
  // normalising yields the half-angle quaternion without trigonometry. At 90 degrees both are 1
  // and become 0.707.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

// Built without the straight-line vectoriser (the slerp): the quaternions arrive
// as two register halves each, and the vector code reloaded them whole from the halves' spill
// slots, a store-forwarding stall on every call. The scalar code does the same operations in the
// same order, so the results are the same, and every frame of a turning vehicle pays for these
// calls. Only GCC has the switch.
#if defined(__clang__)
#define SHOREHOLD_SCALAR_ONLY
#else
#define SHOREHOLD_SCALAR_ONLY [[gnu::optimize("no-tree-slp-vectorize")]]
#endif
float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as the same rotation, so the angle is at most 180.
  // Near-equal rotations give exactly 0, which RotateTowards tests for.
  float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

SHOREHOLD_SCALAR_ONLY Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = Normalize(a);
  b = Normalize(b);
  double d = Dot(a, b);
  // With a negative dot product the blend would go the long way round; negating b keeps its
  // rotation and takes the short way.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  double wa, wb;
  // For close rotations sin θ nears zero and the division below loses its precision. Plain weights
  // are accurate enough here, and the final Normalize restores the length.
  if (d > 0.9995) {
    wa = 1 - t;
    wb = t;
  } else {
    double theta = std::acos(std::min(d, 1.0));
    double s = std::sin(theta);
    // With θ = 60 degrees and t = 0.5 both weights are sin 30 / sin 60 = 0.577.
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion r(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
               static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w));
  return Normalize(r);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  a = Normalize(a);
  b = Normalize(b);
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  // Blending straight and then normalising follows the same arc as Slerp without trigonometry, but
  // not at an even pace: the turn is fastest in the middle.
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Also keeps a zero angle out of the division. For rotations 90 degrees apart, a limit of 30
  // gives t = 1/3; a negative limit gives a negative t and turns away from the target.
  if (angle == 0.0f || maxDegreesDelta >= angle) return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

// ---- Color ----

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
// With t outside 0 to 1 the channels can leave their usual range; nothing limits them here.
Color Color::LerpUnclamped(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::Zero() {
  Matrix4x4 r;
  for (auto& row : r.m)
    for (float& v : row) v = 0;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  // Fills in the last column alone and relies on a default Matrix4x4 being the identity, as Rotate
  // and Scale do for the entries they leave.
  Matrix4x4 r;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // Without this a quaternion of another length would put skew or scale into the matrix.
  q = Quaternion::Normalize(q);
  Matrix4x4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = 1 - 2 * (yy + zz);
  r.m[0][1] = 2 * (xy - wz);
  r.m[0][2] = 2 * (xz + wy);
  r.m[1][0] = 2 * (xy + wz);
  r.m[1][1] = 1 - 2 * (xx + zz);
  r.m[1][2] = 2 * (yz - wx);
  r.m[2][0] = 2 * (xz - wy);
  r.m[2][1] = 2 * (yz + wx);
  r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

// The rightmost factor acts first: a point is scaled, then rotated, then moved. Another order
// would scale or rotate the translation too.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r = Matrix4x4::Zero();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  float in[4] = {v.x, v.y, v.z, v.w}, out[4];
  for (int i = 0; i < 4; ++i) out[i] = a.m[i][0] * in[0] + a.m[i][1] * in[1] + a.m[i][2] * in[2] + a.m[i][3] * in[3];
  return {out[0], out[1], out[2], out[3]};
}

// Writes to a separate matrix, since swapping in place would need each pair handled once.
Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
  return r;
}

namespace {
// Fills inv with the cofactors already transposed, so Inverse only has to divide by det. Double
// precision limits the loss when products of similar size cancel.
void Cofactors(const float (&a)[4][4], double (&inv)[16], double& det) {
  double s[16];
  // Flattened row by row, so entry (row, column) is s[row * 4 + column]; inv uses the same layout.
  for (int i = 0; i < 16; ++i) s[i] = a[i / 4][i % 4];
  inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
           s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
  inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
           s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
  inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
           s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
  inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
            s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
  inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
           s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
  inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
           s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
  inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
           s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
  inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
            s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
  inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] + s[13] * s[2] * s[7] -
           s[13] * s[3] * s[6];
  inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
           s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
  inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
            s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
  inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
            s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
  inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] - s[9] * s[2] * s[7] +
           s[9] * s[3] * s[6];
  inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] + s[8] * s[2] * s[7] -
           s[8] * s[3] * s[6];
  inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] - s[8] * s[1] * s[7] +
            s[8] * s[3] * s[5];
  inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] + s[8] * s[1] * s[6] -
            s[8] * s[2] * s[5];
  // Expansion along the first row, reusing its cofactors from the first column of inv. For a scale
  // of (2, 4, 5), inv[0] is 20 and det is 40, so the first entry of the inverse is 0.5.
  det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
}
}  // namespace

float Matrix4x4::Determinant() const {
  double inv[16], det;
  Cofactors(m, inv, det);
  return static_cast<float>(det);
}

Matrix4x4 Matrix4x4::Inverse() const {
  double inv[16], det;
  Cofactors(m, inv, det);
  // Just an exact 0 counts as singular, as from a scale with a zero axis. The all-zero result
  // tells the caller that there is no inverse.
  if (det == 0) return Zero();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i / 4][i % 4] = static_cast<float>(inv[i] / det);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  // The fourth component 1 brings in the translation, and dividing by the resulting w applies a
  // projection. A w of 0 skips the division and returns the undivided values.
  Vector4 v = *this * Vector4(p.x, p.y, p.z, 1);
  if (v.w == 0) return {v.x, v.y, v.z};
  return {v.x / v.w, v.y / v.w, v.z / v.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  // Ignores the bottom row and the division, which is enough for matrices such as those from TRS,
  // where that row is (0, 0, 0, 1). A projection needs MultiplyPoint.
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // Leaves out the translation column, since a direction has no position. Rotation and scale still
  // apply, so the length can change.
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
