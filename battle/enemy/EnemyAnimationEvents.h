#pragma once
// The enemy's firing and reloading kept in step with its animation clips: clip events start the
// hub's shot sequences, switch muzzle flashes, bullet holes and bombs on and off, and move
// magazines and rocket warheads between gun and hand; a flame thrower's effect is chosen by kind.
// The clips call these operations by name. Main loop only.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class BotNetwork;
class EnemyHandleGoInAnimation;
class EnemyShooter;
class FlameThrow;

// What the single and the double gun share: the body's and the flying parts' animators, the hub,
// and the death sequence that silences the enemy and, once the bullet camera is done, stops its
// animation.
class EnemyFireEventsBase : public Component {
 public:
  Ref<Animator> moveAnimator;
  Ref<Animator> flyAnimator;
  Ref<BotNetwork> bot;
  Ref<AudioSource> audioSource;
  int IsDead = Animator::StringToHash("IsDead");
  int IsFire = Animator::StringToHash("IsFire");
  int GoIn = Animator::StringToHash("GoIn");

  // Fires "IsFire" on the body after the turret attribute's DelayTime.
  void StartIdleEvent();
  // Listener of the hub's death: sounds off at once, animation once the bullet camera is done.
  void SetIsDead(bool v);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void SetSounds(bool on) = 0;
  virtual void HideMuzzles() = 0;
  // The kind's move speed, when hub, AI and kind exist.
  bool MoveSpeed(float& out) const;

 private:
  Routine Idle(float delay);
  Routine Death(bool v);
  bool linked_ = false;
};

class EnemyFireAnimationEvent : public EnemyFireEventsBase {
 public:
  static constexpr float kBombBackSeconds = 5;

  bool IsFireABullet = true;
  Ref<GameObject> Bhole;
  Ref<GameObject> MuzzleFlash;
  Ref<Transform> Muzzle_EnemyShooter;
  Ref<GameObject> BomOjbect;
  Ref<AudioSource> fireAudioSource;
  Ref<EnemyHandleGoInAnimation> enemyHandleGoInAnimation;
  int MaxAnimation = 3;

  void EnableBholeEvent();
  void DisableBholeEvent();
  void ActiveMuzzle(bool isActive);
  void FireEvent();
  // Drops a bomb at the player, the carried bomb hidden for 5 s.
  void Aim_BombEvent();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void SetSounds(bool on) override;
  void HideMuzzles() override { ActiveMuzzle(false); }

 private:
  bool CanBomb() const;
  Routine BombBack();
};

// Two guns that can be shot off one by one.
class EnemyDoubleFireAnimationEvent : public EnemyFireEventsBase {
 public:
  std::vector<Ref<GameObject>> Bholes, MuzzleFlashs, Guns;
  std::vector<Ref<AudioSource>> fireAudioSource;
  int Loop = Animator::StringToHash("Loop");
  int currentLoopIndex = 0;
  int gun1 = 0;
  int gun2 = 1;

  void EnableBholeEvent(int index);
  void DisableBholeEvent(int index);
  void FireEvent();
  // The loop follows the guns still there; the flash holder of a lost gun is hidden.
  void RandomLoopEvent();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void SetSounds(bool on) override;
  void HideMuzzles() override;

 private:
  bool GunActive(int index) const;
  void ShowHolder(int index, bool on);
};

// The magazine and warhead objects of a reload, and the weapon turned while it runs.
class ReloadAnimatorEvents : public Component {
 public:
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kHoldSeconds = 0.8f;
  static constexpr float kBackSeconds = 0.4f;

  Ref<GameObject> BulletCabinOnGun, BulletCabinOnHand, BulletCabinOnStandAnim, BulletCabinOnSitAnim;
  Ref<EnemyShooter> eShooter;
  Ref<GameObject> WarheadOnWeapon, WarheadOnHand;
  Ref<Transform> weaponRota;
  Vector3 weaponLocalRotation;
  float zValueStandReload = 0;
  float zValueSitReload = 0;

  // Magazine on the gun, warhead on the weapon, the rest hidden.
  void ResetValue();
  // Each shows its object for exactly 1 and hides it otherwise.
  void SetCabinOnGun(int isOn) { Set(BulletCabinOnGun, isOn); }
  void SetCabinOnHand(int isOn) { Set(BulletCabinOnHand, isOn); }
  void SetCabinOnStandAnim(int isOn) { Set(BulletCabinOnStandAnim, isOn); }
  void SetCabinOnSitAnim(int isOn) { Set(BulletCabinOnSitAnim, isOn); }
  void SetRocketOnWeapon(int isOn) { Set(WarheadOnWeapon, isOn); }
  void SetRocketOnHand(int isOn) { Set(WarheadOnHand, isOn); }
  void ResetBullet();
  bool CheckWarHeadOnWeapon() const;
  void StandRotaWeapon() { StartCoroutine(TurnWeapon(zValueStandReload)); }
  void SitRotaWeapon() { StartCoroutine(TurnWeapon(zValueSitReload)); }
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void Set(const Ref<GameObject>& obj, int isOn);
  Routine TurnWeapon(float z);
};

// The flame effect of a flame thrower, chosen by the enemy's kind.
class EnemyFlame : public Component {
 public:
  static constexpr float kNoFlameLifeTime = 2;

  Ref<FlameThrow> flameSweep, flamethrowerCurve, FlameFlow;
  Ref<FlameThrow> temp;

  void ActiveFlameByBotType(int botType);
  void StopFire();
  // The travel time of the flame in use, or 2 s without one.
  float GetLifeTime() const;
  // The stream sizes and aims itself; the shooter's calls leave it as it is.
  void SetDirCurver(float) {}
  void SetupAngle() {}
};
