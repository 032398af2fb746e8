/*
 * Drives the weapon in the local player's hands: its numbers, magazine, aim, sounds and clips.
 * Init merges the weapon record with its upgrades, Start takes the magazine size, and Update then
 * turns the trigger into fire and reload coroutines. CR_running and isReloading keep those from
 * overlapping, while shots go to PlayerShooter and counts to PlayerInventory. The rifle, shotgun,
 * machine guns and miniguns replace single steps, such as the reload, the sounds, the spin-up or
 * the choice of muzzle, and leave the rest of the cycle to the base.
 */
#include "battle/player/LocalWeapon.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BonusBulletEffect.h"
#include "battle/player/BulletTrail.h"
#include "battle/player/PhysicalRound.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/WeaponParts.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/TouchControls.h"
#include "framework/Delegate.h"
#include "framework/VelmorExtensions.h"

using VelmorFW::EventDriven::Bind;

namespace M = Korvane::ConfigData::Models;

namespace {
// Moves a share of the remaining gap each frame. From 60 to 30 at rate 10 and a frame of 0.02 s
// the share is 0.2, giving 54; the cap at 1 keeps a long frame from overshooting.
float EaseToward(float from, float to, float rate) {
  return from + (to - from) * std::min(1.0f, Time::DeltaTime() * rate);
}

// The weapon's own copy of a flight row; a row without its list of blast rings cannot be copied
// and is used as it stands.
Ref<M::AmmoAttribute> OwnCopy(const Ref<M::AmmoAttribute>& row) {
  return row && row->RadiusDamageAreas ? New<M::AmmoAttribute>(row) : row;
}
}  // namespace

// ---- set-up -------------------------------------------------------------------------------------

void LocalWeapon::SetCompoment(const Ref<PlayerShooter>& firer, const Ref<PlayerInventory>& inv,
                               const Ref<CameraRotate>& camera) {
  // Call this before the weapon is enabled and before Init: OnEnable hands its numbers to
  // weaponFirer, and Init reads the inventory.
  weaponFirer = firer;
  inventory = inv;
  cameraController = camera;
}

void LocalWeapon::Init(const Ref<WeaponData>& temp) {
  float current = 0;
  // Goes first, because InitAmmo writes the velocity, gravity and angles found here into the
  // flight row and reports the magazine count set here.
  GetWeaponData(current, newFiringRate, temp);
  InitAmmo();
}

bool LocalWeapon::IsShoreHoldPrimaryWeapon() const {
  return weapon && ConfigDataHelper::IsShoreHoldPrimaryWeapon(weapon->Id);
}

// Works out the weapon's numbers from its record plus upgrades. A given `temp` takes precedence
// over the inventory's current weapon. When data, record or gun values are missing, the method
// returns early and the numbers stay as they were.
void LocalWeapon::GetWeaponData(float& currentFiringRate, float& newRate, const Ref<WeaponData>& temp) {
  weaponData = temp ? temp : (inventory ? inventory->SocketO_WeaponData.Get() : Ref<WeaponData>());
  if (!weaponData) return;
  weapon = ConfigDataHelper::GetWeaponById(weaponData->WeaponId);
  if (!weapon || !weapon->GunAttribute) return;
  shoreHoldWeapon = true;
  updateTransform = ConfigDataHelper::IsShoreHoldPrimaryWeapon(weapon->Id);
  const M::GunAttribute& base = *weapon->GunAttribute;
  currentFiringRate = base.FiringRate;

  // The upgrade rows up to the owned level add to the record's values: a gun row to the gun's, an
  // ammunition row to the damage, the reload and the flight of its rounds.
  M::GunAttribute sum;
  float velocitySum = 0, gravitySum = 0, throwAngleSum = 0, targetAngleSum = 0, radiusSum = 0;
  bool silencer = false;
  // Each row is an increment, so the rows below the owned level are added up: level 3 of 5 rows
  // takes rows 0, 1 and 2, and level 7 takes all 5.
  int n = weapon->LevelUpgradeInfos
              ? std::min<int>(weaponData->Level, static_cast<int>(weapon->LevelUpgradeInfos->size()))
              : 0;
  for (int i = 0; i < n; ++i) {
    const Ref<M::WeaponUpgradeLevelInfo>& row = (*weapon->LevelUpgradeInfos)[static_cast<size_t>(i)];
    if (!row) continue;
    if (const Ref<M::AmmoAttribute>& a = row->AmmoAttribute) {
      sum.ReloadTime += a->ReloadTime;
      velocitySum += a->MaxVelocity;
      gravitySum += a->Gravity;
      throwAngleSum += a->ThrowAngleOffset;
      targetAngleSum += a->TargetAngle;
      // Just the first blast ring counts towards damage and radius; further rings in an upgrade
      // row are not read.
      if (a->RadiusDamageAreas && !a->RadiusDamageAreas->empty() && a->RadiusDamageAreas->front()) {
        sum.PVEDamage += a->RadiusDamageAreas->front()->PVEDamage;
        radiusSum += a->RadiusDamageAreas->front()->Radius;
      }
    }
    // A row may carry ammunition values alone, which have been added by now.
    if (!row->GunAttribute) continue;
    const M::GunAttribute& g = *row->GunAttribute;
    sum.PVEDamage += g.PVEDamage;
    sum.MagazineSize += g.MagazineSize;
    sum.RMagazineSize += g.RMagazineSize;
    sum.ReloadTime += g.ReloadTime;
    sum.AimFOV += g.AimFOV;
    sum.SpreadAim += g.SpreadAim;
    sum.SpreadNormal += g.SpreadNormal;
    sum.RecoilNormal += g.RecoilNormal;
    sum.RecoilAim += g.RecoilAim;
    sum.FiringRate += g.FiringRate;
    sum.ThermalTime += g.ThermalTime;
    velocitySum += g.MaxVelocity;
    gravitySum += g.Gravity;
    throwAngleSum += g.ThrowAngleOffset;
    sum.Speed += g.Speed;
    sum.Range += g.Range;
    sum.PiercingArmorPower += g.PiercingArmorPower;
    silencer = silencer || g.Silencer;
  }
  // This is the upgrades' share of the rate without the record's own. The minigun derives its spin
  // from it, and SetFire later overwrites newFiringRate with the full rate.
  newRate = sum.FiringRate;

  // A total of 0 for range or hip spread keeps the value the component already has, whereas the
  // fields below are overwritten even by 0.
  if (base.Range + sum.Range != 0) range = base.Range + sum.Range;
  if (base.SpreadNormal + sum.SpreadNormal != 0) spreadNormal = base.SpreadNormal + sum.SpreadNormal;
  damage = base.PVEDamage + sum.PVEDamage;
  PiercingArmorPower = base.PiercingArmorPower + sum.PiercingArmorPower;
  reloadTime = base.ReloadTime + sum.ReloadTime;
  aimFOV = base.AimFOV + sum.AimFOV;
  spreadAim = base.SpreadAim + sum.SpreadAim;
  recoilNormal = base.RecoilNormal + sum.RecoilNormal;
  recoilAim = base.RecoilAim + sum.RecoilAim;
  thermalTime = base.ThermalTime + sum.ThermalTime;
  playerSpeed = base.Speed + sum.Speed;
  firingRate = base.FiringRate + sum.FiringRate;
  // A record without ammunition (the bow) gives its rounds' flight in its own gun values.
  const bool noAmmo = !weapon->AmmoInfos || weapon->AmmoInfos->empty();
  maxVelocity = (noAmmo ? base.MaxVelocity : weapon->GetMaxVelocity()) + velocitySum;
  gravity = (noAmmo ? base.Gravity : weapon->GetGravity()) + gravitySum;
  targetAngle = weapon->GetTargetAngle() + targetAngleSum;
  radiusEffect = weapon->GetRadiusEffect() + radiusSum;
  throwAngleOffset = (noAmmo ? base.ThrowAngleOffset : weapon->GetThrowAngleOffset()) + throwAngleSum;
  silence = silencer;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsShoreHoldRankMode() && !IsShoreHoldPrimaryWeapon())
    currentAmmo = base.RMagazineSize + sum.RMagazineSize;
  else
    currentAmmo = base.MagazineSize + sum.MagazineSize;
  // A count below 1 keeps the component's own, so a shot uses at least what was set there;
  // fractions are cut off.
  if (base.ProjectileCount >= 1) projectileCount = static_cast<int32_t>(base.ProjectileCount);
  isBulletDrop = weapon->IsBulletDrop() && ConfigDataHelper::ValidateBulletDrop(player ? player->AccountLevel : 0);
}

