/*
 * Walks the pitbull mech between its house's destinations and runs its attacks in three phases.
 * OnEnable resets the state, drops the mech to the ground and starts StartUp, which begins the
 * first walk. After that the cycle feeds itself: BotMoveAction follows the path, a stop queues
 * RotaToTaget, this starts StandingAttack, and the attack for phaseId sends the mech walking
 * again. Per-frame steps sit in botAction, while timed ones are coroutines, and the attack
 * routines test for death after their waits. The turn flags isRocketOnThisTurn and
 * isPhase3OnThisTurn decide whether a walk faces the path or the player.
 */
#include "enemies/mechs/MechPitbull_Move.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/mechs/MechPitbull_Effect.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The drop must end before the first walk: it takes 1.4 s, and StartUp waits 0.1 + 4 = 4.1 s.
constexpr float kDropRay = 2000, kDropTime = 1.4f;
constexpr float kStartWait = 4, kInitWait = 0.1f;
constexpr float kFacingDone = 3, kEvadeTurnSpeed = 800, kEvadeStep = 8, kEvadeTime = 1.1f;
constexpr float kStartCooldown = 20, kPhase3Cooldown = 10;
constexpr int kChaseRockets = 5, kGroundRockets = 15, kLaunchPoints = 5;
constexpr int kRocket = static_cast<int>(RocketMove::ObjectType::Rocket);
constexpr int kPitbullRocket = static_cast<int>(RocketMove::ObjectType::PitbullRocket);
}  // namespace

// ---- start-up

void MechPitbull_Move::OnEnable() {
  // Shadow and landing blast stay hidden until the drop's tween has finished.
  LauncherKit::SetShown(shadow, false);
  LauncherKit::SetShown(muzzle, false);
  LauncherKit::SetShown(explosionOnLanding, false);
  isEvading = false;
  // Rebuilt on each enable from the current house. Empty entries are left out, so FindNextDes can
  // read the positions without testing them.
  listDestination.clear();
  if (botNet && botNet->House && botNet->House->BotDestinations)
    for (const Ref<Vector3D>& d : *botNet->House->BotDestinations)
      if (d) listDestination.push_back(d);
  myTrans = GetTransform();
  target = TUtilities::TargetTrans();
  // The flag prevents a second subscription, which would handle one death twice.
  if (botNet && !deadListening_) {
    botNet->IsDead.AddListener(Bind<&HumanMoveBase::OnDead>(this));
    deadListening_ = true;
  }
  // A kind's speed of 0 keeps the template's, as every other walker does.
  if (botNet && botNet->state && botNet->state->enemyStats && botNet->state->enemyStats->moveSpeed != 0)
    moveSpeed = botNet->state->enemyStats->moveSpeed;
  // Walking uses this copy, so it has to be taken after the kind's speed has replaced the
  // template's.
  tempMoveSpeed = moveSpeed;
  botAction.Clear();
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  // The drop moves the object by tween, so the agent stays off until the landing switches it on.
  if (botAgent) botAgent->SetEnabled(false);
  if (ator) {
    // Clears what the last use left in the animator, including the raised speed of phase 3.
    ator->Rebind();
    ator->SetSpeed(1);
  }
  StartCoroutine(StartUp());
  Drop();
}

void MechPitbull_Move::OnDisable() {
  // Stops a drop or dodge under way, which would otherwise go on moving the put-away mech.
  Tween::Kill(GetGameObject());
  // The per-frame list and the death listener hold the mover; a put-away mech lets them go (the
  // enable step sets both up again).
  botAction.Clear();
  if (botNet && deadListening_) botNet->IsDead.RemoveListener(Bind<&HumanMoveBase::OnDead>(this));
  deadListening_ = false;
}

