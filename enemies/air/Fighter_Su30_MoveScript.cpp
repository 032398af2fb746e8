/*
 * Flies the fighter in two steps: SetState picks the leg, the destination and the attacks, and
 * StateAction moves, turns and banks the plane towards des.destination. Both work from
 * currentState, while the attack routines run beside them, held back by flags such as attackMg,
 * AtkRocket and HeliAtk that a routine clears and a later leg sets again. The usual cycle is
 * OnBeginpos, ToTarget, OnBehindPos, OnChangeDirPos; with phase3 set, OnBehindPos leads straight
 * back to OnBeginpos. InitAirPlane has to run first, since it sets the speeds and the first
 * destination. The effect class passes kills on to OnDead.
 */
#include "enemies/air/Fighter_Su30_MoveScript.h"

#include <algorithm>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "engine/tween/Tween.h"
#include "framework/RandomExtensions.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr int32_t kSnake = static_cast<int32_t>(RocketMove::ObjectType::SnakeRoket);
constexpr int32_t kPlain = static_cast<int32_t>(RocketMove::ObjectType::Rocket);
// Past the rocket component's kinds: the rocket at the friendly bot flies as a plain one.
constexpr int32_t kFriendRocket = 300;

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool LiveAndActive(const Ref<BotNetwork>& bot) {
  return bot && !bot->Dead && bot->GetGameObject()->ActiveInHierarchy();
}

// Gives an empty reference for a null array or an index past its end. LaunchAt launches nothing
// from an empty start point, so a model with fewer than two bomb points just fires less.
Ref<Transform> At(const Array<Ref<Transform>>& nodes, size_t i) {
  return nodes && i < nodes->size() ? (*nodes)[i] : Ref<Transform>();
}
}  // namespace

// ---- set-up and destinations

void Fighter_Su30_MoveScript::InitAirPlane() {
  phase3 = false;
  AtkRocket = true;
  if (bodyPreform) bodyPreform->SetLocalRotation(Quaternion::Identity());
  Show(SmokeWing, false);
  attackMg = true;
  Ref<Korvane::ConfigData::Models::EnemyStats> stats =
      botNet && botNet->state ? botNet->state->enemyStats : Ref<Korvane::ConfigData::Models::EnemyStats>();
  bodyScaleDamge = stats ? stats->BodyScaleDamage : 0;
  // While this is zero the plane must properly reach its begin point and holds back its rockets
  // and bombs; the OnBehindPos leg raises it.
  BeginStateCount = 0;
  // Missing stats and a configured speed of 0 both give 45. StateAction multiplies tempMoveSpeed
  // into every move, so a 0 here would leave the plane hanging still.
  moveSpeed = stats && stats->moveSpeed != 0 ? stats->moveSpeed : 45;
  tempMoveSpeed = moveSpeed;
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  SetDestination(DestinationType::BeginPos, true);
  currentState = state::OnBeginpos;
  // Faces the first destination at once, so it must follow SetDestination; after this StateAction
  // turns the nose gradually.
  if (myTrans) myTrans->LookAt(des.destination);
}

void Fighter_Su30_MoveScript::CheckInput() {
  AirPlaneMoveBase::CheckInput();
  TUtilities::CheckInput(bodyPreform, "bodyPreform");
  TUtilities::CheckInput(muzzle, "muzzle");
  TUtilities::CheckInput(SmokeWing, "SmokeWing");
  TUtilities::CheckInput(Su30Effect, GetGameObject(), "FighterSu30_Effect");
  TUtilities::CheckInput(rocketStartPosLeft, "rocketStartPosLeft");
  TUtilities::CheckInput(rocketStartPosRight, "rocketStartPosRight");
  TUtilities::CheckInput(rocketSource, "rocketSource");
  TUtilities::CheckInput(rocketSource1, "rocketSource1");
  TUtilities::CheckInput(bombSource, "bombSource");
  TUtilities::CheckInput(bulletHitEffect, "bulletHitEffect");
}

