/*
 * Turns marker positions into timed arcs and moves the object along them. Start collects and sorts
 * the markers; RefreshTransforms then reads their positions, fits one arc to each three and works
 * out durations. Update advances animationTime and asks ParabolaFly for the position, which picks
 * the arc and passes a length to Parabola3D. Arcs and durations are those of the last refresh, so
 * moved markers count only after another one.
 */
#include "demos/ParabolaPath.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Time.h"

namespace {

using P2 = testturn::Parabola2D;
using P3 = testturn::Parabola3D;

// Names in the order of the current language's collation (ordinal when it is not available).
bool NameBefore(const std::string& left, const std::string& right) {
  // Built on the first call and kept, so a later change of the default locale has no effect on the
  // order.
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status)) c.reset();
    return c;
  }();
  if (!collator) return left < right;
  UErrorCode status = U_ZERO_ERROR;
  return collator->compareUTF8(left, right, status) == UCOL_LESS;
}

// Lists each parent before its children, at any depth; t must not be null.
void Descendants(const Ref<Transform>& t, std::vector<Ref<Transform>>& out) {
  for (int i = 0; i < t->ChildCount(); ++i) {
    Ref<Transform> child = t->GetChild(i);
    out.push_back(child);
    Descendants(child, out);
  }
}

}  // namespace

// ---- Parabola2D ----

P2::Parabola2D(float a_, float b_, float c_, float length) : a(a_), b(b_), c(c_), Length(length) { setMetadata(); }

P2::Parabola2D(Vector2 A, Vector2 B, Vector2 C) {
  // Zero exactly when two x values coincide, which would make the divisions below fail. The three
  // nudges differ in size so that equal values separate.
  float d = (C.x - B.x) * (A.x - B.x) * (A.x - C.x);
  if (d == 0) {
    A.x += 0.00001f;
    B.x += 0.00002f;
    C.x += 0.00003f;
    d = (C.x - B.x) * (A.x - B.x) * (A.x - C.x);
  }
  // Solves for the coefficients: (0, 0), (1, 1), (2, 0) give d = 2, a = -1, b = 2 and c = 0, with
  // the vertex at (1, 1).
  a = (C.x * (A.y - B.y) + B.x * (C.y - A.y) + A.x * (B.y - C.y)) / d;
  b = -(C.x * C.x * (A.y - B.y) + B.x * B.x * (C.y - A.y) + A.x * A.x * (B.y - C.y)) / d;
  c = (B.x * C.x * (B.x - C.x) * A.y + A.x * A.x * (B.x * C.y - C.x * B.y) +
       A.x * (C.x * C.x * B.y - B.x * B.x * C.y)) /
      d;
  setMetadata();
  Length = Vector2::Distance(A, C);
}

void P2::setMetadata() {
  E.x = -b / (2 * a);
  E.y = c + b * E.x + a * E.x * E.x;
}

// ---- Parabola3D ----

void P3::Set(Vector3 a, Vector3 b, Vector3 c) {
  A = a;
  B = b;
  C = c;
  Refresh();
}

void P3::Refresh() {
  auto flat = [](Vector3 from, Vector3 to) { return Vector2::Distance({from.x, from.z}, {to.x, to.z}); };
  // Nearly vertical triples have no usable horizontal run, so they take the separate branch below.
  tooClose = flat(A, B) < 0.1f && flat(B, C) < 0.1f;
  // The sum of the two straight legs, not the length of the curve; timing is based on it.
  Length = Vector3::Distance(A, B) + Vector3::Distance(B, C);
  if (!tooClose) {
    const Vector3 u = (C - A).Normalized();
    // M is the foot of the perpendicular from B to the line AC. The 2D parabola measures x along
    // that line and y away from it: A (0, 0, 0), B (1, 3, 0), C (4, 0, 0) give (0, 0), (1, 3), (4,
    // 0).
    const Vector3 M = A + u * Vector3::Dot(u, B - A);
    parabola2D = Parabola2D({0, 0}, {Vector3::Distance(A, M), Vector3::Distance(B, M)}, {Vector3::Distance(A, C), 0});
    const Vector3 toB = B - M;
    const float m = toB.Magnitude();
    h = (m > 0 ? toB / m : Vector3::Zero()) * parabola2D.E.y;
  } else {
    const Vector3 M = (A + C) * 0.5f;
    const float s1 = B.y >= A.y ? 1.0f : -1.0f, s2 = A.y <= C.y ? 1.0f : -1.0f;
    parabola2D = Parabola2D({0, 0}, {1, s1 * Vector3::Distance(M, B)}, {2, s2 * Vector3::Distance(A, C)});
    h = Vector3::Up();
  }
}

