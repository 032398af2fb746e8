#pragma once
// One weapon the local player holds in battle: its live values from the weapon record and the
// owned weapon's upgrades, the hip and aim poses and fields of view, the trigger, the fire cycle
// at the weapon's rate, the magazine and reserve, and reloads. Each shot goes to the hitscan
// shooter, or, for a bullet-drop weapon with a round template, flies as a pooled projectile that
// drops on its way. The kinds below change only parts of the cycle. Main loop only.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "config/gen/Forward.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

class CameraRotate;
class PlayerController;
class PlayerInventory;
class PlayerShooter;

// The impact templates a machine gun gives the shooter.
struct EffectHitByGun {
  Ref<GameObject> hitNorman;
  Ref<GameObject> hitBlood;
};

// The scope part of a weapon model: one object shown while aiming, another otherwise.
class LocalScope : public Component {
 public:
  Ref<GameObject> NotZoom, Zoom;
};

class LocalWeapon : public Component {
 public:
  using Weapon = Korvane::ConfigData::Models::Weapon;
  using WeaponData = Korvane::ConfigData::Models::WeaponData;
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;

  // Shot values.
  int32_t projectileCount = 1;
  float projectileDelay = 0;
  float inaccuracy = 0.02f;
  float spreadNormal = 3;
  float spreadAim = 0.02f;
  float force = 500;
  float damage = 50;
  float range = 100;
  float thermalTime = 0;
  int32_t PiercingArmorPower = 0;
  float recoil = 5;
  float recoilAim = 1;
  float recoilNormal = 5;
  float firingRate = 1;
  float maxTimeFiringRate = 0.1f;
  bool silence = false;
  int32_t currentAmmo = 20;
  int32_t clipSize = 20;
  int32_t ammo = 0;
  float reloadTime = 0;
  bool autoReloading = true;
  // Fire-time-queue mode: each frame of a burst queues the shots its time stands for, and the
  // fire cycle fires them, so a rate above the frame rate is not cut to one shot a frame.
  bool OnRealBullet = false;
  float playerSpeed = 0;
  // Flight values of the weapon's ammunition with its upgrades; a launcher writes the non-zero
  // ones over its ammunition's.
  float maxVelocity = 0, gravity = 0, throwAngleOffset = 0, targetAngle = 0, radiusEffect = 0;

  // View values.
  Vector3 normalPosition, aimPosition, normalRotation, aimRotation;
  float speed = 2;
  float normalFOV = 65, aimFOV = 45, bonusFOV = 0, maxField = 2, aimFovSetting = 0, nextField = 65;
  float weaponNormalFOV = 32, weaponAimFOV = 20, weaponnextfield = 32, fovSpeed = 5;
  static inline float newField = 0;
  // Scope lenses shown while aiming, reflections shown otherwise, and the scope part.
  std::vector<Ref<GameObject>> LensClipping, LensReflect;
  Ref<LocalScope> localScope;
  Ref<Transform> rotationX, rotationY, rotationParent;
  Ref<Camera> weaponcamera;
  bool updateTransform = true;

  // Presentation: the shot origin, the model's clip player and named clips, the two channels.
  Ref<Transform> muzzle;
  Ref<GameObject> MuzzleFlashPrefab;
  Ref<Animation> clipPlayer;
  std::string fireAnim, aimFireAnim, reloadAnim, readyAnim, aimAnim, notAimAnim;
  Ref<AudioSource> myAudioSource, fireAudioSource;
  // The round a bullet-drop weapon shoots (a pooled projectile template) and where it starts; the
  // flight of its rounds (the ammunition's row, or the model's own when the record has none).
  Ref<GameObject> projectile;
  Ref<Transform> projectilePos;
  Ref<AmmoAttribute> ammoAttribute;
  AudioClipRef fireSound, fireSilenceSound, readySound, reloadSound, openAim, closeAim;
  // The spent cases thrown out while the gun fires, at `emissionValue` a second.
  Ref<ParticleSystem> bulletCellEffect;
  float emissionValue = 30;

  // Links.
  Ref<WeaponData> weaponData;
  Ref<Weapon> weapon;
  Ref<PlayerShooter> weaponFirer;
  Ref<PlayerInventory> inventory;
  Ref<CameraRotate> cameraController;
  Ref<PlayerController> playerController;

