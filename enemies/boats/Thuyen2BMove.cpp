/*
 * Takes a craft through a chain of phases: run in, lower the door, unload through the carrier,
 * raise the door, run out. A phase samples its curve at timeCount and, when done, removes itself,
 * zeroes the clock and starts what follows. Between the two door phases the carrier sets the pace,
 * through DoorInAction, the walk-out component and the SocketO_OutOfSpawn event. Closing and
 * leaving replay the opening and run-in curves backwards from saveTime. OnDead cuts in at whatever
 * point by clearing the chain and starting the dive.
 */
#include "enemies/boats/Thuyen2BMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/CurveCarrier.h"
#include "engine/physics/Physics.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Moves the last key of `curve` to `time`, keeping its value.
void MoveLastKeyTo(AnimationCurve& curve, float time) {
  // Keys at 0, 1 and 2 s with a time of 3 become 0, 1 and 3. The time should lie past the key
  // before it, because StartSpawnBot then picks keys by their place from the end. An empty curve
  // stays empty.
  const int n = curve.Length();
  if (n == 0) return;
  Keyframe k = curve[n - 1];
  k.time = time;
  curve.MoveKey(n - 1, k);
}
// Gives key `fromEnd` counted from the end (1: the last) the value `value`, keeping its time.
void SetKeyValueFromEnd(AnimationCurve& curve, int fromEnd, float value) {
  const int i = curve.Length() - fromEnd;
  // A curve too short for the request is left alone: one key and fromEnd 2 give index -1.
  if (i < 0) return;
  Keyframe k = curve[i];
  k.value = value;
  curve.MoveKey(i, k);
}
}  // namespace

void Thuyen2BMove::OnEnable() {
  VehicleMoveBase::OnEnable();
  timeCount = 0;
  if (enemyCarry) {
    // Paired with the removal in OnDisable, so a reused craft does not hear the event twice.
    enemyCarry->SocketO_OutOfSpawn.AddListener(Bind<&Thuyen2BMove::SpwamBotDone>(this));
  }
  if (rotaDoorIn) rotaDoorIn->GetGameObject()->SetActive(true);
  if (rotaDoor) rotaDoor->SetLocalRotation(Quaternion::Euler(0, 0, openDoor.Evaluate(0)));
  if (rotaDoorIn) rotaDoorIn->SetLocalRotation(Quaternion::Euler(0, 0, openDoorIn.Evaluate(0)));
  if (moveBody) {
    moveBody->GetGameObject()->SetActive(false);
    // StartBoad measures the attack point from here, so the body must not still be at sea.
    moveBody->SetLocalPosition(Vector3::Zero());
  }
  StartCoroutine(StartBoad());
}

void Thuyen2BMove::OnDisable() {
  VehicleMoveBase::OnDisable();
  if (enemyPos) enemyPos->GetGameObject()->SetActive(false);
  if (enemyCarry) {
    enemyCarry->SocketO_OutOfSpawn.RemoveListener(Bind<&Thuyen2BMove::SpwamBotDone>(this));
  }
  if (moveBody) {
    // Parks the body at the start of the run, whichever phase was cut short.
    moveBody->SetLocalPosition({0, 0, moveInCurve.Evaluate(0)});
    moveBody->GetGameObject()->SetActive(false);
  }
}

void Thuyen2BMove::Update() {
  timeCount += Time::DeltaTime();
  VehicleMoveBase::Update();
}

Routine Thuyen2BMove::StartBoad() {
  co_await WaitForNextFrame();
  if (botNet && botNet->House && botNet->House->AttackPoint) {
    const Vector3 attack = VelmorExtensions::ToVector3(botNet->House->AttackPoint);
    myTrans->SetRotation(Quaternion::Euler(0, TUtilities::GetAngleOfTwoPoinY(attack, myTrans->Position()), 0));
    if (moveBody) localPositionZ = moveBody->InverseTransformPoint(attack).x;
  } else {
    myTrans->SetRotation(Quaternion::Identity());
  }
  CurveCarrier::RebuildRunIn(moveInCurve, localPositionZ, botNet);
  // Comes after the wait and the rebuild, so the run is sampled from 0.
  timeCount = 0;
  if (moveBody) {
    moveBody->SetLocalPosition({0, 0, localPositionZ});
    moveBody->GetGameObject()->SetActive(true);
  }
  if (effectIn) effectIn->SetActive(true);
  if (effectOut) effectOut->SetActive(false);
  vehicleAction.Add(Bind<&Thuyen2BMove::MoveInAction>(this));
}

