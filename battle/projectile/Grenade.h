#pragma once
// The projectile of every launched round: the player's rockets and grenades and the rockets,
// grenades and bombs enemies throw. It flies on a ballistic path, advanced each frame by the path
// step with bounces and a pierced wall, or as a missile that flies straight and may home on an
// enemy; its fuse ends in an explosion from its template, or, for a player's round without one (a
// bullet-drop weapon's), in a bullet hit at its landing. GravityRocket is the simpler rocket
// that first drops along its launch direction and then thrusts toward a point. Main loop only.
#include <cstdint>

#include "battle/projectile/Explosion.h"
#include "framework/Delegate.h"

class BotNetwork;
class ObjectPool_Effect;

class Grenade : public Component {
 public:
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;
  using SkillPoison = Korvane::ConfigData::Models::SkillPoison;
  using Weapon = Korvane::ConfigData::Models::Weapon;
  using EndAction = VelmorFW::EventDriven::Delegate<void()>;
  // Ground, water, enemy bodies and the local player.
  static constexpr int kDefaultMask = (1 << 0) | (1 << 4) | (1 << 9) | (1 << 12);

  // Explosion.
  Ref<GameObject> Explosion;
  float ExplosionRadius = 4.5f;
  float explosionScale = 1;
  float damage = 0;
  Ref<Weapon> weapon;
  Ref<AmmoAttribute> ammoAttribute;
  Ref<SkillPoison> flame;
  ::EffectType effectType = ::EffectType::None;
  bool isSilence = false;
  bool shooterIsPlayer = true;
  int32_t shooterID = -1;
  // Fuse.
  float Timer = 3;
  float TimerIgnoreRaycast = 0;
  float PreviewTime = 0;
  Ref<GameObject> ExplosionPreview;
  float DeadTime = 3;
  // Flight.
  float Bounciness = 0.3f;
  bool isWallPiercing = false;
  int wallPiercingAmount = 0;
  bool isResizeWithFOV = false;
  Ref<GameObject> missle;
  bool missleLookAtTarget = false;
  int layerMask = kDefaultMask;
  RaycastHit raycastHit;
  RaycastHit hitWall;
  Ref<GameObject> impactnormal;
  // Missile.
  bool isMissle = false;
  bool isFollowRocket = true;
  Ref<Transform> firstTarget;
  Ref<BotNetwork> targetBotNet;
  float timeToFoward = 0;
  bool checkTarget = false;
  bool moveToTarget = false;

  void Fly(Vector3 origin, Vector3 velocity, float gravity, EndAction end);
  // A player's missile: picks the enemy lock point nearest its heading and tells that enemy.
  void MissleFly(Vector3 origin, Vector3 velocity, float gravity, EndAction end);
  // An enemy missile: chases the given target, or the local player.
  void BotMissleFly(Vector3 origin, Vector3 velocity, float gravity, EndAction end, const Ref<Transform>& target);
  void Activate(float delay);
  void SetData(const Ref<AmmoAttribute>& data, const Ref<SkillPoison>& burn);
  void SetWeapon(const Ref<Weapon>& w);
  void SetShooter(bool isPlayer, int32_t id);
  void SetFollowRocket(bool follow) { isFollowRocket = follow; }
  void SetWeaponDamage(float value) { damage = value; }
  void SetSilence(bool silence) { isSilence = silence; }
  void SetExplosionScale(float scale) { explosionScale = scale; }
  float GetDamge() const { return damage; }
  // Of the candidates, the one nearest the heading within the ammunition's target angle.
  Ref<Transform> FindLegalList(const std::vector<Ref<Transform>>& candidates) const;

  bool IsFlying() const { return _isFlying; }
  bool HasExploded() const { return _hasExploded; }
  bool IsArmed() const { return _isActivated; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Launch(Vector3 origin, Vector3 velocity, float gravity, EndAction end);
  void ChooseTarget();
  bool PassLockTarget() const;
  void MissileStep(float dt, Vector3& position, bool& hit);
  void explode();
  // A bullet-drop round of the player ends as a bullet of the player's shooter at its landing.
  void HandBulletHit();
  void DrawDecal(const RaycastHit& hit, Vector3 point);
  void HideMarker();

  float _activateTimer = 0, _timer = 0, _timerIgnoreRaycast = 0;
  bool _isActivating = false, _isActivated = false, _hasExploded = false, _isDead = false;
  bool _isFlying = false, _isHit = false;
  Vector3 _velocity, _offset;
  float _gravity = 0;
  EndAction callback;
  Ref<GameObject> marker_;
  Ref<ObjectPool_Effect> poolEffect_;
};

class GravityRocket : public Component {
 public:
  float angleCheck = 0;
  float GravityUp = 15, addSpeedUp = 0, dropTimeUp = 1, StartSpeedUp = 20, speedStartLaunchValueUp = 0.2f,
        speedUpValueUp = 100;
  float GravityDown = 15, addSpeedDown = 0, dropTimeDown = 1, StartSpeedDown = 20, speedStartLaunchValueDown = 0.2f,
        speedUpValueDown = 100;
  float timeStartChase = 0.3f;
  int hitLayer = 0;
  Ref<GameObject> fireObj;
  Ref<GameObject> explosionObj;
  float dropTime = 1, StartSpeed = 20, speedStartLaunchValue = 0.2f, speedUpValue = 100, maxSpeed = 60, Gravity = 15;
  float countTime = 0;
  Vector3 startDir, CurrentDropVector, targetPos;
  float tempSpeed = 0;
  int32_t damage = 0, radious = 0;

  void SetupRocket(Vector3 target, float maxSpeedInput, int32_t damageInput, int32_t radiousInput);
  void PushToPool();

 protected:
  void OnEnable() override;
  void Update() override;
};