  // State.
  bool canAim = true, aimClick = false, uiAimClick = false, isFiring = false, canFire = true, canReload = true;
  bool isReloading = false, CR_running = false, shoreHoldWeapon = false;
  // The weapon's class drops its bullets and the account's level is high enough to simulate it.
  bool isBulletDrop = false;
  bool tutorialFire = false, autoFire = false, fireAssist = false, lockFire = false;
  float timePickupAmmo = 0;
  float newFiringRate = 1, timeFiringRate = 0, timeFiringRateAnim = 0;
  // The burst clock and the fire-time queue.
  float timeDelay = 0, countTimeFireRate = 0, lastFireTime = -1;
  int32_t fireTimeOnThisTurn = 1;
  std::deque<int32_t> fireTimeQueue;

  void SetCompoment(const Ref<PlayerShooter>& firer, const Ref<PlayerInventory>& inv, const Ref<CameraRotate>& camera);
  void Init(const Ref<WeaponData>& temp);
  void ReloadClick();
  // The magazine refill of a reload (also after the player's revival).
  void HandleReload();
  virtual void UIAimClick(bool on);
  void AddAmmo(int32_t amount);
  void AddCurrentAmmo(int32_t amount);
  void HandlePickupAmmo(int32_t picked);
  void HandlePickupZoomWithTime(int32_t zoomX);
  bool IsOutOfAmmo() const { return ammo == 0 && currentAmmo == 0; }
  virtual void OnTutorialFire(bool isFire);
  virtual void OnTutorialFire2(bool) {}
  virtual void OnAutoFire(bool isFire);
  void OnFireAssist(bool isFire);
  void OnLockFire(bool isLockFire) { lockFire = isLockFire; }
  // The player stood still: the weapon comes back to its ready pose.
  void OnStopMoving();
  virtual void DrawBulletTrail(Vector3) {}
  Ref<Weapon> GetWeapon() const { return weapon; }
  float GetSpeed() const { return playerSpeed; }
  bool CanAim() const { return canAim; }
  bool IsShoreHoldPrimaryWeapon() const;
  bool HaveProjectile() const { return static_cast<bool>(projectile); }
  // The trigger is pulled by any of its sources.
  virtual bool ConditionFire();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  // The spent-case emitter's rate (nothing without one).
  void SetCaseRate(float rate);

  virtual void OnStart();
  virtual bool CanFire() { return true; }
  virtual void Fire();
  virtual Routine SetFire();
  virtual void Reload();
  virtual Routine SetReload();
  virtual void GetWeaponData(float& currentFiringRate, float& newRate, const Ref<WeaponData>& temp);
  virtual bool ConditionPlayReady(bool forcePlay);
  virtual bool ConditionPlayAnim() { return true; }
  virtual void ExtendFire() {}
  virtual void InitAmmo();
  virtual void StartReload() {}
  virtual void PlayFireAudio();
  virtual void PlayEndFireAudio() { PlayFireAudio(); }
  virtual std::string GetAnimFire(bool isZoom);

  void AimClick(bool on);
  void SetLens(bool on);
  // Runs the burst clock of a frame with the trigger pulled; queues the frame's shots in the
  // fire-time-queue mode.
  void CountBurst();
  void AnimationFireEvent(int enable);
  // One shot of the fire cycle; true when it was the magazine's last.
  bool Shoot();
  // The shot of a bullet-drop weapon with a round template: its rounds, `projectileDelay` apart.
  Routine FireAsync();
  // Takes a round from the pool at the launch point and throws it; false (and the weapon freed)
  // without one. Each round takes one from the magazine.
  virtual bool HandleProjectile();
  bool FiresRounds() const { return isBulletDrop && HaveProjectile(); }
  // One shot and what follows it up to the next shot (clip, wait, ready clip).
  Routine ShotAndWait();
  void PlayClip(const std::string& clip, float seconds);
  bool ClipPlaying() const { return clipPlayer && clipPlayer->IsPlaying(); }
  void PlayOnce(const Ref<AudioSource>& source, const AudioClipRef& clip);
  void ShowMuzzleFlash();

 private:
  Routine DelayAim();
  Routine WaitAndPickupAmmo(int32_t picked);
  bool started_ = false;
};

// A rifle: each shot waits for the previous shot's clip, and a reload takes from the reserve.
class LocalRifle : public LocalWeapon {
 protected:
  void Fire() override;
  Routine SetReload() override;
};

// A shotgun: reloads shell by shell.
class LocalShotgun : public LocalWeapon {
 public:
  std::string toReloadAnim, reloadOnceAnim, reloadLastAnim;
  AudioClipRef reloadonceSound, reloadlastSound;

 protected:
  Routine SetReload() override;

