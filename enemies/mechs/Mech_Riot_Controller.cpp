/*
 * Moves the mech and times its gun attacks, with currentPhase deciding what happens during a walk
 * and at each stop. Every frame Update runs the walking base, then the steps in MechAction, then
 * the phase's distance checks. Steps such as the drop, the turns and the jump flight stay in the
 * chain until they remove themselves. Control passes back and forth with the animation bridge:
 * this class fires a trigger, and an event of the resulting clip calls back to start the next step
 * or walk.
 */
#include "enemies/mechs/Mech_Riot_Controller.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/PlayerManager.h"
#include "config/gen/battle_maps.h"
#include "enemies/mechs/Mech_Riot_Animation_Controller.h"
#include "engine/physics/Physics.h"

using VelmorFW::EventDriven::Bind;

void Mech_Riot_Controller::OnEnable() {
  myTrans = GetTransform();
  if (botNet && botNet->Enabled() && PlayerManager::myPlayer) target = PlayerManager::myPlayer;
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  botAction.Clear();
  tempMoveSpeed = 4;
  // The agent stays off during the drop, which sets the position directly. AppearAndDropLanding
  // switches it on once the mech is down.
  if (botAgent) botAgent->SetEnabled(false);
  if (ator) ator->Rebind();
  StartCoroutine(WaitInit());
}

void Mech_Riot_Controller::OnDisable() {
  MechAction.Clear();
  HumanMoveBase::OnDisable();
}

void Mech_Riot_Controller::Init() {
  // A kind's speed of 0 keeps the template's, as the walking base does.
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (stats && stats->moveSpeed != 0) {
    moveSpeed = stats->moveSpeed;
    tempMoveSpeed = stats->moveSpeed;
  }
  // Must come before the drop step is added, because it finds the ground point which that step
  // flies to.
  InitValueOnStart();
  MechAction.Add(Bind<&Mech_Riot_Controller::AppearAndDropLanding>(this));
}

void Mech_Riot_Controller::InitValueOnStart() {
  currentPhase = PhaseType::ShowCase;
  pointAppearOnGround = PointAppearOnGround();
  haveDash = true;
}

// The phase checks come last, so they measure the distance from where this frame's walk or flight
// has left the mech.
void Mech_Riot_Controller::Update() {
  HumanMoveBase::Update();
  if (!MechAction.Empty()) MechAction.Invoke();
  SetPhaseActionOnUpdate(currentPhase);
}

void Mech_Riot_Controller::OnStopMove() { SetPhaseActionOnStop(currentPhase); }

// Looks straight down from the current position, so it has to run before the mech starts to fall.
// With no ground in reach, a mech at height 100 lands at height 50.
Vector3 Mech_Riot_Controller::PointAppearOnGround() {
  const Vector3 at = GetTransform()->Position();
  RaycastHit hit;
  if (Physics::Raycast(at, Vector3::Down(), hit, kGroundRay, groundLayer)) return hit.point;
  return at + Vector3::Down() * kNoGroundDrop;
}

void Mech_Riot_Controller::AppearAndDropLanding() {
  const Vector3 at = myTrans->Position();
  myTrans->SetPosition(Vector3::MoveTowards(at, pointAppearOnGround, dropSpeed * Time::DeltaTime()));
  // Counts as landed within 1 m rather than at the exact point. At the default dropSpeed of 40, a
  // fall of 50 m takes about 1.2 s.
  if (Vector3::Distance(myTrans->Position(), pointAppearOnGround) > kLandedWithin) return;
  MechAction.Remove(Bind<&Mech_Riot_Controller::AppearAndDropLanding>(this));
  if (botAgent) botAgent->SetEnabled(true);
  if (explositionAppear) explositionAppear->SetActive(true);
}

void Mech_Riot_Controller::P1_FinishShowCase() {
  if (explositionAppear) explositionAppear->SetActive(false);
  currentPhase = PhaseType::Phase1;
}

