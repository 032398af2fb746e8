/*
 * Flies a transport that lands, unloads and leaves, as a chain of listeners on BoeingV22Action,
 * which Update publishes: a phase does its step, and when its point is reached it takes itself off
 * and adds the next. Tweens turn the hull, wings and door alongside, and their completions start
 * later steps such as unloading. The chain pauses on the ground until the carrier raises
 * SocketO_OutOfSpawn, which adds the departure. On death the effect class stops and disables the
 * controller, then drives the fall through its own DeadAction.
 */
#include "enemies/rotor/Boeing_V22_Controller.h"

#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/air/CurveCarrierKit.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The unit vector from `from` to `to`; where the two coincide the route has no direction of its
// own and takes the world's forward axis.
Vector3 Toward(Vector3 from, Vector3 to) {
  const Vector3 d = to - from;
  const float length = d.Magnitude();
  return length > 1e-4f ? d / length : Vector3::Forward();
}
Vector3 Mid(Vector3 a, Vector3 b) { return (a + b) * 0.5f; }
Ref<GameObject> Obj(const Ref<Transform>& t) { return t ? t->GetGameObject() : Ref<GameObject>(); }
}  // namespace

// ---- set-up

void Boeing_V22_Controller::OnEnable() {
  // The order matters: InitMovePoint reads the target found here, and InitBotSetting places the
  // transport with the points InitMovePoint worked out.
  InitValue();
  InitMovePoint();
  InitBotSetting();
}

void Boeing_V22_Controller::OnDisable() {
  // A transport taken out some other way must not keep the last flight's phases for the next.
  BoeingV22Action.RemoveAllListener();
  if (enemyCarryScrift && listeningCarry_)
    enemyCarryScrift->SocketO_OutOfSpawn.RemoveListener(Bind<&Boeing_V22_Controller::OnSpawnBotFinish>(this));
  listeningCarry_ = false;
}

void Boeing_V22_Controller::InitValue() {
  target = TUtilities::TargetTrans();
  // Each flag means a step is still to be done. The phases run again on every publish, so a step
  // clears its flag to happen once.
  moveSlown = speedUp = openBack = shakeBody = OnRotaUp = OnRotaDown = OnWingUp = true;
  rotaSpeed = 4;
  moveSpeed = 30;
  if (shadow) shadow->SetActive(false);
}

void Boeing_V22_Controller::InitMovePoint() {
  const Vector3 p = target ? target->Position() : Vector3::Zero();
  _attackPoint = botNet && botNet->House ? VelmorExtensions::ToVector3(botNet->House->SpawnPoints) : Vector3::Zero();
  attackPoint = _attackPoint + Vector3{0, 4.5f, 0};
  // The approach starts 500 m out on the level line from the player through the landing spot: on
  // the line itself, a player standing higher than the spot would put the start under the ground.
  spawnPoint = p + Toward(p, Vector3{_attackPoint.x, p.y, _attackPoint.z}) * 500 + Vector3{0, 64.5f, 0};
  // Halfway down the approach. With the player at the origin and the landing spot at (0, 0, 100),
  // spawnPoint is (0, 64.5, 500), attackPoint (0, 4.5, 100) and this point (0, 34.5, 300).
  startLandingPoint = Mid(attackPoint, spawnPoint);
  const Vector3 t{p.x, 4.5f, p.z};
  slopeTailPoint = attackPoint + Toward(t, attackPoint) * 10;
  // The way out leads from the spot over the player's side. In the same example out is (0, 204.5,
  // -400), pointDisable (0, 102.25, -400) and pointMoveOut (0, 104.5, -150).
  const Vector3 out = _attackPoint + Toward(_attackPoint, p) * 500 + Vector3{0, 204.5f, 0};
  pointDisable = {out.x, out.y / 2, out.z};
  pointMoveOut = Mid(out, attackPoint);
}

void Boeing_V22_Controller::InitBotSetting() {
  GetTransform()->SetPosition(spawnPoint);
  GetTransform()->LookAt(attackPoint);
  // The flight moves moveBody and not the root placed above, so the offset left by an earlier
  // flight has to be cleared.
  if (moveBody) moveBody->SetLocalPositionAndRotation({0, 3.36f, 0}, Quaternion::Identity());
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  if (wingRota) wingRota->SetLocalEulerAngles({90, 0, 0});
  if (door) door->SetLocalRotation(Quaternion::Identity());
  BoeingV22Action.AddListener(Bind<&Boeing_V22_Controller::MoveToLandingPoint>(this));
  if (enemyCarryScrift && !listeningCarry_) {
    enemyCarryScrift->SocketO_OutOfSpawn.AddListener(Bind<&Boeing_V22_Controller::OnSpawnBotFinish>(this));
    listeningCarry_ = true;
  }
}

