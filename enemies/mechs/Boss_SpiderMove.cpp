/*
 * Drives the spider boss from its entry to its death: it mounts two leg bots, walks in, jumps,
 * dances, then alternates between walking with its guns firing and standing attacks. Coroutines,
 * tween callbacks and steps that add and remove themselves in vehicleAction hand control to one
 * another, so each stage starts the next. phaseID picks the attack: rockets in phase 1, bombs and
 * then rockets in phases 2 and 3, and in phase 4, entered when a leg breaks, guns, bombs and
 * rockets repeating side by side. OnEnable must run before InitVehical, because LegSetup reads the
 * lists it prepares.
 */
#include "enemies/mechs/Boss_SpiderMove.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VMF_HelperRecords.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/TankDrive.h"
#include "enemies/mechs/Boss_SpiderEffect.h"
#include "engine/tween/Tween.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr int kCurveRocket = 7;
constexpr float kRocketSpeed = 60;
constexpr float kGunTurnSpeed = 400;
// A twentieth of the guns' turn speed, so the phase-4 aiming steps of the bazooka take visibly
// longer than the guns' tracking.
constexpr float kBazookaTurnSpeed = 20;

// Tests the whole parent chain: a gun under a hidden parent counts as not shown, and so does an
// empty reference.
bool Shown(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveInHierarchy(); }
void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void Boss_SpiderMove::Awake() {
  CarMoveBase::Awake();
  // The spider's template origin lies between its legs; it stands 5 m to the left of it.
  Ref<Transform> t = GetTransform();
  // Standing in Awake, the shift is applied once per object; in OnEnable it would add another 5 m
  // with every new life.
  t->SetPosition(t->Position() - t->Right() * 5);
}

void Boss_SpiderMove::OnEnable() {
  CarMoveBase::OnEnable();
  if (botNet) {
    // Removing before adding keeps a single registration when the object is enabled again without
    // having died, since OnDead is the other place that removes it.
    botNet->IsDead.RemoveListener(Bind<&Boss_SpiderMove::OnDead>(this));
    botNet->IsDead.AddListener(Bind<&Boss_SpiderMove::OnDead>(this));
  }
  ListDestination.clear();
  if (botNet && botNet->House && botNet->House->BotDestinations)
    for (const auto& d : *botNet->House->BotDestinations)
      if (d) ListDestination.push_back(VelmorExtensions::ToVector3(d));
  if (botAgent) botAgent->SetEnabled(true);
  // LegSetup and LegBroken index this list without a size check, so it must hold both slots, empty
  // ones included, before either runs.
  legsBotnet.assign(2, Ref<BotNetwork>());
  // Each life builds its units from its own statistics only.
  listBotID = NewList<Ref<BotSpawnConfig>>();
  carryAttributes = nullptr;
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes()) {
    carryAttributes = VMF_Helper::Clone(botNet->Kind()->CarryAttributes);
    if (carryAttributes && !carryAttributes->empty())
      listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  }
  ResetBazoka(0.1f);
}

void Boss_SpiderMove::InitVehical() {
  CarMoveBase::InitVehical();
  StartCoroutine(LegSetup());
  // The dodge timer starts at the full cooldown and Update counts it down.
  if (evadeSc) evadeCountTime = evadeSc->evadeCooldown;
  SetEvasion(false);
  isJumpingOnThisTurn = false;
  isPhase4OnThisTurn = false;
  if (BombDoor) BombDoor->GetTransform()->SetLocalRotation(Quaternion::Identity());
  // The body's damage scale stays 0 through the walk-in, the first jump and the dance; EntryDance
  // raises it to 1 at its end.
  if (botNet) botNet->totalDamageScale = 0;
  MuzzlesOn(false);
  Show(shadow, true);
  phaseID = 1;
}

