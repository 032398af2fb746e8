#pragma once
// Tilts a ground vehicle's visible body to follow the navigation mesh under it: pitch from a point
// behind to a point ahead, roll from the heights under the two rear wheels. The vehicle's own
// transform stays level; movers switch the tilt off for scripted moves, and the vehicle's effect
// switches it off at death.
#include "battle/ActionChain.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"

class RotaBodyOnMap : public Component {
 public:
  Ref<Transform> rotaBody;
  Ref<Transform> mapCheckPos;
  Ref<Transform> startCheckPos;
  Ref<NavMeshAgent> navAgent;
  ActionChain OnCalulatorPath;
  Ref<Transform> backLeftWheel;
  Ref<Transform> backRightWheel;
  Vector3 hitPointfrombackright;
  Vector3 hitpointfrombackleft;
  float directionformlefttoright = 0;
  float angle = 0;
  float smoothenSpeed = 0.15f;
  int checkMapRation = 4;
  float slopeValue = 0.5f;
  int frameCount = 0;
  Quaternion rotationBody = Quaternion::Identity();
  Ref<Transform> myTrans;
  bool enableCheckMap = true;
  bool enableCheckZ = true;

  void CalcuRotate();
  float RotateZ();
  // The nearest mesh point within 4 units of the object, or (+inf, +inf, +inf).
  Vector3 GetHitPosByPointOnNav(const Ref<Transform>& tranformOriginal) const;
  void HaveNewPath();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The level-out turn the body eases toward (rotationBody without its yaw), kept with the
  // rotationBody it came from: that changes only every few frames.
  Quaternion tiltFrom_;
  Quaternion tilt_;
  bool tiltKnown_ = false;
  // The last easing: from which rotation, toward which tilt, at which rate, and whether it came
  // back to the rotation it started from.
  Quaternion settledAt_, settledTilt_;
  float settledRate_ = 0;
  bool settled_ = false;
  // The last reading of the mesh under the vehicle: everything it was worked out from (the mesh's
  // stamp, the check points' places, which of them were set, the rotation it started from, and
  // the body's own rotation when its roll was read) and everything it wrote. A vehicle standing
  // still reads the same every few frames; the same inputs, bit for bit, give the same outputs.
  struct Reading {
    uint64_t stamp = 0;
    Vector3 at, start, map, left, right;
    Quaternion from, body;
    unsigned present = 0;
    bool readBody = false;
    // How far the roll got: 0 no wheels, 1 wheel points, 2 their span, 3 the angle.
    int rollDepth = 0;
    Quaternion gave;
    Vector3 hitLeft, hitRight;
    float span = 0, rollAngle = 0;
  };
  Reading reading_;
  bool readingKnown_ = false;
  bool rollReadBody_ = false;
  int rollDepth_ = 0;
  bool SameReading(const Reading& r) const;
};
