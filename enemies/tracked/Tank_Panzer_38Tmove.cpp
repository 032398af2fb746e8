/*
 * Runs the tank's fight as a chain of steps. An aiming step sits in vehicleAction until the gun is
 * laid, then removes itself and starts a coroutine that fires, waits and sends the tank on through
 * SetBotMove. OnBotStoped picks the step by AtMostHalf: cannon salvo above half health, hook
 * otherwise. The stages talk through flags: StartAttackCannon arms attackMg for OnHullTurned to
 * spend on the next leg, RotaTankTotarget raises StopShootCannon to end the shells fired on the
 * move, and HookShot clears attackMove so that the next leg may fire them again.
 */
#include "enemies/tracked/Tank_Panzer_38Tmove.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/SalvoTask.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kCannonTurn = 60;
constexpr float kOnTarget = 3;
constexpr float kRopeLength = 19;
}  // namespace

void Tank_Panzer_38Tmove::OnEnable() {
  for (const Ref<GameObject>& hidden : {SmokeSand, Flare, breakicon})
    if (hidden) hidden->SetActive(false);
  if (auto stats = botNet ? botNet->Kind() : nullptr) {
    bodyScaleDamge = stats->BodyScaleDamage;
    stats->BodyScaleDamage = 0.1f;
  }
  // listening_ pairs this AddListener with the removal in OnDisable, so enabling twice in a row
  // cannot subscribe the tank twice and run OnWeakPointOff twice for one broken point.
  if (weakPoint && !listening_) {
    weakPoint->OffWeakPoint.AddListener(Bind<&Tank_Panzer_38Tmove::OnWeakPointOff>(this));
    listening_ = true;
  }
  FireBot = false;
  attackMove = false;
  attackMg = false;
  StopShootCannon = false;
  // The tank's own drive: straight on only, no move on the frame a corner is reached, the tracks
  // scrolling forward.
  moveOnCornerReached = false;
  trackScroll = 0.5f;
  TankStugIVMove::OnEnable();
}

void Tank_Panzer_38Tmove::OnDisable() {
  if (weakPoint && listening_) weakPoint->OffWeakPoint.RemoveListener(Bind<&Tank_Panzer_38Tmove::OnWeakPointOff>(this));
  listening_ = false;
  TankStugIVMove::OnDisable();
}

void Tank_Panzer_38Tmove::InitVehical() {
  TankStugIVMove::InitVehical();
  if (Taliban) Taliban->SetActive(false);
  auto stats = botNet ? botNet->Kind() : nullptr;
  // Missing stats or a zero move speed fall back to 10, so the curves below never describe a tank
  // that cannot move.
  const float cruise = stats && stats->moveSpeed != 0 ? stats->moveSpeed : 10;
  moveSpeedCurve = AnimationCurve{{0, 0}, {2, cruise}};
  // The leg's ramp: the curve's share of the cruise speed over the time since the last turn.
  tempMoveSpeed = cruise;
  // This curve holds a share from 0 to 1, not a speed: the full cruise speed is reached once
  // countTimeSpeedUp gets to 2 s. OnTurningOnTheSpot zeroes that counter, so the tank pulls away
  // slowly again after each turn.
  speedUpOnStartMove = AnimationCurve{{0, 0}, {2, 1}};
  countTimeSpeedUp = 0;
}

void Tank_Panzer_38Tmove::OnTurningOnTheSpot() {
  countTime = 0;
  countTimeSpeedUp = 0;
}

void Tank_Panzer_38Tmove::SetBotMove(const Ref<Vector3D>& inputDestination) {
  if (Runsound) Runsound->Play();
  TankStugIVMove::SetBotMove(inputDestination);
}

// Compared as floats so that odd totals are not rounded: with 101 full health the limit is 50.5,
// so 50 counts as half and 51 does not. Without stats the answer is false and the tank keeps its
// above-half behaviour.
bool Tank_Panzer_38Tmove::AtMostHalf() const {
  auto stats = botNet ? botNet->Kind() : nullptr;
  return stats && static_cast<float>(botNet->Health) <= 0.5f * static_cast<float>(stats->health);
}

