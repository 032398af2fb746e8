/*
 * Flies one helicopter through a loop of attack states, with decisions kept apart from motion.
 * SetState tests distances and flags, picks the next destination and changes currentState, while
 * StateAction moves, turns and tilts the craft for whatever state it finds. Guns, rockets and the
 * soldier drop run as coroutines that outlive single steps, so they talk to both methods through
 * shared flags and counters, and check for death after their waits. The first lap leads through
 * the drop run and a long-range attack; later laps skip both. The effect class at the end turns
 * damage and death events into calls on the mover.
 */
#include "enemies/rotor/VeskK29Move.h"

#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VMF_HelperRecords.h"
#include "enemies/air/HeliGBMove.h"
#include "enemies/infantry/Aircraft1CMove.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/infantry/SpawnBotParachuteBase.h"
#include "engine/physics/Physics.h"

namespace {
// Both are compared with `distance`, whose meaning depends on the state: to the attack point in
// OnAttackPos, to a point just above the player in ToTarget.
constexpr float kNear = 80, kOverhead = 30;
}  // namespace

// ---- life

void VeskK29Move_script::OnEnable() {
  AttackHeliMoveBase::OnEnable();
  currentState = state::OnAttackPos;
  if (botNet && botNet->state && botNet->state->enemyStats) moveSpeed = botNet->state->enemyStats->moveSpeed;
  atkL = 0;
  // The set-up runs twice, the second run seeing the speed the first one chose.
  AttackHeliMoveBase::OnEnable();
  attackedMg1 = attackedMg2 = RocketAtked = false;
  Show(muzzleMG1efect, false);
  Show(muzzleMG2efect, false);
  DropSoilder = IsDropSoilder = false;
  // Opens the credit for a new life. OnDisable and the OnDead branch of StateAction share this
  // flag, so one load is credited once, whichever of them comes first.
  creditedUndropped_ = false;
  listBotID = NewList<Ref<BotSpawnConfig>>();
}

void VeskK29Move_script::OnDisable() {
  // A wreck taken out of the battle before its crash still owes the kills of its load.
  if (IsBotDead() && !creditedUndropped_) {
    creditedUndropped_ = true;
    KillBotNotSpawm();
  }
}

// Prepares a flight: speed, load, landing points, then a start already facing the attack point. A
// missing or zero speed in the stats falls back to 45 and leaves tempMoveSpeed as it was.
void VeskK29Move_script::InitAirPlane() {
  const Ref<EnemyStats> stats = botNet && botNet->state ? botNet->state->enemyStats : Ref<EnemyStats>();
  if (stats && stats->moveSpeed != 0) {
    moveSpeed = stats->moveSpeed;
    tempMoveSpeed = 35;
    SetTempRotaSpeed(90, 10);
  } else {
    moveSpeed = 45;
  }
  GetBotIDsSpawm();
  if (carryAttributes && !carryAttributes->empty()) {
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
    // One landing point is asked for per carried soldier, so the list has to be filled first.
    GetListSoldier(static_cast<int>(listBotID->size()));
  }
  SetTempRotaSpeed(90, 10);
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  SetDestination(DestinationType::AttackPos, !IsRightOfPlayer());
  currentState = state::OnAttackPos;
  // LookAt has no direction to work with when the two points coincide; the squared limit of 1e-6
  // skips it within 0.001 units.
  if (myTrans && (des.destination - myTrans->Position()).SqrMagnitude() > 1e-6f) myTrans->LookAt(des.destination);
}

// Without carried attributes nothing changes here. The loop has no break, so when several groups
// have a usable first entry, the last one decides parachuteStats.
void VeskK29Move_script::GetBotIDsSpawm() {
  if (!botNet || !botNet->state || !botNet->state->HaveCarryAttributes()) return;
  carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
  if (!carryAttributes) return;
  for (const Ref<CarryAttribute>& group : *carryAttributes)
    if (group && group->BotStatConfig && !group->BotStatConfig->empty() && group->BotStatConfig->front())
      parachuteStats = ConfigDataHelper::GetBotStatById(group->BotStatConfig->front()->StatId);
}

