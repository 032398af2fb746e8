/*
 * Drives the carrier corner by corner and runs its stops, which differ by SpawmBotOnTrunk. While
 * that flag is false, the drive ends in a drift towards the player, after which OnDriftDone sets
 * it and lets the troops out; later stops go straight to ActionOnStop. The turret paces a stop:
 * once it is on target, OnRotaDone counts the firing time and finally calls SetBotMove, which
 * undoes the stop and drives on. Door gunners sit in botBlueOnCar, are refilled at stops and fire
 * while driving. At death OnDead ends the gunners and brings out a further bot beside the wreck.
 */
#include "enemies/wheeled/OshkoshMATVMove.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/infantry/ATVRiders.h"
#include "enemies/infantry/BlueOnATVMove.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "engine/anim/Animation.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
bool Alive(const Ref<BotNetwork>& bot) { return bot && !bot->Dead; }
// botBlueOnCar keeps its references after a gunner is gone, so the destroyed check has to come
// before botNet is read.
bool Alive(const Ref<BlueOnATVMove>& gunner) { return gunner && !gunner->IsDestroyed() && Alive(gunner->botNet); }
}  // namespace

// ---- life

void OshkoshMATVMove::OnEnable() {
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  // SpawmRavok can return without touching this field, and MoveRavokOnMap would then move the bot
  // of the previous life.
  ravokResult = nullptr;
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  countTimeAttackGun = 0;
  CountTakeDame = 0;
  countTimeBlueFire = 0;
  isPhase2 = false;
  ReadyHeadUp = false;
  SpawmBotOnTrunk = false;
  for (const Ref<GameObject>& door : DoorTrans) {
    if (!door) continue;
    door->SetActive(true);
    door->GetTransform()->SetLocalRotation(Quaternion::Identity());
  }
  if (DoorAnim) {
    DoorAnim->SetActive(false);
    // BreakDoorOnLowHeal leaves this door loose in the world, so a new life has to fetch it back
    // under the body.
    DoorAnim->GetTransform()->SetParent(rotaStopBody, false);
    DoorAnim->GetTransform()->SetLocalPosition(kLooseDoorHome);
  }
  if (rotaTurretToTarget) rotaTurretToTarget->ReturnAllPartToBaseNow();
  for (const Ref<GameObject>& o : {gunMuzzle, gunMuzzleLowHP, obs, weakPointBreak})
    if (o) o->SetActive(false);
  SetDriftSmoke(false);
  addDistanceStartDrift = 0.1f;
  // The drive to the first stop uses this curve and a speed factor of 1.5. OnDriftDone replaces
  // both for the rest of the life.
  SlowDownByDistance = speedUpOnDrift;
  bonusMoveSpeed = 1.5f;
}

void OshkoshMATVMove::InitVehical() {
  CarMoveBase::InitVehical();
  // Guards against a second pair of listeners when InitVehical runs again. With OnRotaDone
  // registered twice, the firing time would count double.
  if (!listening_) {
    if (rotaTurretToTarget) rotaTurretToTarget->OnRotaDone.AddListener(Bind<&OshkoshMATVMove::OnRotaDone>(this));
    if (enemyHealth) enemyHealth->OffWeakPoint.AddListener(Bind<&OshkoshMATVMove::OnWeakPointBreak>(this));
    listening_ = true;
  }
  if (botNet) botNet->SetTimeAutoHidenOnDead(14);
  distanceCheckNearDestination = 10;
  List<Ref<Korvane::ConfigData::Models::CarryAttribute>> carried;
  // Entry 0 of this list is the door gunner and entry 1 the bot that appears after death. The
  // empty list below spares later code a null.
  listBotIDBlue = TUtilities::GetListBotInCarryAttributesItem(botNet, 0, carried);
  if (!listBotIDBlue) listBotIDBlue = NewList<Ref<BotSpawnConfig>>();
  // The body scale stays at 0.1 until OnWeakPointBreak raises it to 1, and each initialisation
  // lowers it again.
  if (botNet && botNet->Kind()) botNet->Kind()->BodyScaleDamage = 0.1f;
}

