/*
 * Flies the circling helicopter as a small state machine, with its side gun and its two deaths
 * attached. SetState decides when a state ends and sets the next destination, while StateAction
 * moves the helicopter according to the current state. Entering Attack publishes onAttack with the
 * player's side, and HeliSHShoot answers with one coroutine that times the pass and another that
 * fires. HeliSHEffect reports a death through StartDive or StopOnDeath. Both enter OnDead, which
 * SetState never leaves; only InitAirPlane or OnDead(false) puts the helicopter back on the
 * approach.
 */
#include "enemies/air/HeliSHMove.h"

#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kDegToRad = 0.017453292f;
const Vector3 kUp{0, 1, 0};
const Vector3 kDown{0, -1, 0};
}  // namespace

// ---- set-up and helpers

void HeliSHMove::InitAirPlane() {
  // A pooled helicopter flies its new life from the approach, whatever state its last one ended in.
  heliSHState = HeliSHState::MoveToPlayer;
  diving = false;
  SetDestination(GetDestination(HeliSHState::MoveToPlayer));
  moveAroundVector = GetAngleTarget() > 0 ? kDown : kUp;
}

// Writes both copies of the point together: StateAction steers by destination, and des must not be
// left holding an older point.
void HeliSHMove::SetDestination(Vector3 point) {
  destination = point;
  des.destination = point;
}

// Bearing in degrees on the ground plane, from the x axis toward z, within -180 to 180; height is
// ignored. An endPos straight along +z gives 90.
float HeliSHMove::GetAngleOfTwoPoin(Vector3 Startpos, Vector3 endPos) {
  return std::atan2(endPos.z - Startpos.z, endPos.x - Startpos.x) / kDegToRad;
}

Vector3 HeliSHMove::GetPosWithAngleAnDistance(Vector3 centerPos, float anbgle, float hightStartPos, float distance) {
  // Measured from the world x axis toward z: the compass form turned by a quarter.
  return TUtilities::GetPosWithAngleAnDistanceGolbal(centerPos, 90 - anbgle, distance, hightStartPos);
}

float HeliSHMove::GetAngleTarget() {
  if (!myTrans) return resultAngle = 0;
  // Positive means the player is on the left of the nose, negative on the right. SetState relies
  // on this sign for the turning direction and for the gun it calls.
  resultAngle = Vector3::SignedAngle(PlayerPos() - myTrans->Position(), myTrans->Forward(), kUp);
  return resultAngle;
}

Vector3 HeliSHMove::GetDestination(HeliSHState state) {
  const Vector3 player = PlayerPos();
  switch (state) {
    case HeliSHState::MoveToPlayer: {
      // The bearing of the helicopter as seen from the player, moved a quarter circle to a random
      // side. From a bearing of 30 it becomes 120, or -60, which is wrapped to 300.
      float b = GetAngleOfTwoPoin(player, myTrans ? myTrans->Position() : player);
      b += BattleRandom::Source().Value() <= 0.5f ? -90.0f : 90.0f;
      if (b < 0) b += 360;
      if (b > 360) b -= 360;
      return GetPosWithAngleAnDistance(player, b, attackHight, attackDistance);
    }
    case HeliSHState::MoveToStartPos: {
      const float y = myTrans ? myTrans->EulerAngles().y : 0.0f;
      return GetPosWithAngleAnDistance(player, y, startPosHight, startPosDistance);
    }
    default:
      // Attack and OnDead have no destination of their own; StateAction does not steer by one in
      // those states.
      return Vector3::Zero();
  }
}

void HeliSHMove::RotaToTarget(Vector3 targetPos) { TurnTo(targetPos, horizonAngleSpeed); }

// ---- decisions

