/*
 * Drives a rocket truck that stops, aims its turret, fires and moves on. OnBotStoped orders the
 * turn, and the turret's OnRotaDone event leads to OnRotaToTargetDone, which launches the rockets
 * and schedules both the turret's return and the next drive. The handlers are added on enable and
 * removed on death or disable, with listening_ keeping the two in step.
 */
#include "enemies/wheeled/Xe_TruckUniversalMissileMove.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"

using VelmorFW::EventDriven::Bind;

void Xe_TruckUniversalMissileMove::OnEnable() {
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  if (!listening_) {
    if (rotaTurretSc)
      rotaTurretSc->OnRotaDone.AddListener(Bind<&Xe_TruckUniversalMissileMove::OnRotaToTargetDone>(this));
    if (weakPoint) weakPoint->OffWeakPoint.AddListener(Bind<&Xe_TruckUniversalMissileMove::OnWeakPointOff>(this));
    listening_ = true;
  }
  if (turretGunLive) turretGunLive->SetActive(true);
  if (turretGunDie) turretGunDie->SetActive(false);
  for (const Ref<GameObject>& smoke : SmokeEffect)
    if (smoke) smoke->SetActive(false);
  if (rotaTurretSc) rotaTurretSc->ReturnAllPartToBaseNow();
  CurrentAttackPos = 0;
}

void Xe_TruckUniversalMissileMove::StopListening() {
  if (!listening_) return;
  if (rotaTurretSc)
    rotaTurretSc->OnRotaDone.RemoveListener(Bind<&Xe_TruckUniversalMissileMove::OnRotaToTargetDone>(this));
  if (weakPoint) weakPoint->OffWeakPoint.RemoveListener(Bind<&Xe_TruckUniversalMissileMove::OnWeakPointOff>(this));
  listening_ = false;
}

void Xe_TruckUniversalMissileMove::OnDisable() {
  CarMoveBase::OnDisable();
  StopListening();
}

void Xe_TruckUniversalMissileMove::OnDead(bool) {
  // The wreck keeps its running tweens.
  vehicleAction.Clear();
  if (botAgent) botAgent->SetEnabled(false);
  // Once unsubscribed, a turret that finishes its turn after death can no longer launch. OnDisable
  // may call this again, and the cleared flag makes that call do nothing.
  StopListening();
}

void Xe_TruckUniversalMissileMove::OnBotStoped() {
  OffSoundMove();
  if (target && rotaTurretSc)
    rotaTurretSc->RotaAllPartToPosAndStop(
        TUtilities::GetPosBetween2Point(myTrans->Position(), target->Position(), 40, 30, 0), 1, 1);
  StartRotaOnStop();
}

void Xe_TruckUniversalMissileMove::OnRotaToTargetDone() {
  if (IsBotDead() || !target) return;
  const Vector3 player = target->Position();
  // Measured once from the first launch point and used for the whole salvo; without that point it
  // is 0.
  const float d =
      rocketLanchPos.empty() || !rocketLanchPos[0] ? 0 : Vector3::Distance(rocketLanchPos[0]->Position(), player);
  // Each salvo lights one more smoke effect, the first still off, until all are on.
  for (const Ref<GameObject>& smoke : SmokeEffect)
    if (smoke && !smoke->ActiveSelf()) {
      smoke->SetActive(true);
      break;
    }
  const auto stats = botNet->Kind();
  const bool low = stats && static_cast<float>(botNet->Health) <= kLowHealth * static_cast<float>(stats->health);
  for (size_t i = 0; i < rocketLanchPos.size(); ++i) {
    if (const Ref<Transform>& point = rocketLanchPos[i]) {
      Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, point->Position(),
                                                       point->Rotation(), false, true, 7, 40, -1, 1);
      if (rocket) {
        // At low health neighbouring rockets bend to opposite sides, 7 for even points and -7 for
        // odd ones. A single shot has no bend.
        const float fan = low ? (i % 2 == 0 ? 7.0f : -7.0f) : 0;
        // The middle point scales with the range: at a distance of 100 its offsets are 35 and 45.
        rocket->SetListPos({point->Position(),
                            TUtilities::GetPosBetween2Point(point->Position(), player, 0.35f * d, 0.45f * d, fan),
                            TUtilities::GetPosAroundTarget(*target, 0, 4, -1)});
      }
    }
    // Above the low health mark only the first launch point is tried, even if it is empty.
    if (!low) break;
  }
  if (shakeBodySc) shakeBodySc->StartShakeOnFire();
  StartCoroutine(ReturnAllPartToBaseDelay(1));
  Ref<Vector3D> next;
  // The counter's parity alternates the two positions: 0, 1, 0. With fewer than two listed, next
  // stays null and the counter stands still.
  if (listAttackPos.size() >= 2) next = VelmorExtensions::ToVector3D(listAttackPos[CurrentAttackPos++ % 2]);
  SetBotMoveDelay(1, next);
}

Routine Xe_TruckUniversalMissileMove::ReturnAllPartToBaseDelay(float delay) {
  co_await WaitForSeconds(delay);
  if (rotaTurretSc) rotaTurretSc->ReturnAllPartToBase();
}

void Xe_TruckUniversalMissileMove::OnWeakPointOff(Ref<Transform> weakPointObj) {
  if (weakPointObj)
    TUtilities::SpawmExplosion(explosionSource, 0, 0, weakPointObj->Position(), false, TUtilities::ShooterId(botNet),
                               false, 0, 0, 1);
  // The turret models are swapped even when no weak point object is passed and the blast is
  // skipped. OnEnable swaps them back for a reused truck.
  if (turretGunLive) turretGunLive->SetActive(false);
  if (turretGunDie) turretGunDie->SetActive(true);
  if (preventRocketScript) preventRocketScript->RemoveBotNetEvent();
}

void Xe_TruckUniversalMissileMove::SetWheelRota() {
  LauncherKit::SpinWheels({wheelLeftRotaX, wheelRightRotaX, WheelBackRota, WheelBackRota1}, 10);
}