void OshkoshMATVMove::StopListening() {
  if (!listening_) return;
  if (rotaTurretToTarget) rotaTurretToTarget->OnRotaDone.RemoveListener(Bind<&OshkoshMATVMove::OnRotaDone>(this));
  if (enemyHealth) enemyHealth->OffWeakPoint.RemoveListener(Bind<&OshkoshMATVMove::OnWeakPointBreak>(this));
  listening_ = false;
}

void OshkoshMATVMove::OnDisable() {
  CarMoveBase::OnDisable();
  StopListening();
}

void OshkoshMATVMove::SetEngineVolume(float v) {
  if (engineSound) engineSound->SetVolume(v);
}

// ---- driving

void OshkoshMATVMove::SetBotMove(const Ref<Vector3D>& inputDestination) {
  // StopToSpawmBot may have left the agent disabled and obs showing. Both are reversed before the
  // base call chooses the new drive. A dead carrier's agent is not switched on again.
  if (!IsBotDead() && botAgent) botAgent->SetEnabled(true);
  if (obs) obs->SetActive(false);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  CarMoveBase::SetBotMove(inputDestination);
  SetEngineVolume(1);
}

void OshkoshMATVMove::StartRotaOnMove() {
  // The door attack is prepared only when the first seat is taken. Seats are filled at stops, so
  // the drive to the first stop normally has none.
  if (!BotsInCarPos.empty() && BotsInCarPos[0] && BotsInCarPos[0]->ChildCount() > 0)
    StartCoroutine(DelayCheckAngleAndFireRocket(1));
  const std::vector<Vector3>& corners = m_Path.Corners();
  // ReadyHeadUp is still false on the first call of a life, so the animation is left out there.
  // Later it also needs a path that starts less than 90 degrees off the heading.
  if (corners.size() >= 2 && ReadyHeadUp && HeadUpOnMove &&
      Vector3::Angle(myTrans->Forward(), corners[1] - corners[0]) < 90)
    HeadUpOnMove->Play();
  ReadyHeadUp = true;
  CarMoveBase::StartRotaOnMove();
}

void OshkoshMATVMove::BotMoveAction() {
  // The stop drives the carrier on, so the end of its path only stands it still.
  if (!StepCorner({.chooseNextWhenDone = false, .skipEndlessCorner = false})) return;
  const int count = static_cast<int>(m_Path.Corners().size());
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  const float dt = Time::DeltaTime();
  // While the animation plays the carrier does not steer: it keeps its heading and the front
  // wheels ease back to straight.
  if (HeadUpOnMove && HeadUpOnMove->IsPlaying()) {
    for (const Ref<Transform>& pivot : {wheelLeftRotaY, wheelRightRotaY})
      if (pivot) pivot->SetLocalRotation(Quaternion::Slerp(pivot->LocalRotation(), Quaternion::Identity(), 3 * dt));
  } else {
    Vector3 toward = destination - position;
    toward.y = 0;
    if (toward.SqrMagnitude() > 1e-6f) {
      // The limit is in radians. At the cap of 60 it is 60 * 0.03 = 1.8 radians a second, about
      // 103 degrees; a TurnAroundSpeed of 30 after 5 s gives 45 * 0.03 = 1.35.
      const float maxTurn = std::min(TurnAroundSpeed + 3 * countTimeSpeedUp, 60.0f) * dt * 0.03f;
      const Vector3 heading = Vector3::RotateTowards(myTrans->Forward(), toward.Normalized(), maxTurn, 0);
      myTrans->SetRotation(Quaternion::LookRotation(heading));
      if (wheelLeftRotaY || wheelRightRotaY) RotaWheelY(Quaternion::LookRotation(toward));
    }
  }
  const bool lastLegToFirstStop = !SpawmBotOnTrunk && pathIter == count - 1;
  if (d > botAgent->radius + addDistanceStartDrift) {
    countTimeSpeedUp += dt;
    // The remaining distance shapes the speed only on the last leg to the first stop. All other
    // legs read the curve at 10000, whatever the real distance. The step is kept in a member
    // because the drift starts from it.
    movement = moveDir * dt * tempMoveSpeed * SlowDownByDistance.Evaluate(lastLegToFirstStop ? d : 10000) *
               speedUpOnStartMove.Evaluate(countTimeSpeedUp) * bonusMoveSpeed;
    botAgent->Move(movement);
    SetWheelRota();
    return;
  }
  // With four corners, reaching the third makes pathIter 3, the last index, and the margin 10. A
  // path of two corners has no such step and keeps its small margin.
  pathIter += 1;
  // Before the first stop, a path of more than two corners begins its drift 10 units early.
  addDistanceStartDrift = !SpawmBotOnTrunk && count > 2 && pathIter == count - 1 ? 10.0f : 0.5f;
  if (pathIter >= count) ArriveAtPathEnd();
}