void LocalWeapon::InitAmmo() {
  // The flight of the rounds: the rocket ammunition's row at its owned level (a copy, the shared
  // record stays as loaded), or, without one, the row the weapon had.
  constexpr int32_t kRocketAmmo = 9;
  Ref<M::Ammo> entry;
  if (weapon && weapon->AmmoInfos)
    for (const Ref<M::Ammo>& a : *weapon->AmmoInfos)
      if (a && static_cast<int32_t>(a->AmmoType) == kRocketAmmo) {
        // The first entry of this type is used, and the search ends.
        entry = a;
        break;
      }
  if (entry) {
    // Cleared first: with a rocket entry but no owned level or no usable upgrade row, the weapon
    // ends up without a flight row rather than with its earlier one.
    ammoAttribute = {};
    // The levels are indexed by ammunition type less one, so type 9 reads index 8 and the list
    // needs at least nine items.
    const size_t levelAt = kRocketAmmo - 1;
    if (weaponData && weaponData->AccessoryLevel && weaponData->AccessoryLevel->size() > levelAt &&
        entry->AmmoUpgradeInfos && !entry->AmmoUpgradeInfos->empty()) {
      const int32_t last = static_cast<int32_t>(entry->AmmoUpgradeInfos->size()) - 1;
      // Keeps the level inside the rows: with 4 rows, level 7 uses row 3 and a negative level row
      // 0.
      const int32_t level = std::clamp((*weaponData->AccessoryLevel)[levelAt], 0, last);
      const Ref<M::AmmoUpgradeInfo>& row = (*entry->AmmoUpgradeInfos)[static_cast<size_t>(level)];
      if (row) ammoAttribute = OwnCopy(row->AmmoAttribute);
    }
  } else if (ammoAttribute) {
    // The model's own row is shared by every copy of the model: each weapon flies by its own.
    ammoAttribute = OwnCopy(ammoAttribute);
  }
  if (ammoAttribute) {
    // A value of 0 means that nothing was given, and the row keeps its own.
    if (maxVelocity != 0) ammoAttribute->MaxVelocity = maxVelocity;
    if (gravity != 0) ammoAttribute->Gravity = gravity;
    if (throwAngleOffset != 0) ammoAttribute->ThrowAngleOffset = throwAngleOffset;
    if (targetAngle != 0) ammoAttribute->TargetAngle = targetAngle;
  }
  if (inventory) inventory->InitCurrentWeaponAmmo(ammo, currentAmmo, weapon ? weapon->Id : 0);
}

// ---- life cycle ---------------------------------------------------------------------------------

void LocalWeapon::OnEnable() {
  if (currentAmmo < 0) currentAmmo = 0;
  if (!playerController) playerController = GetComponentInParent<PlayerController>();
  if (playerController) playerController->SocketO_StopMoving.AddListener(Bind<&LocalWeapon::OnStopMoving>(this));
  if (weaponFirer) {
    float handed = damage;
    if (shoreHoldWeapon) {
      Ref<ExtendedPlayerData> player = Config::PlayerData;
      // The scale is 1 plus the ticket's machine-gun power-up.
      float scale = player ? player->GetMachineGunDamageScale() : 1;
      // The scaled damage is cut to a whole number: 25 at a scale of 1.15 is 28.75 and is handed
      // over as 28. The field `damage` itself stays unscaled, so enabling again does not multiply
      // twice.
      handed = static_cast<float>(TruncToInt32(damage * scale));
    }
    weaponFirer->UpdateData(handed, range, force, projectileCount, thermalTime, projectileDelay, PiercingArmorPower);
  }
  // Disabling stops coroutines halfway and may leave this flag set, after which neither Fire nor
  // Reload would ever start again.
  CR_running = false;
  if (ConditionPlayReady(true) && !fireAnim.empty()) VelmorExtensions::PlayLastFrame(clipPlayer, fireAnim);
}