 private:
  float ClipLength(const std::string& clip) const;
};

class BonusBulletEffect;

// A machine gun: a looping fire sound through a burst, tracers to each shot's end point. While a
// bonus bullet effect runs, its gun look, muzzle fire and tracers are the effect's; the lists of
// looks are indexed by the effect, entry 0 the ordinary look.
class LocalMachine : public LocalWeapon {
 public:
  // One muzzle's looks.
  struct BulletFireEffect {
    Ref<GameObject> startFireEffect;
    std::vector<Ref<GameObject>> FireEffectList;
  };

  AudioClipRef fireLoopSound, fireEndSound;
  Ref<GameObject> lineprefab;
  // The muzzle glow, hidden once bonus effects take over the muzzle fire.
  Ref<GameObject> startFireEffect;
  std::vector<Ref<GameObject>> EffectBullet, EffectOnGunList, FireEffectList;
  std::vector<BulletFireEffect> bulletEffectData;
  EffectHitByGun effectHitByGun;
  bool isStart = true;
  bool isPlaying = false;

  void DrawBulletTrail(Vector3 end) override;
  // A bonus bullet effect started (true) or ended: the gun shows the effect's look, or none.
  void OnEffectBullet(bool isOn);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void ExtendFire() override;
  void PlayFireAudio() override;
  void PlayEndFireAudio() override;
  bool ConditionPlayAnim() override;
  void StartReload() override;
  // The tracer's start. References into the gun's own fields (or to kNoTracerStart): every pellet
  // draws a tracer, and a copy would cost each one a pair of atomic counts.
  virtual const Ref<Transform>& TracerStart() const { return muzzle; }
  // A tracer was drawn.
  virtual void TracerDrawn() {}
  // The tracer's template: none (kNoTracer) without `lineprefab`.
  virtual const Ref<GameObject>& TracerTemplate() const { return lineprefab ? EffectTracer() : kNoTracer; }
  // The running effect's tracer when there is one for it, else `lineprefab`.
  const Ref<GameObject>& EffectTracer() const;
  static inline const Ref<Transform> kNoTracerStart;
  static inline const Ref<GameObject> kNoTracer;
  // Shows the entry of `looks` for the running effect and hides the others.
  static void ShowEffectLook(const std::vector<Ref<GameObject>>& looks, const BonusBulletEffect& bonus);

 private:
  Routine ShowLookAfter(float seconds);
  BonusBulletEffect* effectSource_ = nullptr;
};

// A machine gun with several muzzles that take the shots in turn.
class LocalMachine2 : public LocalMachine {
 public:
  std::vector<std::string> fireAnims;
  std::vector<Ref<Transform>> muzzles2;
  size_t muzzleIndex = 0;
  float lastFiretime = -1;

 protected:
  void OnEnable() override;
  std::string GetAnimFire(bool isZoom) override;
  void ExtendFire() override;
  const Ref<Transform>& TracerStart() const override;
  void TracerDrawn() override;
  const Ref<GameObject>& TracerTemplate() const override { return EffectTracer(); }
};

// A minigun: the barrels must spin up before it fires.
class LocalMiniGun : public LocalMachine {
 public:
  Ref<AudioSource> servoAudioSource, firstServoAudioSource;
  Ref<Transform> barrels;
  Vector3 barrelrotatedirection{0, 0, 1};
  float barrelsrotatespeed = 0, wantedspeed = 0, rotationSpeed = 600, firespeed = 200, minwantedspeed = 0.35f;
  float wantedpitch = 0, pitchspeed = 0;
  bool isFirstServoAudioSource = false;

 protected:
  void OnEnable() override;
  void Update() override;
  bool CanFire() override;
  void GetWeaponData(float& currentFiringRate, float& newRate, const Ref<WeaponData>& temp) override;
  void PlayEndFireAudio() override;
  // Below this spin the servo stops.
  virtual float LowerSpin() const { return minwantedspeed; }
  // The angle the barrels turned this frame.
  float turned_ = 0;
};

// A minigun with several barrel clusters and muzzles.
class LocalMiniGun2 : public LocalMiniGun {
 public:
  std::vector<Ref<Transform>> barrels2;
  std::vector<Ref<Transform>> muzzles2;
  size_t muzzleIndex = 0;

 protected:
  void Update() override;
  float LowerSpin() const override { return 0.35f; }
  const Ref<Transform>& TracerStart() const override;
  void TracerDrawn() override;
  const Ref<GameObject>& TracerTemplate() const override { return EffectTracer(); }
};
