#pragma once
// Curved paths for things that fly or slide along a curve: one curve through a list of points, a
// chain of cubic segments through points with handles, a timed blend with a speed curve, and a
// sampled chain. They only compute points; callers move their own nodes. BezierCurveScript draws a
// sampled chain through scene objects as lines, to check a path in a scene. Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"
#include "engine/render/Render.h"
#include "framework/Delegate.h"

struct BezierPointValue {
  Vector3 Pos;
  Quaternion Rota;
  Vector3 ForwardTangent;
  Vector3 BackTangent;
};

class BezierTrans {
 public:
  std::vector<BezierPointValue> ListBezierPoints;
  std::vector<Vector3> ListPoints;
  bool ClosePath = true;

  BezierTrans() = default;
  explicit BezierTrans(std::vector<BezierPointValue> listPos);
  BezierTrans(const std::vector<Ref<Transform>>& listPos, float TangentPower);
  void Reset() { ListBezierPoints.clear(); }
  void ConvertListBezierPointsToListPoints();
  // The point of one curve from the first to the last point at t (not clamped).
  static Vector3 GetBezierPointFirstLast(float percentPath, const std::vector<Vector3>& ListPos);
  static Vector3 GetBezierPointFirstLast(float percentPath, const std::vector<Ref<Transform>>& ListPos);
  // The point of the chain of segments at a share of the whole path.
  Vector3 GetBezierPointAllPoint(float percentPath) const;
  static Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
};

class Bezier {
 public:
  using Callback = VelmorFW::EventDriven::Delegate<void()>;
  float countTime = 0;
  std::vector<Vector3> BezierListPos;
  std::vector<Ref<Transform>> BezierListTrans;
  AnimationCurve curveSpeed = AnimationCurve::Linear(0, 0, 1, 1);
  Callback callBackAction;

  Bezier() = default;
  explicit Bezier(std::vector<Vector3> listPos) : BezierListPos(std::move(listPos)) {}
  explicit Bezier(std::vector<Ref<Transform>> listPos) : BezierListTrans(std::move(listPos)) {}
  void Reset();
  void ResetTime() { countTime = 0; }
  void RemoveCallback() { callBackAction = {}; }
  // Advances by the frame and blends the points; fewer than three give no position (infinity).
  Vector3 GetBezierPos() { return GetBezierPos(BezierListPos); }
  Vector3 GetBezierPos(const std::vector<Vector3>& list);
  Vector3 GetBezierTrans() { return GetBezierTrans(BezierListTrans); }
  Vector3 GetBezierTrans(const std::vector<Ref<Transform>>& list);
};

class BezierPath {
 public:
  std::vector<Vector3> pathPoints;
  int segments = 0;
  int pointCount = 100;

  void DeletePath() { pathPoints.clear(); }
  void CreateCurve(const std::vector<Vector3>& controlPoints);
  static Vector3 BezierPathCalculation(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return BezierTrans::CalculateCubicBezierPoint(t, p0, p1, p2, p3);
  }
};

// Draws the chain through the positions of `objects` every frame as blue lines, each a child
// object "canvas<n>". The lines made for one frame are reused by the next, so a scene left
// running does not fill up with line objects.
class BezierCurveScript : public Component {
 public:
  static constexpr float kLineSize = 0.25f;

  int canvasIndex = 0;
  std::shared_ptr<Shader> shader;
  BezierPath path;
  std::vector<Ref<Transform>> objects;

  void UpdatePath();
  // A new child line from start to end in this object's space.
  Ref<LineRenderer> createLine(Vector3 start, Vector3 end, float lineSize, Color c);
  // The lines drawn this frame (reused ones included).
  const std::vector<Ref<LineRenderer>>& Lines() const { return lines_; }

 protected:
  void Start() override { UpdatePath(); }
  void Update() override;

 private:
  std::vector<Ref<LineRenderer>> lines_;
};