void VeskK29Move_script::GetListSoldier(int posGet) {
  SpawnBotParachuteBase::AirlineLandPoints(posGet, groundMask, target, soldierLandPos);
}

// Credits what is still in listBotID. That works because StartSpawnBot takes an entry out before
// trying its jump.
void VeskK29Move_script::KillBotNotSpawm() { SpawmBotBase::CreditUnspawned(listBotID, 0); }

// isLeft matters for AttackPos and BehindAttackPos alone. The change, bomb and support points take
// their side from where the craft is now, and the target and dive points have no side.
void VeskK29Move_script::SetDestination(DestinationType destinationType, bool isLeft) {
  const bool right = IsRightOfPlayer();
  switch (destinationType) {
    case DestinationType::AttackPos:
      return SetPoint(MovePoint(AirPlanePosType::AttackPos, isLeft));
    case DestinationType::BehindAttackPos:
      return SetPoint(MovePoint(AirPlanePosType::BehindAfterAttackPos, isLeft));
    case DestinationType::ChangeDirPos:
      return SetPoint(MovePoint(AirPlanePosType::ChangeDirPos, right));
    case DestinationType::BombAttackPos:
      return SetPoint(MovePoint(AirPlanePosType::BombAttackPos, right));
    case DestinationType::SupportOutPos:
      return SetPoint(MovePoint(AirPlanePosType::SupportOutPos, right));
    case DestinationType::TargetPos:
      return SetPoint(PlayerPos() + Vector3(0, 5, 0));
    case DestinationType::DivePos:
      if (myTrans) SetPoint(GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos));
      return;
  }
}

void VeskK29Move_script::OnDead(bool byGun) { LeaveAndFall(*this, byGun); }

void VeskK29Move_script::LookAtPlayer(const Ref<Transform>& gun) const {
  if (gun && (PlayerPos() - gun->Position()).SqrMagnitude() > 1e-6f) gun->LookAt(PlayerPos());
}

// ---- decisions