Vector3 P3::GetPositionAtLength(float length) const {
  const float t = length / Length;
  // The x range of the 2D parabola, which must match Refresh: 0 to 2 when tooClose, otherwise the
  // distance from A to C.
  const float s = tooClose ? 2.0f : (C - A).Magnitude();
  const float y = parabola2D.f(t * s);
  const Vector3 n = h.Normalized();
  // A point on the straight line from A to C, pushed out along h by the parabola's height there.
  Vector3 p = A * (1 - t) + C * t + n * y;
  if (tooClose) {
    p.x = A.x;
    p.z = A.z;
  }
  return p;
}

Vector3 P3::getHighestPoint() const {
  const float L = parabola2D.Length;
  const float b2 = parabola2D.b + (C.y - A.y) / L, c2 = parabola2D.c + A.y - C.y;
  const float x = -b2 / (2 * parabola2D.a);
  const float y = c2 + b2 * x + parabola2D.a * x * x;
  return {A.x + x / L * (C.x - A.x), y, A.z + x / L * (C.z - A.z)};
}

// ---- ParabolaFly ----

testturn::ParabolaFly::ParabolaFly(const Ref<Transform>& root) {
  if (root) Descendants(root, Points);
  std::stable_sort(Points.begin(), Points.end(), [](const Ref<Transform>& l, const Ref<Transform>& r) {
    return NameBefore(l->GetGameObject()->Name(), r->GetGameObject()->Name());
  });
  // Neighbouring arcs share an end marker, so k arcs need 2k + 1 points: five make two arcs. Zero
  // points also throw.
  if (Points.size() % 2 == 0) throw ArgumentError("ParabolaRoot needs odd number of points");
  parabolas.resize((Points.size() - 1) / 2);
  partDuration.resize(parabolas.size());
}

void testturn::ParabolaFly::RefreshTransforms(float speed) {
  if (Points.empty()) return;
  completeDuration = 0;
  for (size_t i = 0; i < parabolas.size(); ++i) {
    parabolas[i].Set(Points[2 * i]->Position(), Points[2 * i + 1]->Position(), Points[2 * i + 2]->Position());
    // A speed of zero or less counts as 1, which keeps the duration finite and positive.
    partDuration[i] = parabolas[i].Length / (speed > 0 ? speed : 1.0f);
    completeDuration += partDuration[i];
  }
}

std::pair<int, float> testturn::ParabolaFly::GetParabolaIndexAtTime(float time) const {
  size_t index = 0;
  float left = time;
  // Stops at the last arc, so a time past the end still gives a valid index, with the excess left
  // in the second value. For durations 2 and 3, time 2.5 gives arc 1 and 0.5.
  while (index + 1 < parabolas.size() && partDuration[index] < left) {
    left -= partDuration[index];
    ++index;
  }
  return {static_cast<int>(index), left};
}

Vector3 testturn::ParabolaFly::GetPositionAtTime(float time) const {
  // Must come first, since the index returned for an empty chain is 0 and names no arc.
  if (parabolas.empty()) return Points.empty() ? Vector3::Zero() : Points.front()->Position();
  auto [index, t] = GetParabolaIndexAtTime(time);
  const Parabola3D& arc = parabolas[static_cast<size_t>(index)];
  return arc.GetPositionAtLength(t / partDuration[static_cast<size_t>(index)] * arc.Length);
}