bool Tank_Panzer_38Tmove::AimCannon() {
  // A missing player or gun part reads as "not laid yet". The callers then return early and stay
  // in vehicleAction, so nothing is fired until all three exist.
  if (!target || !Muzzlecanon || !gunRota) return false;
  return TUtilities::RotaAllAxisToTarget(Muzzlecanon, gunRota, target->Position(), kCannonTurn, kCannonTurn, kOnTarget,
                                         false, 0, false, 0, 0);
}

void Tank_Panzer_38Tmove::OnHullTurned() {
  if (SmokeSand) SmokeSand->SetActive(false);
  if (!AimCannon()) return;
  // The flag is spent as the burst starts, so one salvo at a stop buys one machine-gun burst on
  // the leg after it.
  if (attackMg) {
    StartCoroutine(StartAttack());
    attackMg = false;
  }
  if (AtMostHalf() && !vehicleAction.Contains("OnRocketLanchOnMove"))
    vehicleAction.Add(Bind<&Tank_Panzer_38Tmove::OnRocketLanchOnMove>(this));
}

// Looks the camera up by the name of its object. When none matches, CurentCam keeps the camera
// found earlier.
void Tank_Panzer_38Tmove::FindViewCamera() {
  for (const Ref<Camera>& c : Camera::AllCameras())
    if (c && c->GetGameObject()->Name() == "Anim") {
      CurentCam = c;
      return;
    }
}

void Tank_Panzer_38Tmove::OnBotStoped() {
  FindViewCamera();
  if (Runsound) Runsound->Stop();
  // The rope length is the distance from the hook to the player's camera. It stays 0 when either
  // is missing, and the checks below then leave the scales alone instead of dividing by zero.
  const float L =
      HookScale && CurentCam ? Vector3::Distance(HookScale->Position(), CurentCam->GetTransform()->Position()) : 0;
  // Calls CarMoveBase directly and so passes over TankStugIVMove's own stop handling; the attack
  // for this stop is chosen below instead.
  CarMoveBase::OnBotStoped();
  if (AtMostHalf()) {
    // The rope model is 19 units long at scale 1. For L = 38 the rope is scaled by 2 and the arrow
    // by 0.5, the inverse.
    if (HookScale && L > 0) HookScale->SetLocalScale({1, 1, L / kRopeLength});
    if (ArrowScale && L > 0) ArrowScale->SetLocalScale({1, 1, kRopeLength / L});
    if (Ropescan) Ropescan->GetMaterial()->SetMainTextureScale({L, 1});
    vehicleAction.Add(Bind<&Tank_Panzer_38Tmove::RotaTankTotarget>(this));
  } else {
    vehicleAction.Add(Bind<&Tank_Panzer_38Tmove::RotaCannonToTarget>(this));
  }
}

void Tank_Panzer_38Tmove::RotaCannonToTarget() {
  if (!AimCannon()) return;
  // FireBot is set at the end of FireWork, so from then on a stop goes straight to the salvo;
  // until then the flares come first.
  if (FireBot) {
    // Fallen to half health since the stop began: the tank stands here tracking the player.
    if (AtMostHalf()) return;
    vehicleAction.Remove(Bind<&Tank_Panzer_38Tmove::RotaCannonToTarget>(this));
    StartCoroutine(StartAttackCannon());
    return;
  }
  if (Taliban) Taliban->SetActive(true);
  if (!AimCannon()) return;
  if (Cap) TUtilities::RotateLocalX(Cap->GetTransform(), -85, 0.8f);
  vehicleAction.Remove(Bind<&Tank_Panzer_38Tmove::RotaCannonToTarget>(this));
  StartCoroutine(FireWork());
}