void Thuyen2BMove::MoveInAction() {
  const float t = timeCount;
  if (moveBody) moveBody->SetLocalPosition({0, 0, moveInCurve.Evaluate(t)});
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Euler(rotaX.Evaluate(t), 0, rotaZ.Evaluate(t)));
  if (t < CurveCarrier::EndTime(moveInCurve)) return;
  vehicleAction.Remove(Bind<&Thuyen2BMove::MoveInAction>(this));
  // Without this the door would start at the run's time: after a 12 s run, a 2 s opening would be
  // over in its first frame.
  timeCount = 0;
  vehicleAction.Add(Bind<&Thuyen2BMove::OpenDoor>(this));
}

void Thuyen2BMove::OpenDoor() {
  const float t = timeCount;
  if (rotaDoor) rotaDoor->SetLocalRotation(Quaternion::Euler(0, 0, openDoor.Evaluate(t)));
  if (t < CurveCarrier::EndTime(openDoor)) return;
  vehicleAction.Remove(Bind<&Thuyen2BMove::OpenDoor>(this));
  timeCount = 0;
  StartCoroutine(StartSpawnBot());
}

// The exit point itself serves as the probe, so its parent's frame turns the hit into a local
// height. Upright and unscaled, a start at height 10 with ground 11 below gives -1. On a miss it
// stays at `local` and hitPoint is untouched, so the caller has to restore the position.
bool Thuyen2BMove::FitExitPoint(Vector3 local, Vector3& hitPoint) {
  enemyPos->SetLocalPosition(local);
  RaycastHit hit;
  if (!Physics::Raycast(enemyPos->Position(), Vector3::Down(), hit, 50, groundLayer)) return false;
  enemyPos->SetPosition(hit.point);
  hitPoint = hit.point;
  return true;
}

Routine Thuyen2BMove::StartSpawnBot() {
  const float walk = enemyCarry ? enemyCarry->TimeSpawnBot() : 0;
  // All three path curves get the carrier's walk time as their end, which lets MoveOutBot test
  // just one of them.
  MoveLastKeyTo(enemyMoveX, walk);
  MoveLastKeyTo(enemyMoveY, walk);
  MoveLastKeyTo(enemyRotaX, walk);
  if (enemyPos) {
    const Vector3 saved = enemyPos->LocalPosition();
    Vector3 hit, p1, p2;
    if (FitExitPoint({23, 10, 0}, hit)) SetKeyValueFromEnd(enemyMoveY, 2, enemyPos->LocalPosition().y);
    if (FitExitPoint({25, 10, 0}, p1)) SetKeyValueFromEnd(enemyMoveY, 1, enemyPos->LocalPosition().y);
    FitExitPoint({28, 10, 0}, p2);
    // The path is level at the last key but one and takes the beach's pitch at the last.
    SetKeyValueFromEnd(enemyRotaX, 2, 0);
    // The pitch down the beach at the foot of the ramp; a point without ground stays at the origin.
    const Vector3 slope = p2 - p1;
    const float pitch =
        slope.SqrMagnitude() > 0
            ? TUtilities::ConvertAngle180(Quaternion::LookRotation(slope, Vector3::Up()).EulerAngles().x)
            : 0;
    SetKeyValueFromEnd(enemyRotaX, 1, pitch);
    enemyPos->SetLocalPosition(saved);
  }
  co_await WaitForNextFrame();
  // The craft can die during the wait, and clearing the chain does not stop this coroutine;
  // without the test a wreck would unload.
  if (!IsBotDead() && enemyCarry) enemyCarry->SpawnBot();
}

void Thuyen2BMove::DoorInAction() { vehicleAction.Add(Bind<&Thuyen2BMove::OpenDoorIn>(this)); }

void Thuyen2BMove::OpenDoorIn() {
  const float t = timeCount;
  if (rotaDoorIn) rotaDoorIn->SetLocalRotation(Quaternion::Euler(0, 0, openDoorIn.Evaluate(t)));
  // Leaves the clock running, as other entries in the chain may be reading it.
  if (t >= CurveCarrier::EndTime(openDoorIn)) vehicleAction.Remove(Bind<&Thuyen2BMove::OpenDoorIn>(this));
}

void Thuyen2BMove::EnemyMoveOut(bool isEnable) {
  // Zeroed both ways: each group walks its path from the start.
  timeCount = 0;
  if (isEnable) {
    vehicleAction.Add(Bind<&Thuyen2BMove::MoveOutBot>(this));
    return;
  }
  vehicleAction.Remove(Bind<&Thuyen2BMove::MoveOutBot>(this));
  if (enemyPos) {
    // Returns the exit point to the head of the path for the next group. The yaw of 90 faces it
    // along local x, the direction in which the path runs.
    enemyPos->SetLocalPosition({enemyMoveX.Evaluate(0), enemyMoveY.Evaluate(0), 0});
    enemyPos->SetLocalRotation(Quaternion::Euler(enemyRotaX.Evaluate(0), 90, 0));
  }
}

