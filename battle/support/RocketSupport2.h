#pragma once
// A stand-alone allied rocket launcher with a magazine: every few seconds it tries one rocket at
// a target in front of it, bosses first, then aircraft, vehicles and soldiers (one random pick a
// list), and reloads when the magazine is empty. Main loop only.
#include "engine/loop/Engine.h"

class RocketSupport2 : public Component {
 public:
  enum class FindTargetType : int32_t { Gun = 0, Bazoka = 1 };

  Ref<Transform> MuzzleRocket;
  Ref<GameObject> RocketSource;
  float delayfireBzk = 3;
  int32_t numberbzkShoot = 5;
  float maxAttackRange = 70;
  int32_t AngleBotTarget = 30;
  int32_t Damage = 300;
  float reloadTime = 2;
  float timeCount = 0;
  Ref<Transform> myTrans;

  void Attack();
  Ref<Transform> FindTarget(FindTargetType findTargetType);
  bool CheckAngleBot(const Ref<Transform>& Botcheck) const;
  bool CheckDistance(const Ref<Transform>& Botcheck) const;
  Routine SetReload();

 protected:
  void OnEnable() override;
  void Update() override;
};
