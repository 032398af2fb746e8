/*
 * Flies a fighter through a repeating cycle of approach, run, pull-away and side leg, until low
 * health turns it to a suicide dive. SetState advances currentState and sets des.destination,
 * while StateAction moves and turns the plane toward that point. The effect class feeds events in:
 * CheckHp reports low health through OnSuicide and the death handlers call OnDead. Flags such as
 * attackOnCurrentTurn and dis120 hold for one run and are reset when it ends; OnEnable resets them
 * for a new life.
 */
#include "enemies/air/Aircraft_Bf109Move.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

namespace {
void Show(const Ref<GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}
}  // namespace

// ---- the mover

void Aircraft_Bf109Move::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  airplaneAct.Clear();
  dis120 = true;
  isSuicide = false;
  attackOnCurrentTurn = false;
  // SuicideBlast switches the collider off, so a reused plane needs it back on.
  Show(colliderObj, true);
}

// Without a target this is the world origin, and the points built on it are then measured from
// there.
Vector3 Aircraft_Bf109Move::PlayerPosition() const { return target ? target->Position() : Vector3::Zero(); }

void Aircraft_Bf109Move::InitAirPlane() {
  const auto stats = botNet && botNet->state ? botNet->state->enemyStats : nullptr;
  // A missing or zero configured speed falls back to 45, so the plane never stands still for lack
  // of data.
  moveSpeed = stats && stats->moveSpeed != 0 ? stats->moveSpeed : 45;
  if (suicideOnMap.empty()) {
    // The template check refuses this; a plane built past it flies with the default behaviour.
    Debug::LogError("Aircraft_Bf109Move: suicideOnMap has no entry");
    CurrentSuicideOnMap = SuicideType();
  } else {
    // Holds pointers into suicideOnMap, so that list must not change until the index has been
    // used.
    std::vector<const IMapValue*> maps;
    for (const SuicideType& entry : suicideOnMap) maps.push_back(&entry);
    CurrentSuicideOnMap = suicideOnMap[static_cast<size_t>(TUtilities::GetCurrentMap(maps))];
  }
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  SetDestination(DestinationType::StartPos, true);
  currentState = state::OnStartPos;
  // Facing the first point from the start lets the plane fly straight in without an opening turn.
  if (myTrans) myTrans->LookAt(des.destination);
}