void HeliSHMove::SetState() {
  if (!myTrans) return;
  switch (heliSHState) {
    case HeliSHState::MoveToPlayer: {
      if (!Arrived()) return;
      heliSHState = HeliSHState::Attack;
      // Must restart here, or the time counted in the last pass would end this one early.
      attackDurationCount = 0;
      const float a = GetAngleTarget();
      // The side is settled once, on entry, and kept for the whole arc. With the player on the
      // left the helicopter circles about the down axis, which is anticlockwise seen from above,
      // so the player stays on its left.
      if (a > 0) {
        addZrota = 10;
        angleAdd = -0.05f;
        moveAroundVector = kDown;
      } else {
        addZrota = -10;
        angleAdd = 0.05f;
        moveAroundVector = kUp;
      }
      onAttack.Publish(a > 0);
      return;
    }
    case HeliSHState::Attack:
      // Counted once per decision, not once per frame: the arc lasts longer than attackDuration.
      attackDurationCount += Time::DeltaTime();
      if (attackDurationCount > attackDuration) {
        heliSHState = HeliSHState::MoveToStartPos;
        SetDestination(GetDestination(HeliSHState::MoveToStartPos));
      }
      return;
    case HeliSHState::MoveToStartPos:
      if (!Arrived()) return;
      heliSHState = HeliSHState::MoveToPlayer;
      SetDestination(GetDestination(HeliSHState::MoveToPlayer));
      // The point just set is only a first aim; the coroutine draws it again later, from where the
      // player is by then.
      StartCoroutine(ChangeToAttackDestination());
      return;
    case HeliSHState::OnDead:
      return;
  }
}

Routine HeliSHMove::ChangeToAttackDestination() {
  // With the default 150 this waits about 5.4 seconds.
  co_await WaitForSeconds(startPosDistance / 28);
  // The state is read after the wait, not before it. If Attack has begun meanwhile, the zero point
  // set here is not flown to, and leaving Attack sets a new one.
  SetDestination(GetDestination(heliSHState));
}

// ---- motion

void HeliSHMove::StateAction() {
  if (!myTrans) return;
  const float dt = Time::DeltaTime();
  switch (heliSHState) {
    case HeliSHState::MoveToPlayer:
    case HeliSHState::MoveToStartPos:
      Forward(moveSpeed);
      RotaToTarget(destination);
      return;
    case HeliSHState::Attack: {
      // Added per frame, not per second: the bank starts at 10 degrees on either side and shrinks
      // by 0.05 a frame, reaching level after 200 frames.
      addZrota += angleAdd;
      const Vector3 player = PlayerPos();
      const Vector3 look = player - myTrans->Position();
      // LookRotation needs a direction, so the turn is skipped when the helicopter is practically
      // at the player's position.
      if (look.SqrMagnitude() > 1e-8f) {
        // Looks at the player, then yaws a quarter turn away so that a flank faces him. For the
        // down axis, y is -1 and the yaw is +90, which puts the player on the left.
        const Quaternion wanted =
            Quaternion::LookRotation(look, kUp) * Quaternion::Euler(0, moveAroundVector.y * -90, addZrota);
        myTrans->SetRotation(Quaternion::RotateTowards(myTrans->Rotation(), wanted, horizonAngleSpeed * dt));
      }
      // Here moveSpeed counts as degrees per second round the player, so the ground speed grows
      // with the distance from him.
      myTrans->RotateAround(player, moveAroundVector, moveSpeed * dt);
      return;
    }
    case HeliSHState::OnDead:
      if (diving) Dive();
      return;
  }
}

// ---- damage and death

void HeliSHMove::CheckHp() {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = bot ? bot->Kind() : nullptr;
  if (!deadStep1 || deadStep1->ActiveSelf() || !stats) return;
  // Compared as floats so that half of an odd maximum is not rounded: with 75 health the smoke
  // starts at 37. Once it shows, the test above ends the check early.
  if (static_cast<float>(bot->Health) <= 0.5f * static_cast<float>(stats->health)) deadStep1->SetActive(true);
}

void HeliSHMove::OnDead(bool deadState) {
  if (deadState) {
    heliSHState = HeliSHState::OnDead;
    if (heliBody) heliBody->GetGameObject()->SetActive(false);
    if (deadStep2) deadStep2->SetActive(true);
    if (myTrans) ShowImpact(heliExplosionObj, myTrans->Position());
  } else {
    heliSHState = HeliSHState::MoveToPlayer;
  }
  if (deadStep1) deadStep1->SetActive(deadState);
}