void VeskK29Move_script::SetState() {
  if (!myTrans) return;
  SetTempRotaSpeed(90, 10);
  const bool right = IsRightOfPlayer();
  const Vector3 player = PlayerPos();
  switch (currentState) {
    case state::OnAttackPos:
      // Cleared on each step of this state, so RocketAtked cannot hold back a second salvo here;
      // atkR does that. Clearing attackedMg1 rearms the first gun for the coming run.
      RocketAtked = false;
      attackedMg1 = false;
      if (!(distance < kNear && tempMoveSpeed >= 0)) return;
      // The gun waits until braking has brought the speed under 25. The turn call stands before
      // the attackedMg2 test, so it is still made on steps after the gun has fired; swapping the
      // two would end that.
      if (!Shown(muzzleMG2efect) && tempMoveSpeed < 25 &&
          TUtilities::RotaToTargetReturn(myTrans, player, tempRotaSpeed, 3) && !attackedMg2)
        StartCoroutine(StartAttackMg2());
      // atkR goes 0, 1, 2 on successive steps and the salvo starts on reaching 2. One more step
      // makes it 3, which closes the test until RocketAttack sets it back to 0.
      if (attackedMg2 && !RocketAtked && atkR <= 2 && ++atkR == 2) {
        const Ref<EnemyStats> stats = botNet ? botNet->Kind() : Ref<EnemyStats>();
        // At 30 percent health or less the salvo doubles: of 1000 health, 250 left gives four
        // rockets and 400 gives two. Without stats it is two.
        const bool low = stats && static_cast<float>(botNet->Health) <= 0.3f * static_cast<float>(stats->health);
        StartCoroutine(RocketAttack(low ? 4 : 2));
      }
      return;
    case state::ToTarget:
      if (distance < kNear && !attackedMg1) {
        // Set here rather than in the coroutine, so the following steps of the same run cannot
        // start the gun again.
        attackedMg1 = true;
        StartCoroutine(StartAttackMg1());
      }
      if (distance < kOverhead) {
        Show(muzzleMG1efect, false);
        SetDestination(DestinationType::BehindAttackPos, !right);
        currentState = state::OnBehindAttackPos;
      }
      return;
    case state::OnBehindAttackPos:
      if (!Arrived()) return;
      tempMoveSpeed = moveSpeed;
      SetDestination(DestinationType::ChangeDirPos, right);
      currentState = state::OnChangeDirPos;
      return;
    case state::OnChangeDirPos:
      if (!Arrived()) return;
      tempMoveSpeed = moveSpeed;
      // Rearms the second gun for the next approach or for the long-range attack after the drop.
      attackedMg2 = false;
      // DropSoilder is set on the drop run and stays set for this life, so the first lap goes to
      // the bombing point and later laps return to the attack point.
      if (DropSoilder) {
        SetDestination(DestinationType::AttackPos, !right);
        currentState = state::OnAttackPos;
      } else {
        SetDestination(DestinationType::BombAttackPos, right);
        currentState = state::OnBombAttackPos;
        LookAtPlayer(muzzleMG2);
      }
      return;
    case state::OnBombAttackPos:
      LookAtPlayer(muzzleMG2);
      // StateAction does not measure the distance in this state, so it is taken here, to the
      // bombing point.
      distance = Vector3::Distance(myTrans->Position(), des.destination);
      if (distance < 100 && tempMoveSpeed >= 0) {
        tempMoveSpeed = 30;
        // Every step over the drop zone starts another drop task over the one shared list.
        StartCoroutine(StartSpawnBot());
        DropSoilder = true;
      }
      if (distance < 50 && tempMoveSpeed >= 0) {
        SetDestination(DestinationType::SupportOutPos, right);
        currentState = state::OnSupportOutPos;
      }
      return;
    case state::OnSupportOutPos:
      // From here on the distance is to the player, not to the support-out point.
      distance = Vector3::Distance(myTrans->Position(), player);
      if (distance > 100 && tempMoveSpeed >= 0) {
        SetDestination(DestinationType::TargetPos, right);
        if (tempMoveSpeed > 3) {
          // The gun below needs a speed under 8. From the 30 of the drop run that takes 23 of
          // these steps, which are made only beyond 100 units.
          tempMoveSpeed -= 1;
          Pitch(tempMoveSpeed, tempMoveSpeed, 1, 1.2f, 15);
        }
      }
      if (!(distance > 60 && tempMoveSpeed >= 0)) return;
      if (!attackedMg2) {
        if (tempMoveSpeed >= 8) return;
        if (TUtilities::RotaToTargetReturn(myTrans, player, 10, 3)) StartCoroutine(StartAttackMg2());
      }
      // Same counting as atkR, but atkL is put back only in OnEnable, so this salvo comes once per
      // life.
      if (attackedMg2 && !RocketAtked && atkL <= 3 && ++atkL == 2) StartCoroutine(RocketAttack(4));
      return;
    case state::OnDive:
      // The first gun's flash is normally hidden on passing over the player, which a diving craft
      // no longer does.
      Show(muzzleMG1efect, false);
      Show(muzzleMG2efect, false);
      return;
    case state::OnDead:
      return;
  }
}

// ---- motion

void VeskK29Move_script::Level() { Pitch(tempMoveSpeed, tempMoveSpeed, 1, 1.2f, 15); }