void MechPitbull_Move::Drop() {
  RaycastHit hit;
  // Without ground below, the mech stays up with its agent off; its first walk then finds it off
  // the mesh and kills it.
  if (!Physics::Raycast(myTrans->Position(), -myTrans->Up(), hit, kDropRay, groundLayer)) return;
  Ref<MechPitbull_Move> self(std::static_pointer_cast<MechPitbull_Move>(shared_from_this()));
  // InQuart starts slowly and ends fast: at half time, 0.7 s, the mech has covered 0.5^4, about 6
  // %, of the height. The callback tests its reference because the mech may be destroyed before
  // the landing.
  Tween::Move(GetGameObject(), hit.point, kDropTime).SetEase(Ease::InQuart).OnComplete([self] {
    if (!self || self->IsDestroyed()) return;
    if (self->botAgent) self->botAgent->SetEnabled(true);
    LauncherKit::SetShown(self->explosionOnLanding, true);
    LauncherKit::SetShown(self->shadow, true);
  });
}

// Resets counters, turn flags and phase for a new fight, then waits out the drop and a pause
// before the first walk.
Routine MechPitbull_Move::StartUp() {
  numberOfTurnMove = 0;
  numberOfFireTimeOnMove = 0;
  delayEvadeCountTime = 0;
  healingCountTime = healingCoolDown;
  isFireOnMove = false;
  isPhase3OnThisTurn = false;
  isRocketOnThisTurn = false;
  bonusMoveSpd = 1;
  if (evadeSc) {
    evadeSc->SetEnabled(true);
    evadeSc->evadeCooldown = kStartCooldown;
  }
  phaseId = 1;
  co_await WaitForSeconds(kInitWait);
  Init();
  co_await WaitForSeconds(kStartWait);
  if (IsBotDead()) co_return;
  // ContinueMoving leaves currentAction alone, so it is set right after. Dodging and stopping
  // choose by that value.
  ContinueMoving();
  currentAction = BotAction::Moving;
  Trigger(&MechAtorController::RunHash);
  Mech_SoundController::PlayLoopSound();
  StartCoroutine(ReCalculatorPath());
}

void MechPitbull_Move::Init() { HumanMoveBase::Init(); }

// ---- walking

void MechPitbull_Move::FindNextDes() {
  // Picks the destination farthest from the mech, so the one it has just reached loses to any
  // other. On a tie the earlier entry stays: distances 5, 12 and 12 give the second.
  if (listDestination.empty()) {
    nextDestination = {};
    return;
  }
  const Vector3 at = myTrans->Position();
  nextDestination = listDestination.front();
  for (size_t i = 1; i < listDestination.size(); ++i)
    if (Vector3::Distance(at, VelmorExtensions::ToVector3(listDestination[i])) >
        Vector3::Distance(at, VelmorExtensions::ToVector3(nextDestination)))
      nextDestination = listDestination[i];
}

void MechPitbull_Move::ContinueMoving() {
  FindNextDes();
  // A house without destinations leaves the choice to the base's house picker.
  SetBotMove(nextDestination);
  // Lets the next sideways walk set off its clip again, since BotMoveAction does this once per
  // walk.
  isFireOnMove = false;
  Mech_SoundController::PlayLoopSound();
}

bool MechPitbull_Move::IsMoveLeft() const {
  // Left means a negative x in the mech's own space, so the answer can change as the body turns.
  // Without a destination it counts as right.
  if (!nextDestination || !myTrans) return false;
  return myTrans->InverseTransformPoint(VelmorExtensions::ToVector3(nextDestination)).x < 0;
}

Vector3 MechPitbull_Move::SideStep(float factor) const {
  // The step goes along the mech's side axis and not straight to the corner. With 0.02 s, speed 5,
  // bonus 1 and factor 0.1 it is 0.01 units.
  const Vector3 step = myTrans->Right() * (Time::DeltaTime() * tempMoveSpeed * bonusMoveSpd * factor);
  return IsMoveLeft() ? -step : step;
}

Vector3 MechPitbull_Move::PlayerAtMyHeight() const {
  // Levelling the point keeps the aim flat. With a player far above or below, the angle tests
  // could otherwise stay over kFacingDone and the turn would not end.
  const Vector3 p = target->Position();
  return {p.x, myTrans->Position().y, p.z};
}