// Phases add and remove listeners from inside this call, so Publish has to tolerate changes to its
// list while it runs.
void Boeing_V22_Controller::Update() { BoeingV22Action.Publish(); }

// ---- moving and turning

void Boeing_V22_Controller::MoveForward(const Ref<Transform>& body, float speed) {
  if (body) body->SetPosition(body->Position() + body->Forward() * (speed * Time::DeltaTime()));
}

void Boeing_V22_Controller::RotateOnMove(const Ref<Transform>& body, Vector3 destination, float rotaSpeedIn) {
  TUtilities::RotaToTarget(body, destination, rotaSpeedIn);
  TUtilities::TiltBodyOnMoveX(body, moveSpeed, moveSpeed, multConstX, tiltSpeedX, 15);
  TUtilities::TiltBodyOnMoveZ(body, body, destination, tiltSpeedZ, 25);
}

float Boeing_V22_Controller::GetGroundSlope() {
  auto samples = CurveCarrierKit::MeshSamples(attackPoint, slopeTailPoint, 100);
  // With no ground samples the slope counts as 0 and the hull settles level.
  if (!samples) return 0;
  const Vector3 b = samples->second;
  groundDir = {_attackPoint.x - b.x, 0, _attackPoint.z - b.z};
  return CurveCarrierKit::Slope(samples->first, b, groundDir);
}

// ---- the phases

void Boeing_V22_Controller::MoveToLandingPoint() {
  MoveForward(moveBody, moveSpeed);
  RotateOnMove(moveBody, startLandingPoint, rotaSpeed);
  // At speed 30 a frame of 1/60 s covers 0.5, so the body does not jump across this radius; a
  // higher speed needs a wider one.
  if (Vector3::Distance(moveBody->Position(), startLandingPoint) > 1) return;
  BoeingV22Action.RemoveListener(Bind<&Boeing_V22_Controller::MoveToLandingPoint>(this));
  BoeingV22Action.AddListener(Bind<&Boeing_V22_Controller::BoeingStartLanding>(this));
  landSlope = GetGroundSlope();
}

void Boeing_V22_Controller::BoeingStartLanding() {
  MoveForward(moveBody, moveSpeed);
  TUtilities::RotaToTarget(moveBody, attackPoint, rotaSpeed);
  if (moveSlown) {
    const float before = moveSpeed;
    moveSpeed -= timeOut;
    // The test uses the speed before the subtraction, so it can dip under 5 for one call: with
    // timeOut 2, 6 becomes 4, and the next call pins it at 5.
    if (before <= 5) {
      moveSpeed = 5;
      moveSlown = false;
    }
  }
  // WingRotaUp and BodyRotaUp are one-shot listeners: each clears its flag, takes itself off and
  // leaves the turning to a 6 s tween.
  if (OnWingUp) BoeingV22Action.AddListener(Bind<&Boeing_V22_Controller::WingRotaUp>(this));
  if (OnRotaUp) BoeingV22Action.AddListener(Bind<&Boeing_V22_Controller::BodyRotaUp>(this));
  const float distance = Vector3::Distance(moveBody->Position(), attackPoint);
  // Settling starts at 2 units, before the phase ends at 0.5. The hull pitches to the ground's
  // slope for 2.5 s, and that completion opens the door. The sideways rock starts after 1.5 s and
  // overlaps it, which works because it turns another axis.
  if (distance <= 2 && shakeBody) {
    shakeBody = false;
    const Ref<GameObject> body = Obj(rotaBody);
    Tween::DelayedCall(body, 1.5f, [body] {
      if (!body) return;
      Tween::RotateLocalZ(body, 1.5f, 1).SetEase(Ease::OutBack).OnComplete([body] {
        if (body) Tween::RotateLocalZ(body, 0, 1).SetEase(Ease::InSine);
      });
    });
    Ref<Boeing_V22_Controller> self = SelfRef(this);
    Tween::RotateLocalX(body, landSlope, 2.5f).SetEase(Ease::InOutBack).OnComplete([self] {
      if (!self) return;
      self->StartSpawnBot();
      if (self->shadow) self->shadow->SetActive(true);
    });
  }
  if (distance <= 0.5f) {
    BoeingV22Action.RemoveListener(Bind<&Boeing_V22_Controller::BoeingStartLanding>(this));
    // Re-arms steps for the rest of the stay: openBack for LeavingLater, OnRotaDown for whichever
    // of BodyRotaDown and BoeingMoveOut comes next. The speed of 2 is where the departure begins
    // to accelerate.
    openBack = true;
    OnRotaDown = true;
    rotaSpeed = 5;
    moveSpeed = 2;
  }
}

void Boeing_V22_Controller::WingRotaUp() {
  OnWingUp = false;
  BoeingV22Action.RemoveListener(Bind<&Boeing_V22_Controller::WingRotaUp>(this));
  if (!wingRota) return;
  wingRota->SetLocalEulerAngles({90, 0, 0});
  Tween::RotateLocalX(wingRota->GetGameObject(), 0, 6);
}