// The side flag reaches MovePoint negated. SetState often passes !side, so a plane for which
// IsRightOfPlayer is true asks MovePoint for true. TargetPos and DivePos ignore the flag.
// currentState is left to the caller, which must change it together with the destination.
void Fighter_Su30_MoveScript::SetDestination(DestinationType posType, bool isLeft) {
  Vector3 point;
  switch (posType) {
    case DestinationType::BeginPos:
      point = MovePoint(AirPlanePosType::BeginPos, !isLeft);
      break;
    case DestinationType::ChangeDirPos:
      point = MovePoint(AirPlanePosType::ChangeDirPos, !isLeft);
      break;
    case DestinationType::BehindPos:
      point = MovePoint(AirPlanePosType::BehindPos, !isLeft);
      break;
    case DestinationType::TargetPos:
      // Without a target the point is (0, 5, 0), so the plane still has somewhere to fly.
      point = (target ? target->Position() : Vector3::Zero()) + Vector3(0, 5, 0);
      break;
    case DestinationType::DivePos:
      point = GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos);
      break;
  }
  des.destination = point;
  if (myTrans) tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

// ---- decision step

void Fighter_Su30_MoveScript::LowHealthSpeedUp() {
  // With tempMoveSpeed at 45 the limit is 67.5: moveSpeed goes from 45 to 58.5 and then to 67.5,
  // not 76.05. A moveSpeed already above the limit is left as it is.
  const float limit = 1.5f * tempMoveSpeed;
  if (moveSpeed < limit) moveSpeed = std::min(moveSpeed * 1.3f, limit);
}

void Fighter_Su30_MoveScript::SetState() {
  if (!myTrans) return;
  if (currentPercentHP <= 0.3f)
    LowHealthSpeedUp();
  else
    SetTempRotaSpeed(90, 10);
  const Vector3 here = myTrans->Position();
  const bool side = IsRightOfPlayer();
  switch (currentState) {
    case state::OnBeginpos: {
      des.CalculatorDis(here);
      // This method samples health on this leg only, so a plane hurt during a run keeps its old
      // share, and its normal phase, until it is back here.
      currentPercentHP = TUtilities::GetCurrentPercentHP(botNet);
      SetTempRotaSpeed(90, 10);
      AtkRocket1 = true;
      HeliAtk = true;
      if (currentPercentHP <= 0.3f) {
        phase3 = true;
        // Repeating this on every step of the leg does not compound, because it is worked out from
        // tempMoveSpeed, which this leg leaves alone: 45 gives 67.5 each time.
        moveSpeed = 1.5f * tempMoveSpeed;
        Show(SmokeWing, true);
      }
      // The first approach of a life must reach the point; later ones turn in at 50 units.
      const bool arrived = BeginStateCount < 1 ? des.ReachDestination(here, 2, 60) : des.distance < 50;
      if (arrived) {
        SetDestination(DestinationType::TargetPos, true);
        currentState = state::ToTarget;
      }
      break;
    }
    case state::ToTarget:
      des.CalculatorDis(here);
      SetTempRotaSpeed(90, 10);
      CheckHeliSp();
      // Sheds the speed gained on the OnChangeDirPos leg, 0.5 a step, until it is no longer above
      // moveSpeed.
      if (tempMoveSpeed > moveSpeed) tempMoveSpeed -= 0.5f;
      if (phase3) {
        if (des.distance <= 300) {
          // The routine clears AtkRocket1 and the OnBeginpos leg sets it again, which makes one
          // volley a run.
          if (AtkRocket1) StartCoroutine(StartRocketAttackPhase3(4));
          if (rotated) SetPreformBodyRota720(des.destination);
        }
      } else {
        if (attackMg && des.distance <= 100) StartCoroutine(StartAttack());
        // AtkCount picks the weapon: a finished rocket volley raises it from 0 to 1, and the bombs
        // put it back to 0. AtkRocket stays false until the OnChangeDirPos leg, so a count that
        // changes in mid-run does not release the other weapon in the same run.
        if (des.distance <= 150 && AtkRocket && BeginStateCount >= 1) {
          if (AtkCount == 1)
            StartCoroutine(DropBomb());
          else if (AtkCount == 0)
            StartCoroutine(StartRocketAttackPlayer(2));
        }
      }
      if (des.distance < 50) {
        SetDestination(DestinationType::BehindPos, !side);
        currentState = state::OnBehindPos;
      }
      break;
    case state::OnBehindPos:
      SetTempRotaSpeed(90, 10);
      rotated = true;
      // Goes up on every decision step of this leg, not once a run. The tests only tell zero from
      // one or more, so it works as a flag.
      BeginStateCount += 1;
      if (des.ReachDestination(here, 2, 60)) {
        if (phase3) {
          SetDestination(DestinationType::BeginPos, !side);
          currentState = state::OnBeginpos;
        } else {
          SetDestination(DestinationType::ChangeDirPos, !side);
          currentState = state::OnChangeDirPos;
        }
      }
      break;
    case state::OnChangeDirPos:
      SetTempRotaSpeed(90, 10);
      AtkRocket = AtkRocket1 = attackMg = true;
      // With moveSpeed at 45, a plane that enters the leg at 45 needs 90 steps to reach 90.
      if (tempMoveSpeed < 2 * moveSpeed) tempMoveSpeed += 0.5f;
      // The OnBehindPos leg sets rotated and the roll clears it, so one roll is started here. The
      // last phase skips this leg and rolls during the run instead.
      if (rotated) SetPreformBodyRota720(des.destination);
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::BeginPos, true);
        currentState = state::OnBeginpos;
      }
      break;
    case state::OnDive:
    case state::OnDead:
      SetTempRotaSpeed(90, 10);
      break;
  }
}

