/*
 * Runs a helicopter that wanders between random spots round the player while its gun works on a
 * separate target. Each Update first picks a new target and spot if the current spot is reached,
 * then moves, tilts the body from the distance just covered, and last runs the gun. Flight and gun
 * share only the transform and GetTarget, which renews both the target and the spot. The gun's
 * rhythm comes from one running clock, attackCountTime, which is set back after each burst.
 */
#include "enemies/air/HeliSMove.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "enemies/air/HeliSTurret.h"
#include "ui/texts/LayerName.h"

namespace {
// The damage of one hit of this gun.
constexpr int32_t kShotDamage = 20;

Vector3 Level(Vector3 point, float y) { return {point.x, y, point.z}; }
}  // namespace

void HeliSMove::Awake() {
  myTrans = GetTransform();
  // Starting randomPos at the helicopter's own position counts as having arrived, and an equal
  // oldPos keeps the first Tilt from seeing a jump.
  oldPos = randomPos = myTrans->Position();
  attackPos = nullVector;
}

void HeliSMove::Start() {
  player = TUtilities::TargetTrans();
  GetTarget();
}

void HeliSMove::GetTarget() {
  // The ground ahead, along a fixed world direction 30 degrees below the horizon.
  const Vector3 ahead{0, -0.5f, 0.8660254f};
  // At 30 degrees the distance is twice the height: level ground 12 units below gives a range of
  // 24. If the ray misses, the previous range stays in use.
  if (Physics::Raycast(myTrans->Position(), ahead, groundHit, Mathf::Infinity, layerGround))
    attackRange = groundHit.distance;
  target = nullptr;
  if (Ref<BotManager> manager = BotManager::Instance())
    for (const Ref<Transform>& t : manager->HeliSupportTarget())
      if (t && Vector3::Distance(t->Position(), myTrans->Position()) > attackRange &&
          myTrans->Position().y - t->Position().y > 10) {
        // The first match in list order wins, not the nearest. With no match target stays null, so
        // the helicopter flies on and Gun holds its fire.
        target = t;
        break;
      }
  targetNet = target ? target->GetComponentInParent<BotNetwork>() : nullptr;
  GetRandomPos();
  heliState = State::MoveToRandomPos;
}

void HeliSMove::GetRandomPos() {
  if (player) {
    // Looks for a spot at least 60 units away, so that the next leg is a real flight. After 20
    // failed draws the last one is used anyway, which keeps the loop finite.
    for (int tries = 0; tries < 20; ++tries) {
      const float bearing = BattleRandom::Source().Range(minAngle, maxAngle);
      const float distance = static_cast<float>(BattleRandom::Source().Range(20, 80));
      const float height = static_cast<float>(BattleRandom::Source().Range(8, 15));
      randomPos = TUtilities::GetPosAroundTarget(*player, bearing, distance, height);
      if (Vector3::Distance(randomPos, myTrans->Position()) >= 60) break;
    }
  }
  // Each leg starts from rest and builds up its move and turn speeds again.
  tempMoveSpeed = temphorizonAngleSpeed = 0;
}

void HeliSMove::Update() {
  const float dt = Time::DeltaTime();
  if (Vector3::Distance(myTrans->Position(), randomPos) < 3) GetTarget();
  MoveToRandomPos(dt);
  Tilt(dt);
  Gun(dt);
}

void HeliSMove::MoveToRandomPos(float dt) {
  const Vector3 me = myTrans->Position();
  const float d = Vector3::Distance(me, randomPos);
  // The speed limit follows the distance left but never drops below minMoveSpeed: 50 units away
  // allows 50, while 10 units away still allows 20.
  const float m = std::max(d, minMoveSpeed);
  // Slows down on the last 35 units, to a third of its speed at most.
  if (d < 35 && tempMoveSpeed > m / 3) {
    // Braking takes off seven steps a frame, 0.14 by default, against 0.02 a frame when speeding
    // up.
    tempMoveSpeed -= 7 * stepMoveSpeed;
  } else if (tempMoveSpeed < m) {
    tempMoveSpeed += stepMoveSpeed;
  }
  myTrans->SetPosition(Vector3::MoveTowards(me, randomPos, tempMoveSpeed * dt));
  temphorizonAngleSpeed = std::min(temphorizonAngleSpeed + stepAngleSpeed, maxAngleSpeed);
  // Taken at the helicopter's own height, so this turn is yaw only; lean belongs to heliBody in
  // Tilt. Right above or below the spot no direction is left, and the rotation is kept.
  const Vector3 level = Level(randomPos, myTrans->Position().y) - myTrans->Position();
  if (level.SqrMagnitude() > 0)
    myTrans->SetRotation(
        Quaternion::Slerp(myTrans->Rotation(), Quaternion::LookRotation(level), temphorizonAngleSpeed * dt));
}