void MechPitbull_Move::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  movement = Vector3::Zero();
  // With no corners left, being close to the end point counts as arrival: a radius of 1 allows 1.5
  // units. Farther away, a new walk is requested. Either way the frame ends here, before a corner
  // is read.
  if (corners.empty() || pathIter >= static_cast<int>(corners.size())) {
    if (Vector3::Distance(myTrans->Position(), endDestination) <= botAgent->radius + 0.5f)
      OnBotStopMove();
    else
      SetBotMove(nullptr);
    return;
  }
  destination = corners[static_cast<size_t>(pathIter)];
  const float d = Vector3::Distance(myTrans->Position(), destination);
  bool arrived = false;
  // The strafing turn of phase 3 faces the player and steps sideways towards the corner.
  if (phaseId == 3 && isPhase3OnThisTurn) {
    if (target) TUtilities::RotaToTarget(myTrans, target->Position(), rotaSpeed);
    // Sets off the side walk once per walk. Without this latch the trigger would be set again
    // every frame.
    if (!isFireOnMove) {
      isFireOnMove = true;
      currentAction = BotAction::FiringNomarlOnMove;
      if (!isEvading) Trigger(IsMoveLeft() ? &MechAtorController::WalkLeftHash : &MechAtorController::WalkRightHash);
    }
    if (d > botAgent->radius - 0.15f)
      movement = SideStep(bonusMoveOnWalk);
    else
      arrived = true;
  } else if (isRocketOnThisTurn) {
    // During a salvo the mech also faces the player but creeps at a tenth of the speed, so it
    // stays near its place while the rockets leave.
    if (target) TUtilities::RotaToTarget(myTrans, target->Position(), rotaSpeed);
    if (!isFireOnMove) {
      Trigger(IsMoveLeft() ? &MechAtorController::WalkLeftHash : &MechAtorController::WalkRightHash);
      isFireOnMove = true;
    }
    if (d > botAgent->radius - 0.15f)
      movement = SideStep(0.1f);
    else
      arrived = true;
  } else {
    TUtilities::RotaToTarget(myTrans, destination, rotaSpeed);
    const bool lastCorner = pathIter == static_cast<int>(corners.size()) - 1;
    // The slide needs room, so it starts on the last corner between 4 and 8 units: 6 slides, 3.9
    // does not. The flag holds it to one until OnStopMove clears it.
    if (lastCorner && 4 < d && d < 8 && !isSlideOnStop && !isEvading) {
      isSlideOnStop = true;
      Trigger(&MechAtorController::SlideOnStopHash);
    }
    if (d > botAgent->radius - 0.2f)
      movement = myTrans->Forward() * (Time::DeltaTime() * tempMoveSpeed * bonusMoveSpd * bonusSpeed);
    else
      arrived = true;
  }
  // Reaching a corner moves on to the next. With three corners, pathIter goes from 2 to 3 at the
  // last one and the walk stops.
  if (arrived && ++pathIter >= static_cast<int>(corners.size())) {
    OnBotStopMove();
    return;
  }
  if (botAgent->Enabled() && botAgent->IsOnNavMesh()) botAgent->Move(movement);
}

void MechPitbull_Move::OnStopMove() {
  currentAction = BotAction::Standing;
  // The slide replaces the stand clip, so the flag is read before it is cleared. Turning to the
  // player then runs as a per-frame step and leads into the attack.
  if (!isSlideOnStop) Trigger(&MechAtorController::StandHash);
  isSlideOnStop = false;
  botAction.Add(Bind<&MechPitbull_Move::RotaToTaget>(this));
  ResetMoveSpd();
  Mech_SoundController::StopLoopSound();
}

void MechPitbull_Move::StopMoving() {
  if (currentAction != BotAction::Standing) OnBotStopMove();
}

// Phase 3 keeps its higher speed through a stop; phases 1 and 2 go back to 1.
void MechPitbull_Move::ResetMoveSpd() { bonusMoveSpd = phaseId == 3 ? kPhase3Speed : 1; }

void MechPitbull_Move::SetEvadeCooldown() {
  if (evadeSc) evadeSc->evadeCooldown = kPhase3Cooldown;
}

// ---- every frame

