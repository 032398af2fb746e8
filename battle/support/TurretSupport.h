#pragma once
// The side machine gun on the player's weapon: it picks the infantry enemy nearest to the player
// inside its cone and range, swings onto a random body part of it and fires bursts of ray-cast
// shots, each dealing its fixed damage to that target. It works for ten seconds of having a
// target, then rests five, and so on. Main loop only.
#include <vector>

#include "battle/support/SpecialAccessoryBase.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

class BotNetwork;

class TurretSupport : public SpecialAccessoryBase {
 public:
  int layerGround = 0;
  int layerHit = 0;
  float rotaSpeedLR = 10;
  float rotaSpeedUD = 20;
  float frameCheckTarget = 3;
  int32_t damage = 30;
  float gunAttackTime = 1;
  float gunAttackRate = 0.3f;
  float gunattackDelay = 3;
  float angleBotTarget = 60;
  float maxAttackRange = 70;
  Ref<Transform> leftRightGear;
  Ref<Transform> upDownGear;
  Ref<Transform> muzzle;
  Vector3 Rotagun;
  Ref<Transform> GunMuzzle;
  float muzzleRotaSpeed = 0;
  Ref<ParticleSystem> shootParticle;
  Ref<GameObject> soldierHitEffectSource;
  Ref<GameObject> hitEffectSource;
  Ref<ParticleSystem> flashParticle;
  bool isRotaTurret = false;
  Ref<Transform> target;
  Ref<Transform> myTrans;
  RaycastHit shootHit;
  std::vector<Ref<Collider>> aimPosList;
  Ref<Transform> aimPos;
  Ref<BotNetwork> targetNet;
  float timeCountAttack = 10;
  float timeCountReload = 10;
  float timeAtk = 10;
  float reloadTime = 5;
  float gunCountTime = 0;
  float halfgunattackDelay = 0;
  int frameCount = 0;

  void SettingAttack(bool isActive);
  // Whether a bot of this kind shows the soldier's hit effect.
  static bool ColliderIsSoldier(const Ref<BotNetwork>& botNet);
  // A turret with its gears, muzzle and spinning barrel under parent, shots on the enemies' bodies.
  static Ref<TurretSupport> Build(const Ref<Transform>& parent);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void SetupConfig();
  void RotaLeftRight();
  void RotaUpDow();
  void GetTargetGun();
  Ref<Transform> FindTarget() const;
  bool CheckAngleBot(const Ref<Transform>& Botcheck) const;
  void GetAinPos();
  void CheckAttack();
  Routine StartAttack();
  bool MuzzleShown() const;
};