void HeliSMove::Tilt(float dt) {
  const Vector3 moved = myTrans->Position() - oldPos;
  oldPos = myTrans->Position();
  // Only the direction counts, not the speed. When the helicopter has not moved this is zero, and
  // the tilt eases back to level.
  const Vector3 local = moved.SqrMagnitude() > 0 ? myTrans->InverseTransformDirection(moved).Normalized() : Vector3();
  hTilt.x = Mathf::Lerp(hTilt.x, local.x * TurnTiltForce, dt);
  hTilt.y = Mathf::Lerp(hTilt.y, local.z * ForwardTiltForce, dt);
  if (heliBody)
    heliBody->SetLocalRotation(Quaternion::Euler(std::abs(hTilt.y), heliBody->LocalEulerAngles().y, -hTilt.x));
}

void HeliSMove::Gun(float dt) {
  // The clock stands still without a target, so waiting time is not saved up toward the next
  // burst.
  if (!target) {
    if (heliSTurret) heliSTurret->SettingAttack(false);
    return;
  }
  attackCountTime += dt;
  if (heliSTurret) heliSTurret->isRotaTurret = true;
  TUtilities::RotaToTarget(myTrans, Level(target->Position(), myTrans->Position().y), 10 + dt);
  // With the defaults the burst opens when the clock passes 3 and closes when it passes 4.
  const float burstStart = timeWaitToAttack + attackDelay;
  if (attackCountTime > burstStart && muzzle) {
    muzzle->GetGameObject()->SetActive(true);
    // The muzzle may show without firing: a shot also needs the target's bot and an active target.
    // At 0.3 seconds apart, a burst gives about four shots.
    if (attackCountTime - oldTimeAttack >= attackRate && targetNet && target->GetGameObject()->ActiveInHierarchy()) {
      oldTimeAttack = attackCountTime;
      Shoot();
    }
  }
  if (attackCountTime > burstStart + attackTime) {
    if (muzzle) {
      muzzle->SetLocalRotation(Quaternion::Euler(90, 0, 0));
      muzzle->GetGameObject()->SetActive(false);
    }
    // Goes back to 2, not 0, so the first burst comes after three seconds and later ones after a
    // pause of one. Resetting oldTimeAttack too keeps it from lying ahead of the clock, which
    // would block the next shots.
    attackCountTime = oldTimeAttack = timeWaitToAttack;
  }
  // Waits for the muzzle to be hidden, so a burst under way is finished before the next target is
  // picked.
  if (targetNet && targetNet->Health <= 0 && !MuzzleShown()) {
    if (heliSTurret) heliSTurret->SettingAttack(false);
    target = nullptr;
    targetNet = nullptr;
    GetTarget();
  }
}

void HeliSMove::Shoot() {
  // The default accuracy of 1 moves each component by up to 0.01, roughly half a degree per axis.
  const float a = attackAccuracy / 100;
  const Vector3 direction =
      muzzle->Forward() + Vector3(BattleRandom::Source().Range(-a, a), BattleRandom::Source().Range(-a, a),
                                  BattleRandom::Source().Range(-a, a));
  if (!Physics::Raycast(muzzle->Position(), direction, shootHit, Mathf::Infinity, layerHit)) return;
  // The layer of the struck object decides whether damage is dealt, and the damage goes to
  // targetNet, which Gun has checked before calling.
  if (shootHit.collider->GetGameObject()->Layer() == Layers::RemotePlayer) {
    HeliSTurret::ShowPooled(soldierHitEffectSource, shootHit.point);
    targetNet->BotTakeDamage(false, 1, kShotDamage, false);
  } else {
    HeliSTurret::ShowPooled(hitEffectSource, shootHit.point);
  }
}
