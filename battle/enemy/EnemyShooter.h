#pragma once
// The firing component of every enemy that shoots. While the AI attacks it runs a cover cycle:
// step out from the nearest hide point to one of its look positions, fire, stay visible, step back,
// stay hidden, again, until the engagement's magazine is spent. A plain bullet is a ray with a
// trail; its damage to the local player goes through the player-hit routine, not the ray.
#include <array>

#include "battle/MessageKinds.h"
#include "battle/flow/RemoteWeapon.h"
#include "battle/flow/StateController.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class EnemyWeaponController;
class EnemyFlame;
class ReloadAnimatorEvents;
class Grenade;
class BotAnimatorController;

class EnemyShooter : public Component, public BattleMessageKinds {
 public:
  enum class ShooterStatus : int32_t {
    None = 0,
    ComingOut = 1,
    FireABullet = 2,
    StayShowing = 3,
    ComingIn = 4,
    HideReached = 5,
    StayHiding = 6,
  };
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;
  using Weapon = Korvane::ConfigData::Models::Weapon;

  Ref<Transform> Muzzle2;
  BotLink<Transform> Muzzle;
  Ref<GameObject> MuzzleFlash;
  bool IsUsingSilencer = false;
  bool IsMissileFly = false;
  float AttackStartTime = 0;
  float AttackStartTimeConfig = 0;
  int layerHit = Physics::DefaultRaycastLayers;
  int layerKill = Physics::DefaultRaycastLayers;
  Ref<StateController> controller;
  bool allowReload = false;
  bool isReloading = false;
  Ref<GameObject> bzkEffect;
  float timeShowMuzzle = 0.2f;
  bool IsFire = true;
  Ref<GameObject> ShoreHold_BulletTrail;
  Ref<GameObject> BloodImpact;
  RaycastHit hit;
  ShooterStatus Status = ShooterStatus::None;
  float timeShow = 0;
  float timeHide = 0;
  float timeGrenade = 0;
  float timeShowConfig = 0;
  float timeHideConfig = 0;
  Vector3 showPoint;
  int bullets = 0;
  Ref<GameObject> projectileSecondary;
  Ref<GameObject> projectiletertiary;
  Ref<GameObject> molotov;
  bool fire_flame_running = false;
  // The flame effect of a flame thrower: chosen by the kind at set-up, its lifetime paces the
  // muzzle flash and it is stopped when the flash ends.
  Ref<::EnemyFlame> EnemyFlame;
  // The magazine and warhead objects of the reload animation, found in the children when first
  // needed while unset.
  Ref<ReloadAnimatorEvents> reloadAnimatorEvents;
  Ref<EnemyWeaponController> enemyWeaponController;
  Ref<RemoteWeapon> myRemoteWeapon;
  bool ShowDebug = false;
  Ref<BotNetwork> meBot;
  Ref<AmmoAttribute> ammoAttribute;
  Ref<Weapon> myWeapon;
  Ref<EnemyStats> stats;
  Ref<AudioSource> Audio;
  AudioClipRef FireAudioClip;
  AudioClipRef Fire2AudioClip;
  Coroutine routineMuzzleFlash;
  WaitForSeconds wait1s{0.2f};
  WaitForSeconds wait2s{0.0f};
  WaitForSeconds wait3s{0.5f};
  std::array<RaycastHit, 5> hits;
  Call<> SocketO_StartMove;
  Call<> SocketO_StartActtack;
  Call<> SocketO_StopAttack;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_ActionWarning;
  VelmorFW::EventDriven::TED_ReturnMessage<bool> SocketO_SpecialAttack;
  Ref<NavMeshAgent> navMeshAgent;
  int botnetType = 0;
  Ref<GameObject> effectBoat;
  // The soldier's animation driver, taken from the own object when enabled: no reload starts while
  // it plays a move action.
  Ref<BotAnimatorController> botAtor;

  void GetTypeBot();
  void Setup(const Ref<StateController>& s);
  void SetupGun(const Ref<Weapon>& weapon);
  // One step of the cover cycle.
  void Fire(const Ref<Transform>& target);
  void Fire_Case(const Ref<Transform>& target, bool rotation);
  void Fire_FireABullet(const Ref<Transform>& target);
  // A grenade or rocket from the next muzzle; nothing is launched without its projectile template.
  void Fire_FireOtherBullet(const Ref<Transform>& target, bool isGrenade, bool isBzk);
  // A bomb dropped from a muzzle (an animation event's).
  void Fire_Bomb(const Ref<Transform>& target, const Ref<Transform>& muzzle);
  // One flame burst: a ray through up to five colliders toward the target, burning the player
  // and damaging the bots it passes.
  Routine Fire_Flame(Ref<Transform> Target);
  // The muzzle of the next projectile.
  Ref<Transform> GetMuzzleByBulet() const;
  // The world position of `Muzzle` (which must be set), worked out again only after a transform
  // up its chain has moved: every shot of the player asks it of every bot.
  Vector3 MuzzlePosition();
  // A tank's shell offset: none while a draw is within its aim, else up to 3.
  Vector3 RandomAccuracyRate() const;
  void FireSound(bool usingSilencer, bool isNormalFire);
  static float GetTimeWaitAction(float timeGet, int botnetType);
  float GetTimeWaitAction(float timeGet) const { return GetTimeWaitAction(timeGet, botnetType); }
  void ResetBullet();
  Routine ReloadBullet();
  void SetOutOfFire() { bullets = 0; }
  void StopShowMuzzle();
  Routine ShowMuzzleFlashAsync();
  void DrawImpactBlood(const RaycastHit& at);
  void FireNetwork(Vector3 end);
  void DrawShoreHoldBulletTrail(Vector3 end);
  void HideWeapon();
  bool GetFireABullet() const;
  void ToggleThermal(bool) {}
  int GetDamageReduce(int slot, int dmg) const;

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The launched projectile's shooter, damage and data, then its flight.
  virtual void HandleProjectile(const Ref<GameObject>& temp, Vector3 targetPos, bool isGrenade, bool isBzk, bool isBomb,
                                const Ref<Transform>& muzzle);
  virtual void ThrowGrenade(const Ref<Grenade>& grenade, Vector3 targetPos, bool isGrenade, bool isBzk, bool isBomb,
                            const Ref<Transform>& muzzle);

 private:
  // `reloadAnimatorEvents`, looked for in the children when unset: asked by a reload or a
  // bazooka shot, not by every life of a pooled bot (the search walks the whole model).
  const Ref<ReloadAnimatorEvents>& ReloadEvents();
  void Fire_None();
  bool Arrived();
  void OnStartMove();
  void OnStartActtack();
  void OnStopAttack();
  bool OnSpecialAttack();
  void SetIsDead(bool dead);
  bool TryMolotov(const Ref<Transform>& target);
  Routine ShowMolotovAsync(Ref<Transform> target);
  void AttackOnBot(const RaycastHit& struck);
  void StartFlame(const Ref<Transform>& target);
  void FlameRay(const Ref<Transform>& target);
  Vector3 AimOffset() const;

  // The muzzle the kept position is of, held so that no other transform can take its address.
  Ref<Transform> keptMuzzle_;
  Vector3 keptMuzzlePosition_;
  uint64_t keptMuzzleStamp_ = 0;
};

// Switches the two weapon models of the heavy bazooka soldier.
class EnemyWeaponController : public Component {
 public:
  Ref<RemoteWeapon> primaryWeapon;
  Ref<RemoteWeapon> secondaryWeapon;
  bool isPrimaryWeapon = false;
  Ref<RemoteWeapon> GetWeapon();
};