void MechPitbull_Move::Update() {
  HumanMoveBase::Update();
  if (phaseId == 3) {
    healingCountTime -= Time::DeltaTime();
    // The timer is refilled by a heal and not by the attempt. At full health it stays below zero,
    // so the next loss of health is answered without a new wait.
    if (healingCountTime < 0) OnHeal();
  }
  // Counting ends just below -1, so the value does not run on without limit.
  if (delayEvadeCountTime >= -1) delayEvadeCountTime -= Time::DeltaTime();
}

void MechPitbull_Move::OnHeal() {
  if (IsBotDead()) return;
  const auto stats = botNet->Kind();
  if (!stats || botNet->Health == stats->health) return;
  healingCountTime = healingCoolDown;
  // Gives back a fifth of the full health in whole numbers, capped at full. With 1003 full, 700
  // becomes 900, and 900 becomes 1003.
  botNet->Health = std::min(stats->health, botNet->Health + stats->health / 5);
  LauncherKit::SetShown(healingEffect, true);
  // Published after the change, so listeners receive the new value.
  botNet->SocketO_HealthChanged.Publish(botNet->Health);
}

// ---- standing and the phase attacks

void MechPitbull_Move::RotaToTaget() {
  if (!target) return;
  const Vector3 aim = PlayerAtMyHeight();
  TUtilities::RotaToTarget(myTrans, aim, rotaSpeed);
  // Keeps turning until the player is within 3 degrees ahead. Then the step removes itself in the
  // same frame, so one stop starts one attack.
  if (Vector3::Angle(myTrans->Forward(), aim - myTrans->Position()) >= kFacingDone) return;
  StartCoroutine(StandingAttack());
  botAction.Remove(Bind<&MechPitbull_Move::RotaToTaget>(this));
}

// Fires once from the stand, then hands over to the phase's attack. A dodge ends the routine, and
// ResetAnim starts the next walk instead.
Routine MechPitbull_Move::StandingAttack() {
  co_await WaitForSeconds(1);
  if (IsBotDead() || isEvading) co_return;
  Trigger(&MechAtorController::StandFireHash);
  ++numberOfTurnMove;
  co_await WaitForSeconds(1.2f);
  if (IsBotDead() || isEvading) co_return;
  // The phase is read after the waits, so a weak point broken in the meantime already changes this
  // turn's attack.
  switch (phaseId) {
    case 1:
      StartCoroutine(PhaseAttack1());
      break;
    case 2:
      StartCoroutine(PhaseAttack2());
      break;
    case 3:
      StartCoroutine(PhaseAttack3());
      break;
    default:
      break;
  }
}

Routine MechPitbull_Move::PhaseAttack1() {
  // StandingAttack has already counted this turn, so the laser comes on turns 3, 6, 9 and so on.
  // Dodging stays off from here until the salvo ends.
  if (numberOfTurnMove % 3 == 0) {
    SetDodge(false);
    co_await WaitForSeconds(1);
    if (IsBotDead()) co_return;
    Trigger(&MechAtorController::FireLazeHash);
    co_await WaitForSeconds(3.5f);
    if (IsBotDead()) co_return;
  }
  ContinueMoving();
  currentAction = BotAction::Moving;
  // The salvo waits 0.4 s before its first rocket, so the flag below is set well before the
  // routine clears it at its end.
  StartCoroutine(RocketSalvo());
  isRocketOnThisTurn = true;
}

// Adds two more StandFire triggers to the one from StandingAttack, then walks with a salvo. There
// is no laser in this phase.
Routine MechPitbull_Move::PhaseAttack2() {
  co_await WaitForSeconds(1);
  if (IsBotDead() || isEvading) co_return;
  Trigger(&MechAtorController::StandFireHash);
  co_await WaitForSeconds(1);
  if (IsBotDead() || isEvading) co_return;
  Trigger(&MechAtorController::StandFireHash);
  co_await WaitForSeconds(1.5f);
  if (IsBotDead() || isEvading) co_return;
  ContinueMoving();
  currentAction = BotAction::Moving;
  StartCoroutine(RocketSalvo());
  SetDodge(false);
  isRocketOnThisTurn = true;
}

