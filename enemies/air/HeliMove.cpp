/*
 * Flies a helicopter that runs at the player, fires while passing over, returns to a freshly drawn
 * start point and repeats. HeliMove and HeliShoot take turns through flags: the mover raises
 * isReadyAttack, the gun runs its timed burst and answers with isAttacked, and the mover then
 * turns back. The bot's events drive the rest: OnDead starts a life or a fall, and CheckHp can
 * turn a badly damaged helicopter into one that rams the player. Each frame decides first and
 * moves afterwards, so a new state takes effect at once.
 */
#include "enemies/air/HeliMove.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/HeliSHMove.h"

using VelmorFW::EventDriven::Bind;

// ---- life

void HeliMove::Awake() {
  myTrans = GetTransform();
  // Makes the first distance measured for the body pitch start from here and not from the origin.
  lastFarmePos = myTrans->Position();
  IsDeadAtor = Animator::StringToHash("IsDead");
}

void HeliMove::OnEnable() { startPos = myTrans->Position(); }

void HeliMove::Start() {
  target = TUtilities::TargetTrans();
  if (bot) {
    bot->IsDead.AddListener(Bind<&HeliMove::OnDead>(this));
    bot->IsHit1.AddListener(Bind<&HeliMove::CheckHp>(this));
    bot->IsHit2.AddListener(Bind<&HeliMove::CheckHp>(this));
    bot->IsHit3.AddListener(Bind<&HeliMove::CheckHp>(this));
    // OnDestroy removes the listeners only if this was reached.
    subscribed_ = true;
    // The report of this first spawn came before the helicopter listened: its life starts here.
    if (!bot->Dead) OnDead(false);
  }
}

void HeliMove::OnDestroy() {
  if (!bot || !subscribed_) return;
  bot->IsDead.RemoveListener(Bind<&HeliMove::OnDead>(this));
  bot->IsHit1.RemoveListener(Bind<&HeliMove::CheckHp>(this));
  bot->IsHit2.RemoveListener(Bind<&HeliMove::CheckHp>(this));
  bot->IsHit3.RemoveListener(Bind<&HeliMove::CheckHp>(this));
}

void HeliMove::Update() {
  SetState();
  StateAction();
}

void HeliMove::SetupSeting() {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = bot ? bot->Kind() : nullptr;
  if (!stats) return;
  // A configured speed of 0 keeps the component's own value.
  if (stats->moveSpeed != 0) moveSpeed = stats->moveSpeed;
  lowHealthPercent = stats->lowHealthPercent;
  // The configured value is in hundredths of a second; HeliShoot waits attackRate seconds before
  // each ray.
  attackRate = stats->attackRate / 100;
}

// Serves both ends of a life: false sets up a new one, true begins the fall.
void HeliMove::OnDead(bool deadState) {
  if (!deadState) {
    if (heliShoot) heliShoot->SetEnabled(true);
    target = TUtilities::TargetTrans();
    heliState = HeliState::MoveToPlayer;
    isDead = false;
    // Each life plays its own death.
    isPlayDead = false;
    if (ator) ator->SetBool(IsDeadAtor, false);
    GetNewStartPos();
    deadBecauseSuicide = false;
    savehorizonAngleSpeed = horizonAngleSpeed;
    SetupSeting();
    // CheckHp takes an active deadStep1 as a sign that the low-health step is done, so hiding it
    // arms that step for the new life.
    if (deadStep1) deadStep1->SetActive(false);
    return;
  }
  heliState = HeliState::OnDead;
  const int mask = heliShoot ? heliShoot->layerHit : 0;
  // The landing point is found once, at the moment of death, and Fall measures against it. Without
  // a gun the mask is 0, the ray hits nothing and the fallback applies.
  if (!Physics::Raycast(myTrans->Position(), Vector3(0, -1, 0), groundPosHit, 1000, mask)) {
    // Nothing below within the ray: the fall ends where the ray ended.
    groundPosHit = RaycastHit();
    groundPosHit.point = myTrans->Position() - Vector3(0, 1000, 0);
  }
  // Disabling the gun runs its OnDisable, which stops a burst in progress and clears the flags
  // shared with it.
  if (heliShoot) heliShoot->SetEnabled(false);
  if (audioSource && explosionClip) audioSource->PlayOneShot(explosionClip);
  if (deadStep1) deadStep1->SetActive(true);
}

void HeliMove::GetNewStartPos() {
  const float a = BattleRandom::Source().Range(minAngle, maxAngle);
  startPos = GetPosWithAngleAnDistance(PlayerPos(), a, startPosHight, startPosDistance);
}

Vector3 HeliMove::GetPosWithAngleAnDistance(Vector3 centerPos, float anbgle, float hightStartPos, float distance) {
  return HeliSHMove::GetPosWithAngleAnDistance(centerPos, anbgle, hightStartPos, distance);
}

void HeliMove::RotaToTarget(Vector3 targetPos) { TUtilities::RotaToTarget(myTrans, targetPos, horizonAngleSpeed); }