void VeskK29Move_script::StateAction() {
  if (!myTrans) return;
  switch (currentState) {
    case state::OnAttackPos:
      // Recomputed on each call so that the point follows the player. The nose turns to the
      // player, while the braking distance is measured to this point.
      SetDestination(DestinationType::AttackPos, IsRightOfPlayer());
      Level();
      Forward(tempMoveSpeed);
      TurnTo(PlayerPos(), tempMoveSpeed);
      distance = Vector3::Distance(myTrans->Position(), des.destination);
      if (distance < kNear && tempMoveSpeed >= 0) {
        if (tempMoveSpeed > 3) {
          // From 35 it takes 34 of these cuts to get under the 25 that SetState waits for. Braking
          // ends at 3 or just below, so the craft keeps creeping forward.
          tempMoveSpeed -= 0.3f;
          Pitch(tempMoveSpeed, tempMoveSpeed - 100, 1, 1.2f, 15);
        }
      } else if (atkL >= 1) {
        // atkL leaves zero in the long-range attack, so approaches before it are flown without
        // this bank.
        BankAt(1.5f);
      }
      return;
    case state::OnBehindAttackPos:
      BankAt(1.5f);
      Level();
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      return;
    case state::OnChangeDirPos:
      SetTempRotaSpeed(120, -20);
      BankAt(1.5f);
      Level();
      Forward(tempMoveSpeed);
      Turn(tempMoveSpeed);
      return;
    case state::ToTarget:
      SetDestination(DestinationType::TargetPos, false);
      Pitch(tempMoveSpeed, tempMoveSpeed, 1.5f, 0.8f, 15);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      distance = Vector3::Distance(myTrans->Position(), des.destination);
      attackedMg2 = false;
      // Wins back the speed lost in braking: from 3 to 45 takes about 140 calls.
      if (tempMoveSpeed < moveSpeed) tempMoveSpeed += 0.3f;
      return;
    case state::OnBombAttackPos:
      BankAt(2);
      Level();
      Forward(tempMoveSpeed);
      Turn(tempMoveSpeed);
      return;
    case state::OnSupportOutPos:
      LookAtPlayer(muzzleMG2);
      // Banks toward a point straight ahead of the nose, so the side on which the destination lies
      // does not count.
      BankTo(myTrans->Position() + myTrans->Forward() * 5, 2, 40);
      Level();
      Forward(tempMoveSpeed);
      Turn(20);
      return;
    case state::OnDive:
      Dive();
      return;
    case state::OnDead:
      if (!creditedUndropped_) {
        creditedUndropped_ = true;
        KillBotNotSpawm();
      }
      return;
  }
}

void VeskK29Move_script::Dive() {
  Forward(tempMoveSpeed);
  Turn(tempRotaSpeed);
  RotaBodyOnDive();
  const Vector3 p = myTrans->Position();
  if (Crashed(p + checkPos1, p + checkPos2, 0.3f, groundMask)) {
    // Changed even when there is no effect to play, because the OnDead branch of StateAction is
    // what credits the soldiers still aboard.
    currentState = state::OnDead;
    if (effectKa29) effectKa29->HeliExplosion();
  }
}

// ---- timed tasks

Routine VeskK29Move_script::StartAttackMg2() {
  LookAtPlayer(muzzleMG2);
  if (IsBotDead()) co_return;
  // Set before the first wait: it stops SetState from starting this gun again and at the same time
  // lets the rocket counters run.
  attackedMg2 = true;
  co_await WaitForSeconds(2);
  if (IsBotDead()) co_return;
  LookAtPlayer(muzzleMG2);
  Show(muzzleMG2efect, true);
  co_await WaitForSeconds(0.3f);
  if (IsBotDead()) co_return;
  HitPlayer(bulletHitEffect, 3, -2);
  co_await WaitForSeconds(0.85f);
  // No death check before this line, so the flash also goes out on a craft killed while it was
  // firing.
  Show(muzzleMG2efect, false);
}

Routine VeskK29Move_script::StartAttackMg1() {
  if (IsBotDead()) co_return;
  LookAtPlayer(muzzleMG1);
  co_await WaitForSeconds(0.3f);
  if (IsBotDead()) co_return;
  // The flash stays until the helicopter passes over the player.
  Show(muzzleMG1efect, true);
  HitPlayer(bulletHitEffect, 3, -1);
  co_await WaitForSeconds(1.5f);
}