Routine Boss_SpiderMove::LegSetup() {
  Ref<BotManager> manager = BotManager::Instance();
  for (int i = kLeftLeg; i <= kRightLeg; ++i) {
    // The first two entries of listBotID are the leg units. A missing manager, entry or mounting
    // point leaves that leg's slot empty, and the code below tests for that.
    if (!manager || static_cast<int>(listBotID->size()) <= i || i >= static_cast<int>(legsTrans.size()) ||
        !legsTrans[i])
      continue;
    Ref<BotNetwork> leg = manager->SpawnBot((*listBotID)[i], legsTrans[i]->Position(), BotManager::SpawnType::None, {});
    if (!leg) continue;
    Ref<Transform> t = leg->GetTransform();
    // The leg takes over its placeholder's parent and local pose, so it moves with the animated
    // body. Parent first, then the local values, because they are relative to the new parent.
    t->SetParent(legsTrans[i]->Parent(), false);
    t->SetLocalPosition(legsTrans[i]->LocalPosition());
    t->SetLocalRotation(legsTrans[i]->LocalRotation());
    // The name has to be set before the Rebind below, which makes the animator look up the objects
    // it moves by their place in the hierarchy.
    leg->GetGameObject()->SetName(i == kLeftLeg ? "joint9" : "joint19");
    leg->totalDamageScale = 0;
    t->SetLocalScale(Vector3::One());
    legsBotnet[i] = leg;
  }
  // Both legs are of the same component type, so each side's effect object is fetched from the leg
  // itself and stored separately here.
  if (legsBotnet[kLeftLeg]) {
    legsBotnet[kLeftLeg]->IsDead.AddListener(Bind<&Boss_SpiderMove::OnLeftLegBroken>(this));
    if (auto own = legsBotnet[kLeftLeg]->GetComponent<SpiderLeftLeg>()) leftLegEffect = own->effectLeg;
  }
  if (legsBotnet[kRightLeg]) {
    legsBotnet[kRightLeg]->IsDead.AddListener(Bind<&Boss_SpiderMove::OnRightLegBroken>(this));
    if (auto own = legsBotnet[kRightLeg]->GetComponent<SpiderLeftLeg>()) rightLegEffect = own->effectLeg;
  }
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  if (ator) ator->Rebind();
  Trigger(animController ? animController->WalkHash : 0);
  AnimSpeed(1);
  Show(leftLegEffect, false);
  Show(rightLegEffect, false);
  for (const Ref<GameObject>& e : backLegEffect) Show(e, false);
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  // A house without destinations leaves the first walk to the house picker.
  SetBotMove(ListDestination.empty() ? Ref<Vector3D>() : VelmorExtensions::ToVector3D(ListDestination.front()));
  StartRecalculation();
  InvokeRepeating("SetupSmokeEffect", 1, 4);
  // Set in the same step that starts the walk, so BotMoveAction finds it on and turns the end of
  // this walk into the entry jump.
  firstJump = true;
}

void Boss_SpiderMove::SetupSmokeEffect() {
  Show(smoke1, true);
  Show(smoke2, true);
}

void Boss_SpiderMove::Update() {
  CarMoveBase::Update();
  // Counts on a little past -1 and then holds: from -0.99 a frame of 0.02 s gives -1.01, and the
  // next frame leaves it alone.
  if (!(evadeCountTime < -1)) evadeCountTime -= Time::DeltaTime();
}

// ---- walking

void Boss_SpiderMove::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty() || !botAgent) return;
  // The path is used up: the aim is cleared to kNone and the agent held until a new path resets
  // the walk.
  if (pathIter >= static_cast<int>(corners.size())) {
    destination = {kNone, kNone, kNone};
    if (botAgent->Enabled()) botAgent->SetIsStopped(true);
    return;
  }
  const float dt = Time::DeltaTime();
  destination = corners[pathIter];
  TankDrive::TurnHull(*myTrans, destination, rotaSpeed * bonusMoveSpeed, dt, 1);
  const Vector3 at = myTrans->Position();
  const float toCorner = Vector3::Distance(at, destination);
  const float toEnd = Vector3::Distance(at, endDestination);
  // The entry walk ends early, 50 units before its end, and the jump covers the rest. RemoveDrive
  // comes before the turn so that walking and jumping do not both move the body.
  if (toEnd <= 50 && firstJump) {
    MuteSound();
    RemoveDrive();
    StartJumpTurn(true);
    return;
  }
  // The phase-3 leap needs the flag OnRocketDone sets after a salvo, and clears it here, so there
  // is one leap per attack. At 15 units from the end it starts; at 25 or at 8 the spider simply
  // walks on.
  if (toEnd >= 10 && toEnd <= 20 && phaseID == 3 && isJumpingOnThisTurn) {
    SetEvasion(false);
    isJumpingOnThisTurn = false;
    MuteSound();
    StopGunAttack();
    MuzzlesOn(false);
    RemoveDrive();
    StartJumpTurn(false);
    return;
  }
  // A corner counts as reached within the agent's radius less 0.2, so a radius of 3 gives 2.8.
  // Until then the spider steps forward only when its hull points within cornerAngle of the
  // corner, and otherwise turns on the spot.
  if (toCorner > botAgent->radius - 0.2f) {
    if (TankDrive::AngleToCorner(*myTrans, destination) < cornerAngle) {
      const bool last = pathIter == static_cast<int>(corners.size()) - 1;
      // Only the last corner feeds its real distance to the slow-down curve. The others pass 1000,
      // so the spider does not brake at every bend.
      const float speed = tempMoveSpeed * SlowDownByDistance.Evaluate(last ? toCorner : 1000) *
                          speedUpOnStartMove.Evaluate(countTimeSpeedUp);
      countTimeSpeedUp += dt;
      botAgent->Move(myTrans->Forward() * speed * dt);
    }
    return;
  }
  pathIter += 1;
  if (pathIter < static_cast<int>(corners.size())) return;
  OnBotStoped();
  distanceToDestination = 1000;
  RemoveDrive();
}