void LocalWeapon::Start() {
  // A second call would take a partly used magazine for the full size.
  if (started_) return;
  started_ = true;
  // The magazine count at this moment becomes its capacity for every later reload, so Init has to
  // have run by now.
  clipSize = currentAmmo;
  nextField = normalFOV;
  weaponnextfield = weaponNormalFOV;
  OnStart();
  if (ConditionPlayReady(false)) PlayClip(readyAnim, 0);
}

void LocalWeapon::OnStart() {
  if (myAudioSource) myAudioSource->Stop();
  if (fireAudioSource) fireAudioSource->Stop();
  SetLens(false);
  if (clipPlayer) clipPlayer->Stop();
  if (isReloading) {
    Reload();
  } else {
    PlayOnce(myAudioSource, readySound);
    canAim = canFire = true;
  }
  // A fitted scope decides the weapon view's hip and aim placement and fields of view.
  if (Ref<WeaponScope> scope = GetGameObject()->GetComponentInChildren<WeaponScope>(true)) {
    weaponAimFOV = scope->AimFOV;
    aimPosition = scope->AimPosition;
    aimRotation = scope->AimRotation;
    weaponNormalFOV = scope->NormalFOV;
    normalPosition = scope->NormalPosition;
    normalRotation = scope->NormalRotation;
  }
  if (!localScope) localScope = GetGameObject()->GetComponentInChildren<LocalScope>(true);
  if (localScope) {
    // The earlier SetLens call may have run before localScope was found, so the scope's two views
    // are set directly here.
    if (localScope->Zoom) localScope->Zoom->SetActive(false);
    if (localScope->NotZoom) localScope->NotZoom->SetActive(true);
  }
}

void LocalWeapon::OnDisable() {
  // Must precede SetLens, which does nothing while a reload is marked as running.
  isReloading = false;
  canAim = true;
  if (weaponFirer) weaponFirer->UpdateData(thermalTime);
  SetLens(false);
  if (playerController) playerController->SocketO_StopMoving.RemoveListener(Bind<&LocalWeapon::OnStopMoving>(this));
  // A reload cut off in its first half has not touched the magazine yet; one cut off later keeps
  // its rounds.
  StopAllCoroutines();
}

void LocalWeapon::OnStopMoving() { PlayClip(readyAnim, 0); }

void LocalWeapon::SetCaseRate(float rate) {
  if (bulletCellEffect) bulletCellEffect->Emission().rateOverTime = rate;
}

// One frame of the weapon: ease the fields of view, pose the model, look after the magazine, then
// decide on firing. The order matters, as the magazine check can withdraw the permission that
// CanFire gave.
void LocalWeapon::Update() {
  const float dt = Time::DeltaTime();
  if (updateTransform) {
    if (Ref<Camera> main = Camera::Main()) {
      float target = nextField - (aimClick ? aimFovSetting : 0);
      float f = EaseToward(main->FieldOfView(), target, fovSpeed);
      main->SetFieldOfView(f);
      newField = f;
    }
    if (weaponcamera) weaponcamera->SetFieldOfView(EaseToward(weaponcamera->FieldOfView(), weaponnextfield, fovSpeed));
  }
  // Asked once a frame even with the trigger up; the minigun's version also runs its motor sounds.
  canFire = CanFire();
  Ref<Transform> model = GetTransform();
  // While canAim is false, as during a reload, the weapon drops to the hip although aimClick stays
  // set, so the aim comes back by itself.
  if (aimClick && canAim) {
    inaccuracy = spreadAim;
    model->SetLocalPosition(Vector3::MoveTowards(model->LocalPosition(), aimPosition, speed * dt));
    weaponnextfield = weaponAimFOV;
    // Despite its name maxField is the lowest field of view allowed: with an aim value of 40, a
    // bonus of -3 and a maxField of 38, the result is 38 and not 37.
    nextField = std::max(aimFOV + bonusFOV, maxField);
    recoil = recoilAim;
  } else {
    inaccuracy = spreadNormal;
    model->SetLocalPosition(Vector3::MoveTowards(model->LocalPosition(), normalPosition, speed * dt));
    weaponnextfield = weaponNormalFOV;
    nextField = std::max(normalFOV, maxField);
    recoil = recoilNormal;
  }
  // Refills an empty reserve with ten magazines, so a capacity of 30 gives 300.
  if (autoReloading && ammo < 1) ammo = clipSize * 10;
  // An empty magazine reloads by itself. With no reserve either, firing and reloading are both
  // barred.
  if (currentAmmo < 1) {
    if (ammo < 1)
      canFire = canReload = false;
    else
      Reload();
  }
  isFiring = !isReloading && canFire && ConditionFire();
  // Only the button keeps the burst clock running; the other trigger sources restart it.
  if (lastFireTime != -1 && Input::GetButton("Fire")) {
    countTimeFireRate += dt;
  } else {
    // Here -1 in lastFireTime marks that no burst is open. Clearing the queue drops shots that
    // were counted but not yet fired.
    fireTimeOnThisTurn = 1;
    countTimeFireRate = 0;
    lastFireTime = -1;
    fireTimeQueue.clear();
  }
  if (isFiring) {
    // Goes before Fire, so the cycle that Fire starts finds this frame's shots in the queue.
    CountBurst();
    Fire();
  }
}

// Counts how many shots have fallen due since the last count, so a slow frame does not lower the
// rate of fire.
void LocalWeapon::CountBurst() {
  int32_t k = 1;
  if (lastFireTime == -1) {
    fireTimeOnThisTurn = 1;
    countTimeFireRate = 0;
    lastFireTime = 0;
  } else {
    // Computed just while it is 0, so a rate bonus that comes later does not change the spacing
    // used for counting.
    if (timeDelay == 0) timeDelay = 1 / newFiringRate;
    // With 0.1 s per shot, one shot counted and 0.34 s on the clock, 3.4 - 1 = 2.4 rounds to 2
    // shots, making 3. A next frame at 0.36 s gives 3.6 - 3 = 0.6, so 1 more.
    k = static_cast<int32_t>(std::nearbyint(countTimeFireRate / timeDelay - static_cast<float>(fireTimeOnThisTurn)));
    fireTimeOnThisTurn += k;
    lastFireTime = countTimeFireRate;
  }
  // A count of 0 is queued too; SetFire takes it out and fires nothing for it.
  if (OnRealBullet) fireTimeQueue.push_back(k);
}

