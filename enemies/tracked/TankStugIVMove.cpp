/*
 * Drives the gun tank through a cycle of per-frame steps kept in vehicleAction. Reaching the last
 * corner ends the drive and adds the hull's turn to the player; that step swaps itself for the gun
 * laying, which starts the salvo coroutine, and the end of the salvo asks for the next move. The
 * recoil step runs beside this chain on countTime. The effect class works apart from it: it cuts
 * the health into thirds and swaps the wheel and weak point objects as each boundary is crossed.
 */
#include "enemies/tracked/TankStugIVMove.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/SalvoTask.h"
#include "enemies/common/TankDrive.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kShellSpeed = 80;
}  // namespace

void TankStugIVMove::OnEnable() {
  CarMoveBase::OnEnable();
  countTimeCheckStuck = 0;
  Invoke("CheckParent", checkParentDelay);
}

void TankStugIVMove::InitVehical() {
  CarMoveBase::InitVehical();
  // The tank drives at its own speed from the start (statistics without one keep the template's).
  tempMoveSpeed = moveSpeed;
  // Without a statistics record the shell count stays as it was, 2 unless something else has set
  // it.
  if (const auto stats = botNet ? botNet->Kind() : nullptr)
    numberCannonOnTurn = ShellsPerStop(stats->attackDuration, stats->attackRate);
}

// For example, 3 s at a rate of 0.8 gives 3.75, so 3 shells, while 1 s at a rate of 2 gives 0.5,
// so none. A rate of 0 is caught before the division.
int TankStugIVMove::ShellsPerStop(float attackDuration, float attackRate) {
  if (attackRate == 0) return 0;
  const float shells = std::trunc(attackDuration / attackRate);
  // A negative count (or no number) fires nothing; a huge one is held to what an int carries safely.
  if (std::isnan(shells) || shells <= 0) return 0;
  // The limit is applied while the value is still a float, because converting one outside the
  // range of int is undefined; an infinite quotient also ends up as 1000.
  return static_cast<int>(std::min(shells, 1000.0f));
}

void TankStugIVMove::BotMoveAction() {
  if (!botAgent) return;
  const TankDrive::Leg leg =
      TankDrive::Corner(*myTrans, *botAgent, m_Path.Corners(), pathIter, destination, rotaSpeed, Time::DeltaTime());
  if (leg.state == TankDrive::Leg::kNoPath || leg.state == TankDrive::Leg::kPastEnd) return;
  // Only the last corner hands its real distance to the slow-down curve. The others read it at
  // 10000, so how near they are does not affect the speed.
  const float slowDown = leg.lastCorner ? leg.distance : 10000;
  OnHullTurned();
  if (leg.state == TankDrive::Leg::kDriving) {
    Moveing(slowDown);
    return;
  }
  pathIter += 1;
  // Destination still holds the corner just reached here: the raised pathIter takes effect at the
  // next frame's call to Corner.
  if (moveOnCornerReached) Moveing(slowDown);
  if (!leg.lastCorner) return;
  // The drive is taken down before OnBotStoped adds the attack steps, so the two do not overlap.
  // The 1000 replaces the last squared distance, so the next path's first stuck check is not
  // measured against the end of this one.
  destination = {kNone, kNone, kNone};
  if (botAgent->Enabled()) botAgent->SetIsStopped(true);
  RemoveDrive();
  OnBotStoped();
  distanceToDestination = 1000;
}

void TankStugIVMove::Moveing(float distanSlowDown) {
  SetWheelRota();
  // Written as a negated "less than", so an angle equal to cornerAngle, or one that is not a
  // number, also keeps the tank turning in place. CheckStuck is not reached on such frames, so
  // time spent turning does not count toward it.
  if (!(TankDrive::AngleToCorner(*myTrans, destination) < cornerAngle)) {
    OnTurningOnTheSpot();
    return;
  }
  const float dt = Time::DeltaTime();
  countTimeSpeedUp += dt;
  const float speed = tempMoveSpeed * SlowDownByDistance.Evaluate(distanSlowDown) *
                      speedUpOnStartMove.Evaluate(countTimeSpeedUp) * static_cast<float>(CheckStuck(dt));
  botAgent->Move(myTrans->Forward() * dt * speed);
}

// Compares squared distances to endDestination once more than totalFlameCount seconds have
// gathered. Going from 20 to 19.9 units changes the square by 3.99, under 9, and counts as stuck;
// going from 20 to 19 changes it by 39 and counts as progress.
int TankStugIVMove::CheckStuck(float deltaTime) {
  countTimeCheckStuck += deltaTime;
  if (countTimeCheckStuck <= totalFlameCount) return 1;
  countTimeCheckStuck = 0;
  const float s = (myTrans->Position() - endDestination).SqrMagnitude();
  // A stuck result keeps the old distance as the reference and sets the next check 2 s away
  // instead of 1.5.
  if (std::fabs(distanceToDestination - s) < 9) {
    totalFlameCount = 2;
    return moveBack ? 1 : -1;
  }
  totalFlameCount = 1.5f;
  distanceToDestination = s;
  return 1;
}