void OshkoshMATVMove::SetWheelRota() {
  const Quaternion spin = Quaternion::Euler(10, 0, 0);
  for (const Ref<Transform>& wheel : {wheelLeftRotaX, wheelRightRotaX, WheelBackRota})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}

void OshkoshMATVMove::SetDriftSmoke(bool Show) {
  for (const Ref<ParticleSystem>& smoke : DriftSmoke)
    if (smoke) smoke->Emission().rateOverDistance = Show ? 3.0f : 0.0f;
}

// ---- door gunners while driving

Routine OshkoshMATVMove::DelayCheckAngleAndFireRocket(float delayTime) {
  co_await WaitForSeconds(delayTime);
  if (IsBotDead()) co_return;
  // Removed first so that the action is in the list once, even if an earlier leg's entry is still
  // there.
  vehicleAction.Remove(Bind<&OshkoshMATVMove::CheckAngleAndFireRocket>(this));
  vehicleAction.Add(Bind<&OshkoshMATVMove::CheckAngleAndFireRocket>(this));
}

void OshkoshMATVMove::CheckAngleAndFireRocket() {
  if (!target || !myTrans) return;
  const float a = TUtilities::GetAngleYOfDirAndPoin(*myTrans, target->Position());
  const float r = Vector3::Distance(myTrans->Position(), target->Position());
  if (isPhase2) countTimeBlueFire += Time::DeltaTime();
  const float broad = std::fabs(a);
  // The player must be broadside, between 60 and 120 degrees to either side, and not too near. An
  // angle of -90 passes and picks the right door. In phase 2 more than a second must also have
  // passed since the last shot.
  if (!(broad > 60 && broad < 120) || r < minDistanceToFireBazooka || (isPhase2 && !(countTimeBlueFire > 1))) return;
  const bool isRight = a < 0;
  SetDoor(isRight, true);
  StartCoroutine(SetBotDoorFire(isRight));
  countTimeBlueFire = 0;
  // In phase 1 this makes it one shot a leg. In phase 2 the action stays and fires again whenever
  // the conditions hold, until the stop removes it.
  if (!isPhase2) vehicleAction.Remove(Bind<&OshkoshMATVMove::CheckAngleAndFireRocket>(this));
}

void OshkoshMATVMove::SetDoor(bool isRightDoor, bool isOpen) {
  if (isOpen) {
    const size_t i = isRightDoor ? 0 : 1;
    if (i < DoorTrans.size() && DoorTrans[i])
      Tween::RotateLocal(DoorTrans[i], Vector3{0, isRightDoor ? 120.0f : -120.0f, 0}, 0.3f);
    return;
  }
  // Closing ignores the side and swings both doors shut.
  for (const Ref<GameObject>& door : DoorTrans)
    if (door) Tween::RotateLocal(door, Vector3::Zero(), 0.5f);
}