bool LocalWeapon::ConditionFire() {
  // The lock overrides every source of the trigger, including the automatic ones.
  if (lockFire) return false;
  return Input::GetButton("Fire") || VirtualJoystick::FireAndMoveHeld() || tutorialFire || autoFire || fireAssist;
}

// ---- the fire cycle -----------------------------------------------------------------------------

void LocalWeapon::Fire() {
  // One cycle at a time: while it runs, further calls do nothing, and the cycle itself paces the
  // shots. Time standing still also holds back a new one.
  if (!CR_running && Time::TimeScale() != 0) StartCoroutine(SetFire());
  if (currentAmmo < 1) Reload();
}

// Fires one shot through PlayerShooter and returns whether it was the last of the magazine. With 2
// rounds per shot a magazine of 5 goes to 3, then 1, and the third call is the last.
bool LocalWeapon::Shoot() {
  const bool last = currentAmmo <= projectileCount;
  if (last && currentAmmo < 1) Reload();
  if (weaponFirer) {
    weaponFirer->currentmuzzle = muzzle;
    if (!last) weaponFirer->FireEvent();
    // The last shot passes the rounds that are really left, the others pass 0.
    weaponFirer->Fire(inaccuracy, weapon, silence, last ? currentAmmo : 0);
  }
  if (last) {
    currentAmmo = 0;
  } else {
    currentAmmo -= projectileCount;
    ExtendFire();
    PlayFireAudio();
  }
  return last;
}

Routine LocalWeapon::SetFire() {
  // Cleared again at the end; in between it keeps Fire and Reload out.
  CR_running = true;
  // Read anew for each cycle, so a rate bonus from the inventory takes effect with the next one.
  newFiringRate = firingRate * (inventory ? inventory->GetFiringRate() : 1.0f);
  if (!OnRealBullet) {
    co_await ShotAndWait();
  } else {
    // Update keeps adding counts while a shot waits, so one cycle can last for a whole burst. It
    // ends when the queue is found empty.
    while (!fireTimeQueue.empty()) {
      const int32_t shots = fireTimeQueue.front();
      fireTimeQueue.pop_front();
      for (int32_t i = 0; i < shots; ++i) co_await ShotAndWait();
    }
  }
  AnimationFireEvent(1);
  CR_running = false;
}

Routine LocalWeapon::FireAsync() {
  // A single round leaves at once, without the delay that separates the rounds of a salvo.
  if (projectileCount == 1) {
    HandleProjectile();
    co_return;
  }
  // Fixed before the loop, since each round lowers currentAmmo. A salvo of 3 with 2 rounds left
  // throws 2.
  const int32_t n = std::min(projectileCount, currentAmmo);
  for (int32_t i = 0; i < n; ++i) {
    HandleProjectile();
    co_await WaitForSeconds(projectileDelay);
  }
}

bool LocalWeapon::HandleProjectile() {
  // The round is spent before the pool is asked, so the magazine goes down even when no copy can
  // be had.
  currentAmmo -= 1;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> round = pool && projectile ? pool->PopFromPool(projectile) : Ref<GameObject>();
  if (!round) {
    CR_running = false;
    return false;
  }
  const Ref<Transform>& from = projectilePos ? projectilePos : GetTransform();
  // The pose is set before the throw, from the launch point or, without one, from the weapon
  // itself.
  round->GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
  if (std::shared_ptr<PhysicalRound> rounds = PhysicalRound::Current()) rounds->Throw(*this, round);
  return true;
}

// One shot with everything that follows it: recoil, count, sound, clip and the pause until the
// next. Weapons that fire physical rounds take the first branch, the others go through Shoot.
Routine LocalWeapon::ShotAndWait() {
  // An empty magazine drops the remaining counts, which lets the loop in SetFire come to its end.
  if (OnRealBullet && currentAmmo <= projectileCount && currentAmmo < 1) fireTimeQueue.clear();
  bool last = false;
  if (FiresRounds()) {
    // Must be worked out before FireAsync, which lowers the count.
    last = currentAmmo <= projectileCount;
    if (last && currentAmmo < 1) Reload();
    if (weaponFirer) {
      weaponFirer->currentmuzzle = muzzle;
      if (!last) weaponFirer->FireEvent();
    }
    co_await FireAsync();
    if (last) {
      // A single round is thrown without looking at the count, so an empty magazine could reach -1
      // here.
      currentAmmo = std::max(currentAmmo, 0);
    } else {
      ExtendFire();
      PlayFireAudio();
    }
  } else {
    last = Shoot();
  }
  if (cameraController) cameraController->DoRecoil(recoil);
  if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, 0, false);
  // A rate of 8 waits 0.125 s. The cap of 10 s bounds very low rates: 0.05 would ask for 20 s.
  timeFiringRate = std::min(1 / newFiringRate, 10.0f);
  // The clip is never squeezed below maxTimeFiringRate, so at high rates it may outlast the pause
  // between shots.
  timeFiringRateAnim = std::max(1 / newFiringRate, maxTimeFiringRate);
  if (last) PlayEndFireAudio();
  if (aimClick) {
    if (ConditionPlayAnim()) PlayClip(GetAnimFire(true), timeFiringRateAnim);
    if (FiresRounds()) {
      // A drawn bow holds its clip until the trigger is let go.
      co_await WaitWhile([this] { return ConditionFire(); });
      VelmorExtensions::ContinuePlay(clipPlayer, GetAnimFire(true), timeFiringRateAnim);
    }
  } else if (!fireAnim.empty() && ConditionPlayAnim()) {
    PlayClip(GetAnimFire(false), timeFiringRateAnim);
  }
  // The last shot of a burst weapon skips the pause, so the cycle can end and a reload can follow
  // sooner.
  if (!(last && OnRealBullet)) co_await WaitForSeconds(timeFiringRate);
  if (ConditionPlayReady(false) && ConditionPlayAnim()) PlayClip(readyAnim, 0);
}

std::string LocalWeapon::GetAnimFire(bool isZoom) {
  if (isZoom && !aimFireAnim.empty()) return aimFireAnim;
  return fireAnim;
}

bool LocalWeapon::ConditionPlayReady(bool forcePlay) {
  // With forcePlay the ready clip may break into one that is playing; otherwise it waits for
  // silence on the player.
  return clipPlayer && !readyAnim.empty() && (forcePlay || !clipPlayer->IsPlaying());
}

