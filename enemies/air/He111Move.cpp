/*
 * Flies the bomber's circuit as a state machine: SetState tests the distance to the current
 * destination and picks the next point and state, while StateAction moves the plane for that
 * state. Both work on currentState and des, so a new state needs motion as well as an exit. The
 * bomb release and the gun hit are timed routines started from SetState, and they can outlast the
 * leg that started them. He111Effect reports a death, which switches the state.
 */
#include "enemies/air/He111Move.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/pool/ObjectPool.h"
#include "enemies/air/CarriedLoad.h"
#include "engine/physics/Physics.h"

// ---- life cycle

void He111Move::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  if (!myTrans) return;
  SetDestination(DestinationType::StartLoopPos, IsRightOfPlayer());
  currentState = state::ToStartLoop;
  if (hover) hover->speedMovetitle = 0;
}

void He111Move::InitAirPlane() {
  if (myTrans) myTrans->LookAt(des.destination);
  // The load of this life comes from this life's statistics only: a pooled bomber whose kind now
  // carries nothing releases nothing, not its earlier load.
  carryAttributes = List<Ref<CarryAttribute>>();
  listBotID = NewList<Ref<BotSpawnConfig>>();
  CarriedLoad::Load(botNet, carryAttributes, listBotID);
}

// ---- decisions

float He111Move::BombRunHeight() const { return TUtilities::GetRandom({attackBombHight.x, attackBombHight.y}); }

void He111Move::SetState() {
  if (!myTrans) return;
  SetTempRotaSpeed(90, 5);
  // StepLegs goes first: when it returns true, the switch below is skipped for this call.
  if (StepLegs()) return;
  const Vector3 here = myTrans->Position();
  switch (currentState) {
    case state::ToTargetBomb:
      if (des.ReachDestination(here, 10, 60)) {
        dropBombed = false;
        SetDestination(DestinationType::Behind, !IsRightOfPlayer());
        currentState = state::ToBehind;
      } else if (des.distance < attackbombDis && !dropBombed) {
        // The flag goes up before the routine starts, so a run starts one release however many
        // calls find the plane inside attackbombDis. Reaching the end of the run clears it for the
        // next.
        dropBombed = true;
        StartCoroutine(DropBomb());
      }
      break;
    case state::ToTargetGun:
      if (des.ReachDestination(here, attackGunFlyUpDis, 60)) {
        SetDestination(DestinationType::Behind, !IsRightOfPlayer());
        currentState = state::ToBehind;
        if (muzzle) muzzle->SetActive(false);
        if (hover) hover->speedMovetitle = 0;
      } else if (des.distance < attackGunDis && muzzle && !muzzle->ActiveSelf()) {
        // The muzzle object doubles as the burst's flag: while it is active no second StartAttack
        // begins, and without a muzzle the run passes without firing. Arrival switches it off
        // again.
        muzzle->SetActive(true);
        StartCoroutine(StartAttack());
      }
      break;
    case state::ToDive:
      SetDestination(DestinationType::DivePos, IsRightOfPlayer());
      break;
    default:
      break;
  }
}

void He111Move::EndBeginLeg() {
  SetDestination(DestinationType::BombAttackPos, IsRightOfPlayer());
  currentState = state::ToTargetBomb;
}

void He111Move::EndRunLeg() {
  const bool side = IsRightOfPlayer();
  // With a weight of 0.3, a draw of 0.25 gives the gun run and a draw of 0.6 another loop.
  if (BattleRandom::Source().Value() < GetAttackTypePecent(0)) {
    // The gun run always starts from the table point's positive side.
    SetDestination(DestinationType::StartAttackPos, false);
    currentState = state::ToStartAttackGun;
  } else {
    SetDestination(DestinationType::StartLoopPos, side);
    currentState = state::ToStartLoop;
  }
}

void He111Move::StartRun() {
  if (hover) hover->speedMovetitle = 0.4f;
  SetDestination(DestinationType::TargetPos, IsRightOfPlayer());
  currentState = state::ToTargetGun;
}

// ---- motion