// ---- motion step

void Fighter_Su30_MoveScript::StateAction() {
  if (!myTrans || currentState == state::OnDead) return;
  // factor scales the turn rate, while the other two shape the banking. On a run a tempRotaSpeed
  // of 20 turns the plane at 60, with a bank limit of only 40.
  float factor = 1, tiltSpeed = 0, tiltLimit = 0;
  switch (currentState) {
    case state::OnBeginpos:
      factor = 1.5f;
      tiltSpeed = currentPercentHP >= 0.3f ? 5 : 10;
      tiltLimit = currentPercentHP >= 0.3f ? 90 : 120;
      break;
    case state::OnChangeDirPos:
      tiltSpeed = 1.5f;
      tiltLimit = 70;
      break;
    case state::OnBehindPos:
      tiltSpeed = 1;
      tiltLimit = 60;
      break;
    case state::ToTarget:
      factor = 3;
      tiltSpeed = 1.5f;
      tiltLimit = 40;
      break;
    case state::OnDive:
    case state::OnDead:
      break;
  }
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, factor * tempRotaSpeed);
  if (currentState != state::OnDive) {
    if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, tiltSpeed, tiltLimit);
    return;
  }
  RotaBodyOnDive();
  const Vector3 p = myTrans->Position();
  // DiveOverdue is the way out for a dive that has met no ground. currentState changes before the
  // explosion, so the early return at the top ends the motion and this branch cannot run a second
  // time.
  if (Physics::CheckCapsule(p + checkPos1, p + checkPos2, 0.3f, groundMask) || DiveOverdue()) {
    currentState = state::OnDead;
    if (Su30Effect) Su30Effect->HeliExplosion();
  }
}

void Fighter_Su30_MoveScript::OnDead(bool byGun) {
  // A roll still running would go on writing bodyPreform's rotation during the fall. The delayed
  // return of the aim point hangs on another object and is not cancelled here.
  if (bodyPreform) Tween::Kill(bodyPreform->GetGameObject());
  LeaveAndFall(*this, byGun);
}

// ---- rolls

void Fighter_Su30_MoveScript::OnPreformRoll(float roll) {
  if (bodyPreform) bodyPreform->SetLocalEulerAngles({0, 0, roll});
}

void Fighter_Su30_MoveScript::ResetPreform() {
  if (bodyPreform) bodyPreform->SetLocalRotation(Quaternion::Identity());
}

void Fighter_Su30_MoveScript::ReturnAimPoint() {
  if (botNet && botNet->legal) botNet->legal->SetLocalPosition(Vector3::Zero());
}

// Rolls the body two full turns in rota720Time seconds, towards a side chosen by where checkPos
// lies. rotated is cleared even without a body, so the caller does not ask again on every step.
void Fighter_Su30_MoveScript::SetPreformBodyRota720(Vector3 checkPos) {
  rotated = false;
  if (!bodyPreform) return;
  Tween::Kill(bodyPreform->GetGameObject());
  // Levelling the body first makes the roll start from 0 and lets the next test measure checkPos
  // in an unrolled frame. A point at local x = -20 gives +720, one at x = 20 gives -720.
  bodyPreform->SetLocalRotation(Quaternion::Identity());
  const float from = bodyPreform->LocalEulerAngles().z;
  const float to = bodyPreform->InverseTransformPoint(checkPos).x <= 0 ? 720.0f : -720.0f;
  Tween::Value(bodyPreform->GetGameObject(), from, to, rota720Time,
               Delegate<void(float)>(Bind<&Fighter_Su30_MoveScript::OnPreformRoll>(this)))
      .SetEase(Ease::InOutQuad)
      .OnComplete(Delegate<void()>(Bind<&Fighter_Su30_MoveScript::ResetPreform>(this)));
}

