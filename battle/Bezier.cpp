/*
 * Evaluates points on curves and, for BezierCurveScript, turns sampled points into line objects.
 * The BezierTrans functions work only from their arguments and stored points, while a Bezier keeps
 * a clock that each position request moves forward, so its result depends on how often it is
 * asked. BezierPath samples its segments with the same cubic formula as BezierTrans. On every
 * update the script rereads its nodes, rebuilds the samples and then lays one line between each
 * pair of neighbours.
 */
#include "battle/Bezier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

BezierTrans::BezierTrans(std::vector<BezierPointValue> listPos) : ListBezierPoints(std::move(listPos)) {
  ConvertListBezierPointsToListPoints();
}

BezierTrans::BezierTrans(const std::vector<Ref<Transform>>& listPos, float TangentPower) {
  for (const Ref<Transform>& node : listPos) {
    BezierPointValue v;
    v.Pos = node->Position();
    v.Rota = node->Rotation();
    // The two handles lie opposite each other along the node's forward axis, TangentPower away, so
    // the curve passes through the node without a kink.
    const Vector3 handle = (v.Rota * Vector3::Forward()) * TangentPower;
    v.ForwardTangent = v.Pos + handle;
    v.BackTangent = v.Pos - handle;
    ListBezierPoints.push_back(v);
  }
}

// ListPoints is a snapshot with three entries per point; later edits to ListBezierPoints reach it
// only through another call.
void BezierTrans::ConvertListBezierPointsToListPoints() {
  ListPoints.clear();
  for (const BezierPointValue& p : ListBezierPoints) {
    ListPoints.push_back(p.BackTangent);
    ListPoints.push_back(p.Pos);
    ListPoints.push_back(p.ForwardTangent);
  }
}

Vector3 BezierTrans::GetBezierPointFirstLast(float t, const std::vector<Vector3>& L) {
  if (L.empty()) return Vector3::Zero();
  const size_t n = L.size();
  if (n == 1) return L[0];
  // The inner points keep the cubic curve's weight 3 whatever their number.
  Vector3 p = L[0];
  // Summing offsets from L[0] leaves the first point whatever weight remains. With four points at
  // t = 0.5 the others weigh 0.375, 0.375 and 0.125, leaving 0.125.
  for (size_t k = 1; k + 1 < n; ++k)
    p += (L[k] - L[0]) * (3 * std::pow(1 - t, static_cast<float>(n - 1 - k)) * std::pow(t, static_cast<float>(k)));
  p += (L[n - 1] - L[0]) * std::pow(t, static_cast<float>(n - 1));
  return p;
}

Vector3 BezierTrans::GetBezierPointFirstLast(float t, const std::vector<Ref<Transform>>& nodes) {
  std::vector<Vector3> points;
  points.reserve(nodes.size());
  for (const Ref<Transform>& node : nodes) points.push_back(node->Position());
  return GetBezierPointFirstLast(t, points);
}

Vector3 BezierTrans::GetBezierPointAllPoint(float percentPath) const {
  const size_t n = ListBezierPoints.size();
  if (n < 2) return Vector3::Zero();
  // A closed path has one more segment, from the last point back to the first. With four points
  // closed, seg is 0.25, so a share of 0.6 falls in segment 2 at t = 0.4.
  const float seg = 1.0f / static_cast<float>(n - (ClosePath ? 0 : 1));
  const float local = std::fmod(percentPath, seg);
  const float whole = std::floor(percentPath / seg);
  if (whole < 0 || whole >= static_cast<float>(n)) return Vector3::Zero();
  const auto i = static_cast<size_t>(whole);
  const BezierPointValue& p = ListBezierPoints[i];
  const BezierPointValue& q = ListBezierPoints[(i + 1) % n];
  return CalculateCubicBezierPoint(local / seg, p.Pos, p.ForwardTangent, q.BackTangent, q.Pos);
}

Vector3 BezierTrans::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Leaves curveSpeed and callBackAction in place; RemoveCallback drops the latter.
void Bezier::Reset() {
  countTime = 0;
  BezierListPos.clear();
  BezierListTrans.clear();
}

