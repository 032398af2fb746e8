/*
 * Fires pooled rockets in salvos, keeps the magazine and reserve counts, and runs the on-screen
 * switch between homing and normal rockets. InitAmmo sets up the counts and ammunition values;
 * SetFire then spends a rocket, plays the effects and calls HandleProjectile, which prepares a
 * Grenade and passes it to ThrowGrenade, the step LocalGrenade replaces. CR_running marks a shot
 * in progress, and each way out of SetFire clears it. The switch is read at the moment of launch,
 * so a change affects the next rocket prepared.
 */
#include "battle/projectile/LocalRPG.h"

#include <algorithm>

#include "battle/flow/BattleRandom.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Grenade.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"

using VelmorFW::EventDriven::Bind;

namespace M = Korvane::ConfigData::Models;

namespace {
constexpr int32_t kRocketAmmo = 9;
constexpr float kSalvoWait = 0.1f;
constexpr float kDefaultRocketSpeed = 50;
constexpr float kKnobX = 50.3f;
}  // namespace

// ---- the rocket switch --------------------------------------------------------------------------

Ref<ChangePlayerRocketType> ChangePlayerRocketType::Instance() {
  // The search covers calls made before Awake has set the instance. The result may still be null,
  // which HandleProjectile allows for.
  if (!instance_) instance_ = FindObjectOfType<ChangePlayerRocketType>();
  return instance_;
}

void ChangePlayerRocketType::Awake() {
  Ref<ChangePlayerRocketType> self = GetComponent<ChangePlayerRocketType>();
  instance_ = self;
  for (const Ref<Button>& button : {Rocket1hBtn, Rocket1h2Btn})
    if (button) button->onClick.AddListener(UiCall<>::Bind<&ChangePlayerRocketType::HandleSwitchRocketClicked>(self));
}

void ChangePlayerRocketType::OnDestroy() {
  Ref<ChangePlayerRocketType> self = GetComponent<ChangePlayerRocketType>();
  // The listener is built again from the same method and object as in Awake, so that it matches
  // the one added there.
  for (const Ref<Button>& button : {Rocket1hBtn, Rocket1h2Btn})
    if (button && self)
      button->onClick.RemoveListener(UiCall<>::Bind<&ChangePlayerRocketType::HandleSwitchRocketClicked>(self));
  // Cleared only if it still points here, so a newer switch that has taken over the slot is kept.
  if (instance_.Get() == this) instance_ = nullptr;
}

void ChangePlayerRocketType::OnEnable() {
  if (RocketFollow) RocketFollow->SetActive(true);
  if (RocketunFollow) RocketunFollow->SetActive(false);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsTutorialMode()) {
    if (SwitchRocketTut) SwitchRocketTut->SetActive(false);
    if (Rocket1h2Btn) Rocket1h2Btn->GetGameObject()->SetActive(false);
  }
}

// OnSetRocketFollow runs first because the knob's direction is read from isFollowRocket. The icons
// change when the 0.15 s slide ends, or at once if there is no knob.
void ChangePlayerRocketType::HandleSwitchRocketClicked() {
  OnSetRocketFollow();
  if (!SwitchRocket) {
    ShowSetting();
    return;
  }
  Tween::MoveLocalX(SwitchRocket, isFollowRocket ? kKnobX : -kKnobX, 0.15f)
      .OnComplete(VelmorFW::EventDriven::Delegate<void()>(Bind<&ChangePlayerRocketType::ShowSetting>(this)));
}

void ChangePlayerRocketType::ShowSetting() {
  // The slide's completion can arrive after the switch has been destroyed.
  if (IsDestroyed()) return;
  for (const Ref<GameObject>& homing : {RocketFollow, RocketFL})
    if (homing) homing->SetActive(isFollowRocket);
  for (const Ref<GameObject>& normal : {RocketunFollow, RocketunFL})
    if (normal) normal->SetActive(!isFollowRocket);
}

// ---- set-up and ammunition ----------------------------------------------------------------------

void LocalRPG::OnStart() {
  projectileFireCount = projectileCount;
  LocalWeapon::OnStart();
}

void LocalRPG::OnEnable() {
  // The launcher hands no shot values to the hitscan shooter.
  if (currentAmmo < 0) currentAmmo = 0;
  // Disabling the launcher can cut SetFire off before it clears the flag, so it is cleared here.
  CR_running = false;
}