void TankStugIVMove::SetWheelRota() { TankDrive::ScrollTracks(wheelChain, trackScroll); }

void TankStugIVMove::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  vehicleAction.Add(Bind<&TankStugIVMove::RotaTurretToTarget>(this));
}

bool TankStugIVMove::TurnHullToPlayer(float reached) {
  SetWheelRota();
  if (!target) return false;
  // The aim point is put at the hull's own height, so the hull only yaws and does not pitch toward
  // a higher or lower player.
  const Vector3 aim = TUtilities::SetPosY(target->Position(), myTrans->Position().y);
  return TUtilities::RotaToTargetReturn(myTrans, aim, rotaSpeed, reached);
}

void TankStugIVMove::RotaTurretToTarget() {
  if (!TurnHullToPlayer(0.2f)) return;
  vehicleAction.Remove(Bind<&TankStugIVMove::RotaTurretToTarget>(this));
  // AfterSalvo may have left a tween bringing the gun back to rest; it would pull against the
  // laying that starts now.
  if (gunRota) Tween::Kill(gunRota->GetGameObject());
  vehicleAction.Add(Bind<&TankStugIVMove::RotaCannonToTarget>(this));
}

// Without a target the step stays and waits. Without a gun part there is nothing to lay, so the
// salvo starts at once.
void TankStugIVMove::RotaCannonToTarget() {
  if (!target) return;
  if (gunRota &&
      !TUtilities::RotaToTargetReturn(gunRota, target->Position(), rotaSpeed * gunAimFactor, gunRota->Up(), 0.2f))
    return;
  vehicleAction.Remove(Bind<&TankStugIVMove::RotaCannonToTarget>(this));
  StartCoroutine(StartAttackCannon());
}

Routine TankStugIVMove::StartAttackCannon() {
  co_await WaitForSeconds(0.5f);
  // The muzzle is pointed once, before the salvo; FireShell then takes whatever rotation it has at
  // each shot.
  if (cannonStartPos && target) cannonStartPos->LookAt(target->Position());
  SalvoPlan plan;
  plan.preWait = 0.5f;
  plan.shots = numberCannonOnTurn;
  plan.betweenShots = static_cast<float>(fireDelay);
  plan.postWait = 0.5f;
  plan.leastShots = 0;  // a stop the statistics give no shells is waited out and driven on from
  co_await SalvoTask(plan, Bind<&TankStugIVMove::FireShell>(this), Bind<&TankStugIVMove::AfterSalvo>(this));
}

// If the source, muzzle, pool or shell is missing, nothing happens, not even the recoil.
void TankStugIVMove::LaunchShell(const Ref<GameObject>& source, const Ref<Transform>& muzzle, float damageFactor) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!source || !muzzle || !pool) return;
  Ref<GameObject> shell = pool->PopFromPool(source, false, true);
  if (!shell) return;
  shell->GetTransform()->SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
  StartRotaOnFire();
  // A shell without a rocket mover is only placed.
  if (Ref<RocketMove> rocket = shell->GetComponent<RocketMove>())
    rocket->SetupRocket(target, botNet, false, false, 0, kShellSpeed, false, -1, damageFactor);
}

void TankStugIVMove::FireShell(int) {
  // A salvo runs out its waits when the tank dies, but fires no more.
  if (IsBotDead()) return;
  LauncherKit::RestartFlash(EffectFire);
  LaunchShell(bulletSource, cannonStartPos, 1);
}

void TankStugIVMove::AfterSalvo() {
  if (IsBotDead()) return;
  SetBotMove(nullptr);
  if (gunRota) Tween::RotateLocal(gunRota->GetGameObject(), Quaternion::Identity(), gunReturnTime);
}

// The timer starts at the curve's end because the rock is played backwards. With a last key at 1 s
// and double speed it lasts half a second.
void TankStugIVMove::StartRotaOnFire() {
  countTime = RockLength();
  if (gunFirstPath)
    Tween::MoveLocalZ(gunFirstPath, 0.7f, 0.1f)
        .OnComplete(VelmorFW::EventDriven::Delegate<void()>(Bind<&TankStugIVMove::BarrelBack>(this)));
  vehicleAction.Add(Bind<&TankStugIVMove::RoraOnFire>(this));
}