// Replaces any roll in progress with a single turn of 3 s, and for the same 3 s holds the aim
// point 1000 units below its parent.
void Fighter_Su30_MoveScript::RotaBodyToAvoidRocket() {
  if (currentState != state::ToTarget || !bodyPreform) return;
  Tween::Kill(bodyPreform->GetGameObject());
  if (botNet && botNet->legal) {
    const Ref<GameObject> aim = botNet->legal->GetGameObject();
    botNet->legal->SetLocalPosition({0, -1000, 0});
    // A return still pending from an earlier roll would bring the aim point back too soon, so it
    // is cancelled before the new 3 s begin.
    Tween::Kill(aim);
    Tween::DelayedCall(aim, 3, Delegate<void()>(Bind<&Fighter_Su30_MoveScript::ReturnAimPoint>(this)));
  }
  bodyPreform->SetLocalRotation(Quaternion::Identity());
  Tween::Value(bodyPreform->GetGameObject(), TUtilities::ConvertAngle180(bodyPreform->LocalEulerAngles().z), 360, 3,
               Delegate<void(float)>(Bind<&Fighter_Su30_MoveScript::OnPreformRoll>(this)))
      .SetEase(Ease::InOutQuad)
      .OnComplete(Delegate<void()>(Bind<&Fighter_Su30_MoveScript::ResetPreform>(this)));
}

// ---- attacks

Routine Fighter_Su30_MoveScript::StartAttack() {
  attackMg = false;
  Show(muzzle, true);
  // The impact point is fixed before the wait, so the hit effect appears where the two stood when
  // the burst began, even if the plane has flown on since.
  const Vector3 impact = target && myTrans
                             ? TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 10, 1, 0)
                             : Vector3::Zero();
  co_await WaitForSeconds(0.3f);
  if (muzzle && target) muzzle->GetTransform()->LookAt(*target);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (Ref<GameObject> hit = pool && bulletHitEffect ? pool->PopFromPool(bulletHitEffect) : Ref<GameObject>())
    hit->GetTransform()->SetPosition(impact);
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  Debug::Log("Ban mg ne");
  co_await WaitForSeconds(0.5f);
  Show(muzzle, false);
}

Routine Fighter_Su30_MoveScript::StartRocketAttackPlayer(int numberRocketFireOnceTime) {
  AtkRocket = false;
  for (int i = 0; i < numberRocketFireOnceTime; ++i) {
    // The flag flips after every rocket and is kept between volleys. A full volley of two uses
    // both start points and leaves the flag as it found it.
    const Ref<Transform>& from = shootRWing ? rocketStartPosLeft : rocketStartPosRight;
    Ref<RocketMove> rocket;
    if (from)
      rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, from->Position(), from->Rotation(), false, true,
                                       kSnake, 50, -1, 1);
    shootRWing = !shootRWing;
    if (rocket && target) rocket->GetTransform()->LookAt(*target);
    co_await WaitForSeconds(1);
    // The plane may have died during the second's wait. Leaving here skips the rise of AtkCount,
    // so a volley that was cut short does not count.
    if (IsBotDead()) co_return;
  }
  AtkCount += 1;
}

void Fighter_Su30_MoveScript::LaunchAt(const Ref<GameObject>& source, const Ref<Transform>& from, Vector3 aim,
                                       bool follow, int32_t kind, float speed) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> copy = pool && source && from ? pool->PopFromPool(source) : Ref<GameObject>();
  if (!copy) return;
  if (Ref<RocketMove> rocket = copy->GetComponent<RocketMove>())
    rocket->SetupRocket(target, botNet, false, follow, kind, speed, false, -1, 1);
  // The position must be set before LookAt, which works out the direction from where the copy
  // stands. A copy without a RocketMove is still placed and turned, but not set up.
  copy->GetTransform()->SetPosition(from->Position());
  copy->GetTransform()->LookAt(aim);
}

