#pragma once
// The support helicopter's armament: a turning machine gun that fires short bursts of ray-cast
// shots at enemies below it, each hit dealing the equipped helicopter supporter's damage to the
// chosen target, and, when the helicopter's statistics give it rocket ammunition, rockets at a
// second target from two launch points. Targets come from the bot manager's lists: soldiers (for
// the gun lone soldiers first), then vehicles, flying enemies (rockets only), a far soldier, and
// last the boats. The gun works only while the helicopter supports (isRotaTurret). Main loop only.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

class BotNetwork;
class HeliSupportMove;

class HeliSTurret : public Component {
 public:
  enum class FindTargetType { Gun = 0, Bazoka = 1 };

  int layerGround = 0;
  // What the gun's shots can hit.
  int layerHit = 0;
  Ref<AudioSource> audioSource;
  // Played once at the start of each burst.
  AudioClipRef FireRocketSpeed;
  Ref<Transform> leftRightGear, upDownGear, muzzle;
  Ref<Transform> rocketStartPosLeft, rocketStartPosRight;
  Ref<GameObject> hitEffectSource, rocketSource, soldierHitEffectSource;
  Ref<BotNetwork> botNet;
  Ref<ParticleSystem> shootParticle, flashParticle;
  Ref<HeliSupportMove> heliSupportMove;
  float rotaSpeedLR = 20, rotaSpeedUD = 20;
  float maxAttackRange = 70;
  float gunAttackTime = 1;
  float gunAttackRate = 0.3f;
  float gunattackDelay = 3;
  float rocketattackDelay = 5;
  bool fireRocket = false;
  float angleScanStraightRocket = 10;
  float gunCountTime = 0, rocketCountTime = 0, halfgunattackDelay = 0;
  int turretCountFame = 0;
  bool isRotaTurret = false;
  Ref<Transform> target, targetBazoka, newTargetBazoka;
  // Soldiers inside this radius are not chosen (recomputed at every search).
  float attackRange = 30;
  Ref<Transform> myTrans;
  RaycastHit shootHit;
  std::vector<Ref<Collider>> aimPosList;
  Ref<Transform> aimPos;
  Ref<BotNetwork> targetNet, targetBazokaNet;

  void SettingAttack(bool isActive);
  // A boat target that has unloaded all its units is dropped.
  void OnGunTargetBoatHiden();
  void OnBazokaTargetBoatHiden();
  // The enemy kinds that show the soldier's hit effect.
  static bool ColliderIsSoldier(const Ref<BotNetwork>& botNet);
  Ref<Transform> FindTarget(FindTargetType type);
  // A copy of a pooled hit effect at a point.
  static void ShowPooled(const Ref<GameObject>& source, Vector3 at);
  bool BurstRunning() const { return muzzle && muzzle->GetGameObject()->ActiveSelf(); }

 protected:
  // The turret rises 15 into its mount when it is made.
  void Awake() override;
  void Start() override { SetupConfig(); }
  void OnDisable() override;
  void Update() override;

 private:
  void SetupConfig();
  bool OwnBotDead() const;
  void Attack();
  void FireRocket();
  void GetTargetGun();
  void GetTargetBazoka();
  void GetAinPos();
  void AimGears();
  float GetAngleOfHeliAndPoint(Vector3 point) const;
  bool Above(const Ref<Transform>& t, float by) const { return myTrans->Position().y - t->Position().y > by; }
  // Keeps the boat listener on the boat (if any) that now carries `net`, off the one before.
  template <void (HeliSTurret::*Drop)()>
  void FollowBoat(Ref<BotNetwork>& watched, const Ref<BotNetwork>& net);
  Routine StartAttack();
  Ref<BotNetwork> gunBoat_, bazokaBoat_;
};