Routine Tank_Panzer_38Tmove::FireWork() {
  if (IsBotDead()) {
    co_await WaitForSeconds(3);
  } else {
    if (FireAnim) FireAnim->Play("Taliban_Fire_Flare_Gun", 0, 0);
    co_await WaitForSeconds(1.3f);
    for (float x : {0.0f, 10.0f, -10.0f}) {
      if (Flare && FlareStartPos) {
        Ref<GameObject> flare = Instantiate(Flare, FlareStartPos->Position(), Quaternion::Identity());
        flare->SetActive(true);
        flares.push_back(flare);
        // Up for 4 s, then down again from where it is for 15 s.
        const Vector3 top = flare->GetTransform()->Position() + Vector3{x, 30, 0};
        Tween::Move(flare, top, 4).SetEase(Ease::InOutCubic);
        // The second offset adds x again, so each flare keeps drifting sideways as it sinks. For x
        // = 10 it goes from its start to (+10, +30) and comes down at (+20, 0).
        Tween::Move(flare, top + Vector3{x, -30, 0}, 15).SetDelay(4);
      }
      co_await WaitForSeconds(0.5f);
    }
    StartCoroutine(StartAttackCannon());
    co_await WaitForSeconds(3);
  }
  if (Cap) Tween::RotateLocal(Cap, Quaternion::Identity(), 1.2f);
  FireBot = true;
  if (Taliban) Taliban->SetActive(false);
  SetBotMove(nullptr);
}

void Tank_Panzer_38Tmove::FireCannonShell() {
  if (cannonStartPos && target) cannonStartPos->LookAt(target->Position());
  LaunchShell(bulletSource, cannonStartPos, 1);
}

// Turns the muzzle to the player, fires numberCannonOnTurn shells and drives on. The delay falls
// only between shells: with three shells and a fireDelay of 1 they leave at 1, 2 and 3 s, and the
// tank moves at 3.5 s.
Routine Tank_Panzer_38Tmove::StartAttackCannon() {
  co_await WaitForSeconds(0.5f);
  if (cannonStartPos && target) cannonStartPos->LookAt(target->Position());
  co_await WaitForSeconds(0.5f);
  for (int i = 0; i < numberCannonOnTurn; ++i) {
    if (IsBotDead()) co_return;
    LauncherKit::RestartFlash(EffectFire);
    LaunchShell(bulletSource, cannonStartPos, 1);
    if (shakeBody) shakeBody->StartShakeOnFire();
    if (i + 1 < numberCannonOnTurn) co_await WaitForSeconds(static_cast<float>(fireDelay));
  }
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  SetBotMove(nullptr);
  if (gunRota) TUtilities::RotateLocalX(gunRota, 0, 2);
  if (Muzzlecanon) TUtilities::RotateLocalY(Muzzlecanon, 0, 0.5f);
  attackMg = true;
}

void Tank_Panzer_38Tmove::HitPlayer() { TUtilities::ProcessBulletsHitNonRaycast(botNet, 1); }

Routine Tank_Panzer_38Tmove::StartAttack() {
  if (IsBotDead()) co_return;
  auto pointGun = [this] {
    if (GunMuzzle && target) GunMuzzle->GetTransform()->LookAt(target->Position());
  };
  pointGun();
  if (GunMuzzle) GunMuzzle->SetActive(true);
  pointGun();
  co_await WaitForSeconds(0.1f);
  // A hit lands every half second for 2 * attackTime seconds: an attackTime of 1 gives t = 0, 0.5,
  // 1 and 1.5, so four hits.
  const float n = 2 * attackTime;
  for (float t = 0; t < n; t += 0.5f) {
    pointGun();
    if (IsBotDead()) co_return;
    Ref<ObjectPool> pool = ObjectPool::Instance();
    if (pool && bulletHitEffect && target)
      if (Ref<GameObject> impact = pool->PopFromPool(bulletHitEffect, false, true))
        impact->GetTransform()->SetPosition(
            TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -1, 0));
    // The hit stands outside the effect's conditions, so a missing pool or impact effect costs
    // only the visual.
    HitPlayer();
    co_await WaitForSeconds(0.5f);
  }
  co_await WaitForSeconds(0.5f);
  if (GunMuzzle) GunMuzzle->SetActive(false);
  if (!IsBotDead()) attackMg = false;
}

void Tank_Panzer_38Tmove::OnRocketLanchOnMove() {
  // attackMove keeps a single shell routine running although this step may be called again and
  // again; HookShot is what opens it for the next leg.
  if (attackMove) return;
  attackMove = true;
  StartCoroutine(AttackCannonOnMove());
}

Routine Tank_Panzer_38Tmove::AttackCannonOnMove() {
  co_await WaitForSeconds(0.5f);
  for (int i = 0; i < kShellsOnTheMove; ++i) {
    if (IsBotDead()) continue;
    FireCannonShell();
    // Cleared before the wait, so a true value afterwards means that RotaTankTotarget ran during
    // these 2 s, that is, the tank has stopped.
    StopShootCannon = false;
    co_await WaitForSeconds(2);
    if (StopShootCannon) {
      attackMove = true;
      co_return;
    }
  }
  co_await WaitForSeconds(4);
}

