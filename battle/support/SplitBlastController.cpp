/*
 * Fires a charged shell from the player's accessory and bursts it over the ground. The launcher's
 * Update gates charging on view pitch and a nearby enemy, then casts a ray from the camera for the
 * landing point. When the panel reports a full charge, a shell is taken from the pool, placed and
 * given its flight values, and a timer blocks the next shot for the computed flight time. The
 * shell then runs by itself: it moves toward the point in its own Update and, on arrival, starts a
 * coroutine that drops explosions in widening pairs.
 */
#include "battle/support/SplitBlastController.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/support/SpecialAccessoryUI.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kAimRange = 200;
constexpr float kBurstHeight = 30;
// Burst rays start kBurstHeight above the shell, so with 30 up and 100 down they find ground as
// far as 70 below it.
constexpr float kGroundRay = 100;

// The view's pitch in degrees, positive looking down.
float Pitch(const Transform& view) { return TUtilities::ConvertAngle180(view.EulerAngles().x); }
}  // namespace

// ---- the shell

void SplitBlastBullet::SetupParameterBullet(int32_t quality, float damage, float distance, float speed,
                                            Vector3 landing) {
  // Stores values that OnEnable leaves alone, so the flight state and these settings can be reset
  // independently when a pooled shell is reused.
  splitBlastQuality = quality;
  explosionDamage = damage;
  distanceToTarget = distance;
  bulletSpeedUp = speed;
  target = landing;
}

// Shells are reused, so the progress, the done flag and the body hidden by the last burst are put
// back here.
void SplitBlastBullet::OnEnable() {
  countTime = 0;
  isAttackDone = false;
  if (bulletBody) bulletBody->SetActive(true);
}

void SplitBlastBullet::Update() {
  if (!isAttackDone) ReleaseBullet();
}

// Progress grows by speed over distance per second: 60 units at 120 per second adds 2 per second
// and reaches 1 after 0.5 s. It is applied to the way still left, not to the whole path. With
// frames of 0.1 s the remaining 60 becomes 48, 28.8, 11.52, 2.304 and then 0, so the shell gains
// ground early and still arrives when progress is 1.
void SplitBlastBullet::ReleaseBullet() {
  const Ref<Transform>& me = GetTransform();
  // A shell with no way to go, or no speed, is there at once.
  countTime += distanceToTarget > 0 && bulletSpeedUp > 0 ? bulletSpeedUp / distanceToTarget * Time::DeltaTime() : 1;
  me->SetPosition(me->Position() + (target - me->Position()) * Mathf::Clamp01(countTime));
  if (me->Position() != target) return;
  countTime = 0;
  // Stops Update from calling ReleaseBullet again, so one landing starts one burst.
  isAttackDone = true;
  StartCoroutine(SplitBlastExplode());
}

Routine SplitBlastBullet::SplitBlastExplode() {
  // Hides the body alone; the root carries this component and its coroutine, so it stays active
  // through the burst.
  if (bulletBody && bulletBody->ActiveSelf()) bulletBody->SetActive(false);
  const Transform& me = *GetTransform();
  // The loop runs quality + 2 rounds, 0.1 s apart. Quality 1 gives three rounds at distances 2, 4
  // and 6, one pair each.
  for (int i = 0; i <= splitBlastQuality + 1; ++i) {
    const float step = static_cast<float>(i);
    // Above quality 2 a round has two pairs. Quality 3 runs five rounds: the pair at 45 and -45
    // degrees goes out to 2, 4, 6, 8 and 10, while the pair at 125 and 219 starts at the centre
    // and goes 0, 1, 2, 3, 4.
    if (splitBlastQuality > 2) {
      SymmetrySpawnExplosion(TUtilities::GetPosAroundTarget(me, 45, 2 * step + 2, kBurstHeight),
                             TUtilities::GetPosAroundTarget(me, -45, 2 * step + 2, kBurstHeight));
      SymmetrySpawnExplosion(TUtilities::GetPosAroundTarget(me, 125, step, kBurstHeight),
                             TUtilities::GetPosAroundTarget(me, 219, step, kBurstHeight));
    } else {
      SymmetrySpawnExplosion(TUtilities::GetPosAroundTarget(me, 90, 2 * step + 2, kBurstHeight),
                             TUtilities::GetPosAroundTarget(me, -90, 2 * step + 2, kBurstHeight));
    }
    co_await WaitForSeconds(0.1f);
  }
}