// Splits the rockets between magazine and reserve. With 10 available and a magazine of 4, 4 are
// loaded and 6 stay in ammo; for a shore-hold weapon those 6 exceed the magazine and move to
// backupAmmo, leaving ammo at 0. With only 3 available, the magazine gets 3 and the reserve 0.
void LocalRPG::InitAmmo() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsTutorialMode()) currentAmmo = 100;
  if (!weapon || !weapon->AmmoInfos) return;
  Ref<M::Ammo> entry;
  for (const Ref<M::Ammo>& a : *weapon->AmmoInfos)
    if (a && static_cast<int32_t>(a->AmmoType) == kRocketAmmo) {
      entry = a;
      break;
    }
  if (entry) {
    try {
      if (weaponData && weaponData->AmmoAmount) ammo += weaponData->AmmoAmount->Get(kRocketAmmo);
      const float s = player ? player->ScaleSupportGunAmmo() : 0;
      // A scale of 0 leaves the magazine as it is. The result is cut, not rounded: 1.5 * 5 = 7.5
      // gives 7.
      if (s != 0) currentAmmo = TruncToInt32(s * static_cast<float>(currentAmmo));
      // The magazine is never filled beyond the rockets available.
      if (ammo > currentAmmo) {
        ammo -= currentAmmo;
        if (ConfigDataHelper::IsShoreHoldSecondaryWeapon(weapon->Id) && ammo > currentAmmo) {
          backupAmmo = ammo;
          ammo = 0;
        }
      } else {
        currentAmmo = ammo;
        ammo = 0;
      }
      if (entry->AmmoUpgradeInfos && !entry->AmmoUpgradeInfos->empty() && entry->AmmoUpgradeInfos->front())
        ammoAttribute = New<AmmoAttribute>(entry->AmmoUpgradeInfos->front()->AmmoAttribute);
      // Values set on the launcher itself override the configured ones, with zero meaning no
      // override. This has to come after ammoAttribute is filled from the first upgrade entry.
      if (ammoAttribute) {
        if (maxVelocity != 0) ammoAttribute->MaxVelocity = maxVelocity;
        if (gravity != 0) ammoAttribute->Gravity = gravity;
        if (throwAngleOffset != 0) ammoAttribute->ThrowAngleOffset = throwAngleOffset;
        if (targetAngle != 0) ammoAttribute->TargetAngle = targetAngle;
        if (radiusEffect != 0 && ammoAttribute->RadiusDamageAreas && !ammoAttribute->RadiusDamageAreas->empty())
          ammoAttribute->RadiusDamageAreas->front()->Radius = radiusEffect;
      }
    } catch (const std::exception&) {
      // If the set-up throws, the launcher is left empty instead of with half-computed counts, and
      // the inventory below is told so.
      ammo = currentAmmo = 0;
      ammoAttribute = {};
    }
  }
  if (inventory) inventory->InitCurrentWeaponAmmo(ammo, currentAmmo, weapon->Id);
}

bool LocalRPG::ConditionFire() {
  // A shore-hold launcher has its own fire button, and the tutorial can fire it through a flag.
  if (shoreHoldWeapon) return Input::GetButton("Fire2") || tutorialFire2;
  return LocalWeapon::ConditionFire();
}

void LocalRPG::Reload() {
  // No reload cycle: an empty launcher waits for rockets to be added to its magazine.
  canFire = canReload = false;
}

Routine LocalRPG::SetReload() { co_return; }

// Fills the magazine from ammo, then tops ammo up from the backup. With clipSize 4, 1 loaded, 6 in
// ammo and 10 in backup: the magazine becomes 4 and ammo 6 + 1 - 4 = 3; that is 1 short of 4, so
// ammo becomes 4 and the backup 9. The total stays 17.
void LocalRPG::RefillAmmo() {
  if (backupAmmo < 1) return;
  const int32_t old = currentAmmo;
  const int32_t m = std::min(clipSize, ammo);
  currentAmmo = m;
  ammo = ammo + old - m;
  if (ammo < m) {
    const int32_t d = m - ammo;
    ammo = m;
    backupAmmo = std::max(0, backupAmmo - d);
  }
  if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, weapon ? weapon->Id : 0, false);
}

// ---- firing -------------------------------------------------------------------------------------

float LocalRPG::ShotTime() const { return std::min(1 / firingRate, 10.0f); }

