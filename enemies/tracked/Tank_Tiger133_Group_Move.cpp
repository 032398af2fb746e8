/*
 * Runs the heavy tank's cycle of stops and the effect object that follows its health. OnBotStoped
 * ends the leg's barrel fire and starts either the mines or the rocket; both routines finish with
 * ScheduleFire and MoveToNextDestination, which restart the fire and drive to the next point of
 * the ring. The two classes share isPhase2: the effect's CheckHealth writes it on health changes,
 * and the tank reads it when it stops and when it schedules its fire. On death the effect shows
 * the wreck, drops its listeners and marks the tank dead for the plane.
 */
#include "enemies/tracked/Tank_Tiger133_Group_Move.h"

#include <algorithm>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/Landmines.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/TankDrive.h"
#include "enemies/tracked/Bf109z_Tiger133_GroupMove.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kShellSpeed = 180;
constexpr float kRocketSpeed = 40;
constexpr int kShellKind = static_cast<int>(RocketMove::ObjectType::Rocket);
constexpr int kCurveRocketKind = static_cast<int>(RocketMove::ObjectType::CurveRocket);
// How fast the gun is laid on the player before the first mines, and how close is laid.
constexpr float kGunLaySpeed = 60;
constexpr float kGunLaid = 3;
// Mines land 10 units from the player, 0 to 44 degrees off its facing on the tank's side.
constexpr float kMineDistance = 10;
constexpr float kMineHeight = 5;
constexpr int kMineSpread = 45;
constexpr int kMinesPerTube = 2;
}  // namespace

// ---- the drive

void Tank_Tiger133_Group_Move::OnEnable() {
  destinationID = 0;
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.2f);
  // The fallback is an empty list, not null. FirstDestination then returns nullptr and
  // MoveToNextDestination passes nullptr to SetBotMove.
  listDestination = botNet && botNet->House && botNet->House->BotDestinations ? botNet->House->BotDestinations
                                                                              : NewList<Ref<Vector3D>>();
}

void Tank_Tiger133_Group_Move::InitVehical() {
  CarMoveBase::InitVehical();
  if (gunRota) gunRota->SetLocalRotation(Quaternion::Identity());
  LauncherKit::SetShown(rocketSmokeEff, false);
  LauncherKit::SetShown(healingEffect, false);
  isPhase2 = false;
  isFirstTurn = true;
  // Undoes OnWeakPointBreak for a new life: the tube comes back and its broken model, child 1 of
  // the parent, is hidden. The child count is checked first because GetChild(1) needs two
  // children.
  for (const Ref<GameObject>& tube : mineTube) {
    if (!tube) continue;
    tube->SetActive(true);
    Ref<Transform> parent = tube->GetTransform()->Parent();
    if (parent && parent->ChildCount() > 1) parent->GetChild(1)->GetGameObject()->SetActive(false);
  }
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
  // Without carried attributes listBotID keeps its earlier content; if that is empty, ThrowMines
  // throws nothing but the stop takes its usual time.
  if (carryAttributes && !carryAttributes->empty())
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
}

Ref<Tank_Tiger133_Group_Move::Vector3D> Tank_Tiger133_Group_Move::FirstDestination() {
  // A house without destinations leaves the choice to the car's own picker.
  if (!listDestination || destinationID >= static_cast<int>(listDestination->size())) return nullptr;
  return (*listDestination)[static_cast<size_t>(destinationID)];
}

void Tank_Tiger133_Group_Move::BotMoveAction() {
  // False means that the leg is still under way. Once it is true the stop is handled a single
  // time, since RemoveDrive takes the drive step away until the next SetBotMove.
  if (!TankDrive::DriveHeavy(*this, false, -0.2f, cornerAngle)) return;
  OnBotStoped();
  distanceToDestination = 1000;
  RemoveDrive();
}

void Tank_Tiger133_Group_Move::SetWheelRota() { TankDrive::ScrollTracks(wheelChain, -0.5f); }