void Aircraft_Bf109Move::SetDestination(DestinationType posType, bool isLeft) {
  if (!myTrans) return;
  const Vector3 player = PlayerPosition();
  Vector3 point;
  switch (posType) {
    case DestinationType::BehindPos:
      point = MovePoint(AirPlanePosType::BeginPos, isLeft);
      break;
    case DestinationType::LeftRightPos:
      point = MovePoint(AirPlanePosType::LeftRightPos, !isLeft);
      break;
    case DestinationType::StartAttartPos:
      point = MovePoint(AirPlanePosType::StartAttackPos, !isLeft);
      break;
    case DestinationType::TargetPos:
      // Aims above the player, 10 units for a bomb pass and 15 for a gun run; Run lowers the gun
      // aim later.
      point = player + Vector3(0, isDropBomb ? 10.0f : 15.0f, 0);
      break;
    case DestinationType::AffterAttackPos:
      point = MovePoint(AirPlanePosType::BehindAfterAttackPos, !isLeft);
      break;
    case DestinationType::StartPos: {
      const Vector3 here = myTrans->Position();
      // Asks for a point at 0.7 of the current distance, at the plane's own height: from 200 units
      // out that is 140 from the player, so the plane first flies about 60 units straight in.
      point =
          TUtilities::GetPosBetween2Point(player, here, 0.7f * Vector3::Distance(here, player), here.y - player.y, 0);
      break;
    }
  }
  des.destination = point;
  // Depends on the point just chosen, so each new leg gets its own turn rate.
  tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

// Takes the player's position once. The dive does not follow a player who moves afterwards.
void Aircraft_Bf109Move::DiveAtPlayer() {
  des.destination = PlayerPosition();
  currentState = state::OnSuicide;
}

void Aircraft_Bf109Move::SetState() {
  SetTempRotaSpeed(90, 10);
  if (!myTrans) return;
  const Vector3 here = myTrans->Position();
  const bool side = IsRightOfPlayer();
  switch (currentState) {
    case state::OnStartPos:
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::TargetPos, !side);
        currentState = state::OnTarget;
      }
      break;
    case state::OnLeftRight: {
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::TargetPos, !side);
        currentState = state::OnTarget;
      }
      // Comes after the normal switch to the run, so a suicidal plane that meets the condition
      // dives even if that switch has just been made.
      if (CurrentSuicideOnMap.SuicideOnFontTarget) {
        if (isSuicide && des.distance < 10) DiveAtPlayer();
      } else {
        const float legNear = GetAirPlaneMovePos(CurrentMap.listPosMove, AirPlanePosType::LeftRightPos).Distance.first;
        if (isSuicide && Vector3::Distance(here, PlayerPosition()) > legNear) DiveAtPlayer();
      }
      break;
    }
    case state::OnTarget:
      // The distance is taken before the call, because Run may move the destination down onto the
      // player.
      Run(Vector3::Distance(here, des.destination));
      // Pulls away at disFlyUp, 40 by default, while the attack opens at 60. Keep the attack
      // distance the larger one, or the run can end before a shot.
      if (des.ReachDestination(here, disFlyUp, 60)) {
        SetDestination(DestinationType::AffterAttackPos, !side);
        currentState = state::OnAffterAttack;
        // Both flags are rearmed here, which allows one attack and one lowering of the aim on the
        // next run.
        attackOnCurrentTurn = false;
        dis120 = true;
      }
      break;
    case state::OnAffterAttack:
      if (des.ReachDestination(here, 2, 60)) {
        // The bomb released on the last pass is loaded again.
        if (currentBombPos >= 0 && static_cast<size_t>(currentBombPos) < bombStartList.size() &&
            bombStartList[static_cast<size_t>(currentBombPos)])
          bombStartList[static_cast<size_t>(currentBombPos)]->GetGameObject()->SetActive(true);
        SetDestination(DestinationType::LeftRightPos, side);
        currentState = state::OnLeftRight;
      }
      break;
    case state::OnSuicide:
      des.CalculatorDis(here);
      // The blast goes off within 7 units of the stored point, wherever the player is by then.
      if (des.distance < 7) SuicideBlast();
      break;
    case state::OnStartAttack:
    case state::OnDead:
      break;
  }
}

void Aircraft_Bf109Move::Run(float d) {
  if (isDropBomb) {
    if (d < 160 && dis120) dis120 = false;
    if (d < disStartGunAttack && !attackOnCurrentTurn) {
      // Picks one of the two wing nodes with even odds. The index must be set before DropBomb
      // reads it, and it is kept until the pull-away leg shows that bomb again.
      currentBombPos = TUtilities::GetRandom({0.0f, 1.0f}) <= 0.5f ? 1 : 0;
      attackOnCurrentTurn = true;
      DropBomb();
    }
    return;
  }
  if (d < 120 && dis120) {
    // The aim comes down from above the player onto the player for the last of the run.
    dis120 = false;
    des.destination = PlayerPosition();
  }
  if (d < disStartGunAttack && !attackOnCurrentTurn) {
    attackOnCurrentTurn = true;
    airplaneAct.Add(Bind<&Aircraft_Bf109Move::LookAtMuzzle>(this));
    Show(muzzle, true);
    // The routine normally hides the muzzle and removes the aiming when it finishes. If it could
    // not start, both are undone here, or they would stay on.
    if (!StartCoroutine(StartAttack())) {
      Show(muzzle, false);
      airplaneAct.Remove(Bind<&Aircraft_Bf109Move::LookAtMuzzle>(this));
    }
  }
}

void Aircraft_Bf109Move::DropBomb() {
  // A negative index becomes a huge value in this cast and is caught by the size check below.
  const size_t index = static_cast<size_t>(currentBombPos);
  if (index >= bombStartList.size() || !bombStartList[index]) {
    // A bomb pass needs both wing nodes; the template check refuses fewer.
    Debug::LogError("Aircraft_Bf109Move: no bomb node " + std::to_string(currentBombPos));
    return;
  }
  const Ref<Transform>& node = bombStartList[index];
  const Vector3 from = node->Position();
  const Vector3 toPlayer = PlayerPosition() - from;
  // A zero vector has no direction to look along, so a node exactly at the player's position uses
  // its own rotation.
  const Quaternion facing = toPlayer.SqrMagnitude() > 0 ? Quaternion::LookRotation(toPlayer) : node->Rotation();
  TUtilities::SpwamRocket(bombSource, target, botNet, from, facing, false, true, 1, 40, -1, 1);
  // The mounted bomb disappears as the launched one takes its place.
  node->GetGameObject()->SetActive(false);
}