// Ends everything that belongs to walking: the walk clip, the gun bursts, the muzzle flashes and
// the gun tracking. RotaToNextDes starts the guns and the tracking again.
void Boss_SpiderMove::OnBotStoped() {
  AnimSpeed(1);
  TriggerUnlessEvading(animController ? animController->StopWalkHash : 0);
  StopGunAttack();
  MuzzlesOn(false);
  vehicleAction.Remove(Bind<&Boss_SpiderMove::RotaGunToTarget>(this));
}

void Boss_SpiderMove::StartJumpTurn(bool firstJumpTurn) {
  // The tween serves as a 0.3 s clock: TurnForJump ignores the value and turns the body by its own
  // speed on each update. The jump clip is triggered only on completion, when the turn has had its
  // time.
  TweenHandle turn =
      Tween::Value(GetGameObject(), 0, 1, 0.3f,
                   std::function<void(float)>(Delegate<void(float)>(Bind<&Boss_SpiderMove::TurnForJump>(this))));
  if (firstJumpTurn)
    turn.OnComplete(Delegate<void()>(Bind<&Boss_SpiderMove::JumpTurnDone>(this)));
  else
    turn.OnComplete(Delegate<void()>(Bind<&Boss_SpiderMove::PhaseJumpTurnDone>(this)));
}

void Boss_SpiderMove::TurnForJump(float) {
  TUtilities::RotaToTarget(myTrans, AtOwnHeight(endDestination), 600, Vector3::Up());
}

void Boss_SpiderMove::JumpTurnDone() {
  TriggerUnlessEvading(animController ? animController->JumpStartHash : 0);
  // Body and legs go back to scale 0 for the flight and the dance of the entry jump. The phase-3
  // leap leaves the scale as it is.
  SetBodyAndLegsDamageScale(0);
}

void Boss_SpiderMove::PhaseJumpTurnDone() { TriggerUnlessEvading(animController ? animController->JumpStartHash : 0); }

void Boss_SpiderMove::OnJump() {
  if (IsBotDead()) return;
  const Vector3 at = myTrans->Position();
  // The entry jump goes all the way to the path's end; later leaps aim at a point worked out
  // between the spider and that end.
  const Vector3 land =
      firstJump ? endDestination : TUtilities::GetPosBetween2Point(at, AtOwnHeight(endDestination), 40, 0, 0);
  Show(shadow, false);
  // The agent is off while the tween moves the body, so the two do not fight over its position;
  // OnJumpDone turns it on again.
  if (botAgent) botAgent->SetEnabled(false);
  if (!NavMesh::SamplePosition(land, jumpDesOnLand, 50, NavMesh::AllAreas)) return;
  Tween::Move(GetGameObject(), jumpDesOnLand.position, 1.5f)
      .SetEase(Ease::OutSine)
      .OnComplete(Delegate<void()>(Bind<&Boss_SpiderMove::OnJumpDone>(this)));
}

void Boss_SpiderMove::OnJumpDone() {
  Show(shadow, true);
  if (botAgent) botAgent->SetEnabled(true);
  if (firstJump) {
    StartCoroutine(EntryDance());
    return;
  }
  AfterPhaseJump();
}

// Ends the phase-3 leap: dodging, switched off when the leap began, returns at once, and the walk
// resumes half a second later.
void Boss_SpiderMove::AfterPhaseJump() {
  Invoke("ContinueMoving", 0.5f);
  SetEvasion(true);
  SetBodyAndLegsDamageScale(1);
}

Routine Boss_SpiderMove::EntryDance() {
  AnimSpeed(1.3f);
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  Trigger(animController ? animController->DanceHash : 0);
  co_await WaitForSeconds(3);
  if (IsBotDead()) co_return;
  ContinueMoving();
  SetBodyAndLegsDamageScale(1);
  // Cleared only after the dance, as ShakeCamera, OnJump and OnJumpDone use the flag to tell the
  // entry jump from later ones.
  firstJump = false;
  SetEvasion(true);
}

void Boss_SpiderMove::ShakeCamera() {
  if (!firstJump || !target) return;
  TUtilities::SpawmExplosion(explosionNoEffect, 0, 10, target->Position(), false, TUtilities::ShooterId(botNet), true,
                             50, 52, 1);
}

void Boss_SpiderMove::ChooseNextDestination() {
  // When the picker finds nothing, nextDestinaton keeps its former value and the spider heads
  // there again.
  if (std::optional<Vector3> next =
          TUtilities::GetBotDestinations(botNet, Bind<&Boss_SpiderMove::SameKindBots>(this), 20, 0.7f))
    nextDestinaton = *next;
}