void Thuyen2BMove::MoveOutBot() {
  const float t = timeCount;
  if (enemyPos) {
    enemyPos->SetLocalPosition({enemyMoveX.Evaluate(t), enemyMoveY.Evaluate(t), 0});
    enemyPos->SetLocalRotation(Quaternion::Euler(enemyRotaX.Evaluate(t), 90, 0));
  }
  if (t >= CurveCarrier::EndTime(enemyMoveX)) vehicleAction.Clear();
}

void Thuyen2BMove::SpwamBotDone() {
  timeCount = 0;
  // CloseDoor samples at saveTime minus the clock: for a 2 s opening, 0.5 s into the closing shows
  // the pose of 1.5 s.
  saveTime = CurveCarrier::EndTime(openDoor);
  vehicleAction.Add(Bind<&Thuyen2BMove::CloseDoor>(this));
}

void Thuyen2BMove::CloseDoor() {
  const float s = saveTime - timeCount;
  if (rotaDoor) rotaDoor->SetLocalRotation(Quaternion::Euler(0, 0, openDoor.Evaluate(s)));
  if (s > 0) return;
  timeCount = 0;
  vehicleAction.Remove(Bind<&Thuyen2BMove::CloseDoor>(this));
  // Has to be set before MoveOutAction first runs, which replays the run-in the same way: with 12
  // s saved, 3 s into the exit shows the position of 9 s.
  saveTime = CurveCarrier::EndTime(moveInCurve);
  vehicleAction.Add(Bind<&Thuyen2BMove::MoveOutAction>(this));
  if (effectIn) effectIn->SetActive(false);
  if (effectOut) effectOut->SetActive(true);
}

void Thuyen2BMove::MoveOutAction() {
  const float s = saveTime - timeCount;
  if (moveBody) moveBody->SetLocalPosition({0, 0, moveInCurve.Evaluate(s)});
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Euler(rotaX.Evaluate(s), 0, rotaZ.Evaluate(s)));
  if (s > 0) return;
  vehicleAction.Remove(Bind<&Thuyen2BMove::MoveOutAction>(this));
  timeCount = 0;
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

void Thuyen2BMove::OnDead(bool /*byGun*/) {
  timeCount = 0;
  // Empties the chain before the dive is added, so no door or run phase goes on moving the wreck
  // or resets the shared clock.
  vehicleAction.Clear();
  vehicleAction.Add(Bind<&Thuyen2BMove::DiveOnDead>(this));
  if (rotaDoorIn) rotaDoorIn->GetGameObject()->SetActive(false);
  if (effectIn) effectIn->SetActive(false);
  if (effectOut) effectOut->SetActive(false);
}

void Thuyen2BMove::DiveOnDead() {
  const float t = timeCount;
  if (deadBody) deadBody->SetLocalPosition({0, bodyDiveOnDead.Evaluate(t), 0});
  if (t < CurveCarrier::EndTime(bodyDiveOnDead)) return;
  vehicleAction.Remove(Bind<&Thuyen2BMove::DiveOnDead>(this));
  // Waits for the dive to end, since moving the body earlier would take it away from where it was
  // destroyed.
  if (moveBody) moveBody->SetLocalPosition({0, 0, moveInCurve.Evaluate(0)});
}

// ---- effect and walk-out switch

void Thuyen2BEffect::InitiBot() {
  if (boatLight) boatLight->SetActive(true);
}

void Thuyen2BEffect::OnBoadDead() {
  if (boatLight) boatLight->SetActive(false);
  if (moveScript) moveScript->OnDead(false);
  HeliExplosionNoDamage();
  // OnDead only queues the dive and leaves the body in place, so this is still the spot of the
  // kill.
  const Vector3 at = moveBody ? moveBody->Position() : GetTransform()->Position();
  TUtilities::SpawmExplosion(explosionObject, botNet, at, 0, true, false, 1, 0, 1);
}

void Thuyen2BBotMoveOut::OnEnable() {
  if (thuyen2BMove) thuyen2BMove->EnemyMoveOut(true);
}

void Thuyen2BBotMoveOut::OnDisable() {
  if (thuyen2BMove) thuyen2BMove->EnemyMoveOut(false);
}