// Both fields are needed: StateAction calls Dive only in OnDead and only while diving is set.
void HeliSHMove::StartDive() {
  heliSHState = HeliSHState::OnDead;
  diving = true;
  StartGunDive();
}

void HeliSHMove::StopOnDeath() {
  heliSHState = HeliSHState::OnDead;
  diving = false;
}

void HeliSHMove::Dive() {
  FallStep(dropSpeedOnTime);
  // Without rotaBody the helicopter still falls, but it neither spins nor tests for a crash.
  if (!rotaBody) return;
  Vector3 local = rotaBody->LocalEulerAngles();
  local.y += 2;  // the spin, per frame
  rotaBody->SetLocalEulerAngles(local);
  // Taken after the spin, so the capsule, reaching 4.5 units ahead and behind, matches the body as
  // now turned.
  const Vector3 p = rotaBody->Position();
  const Vector3 f = rotaBody->Forward();
  if (!Crashed(p + f * 4.5f, p - f * 4.5f, 1, groundMask)) return;
  // Cleared before the explosion, so the next frame does not dive or explode again.
  diving = false;
  if (Ref<AirPlaneEffectBase> effect = GetGameObject()->GetComponent<AirPlaneEffectBase>()) effect->HeliExplosion();
}

// ---- the door guns

void HeliSHShoot::Awake() {
  heliSHMove = GetGameObject()->GetComponent<HeliSHMove>();
  // Paired with the removal in OnDestroy, which must name the same method and object, or the mover
  // would keep a listener to a destroyed gun.
  if (heliSHMove) heliSHMove->onAttack.AddListener(Bind<&HeliSHShoot::StartAttack>(this));
}

void HeliSHShoot::OnDestroy() {
  if (heliSHMove) heliSHMove->onAttack.RemoveListener(Bind<&HeliSHShoot::StartAttack>(this));
}

void HeliSHShoot::OnDisable() {
  // A pass cut short when the helicopter leaves the battle leaves no gun showing for its next life.
  Show(muzzleLeft, false);
  Show(muzzleRight, false);
}

void HeliSHShoot::StartAttack(bool isLeftIn) {
  if (onAttackCoroutine.IsRunning()) StopCoroutine(onAttackCoroutine);
  onAttackCoroutine = StartCoroutine(OnAttackAction(isLeftIn));
}

Routine HeliSHShoot::OnAttackAction(bool inPutIsLeft) {
  // Gives the new pass its one possible hit on the player.
  isHitedTarget = false;
  isLeft = inPutIsLeft;
  co_await WaitForSeconds(1);
  // A helicopter shot down before its gun opens fire stays silent.
  if (BotDead()) co_return;
  // Held in a local so that the muzzle shown is also the one hidden three seconds later.
  const Ref<Transform> muzzle = SideMuzzle();
  Show(muzzle, true);
  // Must follow Show: the firing loop runs only while a muzzle is visible, so hiding the muzzle is
  // also what ends it.
  startBulletsHit();
  co_await WaitForSeconds(3);
  Show(muzzle, false);
}

void HeliSHShoot::startBulletsHit() {
  if (bulletHitCoroutine.IsRunning()) StopCoroutine(bulletHitCoroutine);
  bulletHitCoroutine = StartCoroutine(BulletsHit());
}

Routine HeliSHShoot::BulletsHit() {
  while (Shown(muzzleLeft) || Shown(muzzleRight)) {
    // The gun of a dead helicopter falls silent at once.
    if (BotDead()) {
      Show(muzzleLeft, false);
      Show(muzzleRight, false);
      co_return;
    }
    FireRay(SideMuzzle());
    // At the default 0.2 seconds, a three-second pass fires about 15 bullets.
    co_await WaitForSeconds(heliSHMove ? heliSHMove->attackRate : 0.2f);
  }
}

// ---- the deaths

void HeliSHEffect::botDieByGun() {
  // No explosion yet: Dive triggers it on the crash, through the effect component found on the
  // mover's own object.
  if (moveScript) moveScript->StartDive();
}

void HeliSHEffect::botDieByRocket() {
  HeliExplosion();
  if (moveScript) moveScript->StopOnDeath();
}
