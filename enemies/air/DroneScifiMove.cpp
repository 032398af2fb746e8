/*
 * Flies a group drone by a chain of per-frame steps: InitAirPlane fills droneAction with the wing
 * and follow steps, and StateAction invokes it. Aiming, rocket watching and the single turn to the
 * player join that chain on request and leave it when their work is done. The burst and the notice
 * run as coroutines beside the chain, and ShowLaser cuts the burst short. OnDead and OnDisable
 * both empty the chain, which stops the steps but not a running coroutine.
 */
#include "enemies/air/DroneScifiMove.h"

#include "battle/flow/BattleRandom.h"
#include "enemies/air/PBRDroneGroup.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
// Degrees a second of the nose's turn to the player.
constexpr float kFaceRate = 60;
constexpr float kNoticeTime = 7;
// Exact comparison works here because the marker is assigned from the same constant and not
// computed.
bool IsNoPoint(Vector3 p) { return p.x == DroneScifiMove::kNoTurretCoordinate && p.y == p.x && p.z == p.x; }
}  // namespace

void DroneScifiMove::InitAirPlane() {
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&DroneScifiMove::IsTargetOfRocket>(this));
  FacePlayer();
  pathPercent = BattleRandom::Source().Range(0.0f, 0.4f);
  // The wings ease twice a frame.
  droneAction.Add(Bind<&DroneScifiMove::SetWingRota>(this));
  // This entry doubles the easing of wings and body. At wingRotaSpeed 10 and 60 frames a second
  // one pass closes 1/6 of the gap and two passes close about 31 percent, so dropping it slows the
  // banking.
  droneAction.Add(Bind<&DroneScifiMove::SetWingRota>(this));
  droneAction.Add(Bind<&DroneScifiMove::ToFollowPos>(this));
  followPathValue = 0.5f;
}

void DroneScifiMove::OnDisable() {
  // A running followPathValue tween would otherwise go on calling into the disabled drone.
  Tween::Kill(GetGameObject());
  droneAction.Clear();
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&DroneScifiMove::IsTargetOfRocket>(this));
}

void DroneScifiMove::ToFollowPos() {
  if (attackPos) {
    const Vector3 p = attackPos->Position();
    // The aim point is taken at the drone's own height, so the nose turns sideways without
    // pitching up or down.
    TUtilities::RotaToTarget(myTrans, {p.x, myTrans->Position().y, p.z}, kFaceRate);
  }
  if (followPos)
    myTrans->SetPosition(Vector3::SmoothDamp(myTrans->Position(), followPos->Position(), velocity, followPathValue));
}

float DroneScifiMove::EaseAngle(float current, float goal) const {
  // Local Euler angles may read back as 350 for a part set to -10. The conversion makes the easing
  // start at -10 instead of going the long way round.
  return Mathf::Lerp(TUtilities::ConvertAngle180(current), goal, wingRotaSpeed * Time::DeltaTime());
}

void DroneScifiMove::SetWingRota() {
  if (!followPos) return;
  const Vector3 v = myTrans->InverseTransformPoint(followPos->Position());
  RotaBodyOnTarget(WingRotaX(v), WingRotaY(v));
}

// Returns the goal and not the eased angle, so the body can follow even when WingX is not set.
// With the defaults a point 20 ahead gives 15, one 20 behind gives -15, and one within 15 either
// way levels the wing.
float DroneScifiMove::WingRotaX(Vector3 targetInversePos) {
  float goal = 0;
  if (targetInversePos.z > distanStartBanance) goal = wingMaxAngle;
  if (targetInversePos.z < -distanStartBanance) goal = -wingMaxAngle;
  if (WingX) WingX->SetLocalEulerAngles({EaseAngle(WingX->LocalEulerAngles().x, goal), 0, 0});
  return goal;
}

