/*
 * Drives the carrier with two per-frame callback lists and a set of coroutines. On the move,
 * vehicalGun holds RotaGunToTarget. OnBotStoped takes it out and starts the troop sequence from
 * SpawmBot, the rocket chain from StartTurret to StartAttack, or both at very low health. Both
 * sequences end in SetBotAffterAttack, which flips the turn, puts the gun step back and drives on.
 * OnHealthChange hides the gun object, and that hidden state is what GunIntact reads to choose
 * between gun and launcher.
 */
#include "enemies/wheeled/BoxerCRVMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// A tween still running on a part would keep overwriting the rotation an aiming step sets, so it
// is ended before aiming begins.
void KillTweens(const Ref<Transform>& part) {
  if (part) Tween::Kill(part->GetGameObject());
}
}  // namespace

// ---- life

void BoxerCRVMove::OnEnable() {
  CarMoveBase::OnEnable();
  isSpawmBotTurn = true;
  if (OBS) OBS->SetActive(false);
  Invoke("CheckParent", 0.3f);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  for (const Ref<Transform>& part : {doorTrans, rotaTurret, rotaRocketLanch})
    if (part) part->SetLocalRotation(Quaternion::Identity());
  if (rotaGun) {
    // The gun keeps its yaw and loses only pitch and roll. Its object is shown again because the
    // previous life may have hidden it, and GunIntact goes by that.
    rotaGun->SetLocalRotation(Quaternion::Euler(0, rotaGun->LocalEulerAngles().y, 0));
    rotaGun->GetGameObject()->SetActive(true);
  }
  turnTurretDone = turnRocketLanchDone = false;
}

void BoxerCRVMove::InitVehical() {
  CarMoveBase::InitVehical();
  // Each life starts from its own fresh statistics record, so the configured armour is read anew:
  // another level's record served by the same pooled carrier keeps its own value.
  if (botNet && botNet->Kind()) baseBodyArmor = botNet->Kind()->armorBody;
  // listening_ keeps a repeated InitVehical from adding a second listener. OnDisable clears it, so
  // the next life subscribes again.
  if (botNet && !listening_) {
    botNet->SocketO_HealthChanged.AddListener(Bind<&BoxerCRVMove::OnHealthChange>(this));
    listening_ = true;
  }
  vehicalGun.Remove(Bind<&BoxerCRVMove::RotaGunToTarget>(this));
  vehicalGun.Add(Bind<&BoxerCRVMove::RotaGunToTarget>(this));
}

void BoxerCRVMove::OnDisable() {
  CarMoveBase::OnDisable();
  vehicalGun.Clear();
  if (botNet && listening_) botNet->SocketO_HealthChanged.RemoveListener(Bind<&BoxerCRVMove::OnHealthChange>(this));
  listening_ = false;
}

void BoxerCRVMove::Update() {
  CarMoveBase::Update();
  if (!vehicalGun.Empty()) vehicalGun.Invoke();
}

void BoxerCRVMove::OnDead(bool isDead) {
  CarMoveBase::OnDead(isDead);
  // Emptying the list stops the wreck from aiming and firing on the move.
  vehicalGun.Clear();
}

// ---- driving

void BoxerCRVMove::SetBotMove(const Ref<Vector3D>&) { CarMoveBase::SetBotMove(nullptr); }

void BoxerCRVMove::BotMoveAction() {
  // Its stops drive it on, so the end of its path only stands it still.
  if (!StepCorner({.chooseNextWhenDone = false})) return;
  const int count = static_cast<int>(m_Path.Corners().size());
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  const float dt = Time::DeltaTime();
  SteerToward(destination, dt);
  if (d > botAgent->radius + 0.1f) {
    // At corners before the last, the braking curve is given 10000 instead of the real distance,
    // so closeness to them does not affect the speed. Only the final corner is approached by its
    // true distance.
    const float s = tempMoveSpeed * SlowDownByDistance.Evaluate(pathIter == count - 1 ? d : 10000) *
                    speedUpOnStartMove.Evaluate(countTimeSpeedUp);
    countTimeSpeedUp += dt;
    movement = moveDir * dt * s;
    botAgent->Move(movement);
    SetWheelRota();
    return;
  }
  pathIter += 1;
  if (pathIter >= count) ArriveAtPathEnd();
}