Routine OshkoshMATVMove::SetBotDoorFire(bool isRight) {
  // The door takes 0.3 s to swing open, so the shot comes just after. The gunner is looked up
  // after the wait because he can die during it.
  co_await WaitForSeconds(0.4f);
  const Ref<BlueOnATVMove>& gunner = botBlueOnCar[isRight ? 0 : 1];
  if (Alive(gunner)) gunner->SpawmBazoka();
  co_await WaitForSeconds(1);
  SetDoor(isRight, false);
}

// ---- stops

void OshkoshMATVMove::SpawmBlue() {
  if (!listBotIDBlue || listBotIDBlue->empty()) return;
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  for (size_t i = 0; i < BotsInCarPos.size() && i < botBlueOnCar.size(); ++i) {
    const Ref<Transform>& seat = BotsInCarPos[i];
    // A seat with a child is still taken. Only empty seats are filled, so a gunner who has left
    // his seat is replaced at the next stop.
    if (!seat || seat->ChildCount() > 0) continue;
    Ref<BotNetwork> gunner =
        manager->SpawnBot((*listBotIDBlue)[0], seat->Position(), BotManager::SpawnType::None, seat);
    if (!gunner) continue;
    gunner->GetTransform()->SetParent(seat, false);
    gunner->GetTransform()->SetLocalPosition(Vector3::Zero());
    gunner->GetTransform()->SetLocalRotation(Quaternion::Identity());
    botBlueOnCar[i] = gunner->GetComponent<BlueOnATVMove>();
  }
}

void OshkoshMATVMove::OnBotStoped() {
  vehicleAction.Remove(Bind<&OshkoshMATVMove::CheckAngleAndFireRocket>(this));
  // Comes before ActionOnStop so that new gunners also get phase 2 there when health is low.
  SpawmBlue();
  if (SpawmBotOnTrunk) {
    SetEngineVolume(0);
    ActionOnStop();
    return;
  }
  SetDriftSmoke(true);
  Vector3 aim = target ? target->Position() : myTrans->Position() + myTrans->Forward();
  // Aiming at the carrier's own height keeps the turn level when the player stands higher or
  // lower.
  aim.y = (rotaStopBody ? rotaStopBody : myTrans)->Position().y;
  const float t = TUtilities::RotaDrift(myTrans, aim, rotaSpeedOnDrift);
  // The slide starts with the last driving step and lasts as long as the turn. A last step of 0.2
  // units shrinks to 0.1 when the tween is at 0.5.
  slideMovement_ = movement;
  Tween::Value(GetGameObject(), 1, 0, t, Delegate<void(float)>(Bind<&OshkoshMATVMove::SlideStep>(this)))
      .SetEase(Ease::OutQuad)
      .OnComplete(Delegate<void()>(Bind<&OshkoshMATVMove::OnDriftDone>(this)));
}

void OshkoshMATVMove::SlideStep(float v) {
  if (botAgent && botAgent->Enabled()) botAgent->Move(slideMovement_ * v);
}

void OshkoshMATVMove::OnDriftDone() {
  // From here on OnBotStoped takes the short way: no drift and no troops from the trunk.
  SpawmBotOnTrunk = true;
  addDistanceStartDrift = 0.1f;
  SlowDownByDistance = speedDownOnStop;
  if (spawmBotIdleOnVehicle) spawmBotIdleOnVehicle->BotJumpOut(Bind<&OshkoshMATVMove::OnSpawmBotOnTrunkDone>(this));
  StartCoroutine(StopToSpawmBot());
  ActionOnStop();
  SetEngineVolume(0);
  SetDriftSmoke(false);
  bonusMoveSpeed = 1;
}

Routine OshkoshMATVMove::StopToSpawmBot() {
  if (checkMapSc) checkMapSc->enableCheckMap = false;
  if (botAgent) botAgent->SetEnabled(false);
  co_await WaitForSeconds(0.2f);
  if (obs) obs->SetActive(true);
}