// An index past the end or an unset entry counts as a broken tube, so a tank set up with fewer
// tubes simply throws fewer mines.
bool Tank_Tiger133_Group_Move::TubeIntact(size_t index) const {
  return index < mineTube.size() && mineTube[index] && mineTube[index]->ActiveInHierarchy();
}

// ---- the stops

void Tank_Tiger133_Group_Move::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  // Turret tracking and the repeating fire belong to the leg just ended. MoveToNextDestination and
  // ScheduleFire start them again when the tank leaves.
  vehicleAction.Remove(Bind<&Tank_Tiger133_Group_Move::RotaTurretToTarget>(this));
  CancelInvoke("StartToFire");
  const bool tubeLeft = TubeIntact(0) || TubeIntact(1);
  // In the first phase each stop takes the mine branch, even with both tubes broken. In the
  // second, destination 1 with a tube left gives mines, destination 2 gives the rocket, and
  // destination 1 with no tube left also gives the rocket.
  if (!isPhase2 || (destinationID % 2 == 1 && tubeLeft))
    SetupForFirstTurn();
  else
    SetupRocket();
}

void Tank_Tiger133_Group_Move::SetupForFirstTurn() {
  // Only the first stop needs the gun laid beforehand; on later legs RotaTurretToTarget has
  // already kept the turret on the player.
  if (isFirstTurn) {
    vehicleAction.Add(Bind<&Tank_Tiger133_Group_Move::RotaGunToTarget>(this));
    isFirstTurn = false;
    return;
  }
  StartCoroutine(ThrowMine());
}

void Tank_Tiger133_Group_Move::RotaGunToTarget() {
  // Without a turret or a player there is nothing to lay: the mines follow at once.
  if (gunRota && target &&
      !TUtilities::RotaToTargetReturn(gunRota, target->Position(), kGunLaySpeed, gunRota->Up(), kGunLaid))
    return;
  // Removed before the routine starts, so the step cannot run again and throw a second set of
  // mines.
  vehicleAction.Remove(Bind<&Tank_Tiger133_Group_Move::RotaGunToTarget>(this));
  StartCoroutine(ThrowMine());
}

Routine Tank_Tiger133_Group_Move::ThrowMine() {
  co_await WaitForSeconds(1);
  if (!IsBotDead()) ThrowMines();
  co_await WaitForSeconds(4);
  if (IsBotDead()) co_return;
  ScheduleFire();
  // The stop lasts 5 s in all, 1 before the throw and 4 after it. The first shell of the new leg
  // follows 2.5 s later.
  MoveToNextDestination();
}

void Tank_Tiger133_Group_Move::ThrowMines() {
  if (IsBotDead() || !listBotID || listBotID->empty()) return;
  for (size_t tube = 0; tube < 2; ++tube) {
    // Tube and throw position are matched by index, so mineTube and mineThrowPos must be filled in
    // the same order.
    if (!TubeIntact(tube) || tube >= mineThrowPos.size() || !mineThrowPos[tube]) continue;
    for (int i = 0; i < kMinesPerTube; ++i) SpawnOneMine(mineThrowPos[tube]->Position());
  }
}

void Tank_Tiger133_Group_Move::SpawnOneMine(Vector3 spawnPos) {
  // Rolls a landing point for this mine into mineOnLandPos, which Setup receives below. It runs
  // once per mine, so the two from one tube usually land apart.
  GetEndPosMine();
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  Ref<BotNetwork> mine = manager->SpawnBot(listBotID->front(), spawnPos, BotManager::SpawnType::None, {});
  if (!mine) return;
  if (Ref<Landmines> flight = mine->GetComponent<Landmines>()) flight->Setup(mineOnLandPos);
}