// DeltaAngle gives the short way round, so a heading of 10 seen from 350 steers by 20, not -340.
// The second pair eases towards 0.8 of that angle, 16 here, starting from the lead wheel's
// rotation just set and not from its own.
void BoxerCRVMove::RotaWheelY(Quaternion newRot) {
  const float a = Mathf::DeltaAngle(myTrans->EulerAngles().y, newRot.EulerAngles().y);
  const float t = 3 * Time::DeltaTime();
  const Quaternion front = Quaternion::Euler(0, a, 0);
  const Quaternion rear = Quaternion::Euler(0, 0.8f * a, 0);
  for (auto [lead, follow] :
       {std::pair{wheelLeftRotaY, wheelLeftRotaY1}, std::pair{wheelRightRotaY, wheelRightRotaY1}}) {
    if (lead) lead->SetLocalRotation(Quaternion::Slerp(lead->LocalRotation(), front, t));
    if (lead && follow) follow->SetLocalRotation(Quaternion::Slerp(lead->LocalRotation(), rear, t));
  }
}

void BoxerCRVMove::SetWheelRota() {
  // Ten degrees per call, whatever the speed or frame time, so 36 calls make a full turn.
  // Multiplying on the right turns the wheel about its own X axis, after any rotation it already
  // has.
  const Quaternion spin = Quaternion::Euler(10, 0, 0);
  for (const Ref<Transform>& wheel :
       {wheelLeftRotaX, wheelRightRotaX, wheelLeftRotaX1, wheelRightRotaX1, WheelBackRota1, WheelBackRota2})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}

// ---- fire while driving

bool BoxerCRVMove::GunIntact() const { return rotaGun && rotaGun->GetGameObject()->ActiveSelf(); }

void BoxerCRVMove::RotaGunToTarget() {
  // The delay runs on even without a target or a finished aim, so a shot may be due the moment the
  // aim settles.
  countGundelay += Time::DeltaTime();
  if (!target) return;
  const Vector3 player = target->Position();
  // The gun, or once it is gone the launcher: yaw first, then pitch.
  const bool gun = GunIntact();
  const Ref<Transform>& yaw = gun ? rotaGun : rotaTurret;
  const Ref<Transform>& pitch = gun ? rotaGunX : rotaRocketLanch;
  if (!yaw || !pitch) return;
  if (!TUtilities::RotaToTargetReturn(yaw, TUtilities::GetPosRotaY(*yaw, player), 2 * turretRotaSpeed, 1)) return;
  if (!TUtilities::RotaToTargetReturn(pitch, player, turretRotaSpeed, 2)) return;
  if (!(countGundelay > gunAttackDelayTime)) return;
  if (gun) {
    // Out of range, the counter is left as it is, so the gun opens fire as soon as the player
    // comes within gunAttackDistance. The launcher has no such range check.
    if (Vector3::Distance(myTrans->Position(), player) > gunAttackDistance) return;
    countGundelay = 0;
    attackGun = StartCoroutine(AttackGun());
    return;
  }
  countGundelay = 0;
  if (!IsBotDead()) SpawmRocket();
}

// The muzzle shows for two seconds and the hit falls in the middle, so stopping this coroutine in
// its first second also cancels the hit.
Routine BoxerCRVMove::AttackGun() {
  if (gunMuzzle) gunMuzzle->SetActive(true);
  co_await WaitForSeconds(1);
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(1);
  if (gunMuzzle) gunMuzzle->SetActive(false);
}