Routine Fighter_Su30_MoveScript::DropBomb() {
  AtkRocket = false;
  // Cleared before the first bomb, so the next turn belongs to the rockets even if death or a lost
  // target ends this routine early.
  AtkCount = 0;
  for (size_t i = 0; i < 2; ++i) {
    if (IsBotDead() || !target) co_return;
    const float along = static_cast<float>(BattleRandom::Source().Range(-10, 10));
    LaunchAt(bombSource, At(bombStartPos, i), TUtilities::GetPosAroundTarget(*target, 0, along, 0), false, kPlain, 60);
    if (i == 0) co_await WaitForNextFrame();
  }
}

Routine Fighter_Su30_MoveScript::StartRocketAttackPhase3(int numberRocketFireOnceTime) {
  AtkRocket1 = false;
  if (IsBotDead()) co_return;
  RandomExtensions::Shuffle(rocketLanchsPos);
  for (int round = 0; round < numberRocketFireOnceTime; ++round) {
    for (size_t i = 0; i < 2; ++i) {
      // Nothing is awaited on this path, so once the plane is dead or the target gone the
      // remaining turns run out at once. A full volley of 4 rounds takes 8 waits of 0.2 s, or 1.6
      // s.
      if (IsBotDead() || !target) continue;
      const float bearing = static_cast<float>(BattleRandom::Source().Range(-180, 180));
      const float distance = TUtilities::GetRandom({rocketLandRadious.x, rocketLandRadious.y});
      LaunchAt(rocketSource1, At(bombStartPos, i), TUtilities::GetPosAroundTarget(*target, bearing, distance, 0), true,
               kSnake, 60);
      co_await WaitForSeconds(0.2f);
    }
  }
}

// ---- the friendly bot

void Fighter_Su30_MoveScript::CheckHeliSp() {
  // The friendly bot is looked up again on every step of a run, even while the volley is under
  // way. Since StartHeliSpAttack reads heliSupport afresh for each rocket, the rest of a volley
  // can switch to another bot.
  if (Ref<BotManager> manager = BotManager::Instance()) {
    heliSupport = {};
    for (const Ref<BotNetwork>& bot : manager->Bots) {
      if (!bot || !bot->state || !bot->state->enemyStats || !bot->state->enemyStats->IsFriend) continue;
      if (!LiveAndActive(bot)) continue;
      heliSupport = bot;
      break;
    }
  }
  if (!HeliAtk) return;
  if (LiveAndActive(heliSupport))
    StartCoroutine(StartHeliSpAttack());
  else
    heliSupport = {};
}

Routine Fighter_Su30_MoveScript::StartHeliSpAttack() {
  HeliAtk = false;
  if (IsBotDead()) co_return;
  for (int round = 0; round < 6; ++round) {
    if (!rocketLanchsPos) co_return;
    // A copy: the last phase's volley may shuffle the launchers meanwhile.
    const ListVec<Ref<Transform>> launchers = *rocketLanchsPos;
    for (const Ref<Transform>& launcher : launchers) {
      if (!launcher || !launcher->GetGameObject()->ActiveInHierarchy()) continue;
      if (IsBotDead()) co_return;
      if (heliSupport && heliSupport->legal)
        TUtilities::SpwamRocket(rocketSource1, heliSupport->legal, botNet, launcher->Position(),
                                launcher->Rotation() * Quaternion::Euler(3, 0, 0), 140, false, true, kFriendRocket, 40,
                                5, 1);
      // The wait follows each usable launcher, even when there was no bot to fire at. Four active
      // launchers over 6 rounds take 24 s, so the volley can outlast the run that started it.
      co_await WaitForSeconds(1);
    }
  }
}

// ---- effect

void FighterSu30_Effect::CheckHp() {
  if (BotDead() || StepShown(kDamaged) || !botNet->Kind()) return;
  const auto& stats = *botNet->Kind();
  // lowHealthPercent is multiplied as it stands, so it has to be a share: 0.3 of a health of 1000
  // shows the smoke at 300.
  if (static_cast<float>(botNet->Health) <= stats.lowHealthPercent * stats.health) SetStep(kDamaged, true);
}

void FighterSu30_Effect::botDieByGun() {
  // No explosion is started here; StateAction sets it off when the dive ends.
  if (A262_Move) A262_Move->OnDead(true);
  if (!deadSteps.empty()) SetStep(kDamaged, true);
}

void FighterSu30_Effect::botDieByRocket() {
  if (A262_Move) A262_Move->OnDead(false);
  HeliExplosion();
}