Routine VeskK29Move_script::RocketAttack(int numberRocketFireOnceTime) {
  TurnTo(PlayerPos(), 40);
  co_await WaitForSeconds(1.5f);
  // There is no wait inside the loop, so the salvo leaves at once from alternating wings. Two or
  // four rockets bring shootRWing back to its old value, so a full salvo leaves the next one
  // starting on the same wing.
  for (int i = 0; i < numberRocketFireOnceTime; ++i) {
    // Leaves the loop rather than the routine, so the flags and counter below are still settled
    // after a death.
    if (IsBotDead()) break;
    const Ref<Transform>& wing = shootRWing ? rocketStartPosLeft : rocketStartPosRight;
    FireRocketAtPlayer(rocketSource, wing ? wing->Position() : myTrans->Position(), true,
                       RocketMove::ObjectType::SnakeRoket, 60);
    shootRWing = !shootRWing;
  }
  RocketAtked = true;
  SetDestination(DestinationType::TargetPos, false);
  co_await WaitForSeconds(0.5f);
  // Reset after the pause, right before the state changes. Any earlier, SetState would still be in
  // OnAttackPos, count up to 2 again and start another salvo.
  atkR = 0;
  // A dead craft must keep its dive or dead state; writing ToTarget over it would send it flying
  // at the player again.
  if (!IsBotDead()) currentState = state::ToTarget;
}

Routine VeskK29Move_script::StartSpawnBot() {
  if (!listBotID || listBotID->empty()) co_return;
  BattleRandom::Source().Shuffle(soldierLandPos);
  // k moves on after each wait, not after a failed jump, and wraps over the shuffled points: with
  // three of them the drops use 0, 1, 2, 0, 1.
  for (int k = 0;; ++k) {
    if (listBotID->empty()) {
      IsDropSoilder = true;
      co_return;
    }
    while (!IsBotDead() && soldierLandPos.size() >= 2 && !listBotID->empty()) {
      // Copied before the erase, which would destroy a reference into the list. Taking the entry
      // out before the jump also keeps other drop tasks from using the same soldier.
      const Ref<BotSpawnConfig> entry = listBotID->front();
      listBotID->erase(listBotID->begin());
      const Vector3 door = spawmPos ? spawmPos->Position() : myTrans->Position();
      const Vector3 land = soldierLandPos[static_cast<size_t>(k) % soldierLandPos.size()];
      // When no soldier could be made the next one is tried at once.
      if (SpawnBotParachuteBase::JumpOut(entry, door, land, spawnType == SpawnType::Drum, parachuteStats)) break;
    }
    co_await WaitForSeconds(spawnDelay);
  }
}

// ---- effect

void Ka29Effect::CheckHp() {
  // Once the damaged look is shown there is nothing left to check. lowHealthPercent is used as a
  // fraction: 0.25 of 400 health shows it at 100 or less.
  if (BotDead() || StepShown(kDamaged) || !botNet->Kind()) return;
  const auto& stats = *botNet->Kind();
  if (static_cast<float>(botNet->Health) <= stats.lowHealthPercent * static_cast<float>(stats.health))
    SetStep(kDamaged, true);
}

void Ka29Effect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
}

void Ka29Effect::ReportDeath(bool byGun) {
  if (moveScript) return moveScript->OnDead(byGun);
  // A gun-and-bazooka helicopter carrying this effect has no assault mover to tell: its own mover
  // hears instead, or it would fly on dead and never be cleared.
  if (Ref<HeliGBMove> heli = GetComponent<HeliGBMove>()) heli->OnDead(byGun);
}

void Ka29Effect::botDieByGun() {
  // The explosion is left to the mover, which sets it off when the dive hits the ground. A rocket
  // kill below explodes straight away.
  ReportDeath(true);
  SetStep(kDamaged, true);
}

void Ka29Effect::botDieByRocket() {
  ReportDeath(false);
  HeliExplosion();
}