float DroneScifiMove::WingRotaY(Vector3 targetInversePos) {
  float goal = 0;
  if (targetInversePos.x > distanStartBanance) goal = -wingMaxAngle;
  if (targetInversePos.x < -distanStartBanance) goal = wingMaxAngle;
  for (const Ref<Transform>& wing : {WingLY, WingRY})
    if (wing) wing->SetLocalEulerAngles({0, 0, EaseAngle(wing->LocalEulerAngles().z, goal)});
  return goal;
}

void DroneScifiMove::RotaBodyOnTarget(float currentAngleX, float currentAngleY) {
  if (!rotaBody) return;
  const Vector3 e = rotaBody->LocalEulerAngles();
  // The body leans half as far as the wings, at most 7.5 degrees with wingMaxAngle 15, and its
  // local yaw is held at 0.
  rotaBody->SetLocalEulerAngles({EaseAngle(e.x, currentAngleX * 0.5f), 0, EaseAngle(e.z, currentAngleY * 0.5f)});
}

void DroneScifiMove::ChangeFollowPathValue(float startValue, float endValue, float TimeChange) {
  // An earlier tween has to end first, or two would write followPathValue in the same frame. The
  // value is the smoothing time in ToFollowPos, so a smaller one holds the drone closer to its
  // point.
  Tween::Kill(GetGameObject());
  Tween::Value(GetGameObject(), startValue, endValue, TimeChange,
               Delegate<void(float)>(Bind<&DroneScifiMove::SetFollowPathValue>(this)));
}

void DroneScifiMove::SetTotalScaleDamage(float inputValue) {
  if (botNet) botNet->totalDamageScale = inputValue;
}

void DroneScifiMove::StartAttack() {
  attacking = true;
  // The chain is searched by method name, so renaming the method means changing this string too. A
  // second entry would turn the turret twice a frame.
  if (!droneAction.Contains("RotaTurretAndAttack")) droneAction.Add(Bind<&DroneScifiMove::RotaTurretAndAttack>(this));
}

void DroneScifiMove::RotaTurretAndAttack() {
  if (!turretRota || !gunRota) return;
  // The point is taken once and kept until the turret reaches it, so the turret turns to where the
  // player stood and then takes a new point.
  if (IsNoPoint(turretRotaPos)) turretRotaPos = TUtilities::GetPosRotaY(*turretRota, PlayerPos());
  if (!TUtilities::RotaToTargetReturn(turretRota, turretRotaPos, turretRotaSpeed, turretRota->Up(), 2)) return;
  turretRotaPos = {kNoTurretCoordinate, kNoTurretCoordinate, kNoTurretCoordinate};
  TUtilities::RotaToTarget(gunRota, PlayerPos(), turretRotaSpeed * 0.5f);
  // The muzzle object doubles as the busy mark: it stays active through a burst, which keeps this
  // step from starting another.
  if (Vector3::Angle(gunRota->Forward(), PlayerPos() - gunRota->Position()) < 3 && muzzle && !muzzle->ActiveSelf())
    gunAttack_ = StartCoroutine(StartAtack());
}

Routine DroneScifiMove::StartAtack() {
  if (muzzle) muzzle->SetActive(true);
  co_await WaitForSeconds(attackTime * 0.5f);
  // The hit falls halfway through, after 1 of the default 2 seconds. A drone killed before then
  // deals no damage, yet the rest still runs and reports to the group.
  if (!IsBotDead()) HitPlayer(bulletHitEffect, 3, 0);
  co_await WaitForSeconds(attackTime * 0.5f);
  droneAction.Remove(Bind<&DroneScifiMove::RotaTurretAndAttack>(this));
  if (muzzle) muzzle->SetActive(false);
  if (pBRDroneGroup) pBRDroneGroup->CheckAllChilAttackDone();
  attacking = false;
}