void Boeing_V22_Controller::BodyRotaUp() {
  OnRotaUp = false;
  BoeingV22Action.RemoveListener(Bind<&Boeing_V22_Controller::BodyRotaUp>(this));
  Ref<Boeing_V22_Controller> self = SelfRef(this);
  Tween::RotateLocalX(Obj(rotaBody), -5, 6).SetEase(Ease::OutCubic).OnComplete([self] {
    if (self && self->OnRotaDown)
      self->BoeingV22Action.AddListener(Bind<&Boeing_V22_Controller::BodyRotaDown>(self.Get()));
  });
}

void Boeing_V22_Controller::BodyRotaDown() {
  OnRotaDown = false;
  BoeingV22Action.RemoveListener(Bind<&Boeing_V22_Controller::BodyRotaDown>(this));
  if (openBack) OpenBackAndMoveWheel(true, 0.4f, {});
  Tween::RotateLocalX(Obj(rotaBody), 2, 5).SetEase(Ease::OutSine);
}

void Boeing_V22_Controller::StartSpawnBot() {
  Ref<Boeing_V22_Controller> self = SelfRef(this);
  Tween::RotateLocalX(Obj(door), -55, 1.5f).OnComplete([self] {
    // A transport killed while its ramp opened has had its soldiers counted by the carrier.
    if (self && !self->IsBotDead() && self->enemyCarryScrift) self->enemyCarryScrift->SpawnBot();
  });
}

void Boeing_V22_Controller::OnSpawnBotFinish() {
  BoeingV22Action.AddListener(Bind<&Boeing_V22_Controller::BoeingMoveOut>(this));
}

void Boeing_V22_Controller::BoeingMoveOut() {
  if (shadow) shadow->SetActive(false);
  Ref<Boeing_V22_Controller> self = SelfRef(this);
  // The first call only starts closing the door; the transport stays put for those 2 s, until the
  // completion sets moveOut.
  if (openDoor) {
    openDoor = false;
    Tween::RotateLocalX(Obj(door), 0, 2).OnComplete([self] {
      if (!self) return;
      self->moveOut = true;
      self->speedUp = true;
    });
  }
  if (moveOut) {
    if (speedUp) {
      const float before = moveSpeed;
      moveSpeed += timeOut;
      if (before >= 30) {
        moveSpeed = 30;
        speedUp = false;
      }
    }
    // Moves straight to the point whatever way the body faces, and cannot overshoot it, so the
    // distance test below is met.
    moveBody->SetPosition(Vector3::MoveTowards(moveBody->Position(), pointMoveOut, moveSpeed * Time::DeltaTime()));
    if (OnRotaDown) {
      OnRotaDown = false;
      const Ref<GameObject> body = Obj(rotaBody);
      Tween::RotateLocalX(body, 7, 5).OnComplete([body] {
        if (body) Tween::RotateLocalX(body, 0, 15);
      });
    }
  }
  // Scheduled on every call, but the first one to fire does the work: openBack and onWingDown are
  // cleared then, and later ones find nothing to do.
  Tween::DelayedCall(GetGameObject(), 2, [self] {
    if (self) self->LeavingLater();
  });
  if (Vector3::Distance(moveBody->Position(), pointMoveOut) > 5) return;
  BoeingV22Action.RemoveListener(Bind<&Boeing_V22_Controller::BoeingMoveOut>(this));
  BoeingV22Action.AddListener(Bind<&Boeing_V22_Controller::MoveBehind>(this));
  rotaSpeed = 5;
  Tween::RotateLocalX(Obj(rotaBody), 0, 3);
}

void Boeing_V22_Controller::LeavingLater() {
  if (openBack) OpenBackAndMoveWheel(false, 1, Bind<&Boeing_V22_Controller::GearDownAgain>(this));
  if (onWingDown && wingRota) {
    onWingDown = false;
    wingRota->SetLocalEulerAngles({0, 0, 0});
    Tween::RotateLocalX(wingRota->GetGameObject(), 90, 6);
  }
}

// Runs when wheelPath has already reached 1, so what changes is that the listBacks objects are
// switched on again.
void Boeing_V22_Controller::GearDownAgain() { OpenBackAndMoveWheel(true, 1, {}); }

void Boeing_V22_Controller::MoveBehind() {
  MoveForward(moveBody, moveSpeed);
  TUtilities::RotaToTarget(rotaBody, pointDisable, 1);
  StartCoroutine(DisableObj(GetGameObject(), 10));
}

