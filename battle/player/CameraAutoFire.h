#pragma once
// On the player's camera: tells the rig whether the crosshair lies on a target, which drives
// automatic fire. Each frame, unless its ray is switched off (as it is until the battle controls
// switch it on), a ray from the camera along its view looks for a collider of the target layers;
// only a change of the answer is announced. Main loop only.
#include <array>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class CameraAutoFire : public Component, public BattleMessageKinds {
 public:
  static constexpr float kRayLength = 1000;

  int layerMask = 0;
  // Kept as set in the scene; the ray is always kRayLength long.
  float maxDistance = 100;
  bool isDisableRaycast = true;
  Void<bool> SocketO_AutoFire;
  Call<bool> SocketO_DisableRaycast;

  bool IsAutoFire() const { return isAutoFire_; }
  void SetIsAutoFire(bool value);
  void OnDisableRaycast(bool isDisable);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Ref<Transform> myTransform_;
  std::array<RaycastHit, 1> m_Results{};
  bool isAutoFire_ = false;
};
