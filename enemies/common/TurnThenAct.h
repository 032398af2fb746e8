#pragma once
// Turn, then act: a part turns toward a point at a fixed rate each frame and, once its heading is
// within the tolerance, the waiting action runs once. A new request replaces the waiting one.
// Main loop only.
#include "battle/ActionChain.h"
#include "engine/loop/Engine.h"

class TurnThenAct : public Component {
 public:
  Ref<Transform> turning;  // the part that turns; this object when unset
  Vector3 targetPos;
  float rotaSpeed = 90;  // degrees a second
  float checkAngle = 3;  // degrees
  bool isTurning = false;

  // Starts turning toward `aim`; `done` runs once on arrival.
  void TurnTo(Vector3 aim, float speed, float tolerance, ActionChain::Action done);
  void Cancel() { isTurning = false; }

 protected:
  void OnDisable() override { Cancel(); }
  void Update() override;

 private:
  ActionChain::Action done_;
};
