#pragma once
// Rocks a vehicle's body when it stops, starts and fires. Each shake is an entry in the
// component's own chain with its own timer, so they can overlap; each writes the body's rotation
// and the last one run in a frame wins. The recoil rocks the body toward the player through a
// frame that faces the player and carries a snapshot of the body's rotation at the shot.
// Without a body every request is ignored. Main loop only.
#include "battle/ActionChain.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"

class ShakeBodyCarTank : public Component {
 public:
  Ref<Transform> rotaBody;
  AnimationCurve rotaBodyOnStopX;
  AnimationCurve rotaBodyOnStopY;
  AnimationCurve rotaBodyOnMoveX;
  ActionChain vehicleAction;
  Ref<Transform> target;
  Ref<Transform> rotaFireBody;
  Ref<Transform> rotaFireChil;
  Ref<Transform> rotaSample;
  float countTimeShakeOnStop = 0;
  float countTimeShakeOnMove = 0;
  float countTimeShakeOnFire = 0;
  bool setSample = false;

  virtual void StartShakeOnStop();
  virtual void ShakeOnStop();
  virtual void StartShakeOnMove();
  virtual void ShakeOnMove();
  virtual void StartShakeOnFire();
  virtual void ShakeOnFire();
  // Gives each curve with two keys or fewer its default shape.
  void GenerateBaseCurve();

 protected:
  void OnEnable() override;
  // The shakes end with the component: each entry holds it.
  void OnDisable() override { vehicleAction.Clear(); }
  void Update() override;
  Routine Init();
};