void Boss_SpiderMove::ContinueMoving() {
  if (IsBotDead()) return;
  TriggerUnlessEvading(animController ? animController->WalkHash : 0);
  AnimSpeed(0.6f);
  ChooseNextDestination();
  vehicleAction.Add(Bind<&Boss_SpiderMove::RotaToNextDes>(this));
}

// The walk after a dodge. It picks no destination, since OnEvadeDone did that a second earlier,
// and it leads to a walk without guns.
void Boss_SpiderMove::ContinueMovingNotFiring() {
  if (IsBotDead()) return;
  TriggerUnlessEvading(animController ? animController->WalkHash : 0);
  AnimSpeed(0.6f);
  vehicleAction.Add(Bind<&Boss_SpiderMove::RotaToNextDesNotFiring>(this));
}

// Returns false while the body is still turning and true once the walk has been ordered, so the
// calling step knows when to remove itself.
bool Boss_SpiderMove::TurnToNextDestination() {
  // Without a destination (a house with none) there is nothing to turn to: the walk's own picker
  // retries.
  if (HasDestination(nextDestinaton) &&
      !TUtilities::RotaToTargetReturn(myTrans, AtOwnHeight(nextDestinaton), rotaSpeed, 10))
    return false;
  AnimSpeed(1);
  SetBotMove(HasDestination(nextDestinaton) ? VelmorExtensions::ToVector3D(nextDestinaton) : Ref<Vector3D>());
  return true;
}

// Guns and gun tracking start only when the turn is finished, and then this step leaves
// vehicleAction.
void Boss_SpiderMove::RotaToNextDes() {
  if (!TurnToNextDestination()) return;
  StartGunAttack();
  vehicleAction.Add(Bind<&Boss_SpiderMove::RotaGunToTarget>(this));
  vehicleAction.Remove(Bind<&Boss_SpiderMove::RotaToNextDes>(this));
}

void Boss_SpiderMove::RotaToNextDesNotFiring() {
  if (TurnToNextDestination()) vehicleAction.Remove(Bind<&Boss_SpiderMove::RotaToNextDesNotFiring>(this));
}

// ---- dodging

void Boss_SpiderMove::OnEvading() {
  // A dodge drops every running turn or aiming step, so none of them pulls the body another way.
  // The target's position is stored once and not followed.
  vehicleAction.Clear();
  if (target) rotaTurretPos = AtOwnHeight(target->Position());
  vehicleAction.Add(Bind<&Boss_SpiderMove::RotaToEvade>(this));
}

void Boss_SpiderMove::RotaToEvade() {
  if (!TUtilities::RotaToTargetReturn(myTrans, rotaTurretPos, 800, 3)) return;
  // Uses Trigger directly, because TriggerUnlessEvading would swallow the dodge clip while
  // isEvading is set.
  if (phaseID != 4) Trigger(animController ? animController->EvadeHash : 0);
  AnimSpeed(1);
  MuteSound();
  StopGunAttack();
  MuzzlesOn(false);
  vehicleAction.Remove(Bind<&Boss_SpiderMove::RotaToEvade>(this));
}

void Boss_SpiderMove::OnEvadeDone() {
  // Has to be cleared first: the walk that follows sends its trigger through TriggerUnlessEvading.
  isEvading = false;
  ChooseNextDestination();
  Invoke("ContinueMovingNotFiring", 1);
}

// ---- legs and death

void Boss_SpiderMove::OnLeftLegBroken(bool broken) {
  if (broken) LegBroken(kLeftLeg);
}

void Boss_SpiderMove::OnRightLegBroken(bool broken) {
  if (broken) LegBroken(kRightLeg);
}

void Boss_SpiderMove::LegBroken(int leg) {
  // Stops the attack in progress before phase 4 is set. PhaseCase is started further down, since a
  // coroutine started before this line would be stopped with the rest.
  StopAllCoroutines();
  phaseID = 4;
  if (animController) Trigger(leg == kLeftLeg ? animController->BreakLeftHash : animController->BreakRightHash);
  if (Ref<BotNetwork> bot = legsBotnet[leg]) {
    if (leg < static_cast<int>(legsTrans.size()) && legsTrans[leg])
      TUtilities::SpawmExplosion(explosionSource, bot, legsTrans[leg]->Position(), 1, false, false, 1, 0, 0);
    // The listener goes before the leg is hidden and released, so nothing its IsDead reports later
    // reaches this spider.
    if (leg == kLeftLeg)
      bot->IsDead.RemoveListener(Bind<&Boss_SpiderMove::OnLeftLegBroken>(this));
    else
      bot->IsDead.RemoveListener(Bind<&Boss_SpiderMove::OnRightLegBroken>(this));
    if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(bot, false, 0);
    bot->GetTransform()->SetParent(nullptr, true);
    legsBotnet[leg] = {};
  }
  if (effectSc) {
    if (leg == kLeftLeg)
      effectSc->BreakLeftLeg();
    else
      effectSc->BreakRightLeg();
  }
  (leg == kLeftLeg ? leftLegEffect : rightLegEffect) = {};
  // The broken spider plays its break and nothing more from the mover.
  AnimSpeed(1);
  // From here Trigger and AnimSpeed do nothing, so the calls made by OnBotStoped below cannot
  // interrupt the break clip. The break trigger above therefore has to come first.
  ator = {};
  SetEvasion(false);
  vehicleAction.Clear();
  OnBotStoped();
  StartCoroutine(PhaseCase());
  ResetBazoka(0.5f);
  CancelInvoke("SetupSmokeEffect");
}