void Tank_Tiger133_Group_Move::GetEndPosMine() {
  if (!target || !myTrans) return;
  // The player's local x tells the side: above 0 the tank stands to its right and the angle is 0
  // to 44, otherwise it is -45 to -1, as Range leaves out its upper end.
  const bool onTheRight = target->InverseTransformPoint(myTrans->Position()).x > 0;
  const int angle =
      onTheRight ? BattleRandom::Source().Range(0, kMineSpread) : BattleRandom::Source().Range(-kMineSpread, 0);
  const Vector3 above = TUtilities::GetPosAroundTarget(*target, static_cast<float>(angle), kMineDistance, kMineHeight);
  RaycastHit hit;
  // A miss keeps the last landing point.
  if (Physics::Raycast(above, Vector3::Down(), hit, 1000, groundMask)) mineOnLandPos = hit.point;
}

void Tank_Tiger133_Group_Move::SetupRocket() {
  // A tank without a cap has nothing to animate and goes straight to the rocket, which saves the
  // second the lid needs.
  if (!cap) {
    OnCapOpened();
    return;
  }
  // The cap's present yaw is kept in the target rotation, so only the lid's tilt about z changes
  // on opening and on closing.
  const float yaw = cap->LocalEulerAngles().y;
  Tween::RotateLocal(cap->GetGameObject(), Vector3(0, yaw, -125), 1)
      .OnComplete(Delegate<void()>(Bind<&Tank_Tiger133_Group_Move::OnCapOpened>(this)));
}

void Tank_Tiger133_Group_Move::OnCapOpened() {
  // The tween can finish after the tank has been switched off, so the routine starts only on an
  // active object.
  if (IsActiveAndEnabled()) StartCoroutine(RocketAttack());
}

Routine Tank_Tiger133_Group_Move::RocketAttack() {
  co_await WaitForSeconds(2);
  if (IsBotDead()) co_return;
  if (rocketLaunchPos && target) {
    const Vector3 launch = rocketLaunchPos->Position();
    const Vector3 player = target->Position();
    // The middle point of the curve scales with the range: at d = 100 its two offsets are 35 and
    // 30, at d = 20 they are 7 and 6, so near and far shots keep the same shape.
    const float d = Vector3::Distance(launch, player);
    Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, launch, rocketLaunchPos->Rotation(),
                                                     false, true, kCurveRocketKind, kRocketSpeed, -1, 1);
    if (rocket)
      rocket->SetListPos({launch, TUtilities::GetPosBetween2Point(launch, player, 0.35f * d, 0.3f * d, 7),
                          TUtilities::GetPosAroundTarget(*target, 0, 3, -1)});
  }
  LauncherKit::RestartFlash(rocketSmokeEff);
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  ScheduleFire();
  MoveToNextDestination();
  // The lid closes while the tank is already driving, so it does not lengthen the stop.
  if (cap) Tween::RotateLocal(cap->GetGameObject(), Vector3(0, cap->LocalEulerAngles().y, 0), 0.5f);
}

// The interval is fixed when the leg begins: a change of phase during the drive shows in the rate
// of fire only after the next stop.
void Tank_Tiger133_Group_Move::ScheduleFire() { InvokeRepeating("StartToFire", 2.5f, isPhase2 ? 2.0f : 3.0f); }

void Tank_Tiger133_Group_Move::MoveToNextDestination() {
  if (listDestination && !listDestination->empty()) {
    // Wraps round the ring: with four destinations, 3 is followed by (3 + 1) % 4 = 0. The check
    // for an empty list above also keeps the modulo from dividing by zero.
    destinationID = (destinationID + 1) % static_cast<int>(listDestination->size());
    SetBotMove((*listDestination)[static_cast<size_t>(destinationID)]);
  } else {
    SetBotMove(nullptr);
  }
  vehicleAction.Add(Bind<&Tank_Tiger133_Group_Move::RotaTurretToTarget>(this));
}

void Tank_Tiger133_Group_Move::RotaTurretToTarget() {
  if (gunRota && target) TUtilities::RotaToTarget(gunRota, target->Position(), rotaSpeed, Vector3::Up());
}

// ---- the barrels

