#pragma once
// Help for a touch-screen gunner. Auto aim turns the view toward the enemy nearest the line of
// sight while the player fires without dragging; fire assist looks for an enemy point under the
// crosshair that a ray reaches, fires on its own while it holds one and hands it to the shooter.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_ValueMessage.h"
#include "framework/TED_VoidMessage.h"

class ExtendedPlayerData;
class BotNetwork;

class PlayerAutoAim : public Component {
 public:
  float maxRadius = 2, minRadius = 0.1f, timeFindNextTarget = 1, speed = 0.03f;
  Ref<Transform> looker;
  Ref<BotNetwork> followTarget;
  bool m_CanSwitchTargets = false;
  std::string m_SwitchTargetInputName = "Touch X";
  float m_SwitchTargetMagnitude = 0.8f;
  float xSpeed = 0, ySpeed = 0;
  VelmorFW::EventDriven::TED_ValueMessage<float> SocketO_RotationYValue;
  VelmorFW::EventDriven::TED_ValueMessage<float> SocketO_RotationXValue;
  VelmorFW::EventDriven::TED_VoidMessage<float> SocketO_RotationYSpeed;
  VelmorFW::EventDriven::TED_VoidMessage<float> SocketO_RotationXSpeed;
  VelmorFW::EventDriven::TED_ConditionMessage SocketI_IsOutOfAmmo;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_DisableRaycast;
  float nextTime = 0;
  bool m_AllowTargetSwitch = true;
  float touchX = 0;
  bool autoFire = false;
  bool resetTarget = true;
  bool resetSpeed = true;
  float angle = 0, absRadiusX = 0, absRadiusY = 0;
  Vector3 nearestPoint;

  void OnAimChange(bool on) { SetEnabled(on); }
  void OnDisableRaycast(bool value) { autoFire = !value; }
  // Whether the point lies in the looker's box; fills the angle and the offsets.
  bool EnemyInSize(const Ref<Transform>& from, Vector3 point);
  void RotationToTarget(Vector3 point);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PickTarget();
};

// Aim assist: while the player fires without dragging, the view follows an enemy aim point that
// lies in a box around the line of sight, and the shooter is handed that point now and then. The
// rig does not connect it; a caller that does links its yaw and pitch values, its out-of-ammo
// condition and its two queries as auto aim's are linked.
class PlayerAimAssist : public Component {
 public:
  float targetRadius = 2, slowRadius = 1, rate = 30, timeFindNextTarget = 1;
  Ref<Transform> looker;
  Ref<BotNetwork> followTarget;
  Ref<Transform> legal;
  bool isSlowState = false;
  VelmorFW::EventDriven::TED_ValueMessage<float> SocketO_RotationYValue;
  VelmorFW::EventDriven::TED_ValueMessage<float> SocketO_RotationXValue;
  VelmorFW::EventDriven::TED_ConditionMessage SocketI_IsOutOfAmmo;
  VelmorFW::EventDriven::TED_ReturnMessage<Ref<Transform>> SocketO_GetLegal;
  VelmorFW::EventDriven::TED_ReturnMessage<bool> SocketO_GetSlowState;
  float nextTime = 0;
  float angle = 0;

  void OnAimAssistChanged(bool on) { SetEnabled(on); }
  // The aim point, `rate` + 1 times in 100; none otherwise or without one.
  Ref<Transform> GetLegal();
  bool GetSlowState() const { return legal && isSlowState; }
  // Whether the target lies in the looker's box; fills the angle and the slow state.
  bool EnemyInSize(const Ref<Transform>& from, const Ref<Transform>& target, float& outAngle);
  void RotationToTarget(const Ref<Transform>& target, float turn);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

class PlayerFireAssist : public Component {
 public:
  bool EnableFireAssist = true;
  float radius = 33, checkTime = 0.5f;
  Ref<Transform> looker;
  int layerMask = ~0;
  float currentTime = 0;
  std::vector<Ref<BotNetwork>> Bots;
  std::vector<Ref<Transform>> Others;
  float timeContinuteFire = 0.1f;
  float countTime = 0;
  bool isAimming = false;
  VelmorFW::EventDriven::TED_VoidMessage<bool> SocketO_FireAssist;
  VelmorFW::EventDriven::TED_ReturnMessage<Ref<Transform>> SocketO_GetLegal;
  VelmorFW::EventDriven::TED_CallMessage<std::vector<Ref<Transform>>> SocketO_SetOtherItem;
  Ref<Camera> CurentAimCam;
  Ref<Transform> LegalResult;
  // Amounts of four material kinds for the battle's result; nothing fills them.
  std::array<int32_t, 4> materialAmount{};
  int32_t numberofMatKind = 0;

  bool IsFireAssist() const { return isFireAssist_; }
  Array<int32_t> GetMaterials() const;
  // The kinds whose amount is not 0.
  int32_t GetNumberOfMaterialKind() const;
  void SetIsFireAssist(bool value);
  Ref<Transform> GetLegal() { return LegalResult; }
  void SetOtherItem(std::vector<Ref<Transform>> items) { Others = std::move(items); }
  void OnFireAssistChanged(bool value);
  // The target under the crosshair, by screen distance: visible enemy points, then other items.
  Ref<Transform> GetLegalNew();

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GetCurrentCam();
  bool isFireAssist_ = false;
  bool listening_ = false;
  // The player data whose material queries this answers.
  Ref<ExtendedPlayerData> materialsOf_;
};