void Boss_SpiderMove::OnDead(bool isDead) {
  if (!isDead) return;
  CarMoveBase::OnDead(isDead);
  tempMoveSpeed = 0;
  // The door and bazooka tweens carry completion callbacks that start the next attack step;
  // killing them cuts those chains.
  if (BombDoor) Tween::Kill(BombDoor);
  if (bazoka) Tween::Kill(bazoka->GetGameObject());
  if (botNet) botNet->IsDead.RemoveListener(Bind<&Boss_SpiderMove::OnDead>(this));
  Spider_Sound_Controller::StopSound();
  Ref<BotManager> manager = BotManager::Instance();
  for (int i = kLeftLeg; i <= kRightLeg && i < static_cast<int>(legsBotnet.size()); ++i) {
    Ref<BotNetwork> leg = legsBotnet[i];
    if (!leg) continue;
    if (i == kLeftLeg)
      leg->IsDead.RemoveListener(Bind<&Boss_SpiderMove::OnLeftLegBroken>(this));
    else
      leg->IsDead.RemoveListener(Bind<&Boss_SpiderMove::OnRightLegBroken>(this));
    // A leg still mounted is detached and handed back to the manager, so it does not stay a child
    // of the dead body. Slots emptied by LegBroken are skipped.
    leg->GetTransform()->SetParent(nullptr, true);
    if (manager) manager->HideBot(leg, false, 0);
    legsBotnet[i] = {};
  }
  leftLegEffect = {};
  rightLegEffect = {};
  // Ends the repeating smoke call and any delayed walk or phase-4 retry.
  CancelInvoke();
  StopAllCoroutines();
}

// ---- the standing attacks

void Boss_SpiderMove::StartPhaseCase() {
  if (!IsBotDead()) StartCoroutine(PhaseCase());
}

Routine Boss_SpiderMove::PhaseCase() {
  co_await WaitForSeconds(0.2f);
  // Phase 4 does not turn the body; it only tracks with the guns and starts the repeating attacks.
  if (phaseID == 4) {
    if (!IsBotDead() && !isEvading) {
      vehicleAction.Add(Bind<&Boss_SpiderMove::RotaGunToTarget>(this));
      StartCoroutine(AdditionalAttackPhase4());
    }
    co_return;
  }
  // The player's position is taken once, so the body turns to where he stood and does not chase
  // him.
  if (target) rotaTurretPos = AtOwnHeight(target->Position());
  if (!IsBotDead() && !isEvading) {
    vehicleAction.Add(Bind<&Boss_SpiderMove::RotaBodyToTarget>(this));
    AnimSpeed(0.6f);
  }
}

// Runs until the turn reports done, then starts the attack of the current phase and removes
// itself.
void Boss_SpiderMove::RotaBodyToTarget() {
  if (!TUtilities::RotaToTargetReturn(myTrans, rotaTurretPos, rotaSpeed, 3)) return;
  TriggerUnlessEvading(animController ? animController->IdleNormalHash : 0);
  AnimSpeed(1);
  if (phaseID == 1)
    StartCoroutine(AdditionAttackPhase1());
  else if (phaseID == 2)
    StartCoroutine(AdditionAttackPhase2());
  else if (phaseID == 3)
    StartCoroutine(AdditionAttackPhase3());
  vehicleAction.Remove(Bind<&Boss_SpiderMove::RotaBodyToTarget>(this));
}

Routine Boss_SpiderMove::AdditionAttackPhase1() {
  co_await WaitForSeconds(1);
  if (IsBotDead() || isEvading) co_return;
  // Dodging stays off during the standing attack; OnRocketDone turns it on again.
  SetEvasion(false);
  SetupBazoka(5);
}

Routine Boss_SpiderMove::AdditionAttackPhase2() {
  co_await WaitForSeconds(1);
  if (IsBotDead() || isEvading) co_return;
  SetEvasion(false);
  OpenDoorThenDrop();
}

Routine Boss_SpiderMove::AdditionAttackPhase3() {
  co_await WaitForSeconds(1);
  SetEvasion(false);
  if (IsBotDead() || isEvading) co_return;
  OpenDoorThenDrop();
}