// Fires one rocket of a salvo per call. UseAmmo is asked before anything is shown, so a refusal
// leaves no flash, recoil or sound behind.
Routine LocalRPG::SetFire() {
  CR_running = true;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !weapon || !player->UseAmmo(weapon->Id, kRocketAmmo)) {
    CR_running = false;
    co_return;
  }
  // The offset is negative, so the weapon is pushed back along its local z axis by 0.01 to 0.05.
  const float k = BattleRandom::Source().Range(-0.05f, -0.01f);
  if (hideBulletRocket) hideBulletRocket->SetActive(false);
  ShowMuzzleFlash();
  if (updateTransform) {
    Vector3 p = GetTransform()->LocalPosition();
    GetTransform()->SetLocalPosition({p.x, p.y, p.z + k});
  }
  if (cameraController) cameraController->DoRecoil(recoil);
  if (rocket) rocket->SetActive(false);
  // The counter starts over at the first rocket of a new salvo. With projectileCount 3 it goes to
  // 2, 1 and 0, and only the third call sees salvoDone.
  if (projectileFireCount < 1) projectileFireCount = projectileCount;
  projectileFireCount -= 1;
  // The shot time is 1 / firingRate, held to at most 10 s: a rate of 2 gives 0.5 s, a rate of 0.05
  // gives 10 s instead of 20.
  const float t = ShotTime();
  const bool salvoDone = projectileFireCount == 0;
  if (weaponFirer && salvoDone && shoreHoldWeapon) weaponFirer->FireEvent(t);
  HandleProjectile();
  if (fireAudioSource && fireSound) {
    fireAudioSource->SetPitch(0.9f + 0.1f * BattleRandom::Source().Value());
    fireAudioSource->PlayOneShot(fireSound, 1);
  }
  if (aimClick)
    PlayClip(aimFireAnim.empty() ? fireAnim : aimFireAnim, t);
  else if (!fireAnim.empty())
    PlayClip(fireAnim, t);
  // This must follow HandleProjectile, which takes the rocket off currentAmmo.
  if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo, currentAmmo, weapon->Id, false);
  if (hideBulletRocket) {
    // The next rocket's model is set back and halved in size while still hidden, ready for
    // SlideNextRocketIn to bring it forward at full size.
    Ref<Transform> next = hideBulletRocket->GetTransform();
    const Vector3 p = next->LocalPosition();
    next->SetLocalPosition({p.x, p.y, -0.2f});
    const float half = next->LocalScale().x / 2;
    next->SetLocalScale({half, half, half});
    hideBulletRocket->SetActive(true);
  }
  // Rockets within a salvo are 0.1 s apart, and the full shot time is waited only after the last.
  // Without a weaponFirer the short wait applies to that one too.
  if (!salvoDone || !weaponFirer) {
    co_await WaitForSeconds(kSalvoWait);
    CR_running = false;
  } else if (hideBulletRocket) {
    co_await SlideNextRocketIn(t);
  } else {
    co_await WaitForSeconds(t);
    CR_running = false;
  }
}

Routine LocalRPG::SlideNextRocketIn(float t) {
  // For t = 1.5 the model waits 1 s, then grows and slides into place during the last 0.5 s.
  co_await WaitForSeconds(t * 2 / 3);
  Tween::Scale(hideBulletRocket, Vector3::One(), t / 3);
  TweenHandle slide = Tween::MoveLocalZ(hideBulletRocket, 0.35f, t / 3).SetEase(Ease::InOutBack);
  while (slide.IsActive()) co_await WaitForNextFrame();
  // Ends whatever is left of the scale tween, so that it cannot go on changing the model once the
  // next shot may start.
  Tween::Kill(hideBulletRocket);
  CR_running = false;
}

bool LocalRPG::HandleProjectile() {
  // The rocket is counted off before the pool is asked, in step with the UseAmmo call already made
  // in SetFire.
  currentAmmo -= 1;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<Transform> mount = GetTransform()->Parent();
  const Quaternion aim = mount ? mount->Rotation() : GetTransform()->Rotation();
  Ref<Transform> from = projectilePos ? projectilePos : muzzle;
  Ref<GameObject> copy = pool && projectile && from ? pool->PopFromPool(projectile) : Ref<GameObject>();
  Ref<Grenade> grenade = copy ? copy->GetComponent<Grenade>() : Ref<Grenade>();
  if (!grenade) {
    CR_running = false;
    return false;
  }
  // Rockets leave along the gun mount's aim, not the camera's.
  from->SetRotation(aim);
  // The launch point has been turned to the aim by now; ThrowGrenade depends on that, as it takes
  // the flight direction from the point's forward axis.
  copy->GetTransform()->SetPosition(from->Position());
  copy->GetTransform()->SetRotation(aim);
  Ref<ChangePlayerRocketType> rocketSwitch = ChangePlayerRocketType::Instance();
  // With no switch in the scene, rockets home.
  grenade->isFollowRocket = rocketSwitch ? rocketSwitch->GetFollowSetting() : true;
  grenade->SetShooter(true, 0);
  grenade->SetWeapon(weapon);
  grenade->explosionScale = 1;
  grenade->SetData(ammoAttribute, {});
  grenade->damage = damage;
  grenade->isSilence = silence;
  // The shooter, weapon and damage data are set before this call, because ThrowGrenade activates
  // the grenade and sends it off.
  ThrowGrenade(grenade);
  return true;
}

void LocalRPG::ThrowGrenade(const Ref<Grenade>& grenade) {
  grenade->Activate(0);
  Ref<Transform> from = projectilePos ? projectilePos : muzzle;
  // Missing ammunition data or a speed of zero falls back to 50, so the rocket still leaves the
  // launcher.
  const float v = ammoAttribute && ammoAttribute->MaxVelocity > 0 ? ammoAttribute->MaxVelocity : kDefaultRocketSpeed;
  grenade->MissleFly(from->Position(), from->Forward() * v, 0,
                     VelmorFW::EventDriven::Delegate<void()>(Bind<&LocalRPG::StopFireChannel>(this)));
}