// ---- reload -------------------------------------------------------------------------------------

void LocalWeapon::ReloadClick() {
  // A full magazine or an empty reserve ignores the button.
  if (currentAmmo < clipSize && ammo > 0) {
    // Reload refuses while a fire cycle is marked as running, so the mark is lifted to let the
    // player's own request through. isReloading still prevents a second reload.
    CR_running = false;
    Reload();
  }
}

void LocalWeapon::Reload() {
  if (CR_running || !canReload || isReloading) return;
  SetCaseRate(0);
  // Shots counted before the reload must not go off after it.
  fireTimeQueue.clear();
  StartCoroutine(SetReload());
}

// Fills the magazine halfway through: a reload of 2 s adds the rounds after 1 s and gives the
// weapon back after 2. Rounds therefore show up in the inventory before firing is possible.
Routine LocalWeapon::SetReload() {
  CR_running = true;
  // Has to come before isReloading is set, as SetLens ignores calls from then on.
  SetLens(false);
  const float t = reloadTime * (inventory ? inventory->GetReloadTime() : 1.0f);
  if (shoreHoldWeapon && inventory) inventory->ReloadEvent(t);
  isReloading = true;
  StartReload();
  PlayOnce(myAudioSource, reloadSound);
  if (!reloadAnim.empty()) PlayClip(reloadAnim, t);
  canAim = false;
  co_await WaitForSeconds(t * 0.5f);
  HandleReload();
  co_await WaitForSeconds(t * 0.5f);
  if (ConditionPlayReady(false)) {
    co_await WaitForNextFrame();
    PlayClip(readyAnim, 0);
  }
  PlayOnce(myAudioSource, readySound);
  canAim = true;
  if (inventory && timePickupAmmo != 0 && Time::TimeSinceStart() > timePickupAmmo) inventory->WeaponReload();
  // Aims again if the player still holds the aim. The lenses do not follow yet, because
  // isReloading is still set; the SetLens call at the end catches up on that.
  if (uiAimClick) AimClick(true);
  isReloading = false;
  CR_running = false;
  SetLens(aimClick);
}

void LocalWeapon::HandleReload() {
  if (shoreHoldWeapon) {
    // This kind of weapon reloads to full without drawing on the reserve.
    currentAmmo = clipSize;
  } else {
    int32_t m = std::min(clipSize, ammo);
    // Rounds left in the magazine go back to the reserve. With a capacity of 30, a reserve of 100
    // and 12 loaded, the reserve becomes 82 and the magazine 30, so the sum stays 112.
    ammo = ammo + currentAmmo - m;
    currentAmmo = m;
  }
  const bool picked = timePickupAmmo != 0 && Time::TimeSinceStart() > timePickupAmmo;
  if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, 0, picked);
}

// ---- aim, pickups, trigger sources --------------------------------------------------------------

void LocalWeapon::UIAimClick(bool on) {
  // Remembers what the player asked for, apart from aimClick, so that the aim can be restored
  // after a shot or a reload.
  uiAimClick = on;
  AimClick(on);
}

void LocalWeapon::AimClick(bool on) {
  // The fire cycle re-applies the aim after each shot; only a change is a zoom in or out.
  if (on != aimClick && BattleTrace::On())
    BattleTrace::Emit(BattleTrace::Line("aim").Bool("on", on).Num("fov", on ? weaponAimFOV : weaponNormalFOV));
  aimClick = on;
  if (on) {
    SetLens(true);
    PlayOnce(myAudioSource, openAim);
    return;
  }
  // An inactive weapon still takes over the new state above but starts no coroutine, sound or
  // clip.
  if (!GetGameObject()->ActiveInHierarchy()) return;
  StartCoroutine(DelayAim());
  PlayOnce(myAudioSource, closeAim);
  if (!notAimAnim.empty() && !ClipPlaying()) PlayClip(notAimAnim, 0);
}

Routine LocalWeapon::DelayAim() {
  // The lenses are switched back slightly after the aim is let go, while the model is already
  // moving to the hip.
  co_await WaitForSeconds(0.05f);
  SetLens(false);
}

void LocalWeapon::SetLens(bool on) {
  // The reload closes the lenses itself and sets them again when done; calls in between would open
  // them on a moving weapon.
  if (isReloading) return;
  for (const Ref<GameObject>& lens : LensClipping)
    if (lens) lens->SetActive(on);
  for (const Ref<GameObject>& reflect : LensReflect)
    if (reflect) reflect->SetActive(!on);
  if (!localScope) return;
  if (localScope->Zoom) localScope->Zoom->SetActive(on);
  if (localScope->NotZoom) localScope->NotZoom->SetActive(!on);
}

void LocalWeapon::AnimationFireEvent(int enable) {
  if (!weapon || !uiAimClick) return;
  // Aiming is renewed only with rounds left, while 0 lets go of it regardless. Both need the
  // player's own aim to be on.
  if (enable == 0 || currentAmmo > 0) AimClick(enable != 0);
}

void LocalWeapon::HandlePickupAmmo(int32_t picked) { StartCoroutine(WaitAndPickupAmmo(picked)); }

// Waits for a running reload, whose fill at the halfway point would overwrite the picked count.
// The count then replaces the magazine's content and is not added to it.
Routine LocalWeapon::WaitAndPickupAmmo(int32_t picked) {
  while (isReloading) co_await WaitForNextFrame();
  currentAmmo = picked;
  if (inventory) {
    inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, 0, false);
    // From now on reloads are reported to the inventory as following a pickup.
    timePickupAmmo = Time::TimeSinceStart();
  }
}

void LocalWeapon::AddAmmo(int32_t amount) {
  // The reserve grows even on a holstered weapon, but the inventory is told just for one that is
  // active, as it shows the current weapon's count.
  ammo += amount;
  if (inventory && GetGameObject()->ActiveInHierarchy())
    inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, weapon ? weapon->Id : 0, false);
}

void LocalWeapon::AddCurrentAmmo(int32_t amount) {
  currentAmmo += amount;
  if (inventory && GetGameObject()->ActiveInHierarchy())
    inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, weapon ? weapon->Id : 0, false);
}