void SplitBlastBullet::SymmetrySpawnExplosion(Vector3 explosionPosition, Vector3 oppositionExplosionPosition) {
  for (Vector3 from : {explosionPosition, oppositionExplosionPosition}) {
    RaycastHit ground;
    // A point with no ground under it is skipped by itself; its partner is still tried.
    if (!Physics::Raycast(from, Vector3::Down(), ground, kGroundRay, layerMask)) continue;
    // The damage loses its fraction here, so 12.9 is passed as 12.
    TUtilities::SpawmExplosion(explosionSource, static_cast<int32_t>(explosionDamage), 3, ground.point, false, 1, false,
                               50, 20, 1);
  }
}

// ---- the launcher

void SplitBlastController::Start() {
  isAttacking = false;
  if (Ref<Camera> camera = Camera::Main()) cameraTransform = camera->GetTransform();
  // The record must be read before the panel is set up below, which takes its cooldown, quality
  // and hold time from the fields filled here.
  specialAccessoryAttributes = GetSpecialAccessory();
  if (specialAccessoryAttributes) GetParameterOfConfig();
  // Taken once, this pitch becomes the lower limit for charging in Update.
  if (cameraTransform) xRadianCameraOnEnable = Pitch(*cameraTransform);
  Ref<UI_SpecialEquipment> panel = UI_SpecialEquipment::Instance();
  if (!panel || !ui_Source) return;
  specialAccessoryUI =
      Instantiate(ui_Source->GetGameObject(), panel->GetTransform())->GetComponent<SpecialAccessoryUI>();
  // With no shoot button to attach to, the panel is left without its parameters.
  if (!specialAccessoryUI || panel->GetShootButtonTransform().empty()) return;
  specialAccessoryUI->SetParameterUI(cooldownTime, splitBlastQuality, holdFireTime);
  specialAccessoryUI->TurnOnSpecialAccessoryChargeUI(panel->GetShootButtonTransform());
  specialAccessoryUI->SetCanvasGroupOnHaveSpecialAccessory();
}

void SplitBlastController::GetParameterOfConfig() {
  const SpecialAccessoryAttributes& a = *specialAccessoryAttributes;
  // Without a record this range keeps its initial 0, and since no distance is below 0,
  // HaveBotInRange then finds nobody.
  maxValueCheckHaveBot = a.FireRange;
  explosionDamage = static_cast<int32_t>(a.PercentPVEDamage);
  splitBlastQuality = Quality();
  cooldownTime = a.CooldownTime;
  xValueRadianMax = a.TargetAngleX;
  holdFireTime = a.HoldFireTime;
  bulletSpeedUp = a.MaxVelocity;
}

void SplitBlastController::Update() {
  if (!specialAccessoryUI || !cameraTransform) return;
  const float pitch = Pitch(*cameraTransform);
  xRadianCameraChange = pitch;
  // Both pitch limits are inclusive. Started at 5 degrees with a maximum of 40, a view at 20
  // passes, while 3 or 45 turns charging off. The enemy scan comes last, so it is skipped when the
  // pitch already fails.
  if (pitch >= xRadianCameraOnEnable && pitch <= xValueRadianMax && HaveBotInRange()) {
    SplitBlastAttack();
  } else {
    specialAccessoryUI->SetCanCharge(false);
  }
}