Routine MechPitbull_Move::PhaseAttack3() {
  co_await WaitForSeconds(1);
  if (IsBotDead() || isEvading) co_return;
  ContinueMoving();
  // Clearing the count before the strafing flag gives this walk its full number of shots.
  // EndStrafingWalk takes the flag back when they are used up.
  numberOfFireTimeOnMove = 0;
  currentAction = BotAction::Moving;
  isPhase3OnThisTurn = true;
}

void MechPitbull_Move::SetDodge(bool on) {
  if (evadeSc) evadeSc->SetEnabled(on);
}

// ---- the rocket salvo

Ref<Transform> MechPitbull_Move::LaunchPoint() {
  const int k = BattleRandom::Source().Range(0, kLaunchPoints);
  // A pick past the end of the list gives an empty reference, and the callers then launch nothing.
  // With three points set, a pick of 3 costs that rocket.
  return k < static_cast<int>(rocketFirePos.size()) ? rocketFirePos[static_cast<size_t>(k)] : Ref<Transform>();
}

void MechPitbull_Move::LaunchChaseRocket() {
  Ref<Transform> from = LaunchPoint();
  if (!from || !supporter) return;
  // The launch point is turned first because its rotation is passed on as the rocket's.
  from->LookAt(supporter->GetTransform()->Position());
  TUtilities::SpwamRocket(bazokaChaseSp, supporter->GetTransform(), botNet, from->Position(), from->Rotation(), false,
                          true, kRocket, 60, 2.5f, DamageFactor());
}

void MechPitbull_Move::LaunchGroundRocket() {
  BattleStream& random = BattleRandom::Source();
  Ref<Transform> from = LaunchPoint();
  // Angle and distance are drawn before the test below, so a skipped rocket takes as many numbers
  // from the shared random stream as a launched one.
  const float angle = static_cast<float>(random.Range(-60, 60));
  const float distance = static_cast<float>(random.Range(7, 12));
  if (!from || !target) return;
  const Vector3 point = TUtilities::GetPosAroundTarget(*target, angle, distance, -2);
  from->LookAt(point);
  TUtilities::SpwamRocket(bazokeRocket, point, botNet, from->Position(), from->Rotation(), 0, false, false,
                          kPitbullRocket, 65, 3, DamageFactor());
}

Routine MechPitbull_Move::RocketSalvo() {
  co_await WaitForSeconds(0.4f);
  if (IsBotDead()) co_return;
  if (Ref<BotManager> manager = BotManager::Instance()) {
    // Takes the first friendly bot that is alive and active as the rockets' target.
    for (const Ref<BotNetwork>& bot : manager->Bots) {
      if (!bot || !bot->state || !bot->state->enemyStats || !bot->state->enemyStats->IsFriend) continue;
      if (bot->Dead || !bot->GetGameObject()->ActiveInHierarchy()) continue;
      supporter = bot;
      break;
    }
  }
  // Decided once for the whole salvo: 5 rockets chase the supporter, or 15 come down around the
  // player. At 0.1 s apart that takes 0.5 or 1.5 s. Reaching phase 3 breaks the salvo off.
  const bool chase = static_cast<bool>(supporter);
  const int rockets = chase ? kChaseRockets : kGroundRockets;
  for (int i = 0; i < rockets && phaseId != 3; ++i) {
    if (chase)
      LaunchChaseRocket();
    else
      LaunchGroundRocket();
    co_await WaitForSeconds(0.1f);
    if (IsBotDead()) co_return;
  }
  if (phaseId == 1 || phaseId == 2) {
    co_await WaitForSeconds(0.2f);
  }
  if (IsBotDead()) co_return;
  // Ends the creeping turn: run clip, new destination, dodging on again, and the flag cleared so
  // that BotMoveAction faces the path.
  Trigger(&MechAtorController::RunHash);
  ContinueMoving();
  SetDodge(true);
  isRocketOnThisTurn = false;
}

// ---- shots and laser

