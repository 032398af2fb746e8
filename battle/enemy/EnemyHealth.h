#pragma once
// The weak points of an enemy as scene objects: the colliders named like the records of the
// enemy's Weaknesses, switched off as they are spent and on again as they come back, with an
// effect where a bullet destroyed one. RecoverHP regenerates a share of the enemy's health.
#include <vector>

#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class BotNetwork;

class EnemyHealth : public Component {
 public:
  using WeakPointAttribute = Korvane::ConfigData::Models::WeakPointAttribute;
  using WeaknessList = List<Ref<WeakPointAttribute>>;

  std::vector<Ref<Collider>> Weaknesses;
  std::vector<Ref<Renderer>> MeshRenderers;
  Ref<GameObject> BloodImpact;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_Aim;
  VelmorFW::EventDriven::TED_VoidMessage<int> SocketO_TurnOffWeakPoint;
  VelmorFW::EventDriven::TED_CallMessage<int> SocketO_BotSpawn;
  VelmorFW::EventDriven::TED_ReturnMessage<std::vector<Ref<Animator>>> SocketI_GetBotAnimator;
  VelmorFW::EventDriven::TED_VoidMessage<Ref<Transform>> OffWeakPoint;
  Ref<BotNetwork> bot;

  const std::vector<Ref<Collider>>& GetWeaknesses() const { return Weaknesses; }
  virtual void SetDefaultHealth(const WeaknessList& weaknesses);
  virtual void Init(const WeaknessList& weaknesses);
  virtual void TurnOffWeakPoint(const Ref<WeakPointAttribute>& weakPoint, Vector3 bulletEnd);
  virtual void TurnOnWeakPoint(const Ref<WeakPointAttribute>& weakPoint);
  virtual Routine TurnOffWeakPointAsync(Ref<WeakPointAttribute> weakPoint, Vector3 bulletEnd);
  virtual void HitWeakPoint(const Ref<WeakPointAttribute>&) {}
  virtual void RestoreWeakPointEvent();
  void OnAim(bool active);
  void DrawImpactBlood(Vector3 position);
  Routine DelayHideWeakPoint();
  void SetIsDead(bool isDead);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<Collider> FindCollider(const Str& name) const;
  bool linked_ = false;
};

class RecoverHP : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<GameObject> recoverHpEffectSource;
  Ref<Transform> spawmRecoverHpEffectPos;
  float recoverRateTime = 1;
  float pecentHpRecoverPerTime = 0.01f;
  virtual Routine AutoRecover();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine SetUp();
};