void Tank_Panzer_38Tmove::RotaTankTotarget() {
  // Raised before the early returns, so the driving fire ends while the hull is still turning and
  // not only once the hook is ready.
  StopShootCannon = true;
  if (!TurnHullToPlayer(kOnTarget)) return;
  if (!AimCannon()) return;
  FindViewCamera();
  if (HookGun && target) HookGun->GetTransform()->LookAt(target->Position());
  StartCoroutine(HookShot());
  vehicleAction.Remove(Bind<&Tank_Panzer_38Tmove::RotaTankTotarget>(this));
}

Routine Tank_Panzer_38Tmove::HookShot() {
  if (!IsBotDead()) {
    if (HookAnim) HookAnim->Play("HookOutIn", 0, 0);
    co_await WaitForSeconds(1);
    StartCoroutine(ShowBreak());
    for (int i = 0; i < kHookHits; ++i) {
      // A dead tank runs through the remaining hits without waiting, so the rope and arrow still
      // get their normal scale back below. Alive, the hits fall at 1 to 3.5 s, and the rope resets
      // at 4 s.
      if (IsBotDead()) continue;
      HitPlayer();
      co_await WaitForSeconds(0.5f);
    }
  }
  for (const Ref<Transform>& part : {HookScale, ArrowScale})
    if (part) part->SetLocalScale({1, 1, 1});
  if (Ropescan) Ropescan->GetMaterial()->SetMainTextureScale({1, 1});
  // Must come before SetBotMove, or OnRocketLanchOnMove would find the flag still set on the new
  // leg and fire nothing.
  attackMove = false;
  SetBotMove(nullptr);
}

Routine Tank_Panzer_38Tmove::ShowBreak() {
  co_await WaitForSeconds(0.1f);
  if (breakOpacity) breakOpacity->color.a = 1;
  if (!CurentCam) FindViewCamera();
  if (CurentCam && breakicon) {
    breakicon->SetActive(true);
    if (target)
      TUtilities::SpawmExplosion(explosionSource, 0, 200, target->Position() + Vector3{0, -100, 0}, false,
                                 TUtilities::ShooterId(botNet), true, 50, 2000, 0);
  }
  co_await WaitForSeconds(3);
  if (breakicon) co_await FadeOutMaterial(2);
}

// Despite its name, fadeSpeed is a duration in seconds: with 2, the opacity falls from 1 to 0 in
// about two seconds. The last step can go below zero, so it is set to exactly 0 afterwards.
Routine Tank_Panzer_38Tmove::FadeOutMaterial(float fadeSpeed) {
  while (breakOpacity && breakOpacity->color.a > 0) {
    breakOpacity->color.a -= Time::DeltaTime() / fadeSpeed;
    co_await WaitForNextFrame();
  }
  if (breakOpacity) breakOpacity->color.a = 0;
  if (breakicon) breakicon->SetActive(false);
}

void Tank_Panzer_38Tmove::OnWeakPointOff(Ref<Transform> weakPointObj) {
  if (weakPointObj)
    TUtilities::SpawmExplosion(explosionSource, 0, 0, weakPointObj->Position(), false, TUtilities::ShooterId(botNet),
                               false, 50, 20, 1);
  if (!weakPoint) return;
  // The first weak point still active ends the method after the broken models are updated. Only
  // when none is left does control reach the last line, which gives body hits their saved damage
  // scale back.
  for (const Ref<Collider>& w : weakPoint->Weaknesses) {
    if (!w || !w->GetGameObject()->ActiveInHierarchy()) continue;
    if (wp1 && !wp1->ActiveSelf() && wp1B) wp1B->SetActive(true);
    if (wp2 && !wp2->ActiveSelf() && wp2B) wp2B->SetActive(true);
    if (wp3 && !wp3->ActiveSelf() && wp3B) wp3B->SetActive(true);
    return;
  }
  if (auto stats = botNet ? botNet->Kind() : nullptr) stats->BodyScaleDamage = bodyScaleDamge;
}
