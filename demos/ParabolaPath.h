#pragma once
// A developer component that moves its own object along a chain of parabolic arcs through the
// marker points under a root object, at a constant speed along the arcs. The geometry: a parabola
// in a plane (Parabola2D), one arc through three points in space (Parabola3D) and the chain of
// arcs with its timing (ParabolaFly).
#include <cstdint>
#include <limits>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/math/Geometry.h"
#include "engine/math/Math.h"

class testturn : public Component {
 public:
  class Parabola2D {
   public:
    float a = 0, b = 0, c = 0;
    Vector2 E;  // the vertex
    float Length = 0;

    Parabola2D() = default;
    Parabola2D(float a, float b, float c, float length);
    // Through three points of the plane; points sharing an x value are nudged apart first.
    Parabola2D(Vector2 A, Vector2 B, Vector2 C);
    float f(float x) const { return a * x * x + b * x + c; }
    void setMetadata();
  };

  class Parabola3D {
   public:
    float Length = 0;
    Vector3 A, B, C;
    Parabola2D parabola2D;
    Vector3 h;
    bool tooClose = false;

    Parabola3D() = default;
    Parabola3D(Vector3 A, Vector3 B, Vector3 C) { Set(A, B, C); }
    void Set(Vector3 A, Vector3 B, Vector3 C);
    Vector3 GetPositionAtLength(float length) const;
    Vector3 getHighestPoint() const;

   private:
    void Refresh();
  };

  class ParabolaFly {
   public:
    std::vector<Ref<Transform>> Points;
    std::vector<Parabola3D> parabolas;
    std::vector<float> partDuration;
    float completeDuration = 0;

    // Every transform under the root (the root excluded), in order of their names; an even number
    // of points throws ArgumentError "ParabolaRoot needs odd number of points".
    explicit ParabolaFly(const Ref<Transform>& root);
    void RefreshTransforms(float speed);
    // The arc at `time` and the time within it.
    std::pair<int, float> GetParabolaIndexAtTime(float time) const;
    Vector3 GetPositionAtTime(float time) const;
    float GetDuration() const { return completeDuration; }
    Vector3 getHighestPoint(int parabolaIndex) const {
      return parabolas.at(static_cast<size_t>(parabolaIndex)).getHighestPoint();
    }
  };

  static constexpr float kStopped = std::numeric_limits<float>::max();

  float Speed = 1;
  Ref<GameObject> ParabolaRoot;
  bool Autostart = true;
  bool Animation = true;
  bool nextParbola = false;
  float animationTime = kStopped;
  std::shared_ptr<ParabolaFly> gizmo;
  std::shared_ptr<ParabolaFly> parabolaFly;

  void FollowParabola();
  void StopFollow() { animationTime = kStopped; }
  void RefreshTransforms(float speed);
  Vector3 getHighestPoint(int parabolaIndex) const;
  std::vector<Ref<Transform>> getPoints() const;
  Vector3 GetPositionAtTime(float time) const;
  float GetDuration() const;

  static float DistanceToLine(const Ray& ray, Vector3 point);
  static Vector3 ClosestPointInLine(const Ray& ray, Vector3 point);
  static Vector3 Parabola(Vector3 start, Vector3 end, float height, float t);
  static Vector2 Parabola(Vector2 start, Vector2 end, float height, float t);

 protected:
  void Start() override;
  void Update() override;
};