void TankStugIVMove::BarrelBack() {
  // 1.05 is the barrel's rest offset and must match where the tank's template places the barrel.
  if (gunFirstPath) Tween::MoveLocalZ(gunFirstPath, 1.05f, 0.3f);
}

float TankStugIVMove::RockLength() const { return LauncherKit::RockLength(*this); }

bool TankStugIVMove::RockOnFire(float& timer) { return LauncherKit::RockOnFire(*this, timer, 1); }

void TankStugIVMove::RoraOnFire() {
  if (RockOnFire(countTime)) vehicleAction.Remove(Bind<&TankStugIVMove::RoraOnFire>(this));
}

void TankStugIVMove::OnDead(bool isDead) { CarMoveBase::OnDead(isDead); }

// ---- the effect

void TankStugIVEffect::CheckInput() {
  AirPlaneEffectBase::CheckInput();
  TUtilities::CheckInput(moveScript, GetGameObject(), "...........");
}

void TankStugIVEffect::InitiBot() {
  if (botNet) {
    // The division drops the remainder: 1000 health gives 333, so the stages lie at 666 and 333.
    HpOnLive = botNet->Health / 3;
    // Each life starts from its own statistics record, so another level's record served by the
    // same pooled tank keeps its own body damage scale.
    if (const auto stats = botNet->Kind()) saveBodyDamageScale = stats->BodyScaleDamage;
  }
  if (!enemyHealth) enemyHealth = GetComponent<EnemyHealth>();
  if (deadSteps.size() > kHeavyDamage) SetStep(kHeavyDamage, false);
  CurrentStep = 2;
  for (const Ref<GameObject>& fire : BurnWheel)
    if (fire) fire->SetActive(false);
  for (const Ref<GameObject>& blink : BlinkWheel)
    if (blink) blink->SetActive(true);
}

namespace {
void Show(const std::vector<Ref<GameObject>>& list, int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(list.size()) && list[index]) list[index]->SetActive(shown);
}
void ShowAll(const std::vector<Ref<GameObject>>& list, bool shown) {
  for (const Ref<GameObject>& o : list)
    if (o) o->SetActive(shown);
}
}  // namespace

// Finds the weak point with the least health; a tie keeps the earlier one, so 40, 25, 25 picks
// index 1. That index is used for the burn, blink and weak point lists alike, so they must share
// the order of the statistics' list. With no entries it stays -1, which Show ignores.
void TankStugIVEffect::BreakFirstWheel() {
  const auto stats = botNet->Kind();
  int weakest = -1;
  if (stats && stats->Weaknesses)
    for (int i = 0; i < static_cast<int>(stats->Weaknesses->size()); ++i) {
      const auto& w = (*stats->Weaknesses)[i];
      if (w && (weakest < 0 || w->CurrentHealth < (*stats->Weaknesses)[weakest]->CurrentHealth)) weakest = i;
    }
  Show(BurnWheel, weakest, true);
  Show(BlinkWheel, weakest, false);
  Show(WeakPoint, weakest, false);
  if (!deadSteps.empty()) SetStep(kDamaged, true);
}

void TankStugIVEffect::BreakAllWheels() {
  ShowAll(BurnWheel, true);
  ShowAll(BlinkWheel, false);
  ShowAll(WeakPoint, false);
  if (deadSteps.size() > kHeavyDamage) SetStep(kHeavyDamage, true);
  // This writes into the statistics record itself; InitiBot has copied the value from the start of
  // the life into saveBodyDamageScale.
  if (const auto stats = botNet->Kind()) stats->BodyScaleDamage = 1;
}

void TankStugIVEffect::CheckHp() {
  // Damage beyond a stage's boundary is dropped: every third of the health is taken separately.
  while (!BotDead() && CurrentStep >= 1 && botNet->Health <= CurrentStep * HpOnLive) {
    if (CurrentStep == 2)
      BreakFirstWheel();
    else
      BreakAllWheels();
    TUtilities::SpawmExplosion(explosionObject, 0, 5, myTrans ? myTrans->Position() : Vector3::Zero(), false,
                               TUtilities::ShooterId(botNet), false, 50, 20, 1);
    // With 900 health a hit that leaves 100 breaks the first stage and puts the health back to
    // 600, so the second stage needs another hit.
    botNet->Health = CurrentStep * HpOnLive;
    CurrentStep -= 1;
  }
}

void TankStugIVEffect::Die(bool byGun) {
  if (moveScript) moveScript->OnDead(byGun);
  HeliExplosion(rotaBody ? rotaBody->Position() : (myTrans ? myTrans->Position() : Vector3::Zero()));
  if (deadSteps.size() > kHeavyDamage) SetStep(kHeavyDamage, false);
}

void TankStugIVEffect::botDieByGun() { Die(true); }
void TankStugIVEffect::botDieByRocket() { Die(false); }