// ---- testturn ----

void testturn::Start() {
  // An unset ParabolaRoot yields no points, so the constructor throws.
  parabolaFly = std::make_shared<ParabolaFly>(ParabolaRoot ? ParabolaRoot->GetTransform() : Ref<Transform>());
  if (Autostart) {
    parabolaFly->RefreshTransforms(Speed);
    FollowParabola();
  }
}

void testturn::FollowParabola() {
  // Durations must be current before the clock restarts, because Update compares the two.
  RefreshTransforms(Speed);
  animationTime = 0;
  if (parabolaFly && !parabolaFly->Points.empty()) GetTransform()->SetPosition(parabolaFly->Points.front()->Position());
  Animation = true;
}

void testturn::Update() {
  // Cleared on each update, so it is true only for the frame in which the object enters another
  // arc.
  nextParbola = false;
  if (!Animation || !parabolaFly) return;
  if (animationTime < parabolaFly->completeDuration) {
    const int before = parabolaFly->GetParabolaIndexAtTime(animationTime).first;
    animationTime += Time::DeltaTime();
    GetTransform()->SetPosition(parabolaFly->GetPositionAtTime(animationTime));
    nextParbola = parabolaFly->GetParabolaIndexAtTime(animationTime).first != before;
  } else if (animationTime > parabolaFly->completeDuration) {
    // kStopped exceeds any real duration, so StopFollow, and the initial value, lead here on the
    // next update and switch Animation off.
    animationTime = kStopped;
    Animation = false;
  }
}

void testturn::RefreshTransforms(float speed) {
  if (parabolaFly) parabolaFly->RefreshTransforms(speed);
}

Vector3 testturn::getHighestPoint(int parabolaIndex) const {
  // With a path present, an index out of range throws from the bounds-checked access.
  return parabolaFly ? parabolaFly->getHighestPoint(parabolaIndex) : Vector3::Zero();
}

std::vector<Ref<Transform>> testturn::getPoints() const {
  return parabolaFly ? parabolaFly->Points : std::vector<Ref<Transform>>{};
}

Vector3 testturn::GetPositionAtTime(float time) const {
  return parabolaFly ? parabolaFly->GetPositionAtTime(time) : Vector3::Zero();
}

float testturn::GetDuration() const { return parabolaFly ? parabolaFly->GetDuration() : 0; }

float testturn::DistanceToLine(const Ray& ray, Vector3 point) {
  // The cross product equals the distance only for a direction of unit length.
  return Vector3::Cross(ray.direction, point - ray.origin).Magnitude();
}

Vector3 testturn::ClosestPointInLine(const Ray& ray, Vector3 point) {
  // Also needs a unit direction; the result may lie behind the ray's origin.
  return ray.origin + ray.direction * Vector3::Dot(ray.direction, point - ray.origin);
}

Vector3 testturn::Parabola(Vector3 start, Vector3 end, float height, float t) {
  // Zero at t = 0 and 1, and equal to height at 0.5; height 2 at t = 0.25 gives 1.5. Here t is not
  // clamped, so beyond the ends the height keeps falling while x and z stay put.
  const float f = -4 * height * t * t + 4 * height * t;
  const float k = std::clamp(t, 0.0f, 1.0f);
  const Vector3 mid = Vector3::Lerp(start, end, k);
  return {mid.x, f + (start.y + (end.y - start.y) * k), mid.z};
}

Vector2 testturn::Parabola(Vector2 start, Vector2 end, float height, float t) {
  const float f = -4 * height * t * t + 4 * height * t;
  const float k = std::clamp(t, 0.0f, 1.0f);
  const Vector2 mid = Vector2::Lerp(start, end, k);
  return {mid.x, f + (start.y + (end.y - start.y) * k)};
}