void BoxerCRVMove::SpawmRocket() {
  LauncherKit::RestartFlash(EffectFire);
  if (shakeBody) shakeBody->StartShakeOnFire();
  if (!rocketLanchsPos) return;
  Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, rocketLanchsPos->Position(),
                                                   rocketLanchsPos->Rotation() * Quaternion::Euler(3, 0, 0), false,
                                                   true, kRocketKind, 60, 10, 1);
  // Pointing at the target replaces the 3 degree tilt given at the spawn; the tilt stays only when
  // there is no target.
  if (rocket && target) rocket->GetTransform()->LookAt(target->Position());
}

// ---- stops

void BoxerCRVMove::OnBotStoped() {
  OffSoundMove();
  KillTweens(rotaTurret);
  KillTweens(rotaRocketLanch);
  const bool troopTurn = isSpawmBotTurn && spawmBotSc && spawmBotSc->numberOfBotSpawm <= kMostTroopsAlive;
  if (troopTurn) StartCoroutine(SpawmBot());
  // Nearly destroyed, it fires its rockets while its troops get out.
  if (!troopTurn || TUtilities::GetCurrentPercentHP(botNet) <= 0.5f * 0.1f) {
    StartCoroutine(StartTurret());
    vehicleAction.Add(Bind<&BoxerCRVMove::CheckAttack>(this));
  }
  // A stopped AttackGun never reaches its own last line, so the muzzle has to be hidden here.
  if (gunMuzzle) gunMuzzle->SetActive(false);
  if (!attackGun.IsNull()) StopCoroutine(attackGun);
  vehicalGun.Remove(Bind<&BoxerCRVMove::RotaGunToTarget>(this));
  StartRotaOnStop();
}

Routine BoxerCRVMove::SpawmBot() {
  if (spawmSmokeRocket) spawmSmokeRocket->SpawmRocketSmoke(target, 1);
  SetDoor(true);
  co_await WaitForSeconds(1);
  if (IsBotDead() || !spawmBotSc) co_return;
  // The agent stays off while the troops get out; SpawmBotDone turns it on again before the
  // carrier is sent on.
  if (botAgent) botAgent->SetEnabled(false);
  if (OBS) OBS->SetActive(true);
  spawmBotSc->SpawmBot(Bind<&BoxerCRVMove::OnSpawmBotDone>(this));
}

void BoxerCRVMove::OnSpawmBotDone() {
  if (OBS) OBS->SetActive(false);
  StartCoroutine(SpawmBotDone());
}

Routine BoxerCRVMove::SpawmBotDone() {
  co_await WaitForSeconds(0.35f);
  if (botAgent && !IsBotDead()) botAgent->SetEnabled(true);
  SetDoor(false);
  if (!IsBotDead()) SetBotAffterAttack();
}

void BoxerCRVMove::SetDoor(bool isOpen) {
  if (doorTrans) Tween::RotateLocal(doorTrans->GetGameObject(), Vector3{-6.5f, isOpen ? 100.0f : 0.0f, 0}, 1);
}

// Tweens are ended a second time after the wait, so that none started in that half second works
// against the aim.
Routine BoxerCRVMove::StartTurret() {
  co_await WaitForSeconds(0.5f);
  KillTweens(rotaTurret);
  KillTweens(rotaRocketLanch);
  vehicleAction.Add(Bind<&BoxerCRVMove::RotaTurretToTarget>(this));
}

// First step of the aim. It runs each frame until the yaw is reached, then swaps itself for
// OnRocketLanch, so the launcher is raised only once the turret faces the player. Without a target
// it stays listed and tries again.
void BoxerCRVMove::RotaTurretToTarget() {
  if (!target || !rotaTurret) return;
  if (!TUtilities::RotaToTargetReturn(rotaTurret, TUtilities::GetPosRotaY(*rotaTurret, target->Position()),
                                      turretRotaSpeed, 0.5f))
    return;
  vehicleAction.Remove(Bind<&BoxerCRVMove::RotaTurretToTarget>(this));
  vehicleAction.Add(Bind<&BoxerCRVMove::OnRocketLanch>(this));
  turnTurretDone = true;
}