void OshkoshMATVMove::OnSpawmBotOnTrunkDone() { StartCoroutine(SpawmBotDone()); }

Routine OshkoshMATVMove::SpawmBotDone() {
  co_await WaitForSeconds(2);
  if (obs) obs->SetActive(false);
  co_await WaitForSeconds(0.2f);
  if (checkMapSc) checkMapSc->enableCheckMap = false;
  if (botAgent) botAgent->SetEnabled(false);
}

// ---- the turret at a stop

void OshkoshMATVMove::ActionOnStop() {
  if (rotaTurretToTarget) rotaTurretToTarget->RotaAllPartToTarGet(target, 1, 1);
  StartRotaOnStop();
  // Gunners learn of phase 2 only at a stop, so health that falls below half while driving changes
  // them at the next one.
  if (TUtilities::GetCurrentPercentHP(botNet) <= 0.5f)
    for (const Ref<BlueOnATVMove>& gunner : botBlueOnCar)
      if (Alive(gunner)) gunner->SetPhase2(true);
}

void OshkoshMATVMove::OnRotaDone() {
  // A wreck's turret may still be on target: it does not fire.
  if (IsBotDead()) return;
  const float dt = Time::DeltaTime();
  // Both counters grow only in this handler, so time the turret spends turning does not count
  // towards the burst.
  countTimeAttackGun += dt;
  CountTakeDame += dt;
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  isPhase2 = TUtilities::GetCurrentPercentHP(botNet) < 0.5f;
  const Ref<GameObject>& flash = isPhase2 ? gunMuzzleLowHP : gunMuzzle;
  if (flash) flash->SetActive(true);
  // In phase 2 hits come twice as often with half the value: 0.5 every 0.25 s adds up to the same
  // 2 a second as 1 every 0.5 s.
  if (CountTakeDame > (isPhase2 ? 0.25f : 0.5f)) {
    TUtilities::ProcessBulletsHitNonRaycast(botNet, isPhase2 ? 0.5f : 1.0f);
    CountTakeDame = 0;
  }
  if (!(countTimeAttackGun > timeAttackGun)) return;
  // Both flashes are cleared because health can fall below half during the burst, which leaves the
  // first one on beside the second.
  for (const Ref<GameObject>& o : {gunMuzzle, gunMuzzleLowHP})
    if (o) o->SetActive(false);
  if (rotaTurretToTarget) rotaTurretToTarget->ReturnAllPartToBase();
  countTimeAttackGun = 0;
  SetBotMove(nullptr);
}

// ---- damage and death

void OshkoshMATVMove::OnWeakPointBreak(Ref<Transform> weakPoint) {
  if (botNet && botNet->Kind()) botNet->Kind()->BodyScaleDamage = 1;
  const Vector3 at = weakPoint ? weakPoint->Position() : myTrans->Position();
  TUtilities::SpawmExplosion(explosionSource, 0, 0, at, false, 0, false, 0, 0, 1);
  if (weakPointBreak) weakPointBreak->SetActive(true);
}

void OshkoshMATVMove::BreakDoorOnLowHeal() {
  for (const Ref<GameObject>& door : DoorTrans) {
    if (!door) continue;
    door->SetActive(false);
    door->GetTransform()->SetLocalRotation(Quaternion::Identity());
  }
  if (DoorAnim) {
    DoorAnim->SetActive(true);
    // Detached with its world position kept, so the door stays behind when the carrier drives on.
    // CheckHp can call this again at low health; the repeat changes nothing about the doors
    // already hidden.
    DoorAnim->GetTransform()->SetParent(Ref<Transform>(), true);
  }
}