void MechPitbull_Move::SpawnNormalRocket() {
  if (isEvading || !target) return;
  LauncherKit::RestartFlash(muzzle);
  if (!gunFirePos) return;
  // Turning the gun point first makes the rotation passed below aim at the player.
  gunFirePos->LookAt(target->Position());
  Mech_SoundController::PlaySound(mechFireNormal, 1);
  TUtilities::SpwamRocket(bulletSource, target, botNet, gunFirePos->Position(), true, gunFirePos->Rotation(), false,
                          true, kRocket, 80, -1, DamageFactor());
}

void MechPitbull_Move::SpawnLaze() {
  if (isEvading || !laserSetting || !target) return;
  // The laser gets the player's position at this moment, not the transform, so the call itself
  // hands over a fixed point.
  laserSetting->FireCharge(target->Position(), 1.2f, 2, 1);
}

Routine MechPitbull_Move::DisableSupporter() {
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(5);
}

void MechPitbull_Move::PlayRunSound() {
  Mech_SoundController::StopSound();
  Mech_SoundController::PlaySound(mechRun, 1);
}

// ---- dodging

void MechPitbull_Move::EvadePlayerRocket() {
  // A walking mech trades its walk step for a fast turn to the player, since both would move it in
  // the same frame. A standing mech dodges at once.
  switch (currentAction) {
    case BotAction::Moving:
    case BotAction::FiringNomarlOnMove:
      botAction.Remove(Bind<&HumanMoveBase::BotMoveAction>(this));
      botAction.Add(Bind<&MechPitbull_Move::RotaToEvade>(this));
      break;
    case BotAction::Standing:
      EvadeOnStandingOrMoving();
      break;
    default:
      break;
  }
}

void MechPitbull_Move::RotaToEvade() {
  if (!target) return;
  const Vector3 aim = PlayerAtMyHeight();
  TUtilities::RotaToTarget(myTrans, aim, kEvadeTurnSpeed);
  if (Vector3::Angle(myTrans->Forward(), aim - myTrans->Position()) >= kFacingDone) return;
  // Faces the player first, because the dodge goes along the mech's own right side. The step then
  // removes itself, so the dodge starts once.
  EvadeOnStandingOrMoving();
  botAction.Remove(Bind<&MechPitbull_Move::RotaToEvade>(this));
}

void MechPitbull_Move::EvadeOnStandingOrMoving() {
  if (atorController) atorController->ChangeEvadeAnim();
  // Covers 8 units in 1.1 s by tween, without using the path.
  Tween::Move(GetGameObject(), myTrans->Position() + myTrans->Right() * kEvadeStep, kEvadeTime);
}

// Picks up the cycle again after a dodge, by what the mech was doing. A strafing walk keeps its
// shot count and goes on with the shots that remain.
void MechPitbull_Move::ResetAnim() {
  switch (currentAction) {
    case BotAction::FiringNomarlOnMove:
      ContinueMoving();
      currentAction = BotAction::Moving;
      isPhase3OnThisTurn = true;
      break;
    case BotAction::Standing:
      // An attack routine may still be waiting here. Left running, it could start a second walk or
      // salvo beside the new one.
      StopAllCoroutines();
      ContinueMoving();
      currentAction = BotAction::Moving;
      Trigger(&MechAtorController::RunHash);
      break;
    case BotAction::Moving:
      ContinueMoving();
      Trigger(&MechAtorController::RunHash);
      break;
    default:
      break;
  }
  isEvading = false;
}

// ---- the animation triggers

void MechPitbull_Move::Trigger(int hash) {
  if (ator && hash != 0) ator->SetTrigger(hash);
}

void MechPitbull_Move::Trigger(int MechAtorController::*hash) {
  // The hash is read from the bridge at the moment of the call, so it is 0, and ignored, until the
  // bridge has looked it up.
  if (atorController) Trigger((*atorController).*hash);
}

bool MechPitbull_Move::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<MechPitbull_Move> table{{"StopMoving", &MechPitbull_Move::StopMoving},
                                                      {"ResetMoveSpd", &MechPitbull_Move::ResetMoveSpd},
                                                      {"SetEvadeCooldown", &MechPitbull_Move::SetEvadeCooldown}};
  // Names missing from the table go on to the base mover.
  return table.Call(this, name, arg) || HumanMoveBase::CallOperation(name, arg);
}