Routine Aircraft_Bf109Move::StartAttack() {
  // Fixed before the wait, so the impact appears where the player stood when the burst began.
  const Vector3 impactAt = TUtilities::GetPosBetween2Point(PlayerPosition(), myTrans->Position(), 3, -1, 0);
  co_await WaitForSeconds(0.3f);
  // The burst is on its way: a plane shot down during the wait still lands it, as every gun run
  // of the fighters does.
  ShowImpact(bulletHitEffect, impactAt);
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(1);
  Show(muzzle, false);
  airplaneAct.Remove(Bind<&Aircraft_Bf109Move::LookAtMuzzle>(this));
}

void Aircraft_Bf109Move::LookAtMuzzle() {
  const Vector3 player = PlayerPosition();
  for (const Ref<Transform>& flash : muzzleFlashs)
    if (flash) flash->LookAt(player);
}

void Aircraft_Bf109Move::StateAction() {
  // Runs before the death check, so the flashes keep turning to the player while a burst started
  // before death plays out.
  if (!airplaneAct.Empty()) airplaneAct.Invoke();
  if (!myTrans || currentState == state::OnDead) return;
  myTrans->Translate(Vector3::Forward() * (moveSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
  if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, 0.2f, 25);
}

void Aircraft_Bf109Move::OnSuicide() {
  // On any leg other than the run only the flag is set. The plane keeps to its cycle and dives
  // from the side leg: one still at OnStartPos makes a full run first.
  isSuicide = true;
  if (currentState == state::OnTarget) DiveAtPlayer();
}

void Aircraft_Bf109Move::SuicideBlast() {
  // Set before the damage, so the motion and decision steps already treat the plane as dead.
  currentState = state::OnDead;
  if (botNet && !botNet->Dead) {
    // Health is cut to 10 so that the 100 damage on the next call far exceeds what is left.
    botNet->Health = 10;
    // Its own blast: no kill for the player.
    botNet->BotTakeDamage(false, botNet->Id(), 100, false);
  }
  Show(muzzle, false);
  CreatExplosionSuicide(myTrans->Position());
}

void Aircraft_Bf109Move::CreatExplosionSuicide(Vector3 pos) {
  // The bot's first radius-damage area, hurting whatever lies inside it.
  TUtilities::SpawmExplosion(explosionObject, botNet, pos, 0, true, false, 1, 0, 1);
  // Hidden only after the explosion has been created; OnEnable shows it again.
  Show(colliderObj, false);
}

void Aircraft_Bf109Move::OnDead(bool) {
  currentState = state::OnDead;
  Show(muzzle, false);
}

// ---- the effect

void Aircraft_Bf109Effect::CheckHp() {
  // Once the damaged step is shown this returns early, so OnSuicide is reported once and not on
  // every check.
  if (BotDead() || StepShown(kDamaged) || !botNet->Kind()) return;
  const auto& stats = *botNet->Kind();
  // The mark itself counts as low: with a share of 0.3 and full health 200, the switch comes at 60
  // or less.
  if (static_cast<float>(botNet->Health) > stats.lowHealthPercent * static_cast<float>(stats.health)) return;
  SetStep(kDamaged, true);
  if (aircraft_Bf109Move) aircraft_Bf109Move->OnSuicide();
}

void Aircraft_Bf109Effect::botDieByGun() {
  HeliExplosion();
  if (aircraft_Bf109Move) aircraft_Bf109Move->OnDead(true);
  // Takes the damaged look off again, as the plane has already exploded in the air.
  SetStep(kDamaged, false);
}

void Aircraft_Bf109Effect::botDieByRocket() {
  if (aircraft_Bf109Move) aircraft_Bf109Move->OnDead(false);
  HeliExplosion();
}
