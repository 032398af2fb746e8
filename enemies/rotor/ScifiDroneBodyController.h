#pragma once
// The animated parts of the gunship's barrel drones, all driven by code:
// - ScifiDroneBodyController bobs the body while idle, swings it to throw a barrel (and says when
//   the throw is released) and flaps the two wings;
// - ScifiDroneLegController closes the three legs (three parts each) around a barrel;
// - AircraftScifiDroneState is a stand-alone animator of the same parts with idle, turning and
//   moving modes, for drones placed by hand.
// Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"
#include "engine/tween/Tween.h"

enum class ScifiDroneBodyState { None = 0, Idle = 1, Rotate = 2, Move = 3, Cailm = 4 };
enum class ScifiDroneState { Idle = 0, Rotate = 1, Move = 2 };

class ScifiDroneLegController : public Component {
 public:
  // One part per leg in each row: the upper, middle and lower rows.
  std::vector<Ref<Transform>> HighLegList;
  std::vector<Ref<Transform>> MiddleLegList;
  std::vector<Ref<Transform>> LowLegList;

  // The grab: all rows close to 30 degrees over 0.5 s, then from 0.45 s the middle and lower rows
  // fold on to -25 over 0.5 s.
  void HandleDroneLegPickUp();
  // Body part 0 pitches by -val, body part 1 rolls by -val, body part 2 by val.
  static void RotatePartOfLeg(const std::vector<Ref<Transform>>& listPartLeg, float val);
  void OnDroneDead();

 protected:
  void OnEnable() override;

 private:
  Routine LegPickUp();
  void PoseAllRows(float val);
  void PoseLowerRows(float val);
};

class ScifiDroneBodyController : public Component {
 public:
  AnimationCurve idleBodyMoveX;
  AnimationCurve idleBodyMoveY;
  AnimationCurve idleCurveLowLeg;
  AnimationCurve movingBodyX;
  Ref<GameObject> parentBody;
  Ref<Transform> wingLeft;
  Ref<Transform> wingRight;
  Ref<ScifiDroneLegController> scifiDroneLegController;

  ScifiDroneBodyState scifiDroneState = ScifiDroneBodyState::None;
  float valueIdleMoveX = 0;
  float valueIdleMoveY = 0;
  float countTime = 0;
  float bodyRotateXNow = 0;
  bool isRelease = false;

  void HandleIdleDrone();
  // Both wings swing out to +-rotationValue degrees over timeRotate seconds and back to level in
  // half that time.
  void HandleRotateAlternateWingDrone(float rotationValue, float timeRotate);
  // The 1.2 s throw swing (pitch 0 to 40, to -80, back to 0); sets isRelease at its end.
  void HandleAttackBarrel();
  void OnDroneDead();
  bool GetIsRelease() const { return isRelease; }
  void SetIsRelease(bool isRealease) { isRelease = isRealease; }
  void UpdateScifiDroneState();

 protected:
  void OnEnable() override { scifiDroneState = ScifiDroneBodyState::Idle; }
  void Update() override;

 private:
  void SetPitch(float value);
  void SwingDown();
  void SwingBack();
  void Release() { isRelease = true; }
  void WingsBack();
  float wingTime_ = 0;
};

class AircraftScifiDroneState : public Component {
 public:
  AnimationCurve idleBodyMoveX, idleBodyMoveY, idleBodyRotaZ, idleWingRotaZ, idleCurveLowLeg;
  AnimationCurve rotateBodyY, rotateWingX, movingBodyX, movingWingX;
  Ref<Transform> parentBody;
  Ref<Transform> wingLeft;
  Ref<Transform> wingRight;
  Ref<ScifiDroneLegController> scifiDroneLegController;
  ScifiDroneState scifiDroneState = ScifiDroneState::Idle;

  float valueIdleMoveX = 0, valueIdleMoveY = 0, valueIdleRotaZ = 0, valueIdleWingZ = 0, valueIdleLeg = 0;
  float valueRotaBodyY = 0, valueRotaWingX = 0, valueMoveRotaX = 0, valueMoveWingX = 0;
  float countTime = 0;

  void UpdateScifiDroneState(ScifiDroneState state, bool isLeft);
  // The idle bob places the object as a local offset (x and y curves, its z kept) rolled by the
  // z curve, as the drone body's own idle bob does.
  void HandleIdleDrone();
  void HandleRotateDrone(bool isLeft);
  void HandleMovingDrone();

 protected:
  void Update() override;
};