Vector3 Bezier::GetBezierPos(const std::vector<Vector3>& L) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (L.size() < 3) return {inf, inf, inf};
  // Time advances per call, so two calls in one frame move twice as far. Lists that are too short
  // return before this, leaving the clock and callback untouched.
  countTime += Time::DeltaTime();
  const float u = curveSpeed.Evaluate(countTime);
  const float t = Mathf::Clamp(u, 0.0f, 1.0f);
  Vector3 p = L[0];
  // Blends the running result toward each next point in turn: three points at t = 0.5 weigh 0.25,
  // 0.25 and 0.5.
  for (size_t k = 1; k < L.size(); ++k) p = p + (L[k] - p) * t;
  if (u > 0.99f && callBackAction) {
    // Emptied before the call so that it fires once and the callback can install a successor
    // without it being wiped.
    Callback arrived = std::move(callBackAction);
    callBackAction = {};
    arrived();
  }
  return p;
}

Vector3 Bezier::GetBezierTrans(const std::vector<Ref<Transform>>& nodes) {
  std::vector<Vector3> points;
  points.reserve(nodes.size());
  for (const Ref<Transform>& node : nodes) points.push_back(node->Position());
  return GetBezierPos(points);
}

void BezierPath::CreateCurve(const std::vector<Vector3>& c) {
  const int count = static_cast<int>(c.size());
  // Neighbouring segments share an end point: seven control points make two segments, with 50
  // steps each when pointCount is 100.
  segments = count / 3;
  const int steps = segments == 0 ? 0 : pointCount / segments;
  for (int i = 0; i < count - 3; i += 3) {
    const Vector3 p0 = c[static_cast<size_t>(i)], p1 = c[static_cast<size_t>(i + 1)];
    const Vector3 p2 = c[static_cast<size_t>(i + 2)], p3 = c[static_cast<size_t>(i + 3)];
    if (i == 0) pathPoints.push_back(BezierPathCalculation(p0, p1, p2, p3, 0));
    for (int j = 0; j < steps; ++j)
      pathPoints.push_back(BezierPathCalculation(p0, p1, p2, p3, static_cast<float>(j) / static_cast<float>(steps)));
  }
}

void BezierCurveScript::UpdatePath() {
  std::vector<Vector3> controlPoints;
  // Skipping an absent node shifts the later ones up, which changes which of them act as handles.
  for (const Ref<Transform>& node : objects)
    if (node) controlPoints.push_back(node->Position());
  // CreateCurve appends, so old samples must go first.
  path.DeletePath();
  path.CreateCurve(controlPoints);
}

void BezierCurveScript::Update() {
  UpdatePath();
  size_t drawn = 0;
  // The clamp keeps a negative pointCount from becoming a huge unsigned bound.
  for (size_t i = 1; i < static_cast<size_t>(std::max(path.pointCount, 0)) && i < path.pathPoints.size();
       ++i, ++drawn) {
    const Vector3 start = path.pathPoints[i - 1], end = path.pathPoints[i];
    if (drawn < lines_.size()) {
      // A shorter path in an earlier frame may have hidden this line.
      lines_[drawn]->GetGameObject()->SetActive(true);
      lines_[drawn]->SetPosition(0, start);
      lines_[drawn]->SetPosition(1, end);
    } else {
      lines_.push_back(createLine(start, end, kLineSize, Color::Blue()));
    }
  }
  for (size_t k = drawn; k < lines_.size(); ++k) lines_[k]->GetGameObject()->SetActive(false);
}

Ref<LineRenderer> BezierCurveScript::createLine(Vector3 start, Vector3 end, float lineSize, Color c) {
  Ref<GameObject> canvas = GameObject::Create("canvas" + std::to_string(canvasIndex), GetTransform());
  canvasIndex += 1;
  auto line = canvas->AddComponent<LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetPositionCount(2);
  line->SetPosition(0, start);
  line->SetPosition(1, end);
  line->SetStartWidth(lineSize);
  line->SetEndWidth(lineSize);
  line->SetStartColor(c);
  line->SetEndColor(c);
  auto material = std::make_shared<Material>(shader);
  material->SetColor("_Color", c);
  line->SetMaterial(material);
  return line;
}