void He111Move::Fly(bool advanceSpeed) {
  // Without advanceSpeed the plane keeps the last speed it had, as on the way to the gun run's
  // start. It moves along its own nose and turns afterwards, so it comes round to a point in an
  // arc.
  if (advanceSpeed) tempMoveSpeed = speedCurve.GetCurveValue();
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
  if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, 0.2f, 25);
}

void He111Move::StateAction() {
  if (!myTrans) return;
  switch (currentState) {
    case state::ToStartLoop:
    case state::ToTargetBomb:
      Fly(true);
      break;
    case state::ToBehind:
      Fly(true);
      if (hover && rotaBody) hover->HoverX(rotaBody, 0.05f, 15);
      break;
    case state::ToTargetGun:
      Fly(true);
      if (hover && rotaBody && des.distance < attackGunDis + 55) hover->HoverX(rotaBody, 0.07f, 15);
      break;
    case state::ToStartAttackGun:
      Fly(false);
      break;
    case state::ToDive: {
      dropSpeedCount += Time::DeltaTime();
      myTrans->Translate(Vector3::Forward() * (dropSpeed.Evaluate(dropSpeedCount) * Time::DeltaTime()));
      TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
      RotaBodyOnDive();
      const Vector3 p = myTrans->Position();
      if (Physics::CheckCapsule(p + headAirPlane, p + tailAirPlane, 1, groundMask) || DiveOverdue()) {
        // The state changes before the explosion so that it happens once: OnDead has no motion
        // here, and later calls do nothing.
        currentState = state::OnDead;
        if (effectSc) effectSc->HeliExplosion();
      }
      break;
    }
    default:
      break;
  }
}

// ---- tasks

Routine He111Move::DropBomb() {
  co_await WaitForSeconds(0.5f);
  // A copy: the run releases the load as it stood when it began.
  const std::vector<Ref<BotSpawnConfig>> load(listBotID->begin(), listBotID->end());
  for (const Ref<BotSpawnConfig>& entry : load) {
    // A bomber killed halfway still waits through the rest of its list but releases nothing more.
    // With three entries and a dropBombRateTime of 1, the releases fall at about 0.5, 1.5 and 2.5
    // seconds.
    if (!IsBotDead()) {
      Vector3 from = myTrans->Position();
      if (!bombStartPos.empty()) {
        const Ref<Transform>& bay =
            bombStartPos[BattleRandom::Source().Range(0, static_cast<int>(bombStartPos.size()))];
        if (bay) from = bay->Position();
      }
      CarriedLoad::Drop(entry, from);
    }
    co_await WaitForSeconds(dropBombRateTime);
  }
}

Routine He111Move::StartAttack() {
  co_await WaitForSeconds(0.5f);
  // The hit depends on the bot being alive, not on the state or the muzzle, so it still lands if
  // the run ended during the half second.
  if (IsBotDead() || !target || !myTrans) co_return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (Ref<GameObject> impact =
          pool && bulletHitEffect ? pool->PopFromPool(bulletHitEffect, false, true, {}) : Ref<GameObject>()) {
    const float h = TUtilities::GetAngleOfTwoPoinY(target->Position(), myTrans->Position());
    impact->GetTransform()->SetPosition(TUtilities::GetPosAroundTarget(*target, h, 3, 0));
  }
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
}

void He111Move::OnDead(bool byGun) {
  if (byGun) {
    SetDestination(DestinationType::DivePos, IsRightOfPlayer());
    currentState = state::ToDive;
    CalcuRotaDir();
    BeginDive();
    return;
  }
  currentState = state::OnDead;
  if (muzzle) muzzle->SetActive(false);
}

// ---- effect

void He111Effect::CheckInput() {
  AirPlaneEffectBase::CheckInput();
  TUtilities::CheckInput(moveScript, GetGameObject(), "He111Move");
}

void He111Effect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
}

void He111Effect::botDieByGun() {
  // No explosion here: StateAction sets it off when the dive ends.
  if (moveScript) moveScript->OnDead(true);
}

void He111Effect::botDieByRocket() {
  if (moveScript) moveScript->OnDead(false);
  HeliExplosion(myTrans ? myTrans->Position() : Vector3::Zero());
}