Routine Boeing_V22_Controller::DisableObj(Ref<GameObject> obj, float timeWait) {
  co_await WaitForSeconds(timeWait);
  BoeingV22Action.RemoveAllListener();
  if (!obj) co_return;
  // Flying off is not a kill: the bot manager takes the transport out as hidden.
  Ref<BotManager> manager = BotManager::Instance();
  // The manager is used only for this transport while it lives; another object, a dead bot or an
  // absent manager leads to plain deactivation.
  if (obj == GetGameObject() && manager && !IsBotDead())
    manager->HideBot(botNet, false, 0);
  else
    obj->SetActive(false);
}

void Boeing_V22_Controller::OpenBackAndMoveWheel(bool open, float Yvalue,
                                                 VelmorFW::EventDriven::Delegate<void()> onComplete) {
  openBack = false;
  for (const Ref<GameObject>& part : listBacks)
    if (part) part->SetActive(open);
  // Without a wheelPath there is no tween to complete, so onComplete is not called.
  if (!wheelPath) return;
  Ref<Boeing_V22_Controller> self = SelfRef(this);
  Tween::MoveLocalY(wheelPath->GetGameObject(), Yvalue, 5).OnComplete([self, onComplete] {
    if (self) onComplete.CallIfSet();
  });
}

void Boeing_V22_Controller::OnDead(bool isDead) {
  if (!isDead) return;
  BoeingV22Action.RemoveAllListener();
  // The fall moves moveBody and rotaBody itself, and a tween still running on either would pull
  // against it. Door, wing and wheel tweens are not killed here, which is why StartSpawnBot checks
  // for death when the door is open.
  if (rotaBody) Tween::Kill(rotaBody->GetGameObject());
  if (moveBody) Tween::Kill(moveBody->GetGameObject());
}

// ---- the effect

void Boeing_V22_Effect::OnEnable() {
  DeadAction.RemoveAllListener();
  dropSpeedCound = 0;
  // Undoes the disabling done by OnHealthChange at the last death.
  if (moveScript) moveScript->SetEnabled(true);
  if (moveBody) moveBody->SetLocalPositionAndRotation({0, 3.36f, 0}, Quaternion::Identity());
  if (rotaBody) rotaBody->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  if (botNet && !listening_) {
    botNet->SocketO_HealthChanged.AddListener(Bind<&Boeing_V22_Effect::OnHealthChange>(this));
    listening_ = true;
  }
  DeActiveAllSteps();
}

void Boeing_V22_Effect::OnDisable() {
  if (botNet && listening_)
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&Boeing_V22_Effect::OnHealthChange>(this));
  listening_ = false;
}

void Boeing_V22_Effect::Update() { DeadAction.Publish(); }

void Boeing_V22_Effect::OnHealthChange(int /*health*/) {
  if (botNet && botNet->Dead) {
    OnStep1();
    if (moveScript) {
      // Has to come before the disabling, and the health listener is removed below so that a
      // further health change cannot add the fall a second time.
      moveScript->OnDead(true);
      moveScript->SetEnabled(false);
    }
    CaculateDirectionDead();
    DeadAction.AddListener(Bind<&Boeing_V22_Effect::OnLandDown>(this));
    if (listening_) botNet->SocketO_HealthChanged.RemoveListener(Bind<&Boeing_V22_Effect::OnHealthChange>(this));
    listening_ = false;
  }
  Ref<BotNetwork::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  if (kind && TUtilities::GetCurrentPercentHP(botNet) <= kind->lowHealthPercent) OnStep1();
}

// Normalized this is about (0, -0.62, 0.78), a descent of some 39 degrees.
void Boeing_V22_Effect::CaculateDirectionDead() { dropDri = Vector3{0, -80, 100}.Normalized(); }

void Boeing_V22_Effect::OnLandDown() {
  // Advances by 0.5 per second, so after 2 s of falling DiveStep gets 1.
  dropSpeedCound += 0.5f * Time::DeltaTime();
  CurveCarrierKit::DiveStep(moveBody, rotaBody, dropDri, dropSpeed, rotaBodyOnDead, rotaSpeedOnDead, dropSpeedCound);
  // The capsule spans nose to tail, so whichever part of the hull meets the ground first ends the
  // fall. Both end points must be assigned for a touch to be found.
  const bool touched = headAirPlane && tailAirPlane &&
                       Physics::CheckCapsule(headAirPlane->Position(), tailAirPlane->Position(), 0.3f, groundLayer);
  if (touched) DeadStep();
}

void Boeing_V22_Effect::DeadStep() {
  Show(bodyRoot, false);
  Show(deadAtor, true);
  if (bodyRoot)
    TUtilities::SpawmExplosion(deadEffect, 0, 0, bodyRoot->GetTransform()->Position(), false,
                               TUtilities::ShooterId(botNet), false, 50, 20, 1);
  if (!steps.empty()) Show(steps.front().effectObj, false);
  DeadAction.RemoveAllListener();
}