void LocalWeapon::HandlePickupZoomWithTime(int32_t zoomX) {
  // A zoom of 4 gives -3, so an aim value of 40 becomes 37. A zoom of 0 takes the bonus away.
  bonusFOV = -0.75f * static_cast<float>(zoomX);
  if (aimClick && canAim) nextField = aimFOV + bonusFOV;
  if (nextField < maxField) nextField = maxField;
}

void LocalWeapon::OnTutorialFire(bool isFire) {
  tutorialFire = isFire;
  if (!isFire) PlayEndFireAudio();
}

void LocalWeapon::OnAutoFire(bool isFire) {
  autoFire = isFire;
  // The end sound waits until both automatic sources have let go, because either one alone keeps
  // the weapon firing.
  if (!autoFire && !fireAssist) PlayEndFireAudio();
}

void LocalWeapon::OnFireAssist(bool isFire) {
  fireAssist = isFire;
  if (!autoFire && !fireAssist) PlayEndFireAudio();
}

// ---- presentation -------------------------------------------------------------------------------

void LocalWeapon::PlayClip(const std::string& clip, float seconds) {
  if (clipPlayer && !clip.empty()) VelmorExtensions::Play(clipPlayer, clip, seconds);
}

void LocalWeapon::PlayOnce(const Ref<AudioSource>& source, const AudioClipRef& clip) {
  if (source && clip) source->PlayOneShot(clip, 1);
}

void LocalWeapon::PlayFireAudio() {
  if (!fireAudioSource) return;
  fireAudioSource->SetClip(silence ? fireSilenceSound : fireSound);
  // A slightly different pitch each time keeps repeated shots from sounding alike; a draw of 0.5
  // gives 0.95.
  fireAudioSource->SetPitch(0.9f + 0.1f * BattleRandom::Source().Value());
  fireAudioSource->Play();
}

void LocalWeapon::ShowMuzzleFlash() {
  if (!MuzzleFlashPrefab || !muzzle) return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) return;
  if (Ref<GameObject> flash = pool->PopFromPool(MuzzleFlashPrefab)) {
    // Set in world space and not parented, so the flash does not follow the muzzle afterwards.
    flash->GetTransform()->SetPosition(muzzle->Position());
    flash->GetTransform()->SetRotation(muzzle->Rotation());
  }
}

// ---- rifle --------------------------------------------------------------------------------------

void LocalRifle::Fire() {
  // The clip paces the rifle: no shot leaves while one is playing, and the base's fire coroutine
  // is not used.
  if (ClipPlaying()) return;
  Ref<Transform> model = GetTransform();
  Vector3 p = model->LocalPosition();
  // Kicks the model back a little; Update then moves it to its aim or hip position again.
  p.z += BattleRandom::Source().Range(-0.05f, -0.01f);
  model->SetLocalPosition(p);
  if (cameraController) cameraController->DoRecoil(recoil);
  if (weaponFirer) {
    weaponFirer->currentmuzzle = muzzle;
    weaponFirer->Fire(inaccuracy, weapon, silence, 0);
  }
  if (fireAudioSource) {
    fireAudioSource->SetClip(fireSound);
    fireAudioSource->SetPitch(0.9f + 0.1f * BattleRandom::Source().Value());
    fireAudioSource->Play();
  }
  // At 10 shots a second the clip lasts 0.1 s. At 3 it would be 0.33 s but is held to 0.2, which
  // also lets the next shot come sooner.
  const float clip = std::min({1 / firingRate, 0.2f, 10.0f});
  PlayClip(aimClick && !aimFireAnim.empty() ? aimFireAnim : fireAnim, clip);
  currentAmmo -= 1;
  if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, 0, false);
  if (currentAmmo < 1) Reload();
}

// The rifle's own reload uses the plain reload time without the inventory's factor, and always
// draws on the reserve.
Routine LocalRifle::SetReload() {
  SetLens(false);
  isReloading = true;
  PlayOnce(myAudioSource, reloadSound);
  PlayClip(reloadAnim, reloadTime);
  // The count at the start is what goes back to the reserve: 30 capacity, 90 in reserve and 5
  // loaded end as 65 and 30.
  const int32_t c = currentAmmo;
  canAim = false;
  co_await WaitForSeconds(reloadTime * 0.5f);
  const int32_t m = std::min(clipSize, ammo);
  ammo = ammo + c - m;
  currentAmmo = m;
  if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, 0, true);
  co_await WaitForSeconds(reloadTime * 0.5f);
  isReloading = false;
  canAim = true;
  // Works only now that isReloading is off, and brings the lenses back if the aim is still on.
  SetLens(aimClick);
}

// ---- shotgun ------------------------------------------------------------------------------------

float LocalShotgun::ClipLength(const std::string& clip) const {
  // A missing clip has length 0, so the reload goes on without a pause for it.
  if (!clipPlayer || clip.empty()) return 0;
  const AnimationState* state = clipPlayer->State(clip);
  return state ? state->Length() : 0;
}

// Loads shell by shell, so the time in `t` is spent on each shell and not on the whole magazine.
// With 4 of 6 loaded and 10 in reserve, two rounds of the loop end at 6 and 8.
Routine LocalShotgun::SetReload() {
  const float t = reloadTime * (inventory ? inventory->GetReloadTime() : 1.0f);
  CR_running = true;
  isReloading = true;
  PlayClip(toReloadAnim, 0);
  co_await WaitForSeconds(ClipLength(toReloadAnim));
  for (;;) {
    // Tested before each shell, so a full magazine or an empty reserve goes straight to the
    // closing clip.
    if (currentAmmo == clipSize || ammo < 1) {
      PlayOnce(myAudioSource, reloadlastSound);
      PlayClip(reloadLastAnim, 0);
      co_await WaitForSeconds(ClipLength(reloadLastAnim));
      isReloading = false;
      canAim = true;
      CR_running = false;
      co_return;
    }
    PlayClip(reloadOnceAnim, t);
    PlayOnce(myAudioSource, reloadonceSound);
    // The shell counts after 40 percent of its time, and the remaining 60 percent let the clip
    // finish.
    co_await WaitForSeconds(t * 0.4f);
    ammo -= 1;
    currentAmmo += 1;
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, weapon ? weapon->Id : 0, false);
    co_await WaitForSeconds(t * 0.6f);
  }
}