// The drop waits for the door's one-second swing; a spider without a door starts the drop
// directly.
void Boss_SpiderMove::OpenDoorThenDrop() {
  if (!BombDoor) {
    DropAfterDoorOpen();
    return;
  }
  Tween::RotateLocal(BombDoor, Vector3{-80, 0, 0}, 1)
      .OnComplete(Delegate<void()>(Bind<&Boss_SpiderMove::DropAfterDoorOpen>(this)));
}

void Boss_SpiderMove::DropAfterDoorOpen() {
  if (!IsBotDead()) StartCoroutine(DropSpiderBomb(2));
}

bool Boss_SpiderMove::SpawnBomb() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !bombPos) return false;
  Ref<BotNetwork> bomb = manager->SpawnBot((*listBotID)[kBomb], bombPos->Position(), BotManager::SpawnType::None, {});
  if (!bomb) return false;
  bomb->GetTransform()->SetRotation(bombPos->Rotation());
  return true;
}

Routine Boss_SpiderMove::DropSpiderBomb(float timeWaitToDrop) { return BombDrop(timeWaitToDrop, false); }

Routine Boss_SpiderMove::DropSpiderBombPhase4(float timeWaitToDrop) {
  // This is a plain function and not a coroutine, so the door starts to open as soon as it is
  // called, while the wait before the drop runs inside BombDrop.
  if (BombDoor) Tween::RotateLocal(BombDoor, Vector3{-80, 0, 0}, 1);
  return BombDrop(timeWaitToDrop, true);
}

Routine Boss_SpiderMove::BombDrop(float timeWaitToDrop, bool loopForm) {
  co_await WaitForSeconds(timeWaitToDrop);
  // The phase-4 loop's drops end only with the spider; the others also end when phase 4 begins.
  auto over = [this, loopForm] { return IsBotDead() || (!loopForm && phaseID == 4); };
  if (over()) co_return;
  // The upper bound is excluded, so 4 to 6 bombs fall. With a wait of 2 s and 4 bombs they come at
  // 2.0, 2.6, 3.2 and 3.8 s, and OnDropBombDone follows at 6.4 s.
  const int count = BattleRandom::Source().Range(4, 7);
  // A spider without a bomb unit drops nothing but goes on with its attack.
  if (static_cast<int>(listBotID->size()) <= kBomb || !(*listBotID)[kBomb]) {
    OnDropBombDone();
    co_return;
  }
  for (int i = 0; i < count; ++i) {
    // A bomb that could not be spawned is skipped.
    SpawnBomb();
    co_await WaitForSeconds(0.6f);
    if (over()) co_return;
  }
  co_await WaitForSeconds(2);
  if (!IsBotDead()) OnDropBombDone();
}

void Boss_SpiderMove::OnDropBombDone() {
  if (BombDoor) Tween::RotateLocal(BombDoor, Vector3::Zero(), 1);
  if (phaseID == 4 && isPhase4OnThisTurn) {
    StartCoroutine(DropSpiderBombPhase4(7));
    return;
  }
  // Outside the phase-4 loop the bombs hand over to the bazooka, with 15 rockets in phases 2 and
  // 3.
  SetupBazoka(phaseID == 1 ? 5 : 15);
}

void Boss_SpiderMove::SetupBazoka(int numberOfBazokaThisTurn) {
  // The tween callbacks take no arguments, so the salvo size waits in this field until
  // BazokaTilted reads it. Raising, tilting and the salvo's own wait take 1 s each, so the first
  // rocket leaves after about 3 s.
  pendingSalvo_ = numberOfBazokaThisTurn;
  if (!bazoka) {
    BazokaTilted();
    return;
  }
  Tween::MoveLocalY(bazoka->GetGameObject(), bazoka->LocalPosition().y + 0.5f, 1)
      .OnComplete(Delegate<void()>(Bind<&Boss_SpiderMove::BazokaRaised>(this)));
}

void Boss_SpiderMove::BazokaRaised() {
  Tween::RotateLocal(bazoka->GetGameObject(), Vector3{-20, 0, 0}, 1)
      .OnComplete(Delegate<void()>(Bind<&Boss_SpiderMove::BazokaTilted>(this)));
}

void Boss_SpiderMove::BazokaTilted() {
  if (!IsBotDead()) StartCoroutine(SpawnRocket(pendingSalvo_, 1));
}