bool SplitBlastController::HaveBotInRange() const {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return false;
  const Vector3 me = GetTransform()->Position();
  for (const Ref<BotNetwork>& bot : manager->Bots) {
    Ref<BotNetwork::EnemyStats> kind = bot && !bot->Dead ? bot->Kind() : nullptr;
    // Friends and these three ids do not count as targets, so they cannot enable charging on their
    // own.
    if (!kind || kind->IsFriend || kind->Id == 58 || kind->Id == 159 || kind->Id == 171) continue;
    // The first match ends the scan; an enemy exactly at the range is outside it.
    if (Vector3::Distance(bot->GetTransform()->Position(), me) < maxValueCheckHaveBot) return true;
  }
  return false;
}

void SplitBlastController::SplitBlastAttack() {
  RaycastHit hit;
  if (!Physics::Raycast(cameraTransform->Position(), cameraTransform->Forward(), hit, kAimRange, layerMask)) return;
  specialAccessoryUI->SetCanCharge(true);
  // A full charge while a shell is on its way waits for a later frame.
  if (!specialAccessoryUI->GetCanAttack() || isAttacking) return;
  // The distance runs from the launcher's own transform, not the launch point, and serves both the
  // shell's progress and the blocking timer, so the two take the same time.
  const float d = Vector3::Distance(GetTransform()->Position(), hit.point);
  isAttacking = true;
  // The charge is spent before the pool is asked, so it is gone even when no shell can be had; the
  // timer still starts and frees the launcher.
  specialAccessoryUI->UpdateCurrentBullet();
  specialAccessoryUI->SetCanAttack(false);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> copy = pool && splitBlastBulletSource ? pool->PopFromPool(splitBlastBulletSource) : nullptr;
  Ref<SplitBlastBullet> shell = copy ? copy->GetComponent<SplitBlastBullet>() : nullptr;
  if (shell && attackPosition) {
    copy->GetTransform()->SetPosition(attackPosition->Position());
    copy->GetTransform()->SetLocalRotation(attackPosition->Rotation());
    shell->SetupParameterBullet(splitBlastQuality, static_cast<float>(explosionDamage), d, bulletSpeedUp, hit.point);
  }
  // At distance 60 and speed 120 the launcher is blocked for 0.5 s; a speed of 0 gives no wait,
  // matching the shell that arrives at once.
  StartCoroutine(ShellOnItsWay(bulletSpeedUp > 0 ? d / bulletSpeedUp : 0));
}

// Counts time and does not watch the shell, so isAttacking clears even if the shell is gone before
// landing.
Routine SplitBlastController::ShellOnItsWay(float seconds) {
  co_await WaitForSeconds(seconds);
  isAttacking = false;
}

namespace {
Ref<GameObject> BuildShell() {
  Ref<GameObject> root = GameObject::Create("SplitBlastShell");
  // Back in the pool well after the longest burst.
  root->AddComponent<ObjectPool_Effect>()->waitTime = 20;
  auto shell = root->AddComponent<SplitBlastBullet>();
  // Looked up when the shell is built, which is why Build registers the projectile templates
  // before this one.
  shell->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  shell->bulletBody = GameObject::Create("Body", root->GetTransform());
  return root;
}
}  // namespace

Ref<SplitBlastController> SplitBlastController::Build(const Ref<Transform>& parent) {
  ProjectileTemplates::RegisterAll();
  SpecialAccessoryUI::RegisterTemplate();
  if (!Templates::Contains(kShellTemplate)) Templates::Register(kShellTemplate, BuildShell);
  Ref<GameObject> root = GameObject::Create("SplitBlast", parent);
  // Inactive before the component is added, so Start cannot run until the references below are
  // filled in and the caller has handed over the accessory.
  root->SetActive(false);
  Ref<SplitBlastController> blast = root->AddComponent<SplitBlastController>();
  blast->attackPosition = GameObject::Create("LaunchPoint", root->GetTransform())->GetTransform();
  blast->attackPosition->SetLocalPosition({0, 0.2f, 0.5f});
  blast->splitBlastBulletSource = Templates::Get(kShellTemplate);
  blast->ui_Source = Templates::Get(SpecialAccessoryUI::kTemplate)->GetComponent<SpecialAccessoryUI>();
  return blast;
}