void HeliMove::PitchBodyTo(float pitch) {
  if (!heliBody) return;
  // The turn is limited to veticalAngleSpeed degrees per second, so a new target pitch is
  // approached gradually.
  heliBody->SetLocalRotation(Quaternion::RotateTowards(heliBody->LocalRotation(), Quaternion::Euler(pitch, 0, 0),
                                                       veticalAngleSpeed * Time::DeltaTime()));
}

void HeliMove::setHeliBodyRotationBySpeed() {
  const float d = Vector3::Distance(myTrans->Position(), lastFarmePos);
  lastFarmePos = myTrans->Position();
  // The pitch grows with the distance covered since the last call: 0.5 units with a factor of 20
  // give 10 degrees.
  PitchBodyTo(d * angleBodyOnMove);
}

// ---- damage

void HeliMove::CheckHp() {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = bot ? bot->Kind() : nullptr;
  if (!stats || !deadStep1 || deadStep1->ActiveSelf()) return;
  // lowHealthPercent is used as a fraction: 0.5 with a full health of 200 lets 100 or less
  // through.
  if (static_cast<float>(bot->Health) > lowHealthPercent * static_cast<float>(stats->health)) return;
  deadStep1->SetActive(true);
  if (!onSuicide || heliState == HeliState::OnDead || heliState == HeliState::OnSuicide) return;
  distanToTarget = Vector3::Distance(myTrans->Position(), PlayerPos());
  // Too near for a ramming run, it first flies off to gain distance. This is skipped on the
  // approach and while the gun is in its wait before firing.
  isStretchDistance = distanToTarget < static_cast<float>(distanceSuicide) && heliState != HeliState::MoveToPlayer &&
                      !(heliShoot && heliShoot->isReadySuicide);
  heliState = HeliState::OnSuicide;
  horizonAngleSpeed = savehorizonAngleSpeed + horizonAngleSpeedAddOnSuicide;
}

// ---- decisions

void HeliMove::SetState() {
  switch (heliState) {
    case HeliState::MoveToPlayer: {
      distanToTarget = Vector3::Distance(myTrans->Position(), PlayerPos());
      if (distanToTarget > attackDistance) return;
      heliState = HeliState::AttackTarget;
      // Level out on the heading; the body keeps the pitch it had.
      const Vector3 e = myTrans->EulerAngles();
      myTrans->SetRotation(Quaternion::Euler(0, e.y, 0));
      if (heliBody) heliBody->SetLocalRotation(heliBody->LocalRotation() * Quaternion::Euler(e.x, 0, 0));
      if (heliShoot) heliShoot->isReadySuicide = true;
      return;
    }
    case HeliState::AttackTarget:
      // isReadyAttack is raised again each frame until the gun reports its burst done; isAttacked
      // is used up here, so that one burst ends one pass.
      if (isAttacked) {
        heliState = HeliState::MoveBackStartPos;
        isAttacked = false;
      } else {
        isReadyAttack = true;
      }
      return;
    case HeliState::MoveBackStartPos:
      distanToTarget = Vector3::Distance(myTrans->Position(), startPos);
      if (distanToTarget > 3) return;
      GetNewStartPos();
      heliState = HeliState::MoveToPlayer;
      return;
    case HeliState::OnDead:
    // Neither state ends here: a fall lasts until the next life, and a ramming run until the
    // death.
    case HeliState::OnSuicide:
      return;
  }
}

// ---- motion

void HeliMove::StateAction() {
  const float dt = Time::DeltaTime();
  switch (heliState) {
    case HeliState::MoveToPlayer:
      // Set back on each approach frame, so the pass begins with a slight sink: at a speed of 30,
      // a factor of -0.2 is 6 units per second downward.
      HightAddOnAttack = -0.2f;
      myTrans->Translate(Vector3(0, 0, moveSpeed * dt));
      RotaToTarget(PlayerPos() + Vector3(0, attackHight, 0));
      setHeliBodyRotationBySpeed();
      return;
    case HeliState::AttackTarget: {
      speedAddOnAttack += attackSpeedUp;
      // The factor grows every frame, bending the sink into a climb. Nothing turns the helicopter
      // here, so it flies straight on along its heading.
      HightAddOnAttack += attackHightUp;
      const float s = moveSpeed + speedAddOnAttack;
      myTrans->Translate(Vector3(0, s * HightAddOnAttack * dt, s * dt));
      PitchBodyTo(attackAngle);
      return;
    }
    case HeliState::MoveBackStartPos:
      speedAddOnAttack = 0;
      HightAddOnAttack -= attackHightUp;
      // The climb left over from the pass fades out by the same step, and the floor of 0 keeps it
      // from becoming a sink.
      myTrans->Translate(Vector3(0, std::max(0.0f, HightAddOnAttack) * moveSpeed * dt, moveSpeed * dt));
      RotaToTarget(startPos);
      setHeliBodyRotationBySpeed();
      return;
    case HeliState::OnDead:
      Fall();
      return;
    case HeliState::OnSuicide:
      distanToTarget = Vector3::Distance(myTrans->Position(), PlayerPos());
      if (isStretchDistance && distanToTarget < static_cast<float>(distanceSuicide)) {
        myTrans->Translate(Vector3(0, moveSpeed * 0.01f * dt, moveSpeed * dt));
        RotaToTarget(startPos);
        setHeliBodyRotationBySpeed();
        return;
      }
      // Once far enough away, the flag stays down; otherwise coming back within distanceSuicide
      // would turn the helicopter away again.
      isStretchDistance = false;
      myTrans->Translate(Vector3(0, 0, moveSpeed * dt));
      RotaToTarget(PlayerPos());
      if (distanToTarget <= 3 && bot) {
        // Set before the damage, because the death may be reported during that call and Fall needs
        // to know its cause.
        deadBecauseSuicide = true;
        bot->BotTakeDamage(true, 1, 1000, false);
      }
      return;
  }
}