void Boss_SpiderMove::FireRocket(int i) {
  if (rocketPos.empty() || !target) return;
  const Ref<Transform>& launch = rocketPos[BattleRandom::Source().Range(0, static_cast<int>(rocketPos.size()))];
  if (!launch) return;
  BattleStream& random = BattleRandom::Source();
  const float angle = static_cast<float>(random.Range(-70, 70));
  const float distance = static_cast<float>(random.Range(5, 10));
  const Vector3 landing = TUtilities::GetPosAroundTarget(*target, angle, distance, 0);
  const Vector3 start = launch->Position();
  // The distance scales the arc's middle point: at 20 units the offsets are 7 and 6. It is
  // measured to the random landing point, even for the rocket that is sent to the player.
  const float d = Vector3::Distance(start, landing);
  Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, start, launch->Rotation(), false,
                                                   false, kCurveRocket, kRocketSpeed, -1, 1);
  if (!rocket) return;
  // The fourth rocket of a salvo comes down on the player himself.
  const Vector3 end = i == 3 ? target->Position() : landing;
  rocket->SetListPos({start, TUtilities::GetPosBetween2Point(start, end, 0.35f * d, 0.3f * d, 0), end});
}

Routine Boss_SpiderMove::SpawnRocket(int numberOfRocket, float timeWaitForRocket) {
  return Salvo(numberOfRocket, timeWaitForRocket, false);
}

Routine Boss_SpiderMove::SpawnRocketPhase4(int numberOfRocket, float timeWaitForRocket) {
  return Salvo(numberOfRocket, timeWaitForRocket, true);
}

// Fires one rocket every 0.2 s. Five rockets after a 1 s wait leave from 1.0 to 1.8 s, and
// OnRocketDone follows at 3.0 s.
Routine Boss_SpiderMove::Salvo(int numberOfRocket, float timeWaitForRocket, bool loopForm) {
  co_await WaitForSeconds(timeWaitForRocket);
  for (int i = 0; i < numberOfRocket; ++i) {
    if (IsBotDead() || (!loopForm && phaseID == 4)) co_return;
    FireRocket(i);
    co_await WaitForSeconds(0.2f);
  }
  co_await WaitForSeconds(1);
  if (!IsBotDead()) OnRocketDone();
}

void Boss_SpiderMove::OnRocketDone() {
  // The phase-4 loop feeds itself: 6 s of waiting, 2 s of firing and 1 s of rest make a round of 9
  // s, with the bazooka left raised and aimed.
  if (phaseID == 4 && isPhase4OnThisTurn) {
    StartCoroutine(SpawnRocketPhase4(10, 6));
    return;
  }
  SetEvasion(true);
  ResetBazoka(1);
  ContinueMoving();
  // Arms the leap for the walk that begins here; BotMoveAction uses it up near the end of the
  // path.
  if (phaseID == 3) isJumpingOnThisTurn = true;
}

// Turns the bazooka level, then lowers it. Each half takes resetTime, so a value of 1 needs 2 s in
// all.
void Boss_SpiderMove::ResetBazoka(float resetTime) {
  if (!bazoka) return;
  bazokaResetTime_ = resetTime;
  Tween::RotateLocal(bazoka->GetGameObject(), Vector3::Zero(), resetTime)
      .OnComplete(Delegate<void()>(Bind<&Boss_SpiderMove::BazokaResetTurned>(this)));
}

// The height is absolute, unlike the relative raises of 0.5 and 0.4, so repeated salvos do not
// push the bazooka higher and higher.
void Boss_SpiderMove::BazokaResetTurned() { Tween::MoveLocalY(bazoka->GetGameObject(), 1.9f, bazokaResetTime_); }

// ---- guns

void Boss_SpiderMove::StartGunAttack() { GunAtk = StartCoroutine(GunAttack()); }

void Boss_SpiderMove::StopGunAttack() {
  if (!GunAtk.IsNull()) StopCoroutine(GunAtk);
}

Routine Boss_SpiderMove::GunAttack() {
  // Bursts of one second start at 3, 6 and 9 s, and the routine ends at 10 s because the last
  // burst has no pause after it.
  co_await WaitForSeconds(3);
  for (int burst = 0; burst < 3; ++burst) {
    if (IsBotDead() || isEvading) co_return;
    MuzzlesOn(true);
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
    co_await WaitForSeconds(1);
    if (IsBotDead() || isEvading) co_return;
    MuzzlesOn(false);
    if (burst < 2) co_await WaitForSeconds(2);
  }
  if (phaseID == 4 && isPhase4OnThisTurn) {
    StartGunAttack();
    vehicleAction.Remove(Bind<&Boss_SpiderMove::RotaGunToTarget>(this));
  }
}

void Boss_SpiderMove::MuzzlesOn(bool isOn) {
  // Stops at the shorter of the two lists, and switches a flash only for a gun that is shown, so a
  // hidden gun does not light up.
  for (size_t i = 0; i < muzzles.size() && i < guns.size(); ++i)
    if (Shown(guns[i])) Show(muzzles[i], isOn);
  if (Shown(turretGun)) Show(turretMuzzle, isOn);
}