// Starts a walk and arms that walk's special move again: the slide in phase 3, the jump in phase
// 2. Without this, haveDash would stay false after the first slide and no other would follow.
void Mech_Riot_Controller::SetMechMove() {
  if (botAgent) botAgent->SetEnabled(true);
  SetBotMove(nullptr);
  if (currentPhase == PhaseType::Phase3) haveDash = true;
  if (currentPhase == PhaseType::Phase2) haveJump = true;
}

void Mech_Riot_Controller::SetStopMoveAction() { botAction.Remove(Bind<&HumanMoveBase::BotMoveAction>(this)); }

void Mech_Riot_Controller::ActiveMuzzle(bool active) {
  for (const Ref<GameObject>& flash : muzzleFlash)
    if (flash) flash->SetActive(active);
}

void Mech_Riot_Controller::SetMuzzleLookAtTarget() {
  if (!target) return;
  for (const Ref<GameObject>& flash : muzzleFlash)
    if (flash) flash->GetTransform()->LookAt(*target);
}

Vector3 Mech_Riot_Controller::PlayerAtOwnHeight() const {
  const Vector3 at = myTrans->Position();
  // Without a player the mech keeps its heading.
  if (!target) return at + myTrans->Forward();
  return TUtilities::SetPosY(target->Position(), at.y);
}

void Mech_Riot_Controller::RotateTo() {
  if (TUtilities::RotaToTargetReturn(myTrans, PlayerAtOwnHeight(), kFaceSpeed, kFaceTolerance))
    MechAction.Remove(Bind<&Mech_Riot_Controller::RotateTo>(this));
}

// Turns to _target, the spot saved when the mech stopped, so a player who moves on doesn't prolong
// the turn. The gun attack starts only once the turn is done, and its true argument makes the mech
// run on afterwards.
void Mech_Riot_Controller::RotateToTarget() {
  if (!TUtilities::RotaToTargetReturn(myTrans, _target, rotaSpeed, kFaceTolerance)) return;
  MechAction.Remove(Bind<&Mech_Riot_Controller::RotateToTarget>(this));
  StartGunAttack(true);
}