void HeliMove::Fall() {
  const float dt = Time::DeltaTime();
  if (myTrans->Position().y > groundPosHit.point.y && !isDead) {
    myTrans->Translate(Vector3(0, -30 * dt, 0));
    if (heliBody) {
      const Quaternion local = heliBody->LocalRotation();
      // The target lies 50 degrees ahead of the current rotation each time, so the body keeps
      // spinning at 500 degrees per second; a frame longer than 0.1 s is held to 50 degrees.
      heliBody->SetLocalRotation(Quaternion::RotateTowards(local, local * Quaternion::Euler(0, 50, 0), 500 * dt));
    }
    if (deadStep1) deadStep1->SetActive(true);
    return;
  }
  // The wreck is placed 10 above the landing point, where the height test would start the fall
  // again; this flag prevents that.
  isDead = true;
  myTrans->SetPosition(groundPosHit.point + Vector3(0, 10, 0));
  if (isPlayDead) return;
  if (ator) {
    ator->SetBool(IsDeadAtor, true);
    // Starts the clip about a third of the way in.
    ator->Play("Dead", 0, 0.339f);
  }
  isPlayDead = true;
  // Only a ramming death explodes here; the offset of 10 is taken off again to put the blast at
  // the landing point.
  if (deadBecauseSuicide)
    TUtilities::SpawmExplosion(explosionObject, bot, myTrans->Position() - Vector3(0, 10, 0), 0, true, false, 1, 0, 1);
}

// ---- the nose gun

void HeliShoot::Update() {
  // isReadyAttack stays raised during the burst, so isRunAttack is what prevents a restart on
  // every frame.
  if (!heliMove || !heliMove->isReadyAttack || isRunAttack) return;
  isRunAttack = true;
  StartAttack();
}

void HeliShoot::StartAttack() {
  if (attackCoroutine.IsRunning()) StopCoroutine(attackCoroutine);
  attackCoroutine = StartCoroutine(AttackProcess());
}

Routine HeliShoot::AttackProcess() {
  // One run takes 3.5 s: 1.5 s of waiting, 1.5 s of firing and 0.5 s of pause. The flag covers the
  // wait, when CheckHp lets a ramming run start without gaining distance first.
  isReadySuicide = true;
  co_await WaitForSeconds(1.5f);
  Show(muzzle, true);
  startBulletsHit();
  isReadySuicide = false;
  co_await WaitForSeconds(1.5f);
  Show(muzzle, false);
  co_await WaitForSeconds(0.5f);
  isRunAttack = false;
  if (heliMove) {
    // Hands the turn back to the mover, whose next SetState sends it to its start point.
    heliMove->isAttacked = true;
    heliMove->isReadyAttack = false;
  }
  isHitedTarget = false;
}

void HeliShoot::startBulletsHit() {
  if (bulletHitCoroutine.IsRunning()) StopCoroutine(bulletHitCoroutine);
  bulletHitCoroutine = StartCoroutine(BulletsHit());
}

Routine HeliShoot::BulletsHit() {
  while (true) {
    co_await WaitForSeconds(heliMove ? heliMove->attackRate : 0.1f);
    FireRay(muzzle);
    // Hiding the muzzle is the signal that ends this loop, so AttackProcess needs no other way to
    // stop it.
    if (!Shown(muzzle)) co_return;
  }
}

void HeliShoot::OnDisable() {
  if (attackCoroutine.IsRunning()) StopCoroutine(attackCoroutine);
  if (bulletHitCoroutine.IsRunning()) StopCoroutine(bulletHitCoroutine);
  // The stopped routine can no longer hide the muzzle itself.
  Show(muzzle, false);
  // A run cut short by the death is over: the next life starts its runs afresh.
  isRunAttack = false;
  isReadySuicide = false;
  isHitedTarget = false;
  if (heliMove) {
    // Both flags are cleared, so the next life neither fires before its approach is over nor skips
    // its first burst.
    heliMove->isReadyAttack = false;
    heliMove->isAttacked = false;
  }
}