void DroneScifiMove::ShowLaser() {
  // Stopping the coroutine skips its closing lines, so the muzzle and the attacking flag are reset
  // here.
  if (muzzle) muzzle->SetActive(false);
  attacking = false;
  // A cut attack never reports; the aim step, if added, stays.
  if (gunAttack_.IsRunning()) StopCoroutine(gunAttack_);
  if (laserBeamSc) {
    laserBeamSc->GetGameObject()->SetActive(true);
    laserBeamSc->TurnOnLaser(2, PlayerPos(), 0.2f);
  }
  // Without this stop an older notice would hide the new one early: shown at 0 and again at 5
  // seconds, it would vanish at 7 instead of 12.
  if (noti_.IsRunning()) StopCoroutine(noti_);
  noti_ = StartCoroutine(ShowNoti());
}

Routine DroneScifiMove::ShowNoti() {
  if (notiObj) notiObj->SetActive(true);
  co_await WaitForSeconds(kNoticeTime);
  if (notiObj) notiObj->SetActive(false);
}

void DroneScifiMove::HidenLaser() {
  if (!laserBeamSc) return;
  laserBeamSc->SetEndLaser();
  laserBeamSc->GetGameObject()->SetActive(false);
}

namespace {
// RotaToTargetLoop is overloaded; the typed pointer picks the version without parameters for Bind.
constexpr void (DroneScifiMove::*kLoopStep)() = &DroneScifiMove::RotaToTargetLoop;
}  // namespace

void DroneScifiMove::RotaToTargetLoop(bool IsOn) {
  if (IsOn)
    droneAction.Add(Bind<kLoopStep>(this));
  else
    droneAction.Remove(Bind<kLoopStep>(this));
}

void DroneScifiMove::RotaToTargetLoop() { TUtilities::RotaToTarget(myTrans, PlayerPos(), rotaSpeed); }

void DroneScifiMove::RotaToTargetOnce() {
  if (!droneAction.Contains("RotaToTargetDone")) droneAction.Add(Bind<&DroneScifiMove::RotaToTargetDone>(this));
}

void DroneScifiMove::RotaToTargetDone() {
  // The step removes itself while the chain is running it, so ActionChain has to allow removal
  // during Invoke.
  if (TUtilities::RotaToTargetReturn(myTrans, PlayerPos(), rotaSpeed, 1))
    droneAction.Remove(Bind<&DroneScifiMove::RotaToTargetDone>(this));
}

void DroneScifiMove::IsTargetOfRocket(Ref<Transform> rockerTrans) {
  // A later rocket replaces the one being watched, and the watching step is still added only once.
  rocketTrans = rockerTrans;
  if (!droneAction.Contains("CheckDistanceStartAvoidRocket"))
    droneAction.Add(Bind<&DroneScifiMove::CheckDistanceStartAvoidRocket>(this));
}

void DroneScifiMove::CheckDistanceStartAvoidRocket() {
  const auto stop = [this] { droneAction.Remove(Bind<&DroneScifiMove::CheckDistanceStartAvoidRocket>(this)); };
  if (!rocketTrans || !rocketTrans->GetGameObject()->ActiveInHierarchy() || !pBRDroneGroup) {
    stop();
    return;
  }
  // Squared lengths spare a square root: the default 60 compares against 3600. The group is told
  // once, then the watch ends.
  if ((rocketTrans->Position() - myTrans->Position()).SqrMagnitude() >= distanStartAvoidRocker * distanStartAvoidRocker)
    return;
  pBRDroneGroup->OnChilIsTargetOfRocket(GetGameObject()->GetComponent<DroneScifiMove>());
  stop();
}

void DroneScifiMove::OnDead(bool) {
  if (followPos) EngineObject::Destroy(followPos->GetGameObject());
  // Cleared so that the follow and wing steps find no point to use after its object is destroyed.
  followPos = nullptr;
  droneAction.Clear();
  if (muzzle) muzzle->SetActive(false);
  if (notiObj) notiObj->SetActive(false);
}

void DroneScifiEFfect::botDieByGun() {
  if (moveScript) moveScript->OnDead(false);
  StopBobbing();
  HeliExplosionNoDamage();
}

void DroneScifiEFfect::botDieByRocket() { botDieByGun(); }
