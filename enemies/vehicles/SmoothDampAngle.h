#pragma once
// Follows a target at a fixed distance behind it along a heading that turns after the target's
// with a damped lag, always facing the target; and a brake effect an animation event hides.
// Main loop only.
#include "engine/loop/Engine.h"

class SmoothDampAngle : public Component {
 public:
  Ref<Transform> target;
  float smooth = 0.3f;  // smoothing time, seconds
  float distance = 5;
  float yVelocity = 0;

 protected:
  void Update() override;
};

class BrakeOil : public Component {
 public:
  Ref<GameObject> BrakeObject;

  void DisableObject() {
    if (BrakeObject) BrakeObject->SetActive(false);
  }
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override {
    static const OperationTable<BrakeOil> table{{"DisableObject", &BrakeOil::DisableObject}};
    return table.Call(this, name, arg) || Component::CallOperation(name, arg);
  }
};
