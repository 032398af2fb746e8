/*
 * Alternates driving and attacking by adding an aiming step to vehicleAction at a stop and
 * removing it once the aim is done. The turret tank learns this from its turret's OnRotaDone
 * event, while the flank tank asks its own hull turn on each call; both then start a firing
 * coroutine that ends by asking for a new move. The flags onAttackRocket and isAttacked keep one
 * aim from starting two salvos, and isAttacked also holds back the flame. The effect classes pass
 * a death to the move script and set off the blast.
 */
#include "enemies/tracked/TurretAndFlankTanks.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/vehicles/FlameSpray.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/core/Time.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kRocket = 0;
constexpr float kShellSpeed = 80;

// A pooled copy of `source` at the point's position and rotation (none without a pool).
Ref<GameObject> FromPool(const Ref<GameObject>& source, const Ref<Transform>& at) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool || !source || !at) return nullptr;
  Ref<GameObject> copy = pool->PopFromPool(source, false, true);
  if (copy) copy->GetTransform()->SetPositionAndRotation(at->Position(), at->Rotation());
  return copy;
}
}  // namespace

// ---- the turret-rocket tank

void Tank_M1A2_Move_Controller::OnEnable() {
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
}

void Tank_M1A2_Move_Controller::OnDisable() {
  // Removal depends on the same flag as the add in InitVehical, so the two stay paired however
  // often either method runs.
  if (rotaTurretScript && listening_)
    rotaTurretScript->OnRotaDone.RemoveListener(Bind<&Tank_M1A2_Move_Controller::OnRotaTurretDone>(this));
  listening_ = false;
  CarMoveBase::OnDisable();
}

void Tank_M1A2_Move_Controller::InitVehical() {
  CarMoveBase::InitVehical();
  onAttackRocket = true;
  if (EffectFire) EffectFire->SetActive(false);
  // Listened to once a life: a pooled tank's earlier life took its listener off when disabled.
  if (rotaTurretScript && !listening_) {
    rotaTurretScript->OnRotaDone.AddListener(Bind<&Tank_M1A2_Move_Controller::OnRotaTurretDone>(this));
    listening_ = true;
  }
  if (rotaTurretScript) rotaTurretScript->ReturnAllPartToBaseNow();
}

void Tank_M1A2_Move_Controller::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  onAttackRocket = true;
  vehicleAction.Add(Bind<&Tank_M1A2_Move_Controller::RotateToTarget>(this));
}

void Tank_M1A2_Move_Controller::RotateToTarget() {
  if (IsBotDead() || !rotaTurretScript) return;
  rotaTurretScript->RotaAllPartToTargetAndStop(target, 1, 1);
}

void Tank_M1A2_Move_Controller::OnRotaTurretDone() {
  // The aiming step comes out whatever the flag says, so the turret is not ordered round again. A
  // further OnRotaDone before the next stop then starts nothing, because AttackRocket has cleared
  // the flag.
  vehicleAction.Remove(Bind<&Tank_M1A2_Move_Controller::RotateToTarget>(this));
  if (onAttackRocket && !IsBotDead()) StartCoroutine(AttackRocket());
}

Routine Tank_M1A2_Move_Controller::AttackRocket() {
  if (IsBotDead()) co_return;
  // Cleared ahead of the first wait, so a second turret event during the salvo finds it false.
  onAttackRocket = false;
  co_await WaitForSeconds(0.5f);
  // The delay follows the last rocket too: with 3 rockets and a delay of 1 s they leave at 0.5,
  // 1.5 and 2.5 s, and the turret turns back at 3.5 s.
  for (int i = 0; i < quantityRocketOnTurn; ++i) {
    if (EffectFire) EffectFire->SetActive(true);
    if (rocketTrans) {
      Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, rocketTrans->Position(),
                                                       rocketTrans->Rotation(), false, false, kRocket, 60, -1, 1);
      // The rocket is spawned with the muzzle's rotation, then pointed straight at where the
      // player is at launch.
      if (rocket && target) rocket->GetTransform()->LookAt(target->Position());
    }
    co_await WaitForSeconds(timeDelay);
    if (EffectFire) EffectFire->SetActive(false);
  }
  if (rotaTurretScript) rotaTurretScript->ReturnAllPartToBase();
  SetBotMove(nullptr);
}

void M1A2_Effect_Controller::OnEnable() {
  // The steps are reset even when there is no hub to listen to.
  DeActiveAllSteps();
  if (!botNet || listening_) return;
  botNet->SocketO_HealthChanged.AddListener(Bind<&M1A2_Effect_Controller::OnHealthChange>(this));
  listening_ = true;
}

void M1A2_Effect_Controller::OnDisable() {
  // Off when disabled rather than destroyed: a pooled tank would otherwise answer twice.
  if (botNet && listening_)
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&M1A2_Effect_Controller::OnHealthChange>(this));
  listening_ = false;
}

void M1A2_Effect_Controller::OnHealthChange(int) {
  // The health value is ignored; only the hub's Dead flag counts, so a hit that does not kill
  // changes nothing here.
  if (!botNet || !botNet->Dead) return;
  if (moveScript) moveScript->OnDead(true);
  DeadStep();
}

void M1A2_Effect_Controller::DeadStep() {
  Show(bodyRoot, false);
  Show(deadAtor, true);
  // The body is already hidden at this point, but its transform still gives the blast its place.
  if (bodyRoot)
    TUtilities::SpawmExplosion(deadEffect, 0, 0, bodyRoot->GetTransform()->Position(), false,
                               TUtilities::ShooterId(botNet), false, 50, 20, 1);
}

