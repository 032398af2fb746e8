#pragma once
// A fixed flight path around the player's gun: a feint point behind it, the first attack point,
// a pass over the gun (the drop point), a point behind, the second attack point and a last
// approach that dives at the gun and stays on it. A path point is a bearing from the gun's facing,
// a height above it and a distance from it. Subclasses add what happens along the path and end
// the last approach themselves. Main loop only.
#include "engine/loop/Engine.h"

class PlaneMoveController : public Component {
 public:
  enum class GetCurrentPos : int32_t {
    AttackPos1 = 0,
    AttackPos2 = 1,
    BehindPos1 = 2,
    BehindPos2 = 3,
    FakePos = 4,
    DropPos = 5,
    FirePos = 6,
  };

  float speedFly = 30;
  Ref<Transform> myTrans;
  Vector3 attackPoint1;
  Vector3 attackPoint2;
  Vector3 currentDestination;
  Vector3 behindPos1;
  Vector3 behindPos2;
  Vector3 firePos;
  Ref<Transform> turretTrans;
  Vector3 fakePoint;
  Vector3 dropPos;
  Vector3 curPos;
  GetCurrentPos currentPos = GetCurrentPos::FakePos;
  bool isShoot = false;

  // One step of the path: towards the point of the current leg, on to the next leg on arrival.
  void SetCurrentPos();
  // The point `distance` from the gun at `angle` degrees from its facing and `height` above it
  // (the gun itself without a player).
  Vector3 PathPoint(float angle, float height, float distance) const;

 protected:
  void Start() override;
  void Update() override { SetCurrentPos(); }

 private:
  // Turns towards and flies at `point`; true on arrival.
  bool FlyTo(Vector3 point, bool keepsCurPos);
  void FireApproach();
};