// ---- machine guns -------------------------------------------------------------------------------

void LocalMachine::OnEnable() {
  LocalWeapon::OnEnable();
  isStart = true;
  for (const BulletFireEffect& muzzleLooks : bulletEffectData)
    for (const Ref<GameObject>& look : muzzleLooks.FireEffectList)
      if (look) look->SetActive(false);
  // The manager is remembered, so OnDisable can tell whether the one it linked to is still
  // installed.
  if ((effectSource_ = BonusBulletEffect::Installed()))
    effectSource_->OnEffect.AddListener(Bind<&LocalMachine::OnEffectBullet>(this));
  StartCoroutine(ShowLookAfter(0.3f));
}

void LocalMachine::OnDisable() {
  // Only a manager still installed is known to be alive; one that went first goes with its
  // listeners.
  if (effectSource_ && effectSource_ == BonusBulletEffect::Installed())
    effectSource_->OnEffect.RemoveListener(Bind<&LocalMachine::OnEffectBullet>(this));
  effectSource_ = nullptr;
  // Comes last and stops the delayed look if it is still waiting.
  LocalWeapon::OnDisable();
}

Routine LocalMachine::ShowLookAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  OnEffectBullet(true);
}

void LocalMachine::ShowEffectLook(const std::vector<Ref<GameObject>>& looks, const BonusBulletEffect& bonus) {
  const auto running = static_cast<size_t>(bonus.CurrentEffect);
  // Turns on the look of the running effect and turns off the others; an effect beyond the list
  // leaves them all dark.
  for (size_t i = 0; i < looks.size(); ++i)
    if (looks[i]) looks[i]->SetActive(i == running);
}

void LocalMachine::OnEffectBullet(bool isOn) {
  BonusBulletEffect* bonus = BonusBulletEffect::Installed();
  if (isOn && bonus) {
    ShowEffectLook(EffectOnGunList, *bonus);
  } else if (!isOn) {
    for (const Ref<GameObject>& look : EffectOnGunList)
      if (look) look->SetActive(false);
  }
}

void LocalMachine::ExtendFire() {
  ShowMuzzleFlash();
  BonusBulletEffect* bonus = BonusBulletEffect::Installed();
  if (!bonus) return;
  if (startFireEffect) startFireEffect->SetActive(false);
  ShowEffectLook(FireEffectList, *bonus);
}

const Ref<GameObject>& LocalMachine::EffectTracer() const {
  BonusBulletEffect* bonus = BonusBulletEffect::Installed();
  // Without a manager the index is set to the list's size, which fails the test below and so picks
  // the ordinary tracer.
  const auto running = bonus ? static_cast<size_t>(bonus->CurrentEffect) : EffectBullet.size();
  return running < EffectBullet.size() ? EffectBullet[running] : lineprefab;
}

void LocalMachine::Update() {
  if (!isReloading && currentAmmo > 0) {
    if (isStart) {
      // The first frame after an enable only arms the end sound.
      isStart = false;
      if (fireAudioSource) fireAudioSource->SetClip(fireEndSound);
      return;
    }
    // Once the end sound is the current clip it is not started again, which would otherwise happen
    // each frame with the trigger up.
    const bool endClip = fireAudioSource && fireAudioSource->Clip() == fireEndSound;
    // isFiring still holds the previous frame's answer here, as the base Update that renews it
    // runs afterwards.
    if (!isFiring && !VirtualJoystick::FireAndMoveHeld() && !endClip) {
      PlayEndFireAudio();
      isPlaying = false;
    }
    if (Input::GetButtonUp("Fire")) PlayEndFireAudio();
  }
  LocalWeapon::Update();
}

void LocalMachine::PlayFireAudio() {
  SetCaseRate(emissionValue);
  if (!fireLoopSound) {
    LocalWeapon::PlayFireAudio();
    return;
  }
  // The loop is started once per burst; later shots leave it running.
  if (!fireAudioSource || isPlaying) return;
  fireAudioSource->SetClip(fireLoopSound);
  fireAudioSource->SetLoop(true);
  fireAudioSource->Play();
  isPlaying = true;
}

void LocalMachine::PlayEndFireAudio() {
  SetCaseRate(0);
  if (!fireEndSound || !fireAudioSource) return;
  fireAudioSource->Stop();
  fireAudioSource->SetLoop(false);
  // Leaving this clip in place is also the mark by which Update knows that the burst has been
  // closed.
  fireAudioSource->SetClip(fireEndSound);
  fireAudioSource->Play();
  isPlaying = false;
}

// Silences the loop without the end sound and lets the next burst start it anew.
void LocalMachine::StartReload() {
  if (fireAudioSource) {
    fireAudioSource->Stop();
    fireAudioSource->SetLoop(false);
  }
  isPlaying = false;
}

bool LocalMachine::ConditionPlayAnim() {
  if (!ClipPlaying()) return true;
  // A fire clip may interrupt the ready clip but no other, so reload and running fire clips play
  // out.
  return !readyAnim.empty() && clipPlayer->IsPlaying(readyAnim);
}

void LocalMachine::DrawBulletTrail(Vector3 end) {
  // Read in place: the gun keeps its muzzles and templates, the pool its instance.
  const Ref<Transform>& from = TracerStart();
  const Ref<ObjectPool>& pool = ObjectPool::Instance();
  const Ref<GameObject>& prefab = TracerTemplate();
  if (!prefab || !from || !pool) return;
  // The pose is read before the hand-out: after a frame both transforms have left the cache, and
  // their loads now wait alongside the pool's instead of after it. The hand-out wakes only the
  // tracer's own parts, which move neither the muzzle nor the gun, so the values are the same.
  const Vector3 start = from->Position();
  const Quaternion turn = GetTransform()->Rotation();
  IPoolObject* pooled = nullptr;
  Ref<GameObject> tracer = pool->PopFromPool(prefab, pooled);
  if (!tracer) return;
  Transform& placed = *tracer->GetTransform();
  placed.SetPosition(start);
  placed.SetRotation(turn);
  // The copy's first pooled component, when it is a trail, is its first trail: every trail is
  // pooled. Only another kind in front of it takes the search.
  BulletTrail* trail = base_detail::CachedCast<BulletTrail>(pooled);
  if (!trail) trail = tracer->GetComponent<BulletTrail>().Get();
  if (trail) trail->Init(end);
  // Called after the pose has been used, so moving on to another muzzle concerns the next tracer.
  // Without a template, muzzle or pool the method has returned before this, and the muzzle stays.
  TracerDrawn();
}