void Tank_Tiger133_Group_Move::StartToFire() {
  // The empty check also covers the index 0 used on the next line. Only that first muzzle is
  // turned to the player here; each shell then takes the rotation its own muzzle has.
  if (IsBotDead() || fireStartPos.empty()) return;
  if (fireStartPos[0] && target) fireStartPos[0]->LookAt(target->Position());
  StartRotaOnFire();
  for (const Ref<Transform>& muzzle : fireStartPos)
    if (muzzle)
      TUtilities::SpwamRocket(bulletSource, target, botNet, muzzle->Position(), muzzle->Rotation(), false, false,
                              kShellKind, kShellSpeed, -1, 1);
}

// Starts two motions per volley: the barrel's recoil, 0.1 s back and 0.3 s out again, and the
// rocking of the body, which FireRotaBody drives until RockOnFire reports its end. The recoil's
// 0.4 s fits well inside the shortest firing interval of 2 s.
void Tank_Tiger133_Group_Move::StartRotaOnFire() {
  countTime = LauncherKit::RockLength(*this);
  if (gunFirstPath)
    Tween::MoveLocalZ(gunFirstPath, 1.22f, 0.1f)
        .OnComplete(Delegate<void()>(Bind<&Tank_Tiger133_Group_Move::BarrelBack>(this)));
  vehicleAction.Add(Bind<&Tank_Tiger133_Group_Move::FireRotaBody>(this));
}

void Tank_Tiger133_Group_Move::BarrelBack() {
  if (gunFirstPath) Tween::MoveLocalZ(gunFirstPath, 1.38f, 0.3f);
}

void Tank_Tiger133_Group_Move::FireRotaBody() {
  if (LauncherKit::RockOnFire(*this, countTime, 1))
    vehicleAction.Remove(Bind<&Tank_Tiger133_Group_Move::FireRotaBody>(this));
}

// ---- the repair

void Tank_Tiger133_Group_Move::OnHeal() {
  if (!botNet) return;
  // The health before the repair is kept so that the group is told the real gain. At 900 of 1000
  // the fifth is 200, but the cap leaves 1000, so 100 is reported.
  currentHP = botNet->Health;
  const auto stats = botNet->Kind();
  if (IsBotDead() || !stats || botNet->Health >= stats->health) return;
  const int full = stats->health;
  botNet->Health = std::min(full, botNet->Health + full / 5);
  isHealing = true;
  LauncherKit::RestartFlash(healingEffect);
  // The effect listens to this message, so a repair can end the second phase: from 450 of 1000 the
  // tank rises to 650, and CheckHealth sets isPhase2 to false.
  botNet->SocketO_HealthChanged.Publish(botNet->Health);
  // A tank that no group spawned has no group health to recompute.
  if (groupSc) groupSc->OnHealthChange(botNet->Health - currentHP);
}

bool Tank_Tiger133_Group_Move::CallOperation(std::string_view name, const OperationArg& arg) {
  // The repeating timer names StartToFire as a string, and this table ties that string to the
  // method. Renaming one means changing the other; other names go to the base class.
  static const OperationTable<Tank_Tiger133_Group_Move> table{{"StartToFire", &Tank_Tiger133_Group_Move::StartToFire}};
  return table.Call(this, name, arg) || CarMoveBase::CallOperation(name, arg);
}

// ---- the effect

void Tank_Tiger133_Group_Effect::InitiBot() {
  const auto stats = botNet ? botNet->Kind() : nullptr;
  // lowHealthPercent is used as a fraction: 0.3 of 1000 health gives a limit of 300.
  lowhealthValue = stats ? stats->lowHealthPercent * static_cast<float>(stats->health) : 0;
  if (!listening_) {
    if (enemyHealth) enemyHealth->OffWeakPoint.AddListener(Bind<&Tank_Tiger133_Group_Effect::OnWeakPointBreak>(this));
    if (botNet) botNet->SocketO_HealthChanged.AddListener(Bind<&Tank_Tiger133_Group_Effect::GetOnHealthChange>(this));
    listening_ = true;
  }
  if (deadSteps.empty()) return;
  SetStep(kDamaged, false);
  SetStep(kWreck, false);
  SetStep(kIntact, true);
}