void Mech_Riot_Controller::MoveToWard() {
  // A jump with no point to fly to ends where it is.
  if (!HasDestination(destination)) {
    MechAction.Remove(Bind<&Mech_Riot_Controller::MoveToWard>(this));
    return;
  }
  myTrans->SetPosition(Vector3::MoveTowards(myTrans->Position(), destination, kJumpSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, destination, rotaSpeed);
  const float d = Vector3::Distance(myTrans->Position(), destination);
  // The landing clip starts while the mech is still in the air: from 32 m to the 2 m at which the
  // flight ends takes 0.6 s at 50 m a second. Clearing landing makes the trigger fire once per
  // jump.
  if (d <= kJumpLandingWithin && landing) {
    landing = false;
    if (atorController) atorController->JumpLandingAnimation();
  }
  if (d <= kJumpDoneWithin) MechAction.Remove(Bind<&Mech_Riot_Controller::MoveToWard>(this));
}

// The hit is dealt here at once, while the flashes go on as an effect until P3_StopAttack ends
// them.
void Mech_Riot_Controller::P3_AttackOnDash() {
  ActiveMuzzle(true);
  MechAction.Add(Bind<&Mech_Riot_Controller::SetMuzzleLookAtTarget>(this));
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
}

void Mech_Riot_Controller::P3_StopAttack() {
  ActiveMuzzle(false);
  MechAction.Remove(Bind<&Mech_Riot_Controller::SetMuzzleLookAtTarget>(this));
}

// Phase 2 arms the jump beyond 40 m and spends it at 40 m or less: armed at 45 m, the mech jumps
// at 39 m and does nothing more at 38 m. The slide in phase 3 has no such re-arming by distance,
// so it happens once per walk, at 50 m or less.
void Mech_Riot_Controller::SetPhaseActionOnUpdate(PhaseType phase) {
  if (phase != PhaseType::Phase2 && phase != PhaseType::Phase3) return;
  const float d = Vector3::Distance(myTrans->Position(), destination);
  if (phase == PhaseType::Phase2) {
    if (d > kJumpArmDistance)
      haveJump = true;
    else if (haveJump)
      JumHighToBotDestination();
    return;
  }
  if (d <= kDashDistance && haveDash) DashToBotDestination();
}

// The walk step is removed so that it doesn't pull against the flight. This only starts the clip;
// the flight begins when the clip's MoveToWard event arrives.
void Mech_Riot_Controller::JumHighToBotDestination() {
  haveJump = false;
  SetStopMoveAction();
  landing = true;
  if (atorController) atorController->JumHighAnimation();
}

void Mech_Riot_Controller::DashToBotDestination() {
  haveDash = false;
  if (atorController) atorController->SlideAnimation();
  StartCoroutine(DashHit());
}

Routine Mech_Riot_Controller::DashHit() {
  co_await WaitForSeconds(kDashHitDelay);
  // The object may have been destroyed or hidden during the wait, so that is checked before the
  // hit is dealt.
  if (!Exists() || IsBotDead()) co_return;
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
}

void Mech_Riot_Controller::SetPhaseActionOnStop(PhaseType phase) {
  switch (phase) {
    case PhaseType::Phase1:
      _target = PlayerAtOwnHeight();
      if (atorController) atorController->StopRunAnimation();
      MechAction.Add(Bind<&Mech_Riot_Controller::RotateToTarget>(this));
      break;
    case PhaseType::Phase2:
      // With its jump spent, the mech goes straight on to its next point. Phase 2 has no turn or
      // gun attack at a stop.
      if (!haveJump) SetBotMove(nullptr);
      break;
    case PhaseType::Phase3:
      _target = PlayerAtOwnHeight();
      if (atorController) {
        // An Idle trigger left over from an earlier gun attack would stay set and could pull the
        // animator into idle in place of the slide's end.
        atorController->ResetTrigger(Str("Idle"));
        atorController->StopSlideAnimation();
      }
      MechAction.Add(Bind<&Mech_Riot_Controller::RotateToTarget>(this));
      P3_AttackRocketOnStop();
      break;
    case PhaseType::ShowCase:
      break;
  }
}

void Mech_Riot_Controller::P3_AttackRocketOnStop() {
  if (atorController) atorController->RotaMissleAnimation();
  StartCoroutine(StopSalvo());
}

Routine Mech_Riot_Controller::StopSalvo() {
  co_await WaitForSeconds(kStopSalvoDelay);
  if (IsBotDead() || !atorController || !atorController->IsActiveAndEnabled()) co_return;
  // Runs on the animation bridge, not on the mover, so that disabling the bridge also ends the
  // volley. One turn means four rockets.
  atorController->StartCoroutine(atorController->P3_AttackRocketOnStop(1));
}

void Mech_Riot_Controller::StartGunAttack(bool runAffterFinish) {
  if (Exists()) StartCoroutine(P1_AttackMuzzelFlash(runAffterFinish));
}

// Timeline from the call: fire pose at 0.5 s, guns and their single hit at 0.8 s, guns off and
// idle at 4.8 s, run at 5.3 s. Death is checked after each wait.
Routine Mech_Riot_Controller::P1_AttackMuzzelFlash(bool runAffterFinish) {
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  if (atorController) atorController->FireIdleAnimation();
  co_await WaitForSeconds(0.3f);
  // No guns while the mech jumps about in phase 2.
  if (IsBotDead() || currentPhase == PhaseType::Phase2) co_return;
  ActiveMuzzle(true);
  MechAction.Add(Bind<&Mech_Riot_Controller::SetMuzzleLookAtTarget>(this));
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(4);
  if (IsBotDead()) co_return;
  // Reached even if phase 2 began while the guns were firing, so the flashes and their tracking
  // are still ended; only the run at the end is left out then.
  ActiveMuzzle(false);
  if (atorController) atorController->IdleAnimation();
  MechAction.Remove(Bind<&Mech_Riot_Controller::SetMuzzleLookAtTarget>(this));
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  // The animation's SetMechMove event starts the next walk.
  if (runAffterFinish && currentPhase != PhaseType::Phase2 && atorController) atorController->RunAnimaton();
}