void BoxerCRVMove::OnRocketLanch() {
  if (!target || !rotaRocketLanch) return;
  // The pitch turns at a fifth of the turret's speed: 6 against the default 30.
  if (!TUtilities::RotaToTargetReturn(rotaRocketLanch, target->Position(), 0.2f * turretRotaSpeed, 1)) return;
  vehicleAction.Remove(Bind<&BoxerCRVMove::OnRocketLanch>(this));
  turnRocketLanchDone = true;
}

// Listed from the moment of the stop, before any aiming, so both flags must be false by then or
// the rockets would start at once. It removes itself first, so one stop starts one attack.
void BoxerCRVMove::CheckAttack() {
  if (!turnTurretDone || !turnRocketLanchDone) return;
  vehicleAction.Remove(Bind<&BoxerCRVMove::CheckAttack>(this));
  StartCoroutine(StartAttack());
}

// Rockets leave 1 and 4 seconds after the aim is done, and the carrier moves on at 5. Death is
// tested after each wait because it can come during any of them.
Routine BoxerCRVMove::StartAttack() {
  co_await WaitForSeconds(1);
  if (!IsBotDead()) SpawmRocket();
  co_await WaitForSeconds(3);
  if (!IsBotDead()) SpawmRocket();
  co_await WaitForSeconds(1);
  if (!IsBotDead()) SetBotAffterAttack();
}

void BoxerCRVMove::SetBotAffterAttack() {
  // The later of the troops and the rockets moves the carrier on.
  if (spawmBotSc && !spawmBotSc->botSpawmed) return;
  turnTurretDone = turnRocketLanchDone = false;
  isSpawmBotTurn = !isSpawmBotTurn;
  vehicleAction.Remove(Bind<&BoxerCRVMove::OnRocketLanch>(this));
  // With the gun gone, turret and launcher are left where they point, since RotaGunToTarget now
  // aims with them and a tween would pull them away.
  if (GunIntact()) {
    RotaTurretToForward();
    OffRocketLanch();
  }
  // Removing before adding keeps a single entry; a second would advance countGundelay twice a
  // frame.
  vehicalGun.Remove(Bind<&BoxerCRVMove::RotaGunToTarget>(this));
  vehicalGun.Add(Bind<&BoxerCRVMove::RotaGunToTarget>(this));
  SetBotMove(nullptr);
}

void BoxerCRVMove::RotaTurretToForward() {
  turnTurretDone = turnRocketLanchDone = false;
  if (!rotaTurret) return;
  // The signed angle makes the time fit the short way back: a local yaw of 270 counts as -90 and
  // takes 3 seconds at speed 30, not 9.
  const float yaw = Mathf::DeltaAngle(0, rotaTurret->LocalEulerAngles().y);
  Tween::RotateLocal(rotaTurret->GetGameObject(), Vector3::Zero(), std::fabs(yaw) / turretRotaSpeed);
}

void BoxerCRVMove::OffRocketLanch() {
  if (rotaRocketLanch) Tween::RotateLocal(rotaRocketLanch->GetGameObject(), Vector3::Zero(), 0.5f);
}

// ---- damage

void BoxerCRVMove::OnHealthChange(int currentHealth) {
  if (!botNet || !botNet->Kind()) return;
  const auto& stats = botNet->Kind();
  const float max = static_cast<float>(stats->health);
  const float now = static_cast<float>(currentHealth);
  if (now > 0.5f * max) return;
  // Hiding the gun makes GunIntact false, so later health events do not repeat the explosion.
  if (GunIntact()) {
    rotaGun->GetGameObject()->SetActive(false);
    TUtilities::SpawmExplosion(explosionSource, 0, 0, rotaGun->Position(), false, 0, false, 0, 0, 1);
  }
  if (now <= 0.1f * max && preventPlayerRocket) preventPlayerRocket->SetDelayTime(5);
  // Computed from baseBodyArmor and not from the current value, so repeated events cannot compound
  // it. A base of 15 gives 22.5, rounded up to 23, each time.
  if (now <= 0.4f * max) stats->armorBody = static_cast<int32_t>(std::ceil(1.5f * static_cast<float>(baseBodyArmor)));
}