// ---- the flank-flame tank

void Mark_IV_Move_Controller::OnEnable() {
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
}

void Mark_IV_Move_Controller::BotMoveAction() {
  CarMoveBase::BotMoveAction();
  if (isAttacked || !target) return;
  Vector3 to = target->Position() - myTrans->Position();
  to.y = 0;
  // Once height is dropped, a player straight above or below leaves a zero vector, which has no
  // direction to measure an angle from.
  if (to.SqrMagnitude() == 0) return;
  // The angle runs from the player's direction to the tank's nose, so a player due left gives +90
  // and one due right -90. Each window is 40 degrees wide and leaves out its edges: 71 throws from
  // the left, 70 does not.
  const float a = Vector3::SignedAngle(to, myTrans->Forward(), myTrans->Up());
  if (a > 70 && a < 110)
    FlameAttack(flameLeftLocation);
  else if (a > -110 && a < -70)
    FlameAttack(flameRightLocation);
}

void Mark_IV_Move_Controller::FlameAttack(const Ref<Transform>& flameLocation) {
  if (!flameLocation) return;
  Ref<GameObject> ball = FromPool(flameBall, flameLocation);
  // A flame template without its spray is placed but not thrown.
  Ref<FlameSpray> spray = ball ? ball->GetComponent<FlameSpray>() : Ref<FlameSpray>();
  if (spray && target) {
    const Vector3 from = flameLocation->Position();
    // The middle point of the curve lies 5 units up and a fifth of the distance forward of the
    // nozzle, so a player 50 away puts it 10 ahead.
    const float reach = 0.2f * Vector3::Distance(from, target->Position());
    const Vector3 top = from + flameLocation->Up() * 5 + flameLocation->Forward() * reach;
    const Vector3 end = TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -0.5f, 0);
    auto stats = botNet ? botNet->Kind() : nullptr;
    spray->SetupFlameSpray({from, top, end}, stats ? stats->Flame : nullptr);
  }
  // The throw counts as used even when the pool gave no ball or the ball has no spray. Only a null
  // location, which returns at the top, leaves the flame ready.
  isAttacked = true;
  SetBotMove(nullptr);
}

void Mark_IV_Move_Controller::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  vehicleAction.Add(Bind<&Mark_IV_Move_Controller::RotateToTarget>(this));
  // Does two jobs: it bars the flame during the stop and tells RotateToTarget that a salvo is due.
  isAttacked = true;
}

void Mark_IV_Move_Controller::RotateToTarget() {
  if (!target) return;
  // Each call turns the hull a little further, and the method goes on only when the turn is
  // reported as done.
  if (!TUtilities::RotaToTargetReturn(myTrans, target->Position(), rotaSpeed, myTrans->Up(), 10)) return;
  vehicleAction.Remove(Bind<&Mark_IV_Move_Controller::RotateToTarget>(this));
  if (isAttacked) StartCoroutine(CannonAttack());
}

Routine Mark_IV_Move_Controller::CannonAttack() {
  // From here the flame is ready for the next leg, and another finished turn cannot start a second
  // salvo before the next stop.
  isAttacked = false;
  co_await WaitForSeconds(0.5f);
  if (cannonFiringPosition && target) cannonFiringPosition->LookAt(target->Position());
  for (int i = 0; i < numberCannonOnTurn; ++i) {
    // Asked again for each shell because the tank can die during a wait; the salvo then ends
    // without a new destination.
    if (IsBotDead()) co_return;
    if (EffectFire) EffectFire->SetActive(true);
    Ref<GameObject> shell = FromPool(bulletCannonPrefab, cannonFiringPosition);
    if (shakeBody) shakeBody->StartShakeOnFire();
    // A shell template without its rocket mover is placed but not fired.
    if (Ref<RocketMove> rocket = shell ? shell->GetComponent<RocketMove>() : Ref<RocketMove>())
      rocket->SetupRocket(target, botNet, false, false, kRocket, kShellSpeed, false, -1, 1);
    // The wait falls only between shells: two shells with a delay of 1 s leave at 0.5 and 1.5 s,
    // and the tank drives on right after the second.
    if (i + 1 < numberCannonOnTurn) co_await WaitForSeconds(timeFireDelay);
  }
  if (!IsBotDead()) SetBotMove(nullptr);
}

void Mark_IV_Move_Controller::SetWheelRota() {
  // The spin is multiplied onto the present rotation, so the wheels gain 5 degrees per call and
  // their speed follows the call rate. The chain's offset follows level time instead, at half a
  // texture a second.
  const Quaternion spin = Quaternion::Euler(5, 0, 0);
  for (const Ref<Transform>& wheel : {wheelBehindX, wheelLeftRotaX, wheelRightRotaX})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
  if (wheelChain && wheelChain->GetMaterial())
    wheelChain->GetMaterial()->SetTextureOffset("_MainTex", {0, Time::TimeSinceLevelLoad() * 0.5f});
}

void TankMarkIVEffect::botDieByGun() {
  if (moveScript) moveScript->OnDead(true);
  HeliExplosion();
}

void TankMarkIVEffect::botDieByRocket() {
  if (moveScript) moveScript->OnDead(false);
  HeliExplosion();
}