void Boss_SpiderMove::RotaGunToTarget() {
  if (!target) return;
  const Vector3 aim = target->Position();
  for (const Ref<Transform>& gun : guns) TUtilities::RotaToTarget(gun, aim, kGunTurnSpeed, Vector3::Up());
  TUtilities::RotaToTarget(turretGun, aim, kGunTurnSpeed, Vector3::Up());
}

// ---- the phase-4 loop

Routine Boss_SpiderMove::AdditionalAttackPhase4() {
  // Staggers the start: guns at 3 s, the bomb routine at 5 s with its first drop at 8 s, the
  // bazooka at 6 s.
  co_await WaitForSeconds(3);
  if (IsBotDead()) co_return;
  StartGunAttack();
  co_await WaitForSeconds(2);
  if (IsBotDead()) co_return;
  StartCoroutine(DropSpiderBombPhase4(3));
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  SetupBazokaPhase4();
  // Makes the attacks repeat. It is set 3 s after the guns start and 1 s after the bomb routine,
  // before either can finish its first round and test it.
  isPhase4OnThisTurn = true;
}

void Boss_SpiderMove::SetupBazokaPhase4() {
  if (IsBotDead()) return;
  // The salvo waits for the turret to go.
  if (Shown(turretGun)) {
    // Asks again every 4 s while the turret gun is shown, so the rockets start at most about 4 s
    // after it disappears.
    Invoke("SetupBazokaPhase4", 4);
    return;
  }
  if (!bazoka) return;
  Tween::MoveLocalY(bazoka->GetGameObject(), bazoka->LocalPosition().y + 0.4f, 1)
      .OnComplete(Delegate<void()>(Bind<&Boss_SpiderMove::BazokaPhase4Raised>(this)));
}

void Boss_SpiderMove::BazokaPhase4Raised() {
  if (!target) return;
  // A point 10 units above the player's position at this moment. The bazooka first turns to the
  // player himself and then up to this fixed point.
  bazokaTargetPos = target->Position() + Vector3{0, 10, 0};
  vehicleAction.Add(Bind<&Boss_SpiderMove::rotaBazokaToTarget>(this));
}

void Boss_SpiderMove::rotaBazokaToTarget() {
  if (!target || !TUtilities::RotaToTargetReturn(bazoka, target->Position(), kBazookaTurnSpeed, 3)) return;
  // The second aiming step is added before this one is removed; only when that one is done does
  // the salvo of 10 start.
  vehicleAction.Add(Bind<&Boss_SpiderMove::rotaBazokaToTarget2>(this));
  vehicleAction.Remove(Bind<&Boss_SpiderMove::rotaBazokaToTarget>(this));
}

void Boss_SpiderMove::rotaBazokaToTarget2() {
  if (!TUtilities::RotaToTargetReturn(bazoka, bazokaTargetPos, kBazookaTurnSpeed, 3)) return;
  StartCoroutine(SpawnRocketPhase4(10, 1));
  vehicleAction.Remove(Bind<&Boss_SpiderMove::rotaBazokaToTarget2>(this));
}

// ---- small helpers

void Boss_SpiderMove::Trigger(int hash) {
  if (ator && hash != 0) ator->SetTrigger(hash);
}

// For clips that must not cut into a dodge. The request is dropped, not kept for later.
void Boss_SpiderMove::TriggerUnlessEvading(int hash) {
  if (!isEvading) Trigger(hash);
}

void Boss_SpiderMove::AnimSpeed(float speed) {
  if (ator) ator->SetSpeed(speed);
}

void Boss_SpiderMove::SetEvasion(bool on) {
  if (evadeSc) evadeSc->SetEnabled(on);
}

void Boss_SpiderMove::SetBodyAndLegsDamageScale(float scale) {
  if (botNet) botNet->totalDamageScale = scale;
  // A leg already gone is skipped.
  for (const Ref<BotNetwork>& leg : legsBotnet)
    if (leg) leg->totalDamageScale = scale;
}

// Keeps the turn level: aiming at a point of the spider's own height turns the body sideways
// without tipping it up or down.
Vector3 Boss_SpiderMove::AtOwnHeight(Vector3 p) const { return TUtilities::SetPosY(p, myTrans->Position().y); }

bool Boss_SpiderMove::CallOperation(std::string_view name, const OperationArg& arg) {
  // Holds the names passed to Invoke and InvokeRepeating in this class. A new delayed call needs
  // its row here, spelled exactly alike; other names go to the base class.
  static const OperationTable<Boss_SpiderMove> table{
      {"SetupSmokeEffect", &Boss_SpiderMove::SetupSmokeEffect},
      {"ContinueMoving", &Boss_SpiderMove::ContinueMoving},
      {"ContinueMovingNotFiring", &Boss_SpiderMove::ContinueMovingNotFiring},
      {"SetupBazokaPhase4", &Boss_SpiderMove::SetupBazokaPhase4}};
  return table.Call(this, name, arg) || CarMoveBase::CallOperation(name, arg);
}
