#pragma once
// The view of the gun position: the yaw (PlayerRotate) and the pitch (CameraRotate) as numbers of
// degrees rebuilt into their nodes every frame from the touch pad, the gyroscope and whatever
// writes the numbers (auto aim, the tutorial, the map's starting view, recoil); the weapon's sway
// against fast turns; the start-of-battle limits; the starting view per map and turret.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/player/RigLinks.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"

// What the yaw and the pitch share: the angle, its limits and input sensitivity, the recoil kick.
class CameraManager;
class ViewRotateBase : public Component, public BattleMessageKinds {
 public:
  using WeaponData = Korvane::ConfigData::Models::WeaponData;

  float sensitivity = 6;
  float minimum = -360, maximum = 360;
  float rotation = 0;
  // The aim sensitivity settings' bounds, kept in step with the settings; the turn does not use them.
  float minAimSens = 1;
  float normalSens = 6;
  float maxAimSens = 6;
  float offset = 0;
  float totalOffset = 0;
  Ref<Transform> myTransform;
  float resetSpeed = 1;
  float resetDelay = 0;
  float maxKickback = 0;
  float smoothFactor = 2;
  bool aimClick = false;
  float sensitivitySetting = 0, sensitivityScopeSetting = 0, sensitivityGyroscopeSetting = 0;
  bool useGyroscope = false;
  float speed = 0.03f;
  Quaternion originalRotation = Quaternion::Identity();

  Call<bool> SocketO_Aim;
  Call<float> SocketO_AimSetting;
  Value<bool> SocketO_IsReload;
  Call<Ref<Transform>> SocketO_RotateTowards;
  Call<Ref<WeaponData>> SocketO_WeaponChanged;

  // Adds 360 once below -360, takes 360 once above 360, then clamps.
  static float ClampAngle(float angle, float min, float max);
  virtual void Aim(bool on) { aimClick = on; }
  void AimSetting(float value) { aimFovUISetting = -value; }
  // The weapons' kick on a shot.
  virtual void DoRecoil(float recoil);
  void HandleSensitiveChange(float v) { sensitivitySetting = v; }
  void HandleSensitiveScopeChange(float v) { sensitivityScopeSetting = v; }
  void HandleSensitiveGyroscopeChange(float v) { sensitivityGyroscopeSetting = v; }
  void HandleMinAimSenChange(float v) { minAimSens = v; }
  void HandleMaxAimSenChange(float v) { maxAimSens = v; }
  void HandleGyroscopeChange(bool on);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The input of this frame in degrees (before the sensitivity settings).
  float InputAxis(const char* axis, float gyroRate) const;
  // The frame's turn from input, with the scope or normal sensitivity.
  float Turn(float input) const;
  float aimFovUISetting = 0;
  Ref<Camera> mainCamera;
};

class PlayerRotate : public ViewRotateBase {
 public:
  Quaternion cacheLocalRotation = Quaternion::Identity();
  Void<> SocketO_RotaionMax;
  Query<Ref<Transform>> SocketI_GetRotationX;
  Call<Ref<Transform>> SocketO_RotationX;
  Value<float> SocketO_RotationXValue;
  Call<float> SocketO_RotationXOffset;
  Call<float> SocketO_RotationXSpeed;
  Call<float, float> SocketO_ChangeXLimit;

  float GetRotationX() { return rotation; }
  void SetRotationX(float target) { rotation = Mathf::Lerp(rotation, target, speed); }
  void SetRotationXOffset(float value) { rotation = value; }
  void SetRotationXSpeed(float value) { speed = value; }
  void OnChangeXLimit(float min, float max) {
    minimum = min;
    maximum = max;
  }
  void OnRotationX(const Ref<Transform>& node) { myTransform = node; }
  void OnWeaponChanged(const Ref<WeaponData>& data);
  void RotateTowards(const Ref<Transform>& target);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
};

class CameraRotate : public ViewRotateBase {
 public:
  float tempfloat = 0;
  Value<float> SocketO_RotationYValue;
  Call<float> SocketO_RotationYOffset;
  Call<float> SocketO_RotationYSpeed;
  Call<bool> SocketO_Dead;
  Query<Ref<Transform>> SocketI_GetRotationY;
  Query<Ref<CameraRotate>> SocketO_GetCameraRotate;
  Call<Ref<Transform>> SocketO_RotationY;
  Call<float, float> SocketO_ChangeYLimit;

  CameraRotate() {
    minimum = -70;
    maximum = 70;
    minAimSens = 2;
  }
  float GetRotationYValue() { return rotation; }
  void SetRotationYValue(float target) { rotation = Mathf::Lerp(rotation, target, speed); }
  void SetRotationYOffset(float value) { rotation = value; }
  void SetRotationYSpeed(float value) { speed = value; }
  void OnChangeYLimit(float min, float max) {
    minimum = min;
    maximum = max;
  }
  void OnRotationY(const Ref<Transform>& node);
  void OnWeaponChanged(const Ref<WeaponData>& data);
  void RotateTowards(const Ref<Transform>& target);
  void OnDead(bool isDead);
  Ref<CameraRotate> GetCameraRotate();
  // No kick in the tutorial.
  void DoRecoil(float recoil) override;
  void Aim(bool on) override;
  // Layer 13 is drawn far only through the scope; every other layer to the far plane.
  void SetLayerCullDistances();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override { SocketO_Dead.UnRegister(); }
  void Update() override;
};

// The weapon model's lag behind fast turns of `root`.
class WDragRotation : public Component {
 public:
  Ref<Transform> root;
  float speed = 3, scaleAim = 0.1f, scaleNormal = 1, xMax = 0.15f, yMax = 0.9f;
  float angleX = 0, angleY = 0, x = 0, y = 0, oldY = 0, oldX = 0;
  bool aimClick = false;
  Ref<Camera> MainCamera, WeaponCamera;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_Aim;
  bool isEnable = true;

  void OnAim(bool on);
  // The bullet camera shows a shot (true) or is done: the player's cameras go dark meanwhile.
  void OnActionCameraEnable(bool active);
  // The weapon camera alone back (true) or off.
  void OnActionWeaponCameraEnable(bool active);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { SocketO_Aim.UnRegister(); }
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  Ref<CameraManager> bulletCamera_;
};

// Narrower view limits for a while at the start of the battle.
class PlayerLockRotation : public Component {
 public:
  float lockMinimumX = -360, lockMaximumX = 360, minimumX = -360, maximumX = 360, TimeLockX = 30;
  float lockMinimumY = -70, lockMaximumY = 70, minimumY = -70, maximumY = 70, TimeLockY = 30;
  VelmorFW::EventDriven::TED_VoidMessage<float, float> SocketO_ChangeXLimit;
  VelmorFW::EventDriven::TED_VoidMessage<float, float> SocketO_ChangeYLimit;

 protected:
  void Start() override;

 private:
  Routine LockX();
  Routine LockY();
};

// The starting yaw and pitch for the map and turret position.
class PlayerRotationOffset : public Component {
 public:
  struct RotationOffsetInfo {
    std::string mapName;
    int32_t TurretIndex = 0;
    Vector2 rotation;
  };
  std::vector<RotationOffsetInfo> offsetInfos;
  VelmorFW::EventDriven::TED_VoidMessage<float> SocketO_RotationXOffset;
  VelmorFW::EventDriven::TED_VoidMessage<float> SocketO_RotationYOffset;

 protected:
  void Start() override;
};