void OshkoshMATVMove::OnDead(bool byGun) {
  CarMoveBase::OnDead(byGun);
  for (const Ref<GameObject>& o : {gunMuzzle, gunMuzzleLowHP})
    if (o) o->SetActive(false);
  if (rotaTurretToTarget) rotaTurretToTarget->StopRota();
  // Gunners already dead are skipped, so none is killed twice.
  for (const Ref<BlueOnATVMove>& gunner : botBlueOnCar)
    if (Alive(gunner)) gunner->botNet->BotTakeDamage(true, 1, 9999, false);
  StartCoroutine(MoveRavokOnMap());
  SetDriftSmoke(false);
}

void OshkoshMATVMove::SpawmRavok() {
  Ref<BotManager> manager = BotManager::Instance();
  // Without a second entry no bot comes after death; ravokResult stays null and MoveRavokOnMap
  // ends after its wait.
  if (!manager || !listBotIDBlue || listBotIDBlue->size() <= 1) return;
  ravokResult =
      manager->SpawnBot((*listBotIDBlue)[1], kBelowTheMap, BotManager::SpawnType::None, manager->GetTransform());
  // The manager places a bot it parents at the parent: it waits below the map instead.
  if (ravokResult) ravokResult->GetTransform()->SetPosition(kBelowTheMap);
}

Routine OshkoshMATVMove::MoveRavokOnMap() {
  SpawmRavok();
  co_await WaitForSeconds(2);
  // The bot can be gone after the 2 s wait, so it is checked again before being moved.
  if (!ravokResult || ravokResult->IsDestroyed()) co_return;
  const Vector3 wreck = myTrans->Position();
  // Points from the player through the wreck, so the bot appears on the far side. With the player
  // at x = 0 and the wreck at x = 10 it stands at 10 + kWreckSideDistance. If the two share a
  // spot, the direction falls back to behind the wreck.
  Vector3 away = target ? wreck - target->Position() : -myTrans->Forward();
  away.y = 0;
  away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : -myTrans->Forward();
  const Ref<Transform>& placed = ravokResult->GetTransform();
  placed->SetPositionAndRotation(wreck + away * kWreckSideDistance + Vector3::Up() * kWreckSideHeight,
                                 Quaternion::Identity());
  placed->SetParent(Ref<Transform>(), true);
}

bool OshkoshMATVMove::CallOperation(std::string_view name, const OperationArg& arg) {
  return CarMoveBase::CallOperation(name, arg);
}

// ---- the effect

float OshkoshMATVEffect::GetNowPecentHp() const {
  // Unknown or zero health counts as full, which avoids a division by zero and keeps the doors on.
  if (!botNet || !botNet->Kind() || botNet->Kind()->health <= 0) return 1;
  return static_cast<float>(botNet->Health) / static_cast<float>(botNet->Kind()->health);
}

void OshkoshMATVEffect::CheckHp() {
  CarEffectBase::CheckHp();
  if (moveScript && GetNowPecentHp() <= 0.5f) moveScript->BreakDoorOnLowHeal();
}

void OshkoshMATVEffect::MoveScriptDead(bool isByGun) {
  if (moveScript) moveScript->OnDead(isByGun);
  // The two steps start together but act in the other order: PlayStep4 after 1 s, PlayStep3 after
  // 7 s.
  StartCoroutine(PlayStep3());
  StartCoroutine(PlayStep4());
}

void OshkoshMATVEffect::MoveScriptStopVehical() {
  if (moveScript) moveScript->StopVehical();
}

void OshkoshMATVEffect::MoveScriptRestartVehical() {
  if (moveScript) moveScript->RestartVehical();
}

Routine OshkoshMATVEffect::PlayStep3() {
  co_await WaitForSeconds(7);
  TUtilities::SpawmExplosion(explosionObject, botNet, BodyPosition(), 0, true, false, 1, 0, 1);
  SetStep(kElectric, true);
  SetStep(kWreck, false);
}

Routine OshkoshMATVEffect::PlayStep4() {
  co_await WaitForSeconds(1);
  // Switched off first so that the step starts afresh even if it is already showing.
  SetStep(kFrozen, false);
  SetStep(kFrozen, true);
}