void LocalMachine2::OnEnable() {
  LocalMachine::OnEnable();
  // Replaces the pose from the base, which shows the last frame of the fire clip, with that of the
  // ready clip.
  if (ConditionPlayReady(true)) VelmorExtensions::PlayLastFrame(clipPlayer, readyAnim);
}

void LocalMachine2::ExtendFire() {
  ShowMuzzleFlash();
  BonusBulletEffect* bonus = BonusBulletEffect::Installed();
  // Without a manager, or with no entry for this muzzle, the shot shows its flash alone.
  if (!bonus || muzzleIndex >= bulletEffectData.size()) return;
  const BulletFireEffect& muzzleLooks = bulletEffectData[muzzleIndex];
  if (muzzleLooks.startFireEffect) muzzleLooks.startFireEffect->SetActive(false);
  ShowEffectLook(muzzleLooks.FireEffectList, *bonus);
}

std::string LocalMachine2::GetAnimFire(bool isZoom) {
  if (isZoom && !aimFireAnim.empty()) return aimFireAnim;
  // Each muzzle has its own hip clip, with the common one for muzzles beyond the list; the aimed
  // clip is shared.
  return muzzleIndex < fireAnims.size() ? fireAnims[muzzleIndex] : fireAnim;
}

const Ref<Transform>& LocalMachine2::TracerStart() const {
  return muzzleIndex < muzzles2.size() ? muzzles2[muzzleIndex] : kNoTracerStart;
}

void LocalMachine2::TracerDrawn() {
  // Tracers of one instant share a muzzle.
  const float now = Time::UnscaledTime();
  if (lastFiretime < 0 || now - lastFiretime > 0.001f) ++muzzleIndex;
  lastFiretime = now;
  // Wraps round after the last muzzle, and with an empty list stays at 0.
  if (muzzleIndex >= muzzles2.size()) muzzleIndex = 0;
}

void LocalMiniGun::GetWeaponData(float& currentFiringRate, float& newRate, const Ref<WeaponData>& temp) {
  LocalWeapon::GetWeaponData(currentFiringRate, newRate, temp);
  // Only the upgrades' share of the rate counts here: an added 4 gives 700, no upgrade 600.
  rotationSpeed = 600 + 25 * newRate;
}

void LocalMiniGun::OnEnable() {
  LocalMachine::OnEnable();
  if (servoAudioSource) servoAudioSource->Stop();
  isFirstServoAudioSource = false;
}

// Eases the barrels towards the speed chosen last frame, chooses a new one from the trigger, and
// then lets the base run. The base comes last because it asks CanFire, which reads the speed set
// here.
void LocalMiniGun::Update() {
  const float dt = Time::DeltaTime();
  // In a frame of 0.02 s the barrels close 4 percent of the gap: from rest towards 700 they reach
  // 28. This is what delays the first shot.
  wantedspeed = Mathf::LerpUnclamped(wantedspeed, barrelsrotatespeed, std::min(1.0f, 2 * dt));
  wantedpitch = Mathf::LerpUnclamped(wantedpitch, pitchspeed, std::min(1.0f, 2 * dt));
  turned_ = wantedspeed * dt;
  if (barrels) barrels->Rotate(barrelrotatedirection * turned_);
  if (isReloading) {
    barrelsrotatespeed = 0;
    pitchspeed = 0.3f;
  } else {
    // The spin follows the trigger and not isFiring, since firing itself waits for the spin and
    // would never begin.
    const bool pulled = ConditionFire();
    barrelsrotatespeed = pulled ? rotationSpeed : 0;
    pitchspeed = pulled ? 1 : 0.3f;
  }
  // The changing pitch is for motors without a separate start sound.
  if (!firstServoAudioSource && servoAudioSource) servoAudioSource->SetPitch(wantedpitch);
  LocalMachine::Update();
}

// Allows fire from `firespeed` upwards and starts or stops the motor sounds by the way, so it
// should run once a frame.
bool LocalMiniGun::CanFire() {
  if (wantedspeed < LowerSpin()) {
    if (servoAudioSource) servoAudioSource->Stop();
    isFirstServoAudioSource = false;
    return false;
  }
  const bool servoSilent = !servoAudioSource || !servoAudioSource->IsPlaying();
  if (servoSilent && barrelsrotatespeed != 0) {
    // The start sound plays once per spin-up, and when it has ended the running sound takes over
    // in a later frame.
    if (firstServoAudioSource && !isFirstServoAudioSource) {
      firstServoAudioSource->Play();
      isFirstServoAudioSource = true;
    } else if ((!firstServoAudioSource || !firstServoAudioSource->IsPlaying()) && servoAudioSource) {
      servoAudioSource->Play();
    }
  }
  // Slowing down with the trigger released ends the motor sound as soon as the speed falls below
  // firing speed.
  if (wantedspeed < firespeed && servoAudioSource && servoAudioSource->IsPlaying() && isFirstServoAudioSource &&
      barrelsrotatespeed == 0) {
    servoAudioSource->Stop();
    isFirstServoAudioSource = false;
  }
  return wantedspeed >= firespeed;
}

void LocalMiniGun::PlayEndFireAudio() {
  if (firstServoAudioSource) {
    if (servoAudioSource) servoAudioSource->Stop();
    // Lets the start sound play again at the next spin-up.
    isFirstServoAudioSource = false;
  }
  LocalMachine::PlayEndFireAudio();
}

void LocalMiniGun2::Update() {
  LocalMiniGun::Update();
  for (const Ref<Transform>& cluster : barrels2)
    if (cluster) cluster->Rotate(barrelrotatedirection * turned_);
}

const Ref<Transform>& LocalMiniGun2::TracerStart() const {
  return muzzleIndex < muzzles2.size() ? muzzles2[muzzleIndex] : kNoTracerStart;
}

void LocalMiniGun2::TracerDrawn() {
  // Moves on with each tracer, whatever the time between them: three muzzles go 0, 1, 2, 0.
  if (++muzzleIndex >= muzzles2.size()) muzzleIndex = 0;
}