void Tank_Tiger133_Group_Effect::StopListening() {
  // Both Die and OnDisable come here, and the flag makes the second call do nothing. InitiBot may
  // subscribe again afterwards.
  if (!listening_) return;
  if (enemyHealth) enemyHealth->OffWeakPoint.RemoveListener(Bind<&Tank_Tiger133_Group_Effect::OnWeakPointBreak>(this));
  if (botNet) botNet->SocketO_HealthChanged.RemoveListener(Bind<&Tank_Tiger133_Group_Effect::GetOnHealthChange>(this));
  listening_ = false;
}

void Tank_Tiger133_Group_Effect::OnDisable() {
  StopListening();
  AirPlaneEffectBase::OnDisable();
}

void Tank_Tiger133_Group_Effect::OnWeakPointBreak(Ref<Transform> obj) {
  if (!obj) return;
  TUtilities::SpawmExplosion(explosionWeakPoint, 0, 0, obj->Position(), false, TUtilities::ShooterId(botNet), false, 50,
                             20, 1);
  // The tube's own object is switched off by the weak points right after this message.
  Ref<Transform> parent = obj->Parent();
  if (parent && parent->ChildCount() > 1) parent->GetChild(1)->GetGameObject()->SetActive(true);
}

void Tank_Tiger133_Group_Effect::GetOnHealthChange(int) { CheckHealth(); }

void Tank_Tiger133_Group_Effect::CheckHealth() {
  const auto stats = botNet ? botNet->Kind() : nullptr;
  if (!stats || stats->health <= 0) return;
  const float health = static_cast<float>(botNet->Health);
  // The second phase begins strictly below half: 500 of 1000 is still the first phase, 499 is the
  // second. The check for zero full health above guards this division.
  if (moveScript) moveScript->isPhase2 = health / static_cast<float>(stats->health) < 0.5f;
  if (BotDead() || deadSteps.empty()) return;
  // With a limit of 300, the damage step appears at 300 or less and goes again above it, for
  // example after a repair. A step already shown is not switched on a second time.
  if (!StepShown(kDamaged) && health <= lowhealthValue)
    SetStep(kDamaged, true);
  else if (health > lowhealthValue)
    SetStep(kDamaged, false);
}

void Tank_Tiger133_Group_Effect::OnDead(bool deadState) {
  AirPlaneEffectBase::OnDead(deadState);
  if (deadState) StartCoroutine(Die());
}

void Tank_Tiger133_Group_Effect::DieBy(bool byGun) {
  if (moveScript) moveScript->OnDead(byGun);
  // The explosion takes the body's position, or the effect's own when no body is set, and the
  // world origin only if both are missing.
  HeliExplosion(body ? body->Position() : (myTrans ? myTrans->Position() : Vector3::Zero()));
  if (deadSteps.size() > 2) SetStep(kIntact, false);
}

void Tank_Tiger133_Group_Effect::botDieByGun() { DieBy(true); }
void Tank_Tiger133_Group_Effect::botDieByRocket() { DieBy(false); }

Routine Tank_Tiger133_Group_Effect::Die() {
  if (deadSteps.size() < 2) co_return;
  co_await WaitForSeconds(0.2f);
  SetStep(kWreck, true);
  // Only this effect's own listeners go: the hub's other listeners belong to components that keep
  // them for the pooled tank's next life.
  StopListening();
  // These two listeners are bound to base-class methods, so StopListening, which knows only the
  // pair added in InitiBot, does not remove them.
  if (botNet) {
    botNet->IsDead.RemoveListener(Bind<&AirPlaneEffectBase::OnDead>(this));
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&AirPlaneEffectBase::OnHealthChange>(this));
  }
  if (moveScript && moveScript->groupSc && moveScript->groupSc->aircraftSc)
    moveScript->groupSc->aircraftSc->isTankDead = true;
}
