/*
 * Takes a helicopter's body through landing, unloading and departure by reading curves against one
 * clock, timeCount. OnEnable resets the body and starts two delayed steps that turn the root and
 * fit the approach curves. In Update, SetState decides on changes of state and StateAction then
 * moves the body. The door coroutine links the phases: once open, it has the carrier spawn its
 * soldiers; the carrier's out-of-spawn event starts the closing, and once closed it begins the
 * departure. On death the effect sends the mover into the dive or straight to the wreck.
 */
#include "enemies/rotor/BoeingCarryMove.h"

#include "battle/enemy/EnemyCarry.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kDefaultApproachSpeed = 27;
constexpr float kApproachDistance = 500;
constexpr float kSlopeLimit = 10;
}  // namespace

// ---- the mover

void BoeingCarryMove::Awake() { myTrans = GetTransform(); }

void BoeingCarryMove::CheckInput() {
  checked_ = true;
  TUtilities::CheckInput(enemyCarry, GetGameObject(), "EnemyCarry");
  TUtilities::CheckInput(heliBody, "heliBody");
  TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork");
}

void BoeingCarryMove::OnEnable() {
  if (!myTrans) myTrans = GetTransform();
  shadowActive = false;
  if (shadow) shadow->SetActive(false);
  // The body stays hidden until LookAtTargetLater has turned the root 0.09 s later, so it is not
  // seen jumping to its new heading.
  if (heliBody) heliBody->GetGameObject()->SetActive(false);
  dropSpeedCound = 0;
  timeCount = 0;
  // A provisional length taken from the curve; SetMoveInZ replaces it once the speed is known.
  timeMove = CurveCarrierKit::LastKeyTime(moveInZ);
  DoorAt(0);
  CurveCarrierKit::PlaceOnCurves(heliBody, moveInY.Curve, moveInZ, moveInRota, 0);
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  StartCoroutine(LookAtTargetLater());
  if (!enemyCarry) enemyCarry = GetComponent<EnemyCarry>();
  if (enemyCarry && !listening_) {
    enemyCarry->SocketO_OutOfSpawn.AddListener(Bind<&BoeingCarryMove::SpwamBotDone>(this));
    listening_ = true;
  }
  EnableObstacle(false);
  StartCoroutine(InitBoeing());
}

void BoeingCarryMove::OnDisable() {
  EnableObstacle(false);
  if (enemyCarry && listening_)
    enemyCarry->SocketO_OutOfSpawn.RemoveListener(Bind<&BoeingCarryMove::SpwamBotDone>(this));
  listening_ = false;
}

void BoeingCarryMove::Update() {
  if (!checked_) CheckInput();
  SetState();
  StateAction();
}

Routine BoeingCarryMove::LookAtTargetLater() {
  co_await WaitForSeconds(0.09f);
  SetAirPlaneLootAtTarget();
}

void BoeingCarryMove::SetAirPlaneLootAtTarget() {
  CurveCarrierKit::FaceAwayFromAttackPoint(myTrans, botNet);
  if (heliBody) heliBody->GetGameObject()->SetActive(true);
}

// Runs after the turn at 0.09 s, because GetGroundSlope samples along the root's forward. The
// order inside matters too: the height curve is chosen before SetMoveInZ edits its keys, and the
// slope step needs the timeMove set there.
Routine BoeingCarryMove::InitBoeing() {
  co_await WaitForSeconds(0.11f);
  if (std::optional<BoeingMoveInHeight> chosen = CurveCarrierKit::ChooseMoveIn(MoveInCuverList)) moveInY = *chosen;
  float speed = kDefaultApproachSpeed;
  // A negative speed from the statistics would run the approach backwards; it keeps the default.
  if (botNet && botNet->state && botNet->state->enemyStats && botNet->state->enemyStats->moveSpeed > 0)
    speed = botNet->state->enemyStats->moveSpeed;
  SetMoveInZ(speed);
  GetGroundSlope();
  if (!IsBotDead()) currentState = state::MoveIn;
  co_await WaitForSeconds(1.1f);
  EnableObstacle(true);
}

// Needs a speed above zero. At the default 27 the approach lasts 500 / 27 = 18.52 s: the forward
// curve reaches 0 at 17.02 s, the height is 0.25 at 17.42 s and 0 at 18.52 s.
void BoeingCarryMove::SetMoveInZ(float moveSpeed) {
  timeMove = kApproachDistance / moveSpeed;
  const int n = moveInZ.Length();
  AnimationCurve& height = moveInY.Curve;
  // Both curves are edited by the same index counted from the end, down to n - 3, so they must
  // have equal lengths of at least three.
  if (n < 3 || height.Length() != n) {
    Debug::LogError("BoeingCarryMove: the approach curves need three keys or more, as many in height as forward");
    return;
  }
  // The keys are replaced together, so that a key moved past another keeps its index.
  std::vector<Keyframe> forward = moveInZ.Keys();
  forward[n - 2] = {timeMove - 1.5f, 0};
  forward[n - 1] = {timeMove, 0};
  moveInZ.SetKeys(std::move(forward));
  std::vector<Keyframe> up = height.Keys();
  const float oldEnd = up[n - 1].time;
  // This key keeps its share of the whole time: at 5 s of an old 10 s curve it moves to 9.26 s of
  // 18.52 s. An old end of zero would divide by zero, so the key is then left alone.
  if (oldEnd > 0) up[n - 3].time = up[n - 3].time / oldEnd * timeMove;
  up[n - 2] = {timeMove - 1.1f, 0.25f};
  up[n - 1] = {timeMove, 0};
  height.SetKeys(std::move(up));
  height.SmoothTangents(n - 3, 0.5f);
}

// Measures the ground from 5 ahead of the root to 6.5 behind it. A slope of -8 is kept, while 12
// is over the limit and counts as level. The same angle ends the approach and begins the
// departure, so the pitch does not jump at take-off.
void BoeingCarryMove::GetGroundSlope() {
  float slope = 0;
  if (myTrans) {
    const Vector3 p = myTrans->Position();
    const Vector3 f = myTrans->Forward();
    if (auto samples = CurveCarrierKit::MeshSamples(p + f * 5, p - f * 6.5f, 7)) {
      const float s = CurveCarrierKit::Slope(samples->first, samples->second, f);
      slope = std::abs(s) > kSlopeLimit ? 0 : s;
    }
  }
  const int n = moveInZ.Length();
  // The pitch curve needs one key more than the forward curve, since indices n - 1 and n are both
  // written. With an 18.52 s approach they fall at 16.12 s and 18.52 s.
  if (n < 1 || moveInRota.Length() < n + 1 || moveOutRota.Length() < 1) {
    Debug::LogError("BoeingCarryMove: the pitch curves have too few keys for the landing slope");
    return;
  }
  std::vector<Keyframe> pitch = moveInRota.Keys();
  pitch[n - 1] = {timeMove - 2.4f, -10.5f};
  pitch[n] = {timeMove, slope};
  moveInRota.SetKeys(std::move(pitch));
  std::vector<Keyframe> leave = moveOutRota.Keys();
  leave[0] = {0, slope};
  moveOutRota.SetKeys(std::move(leave));
}

void BoeingCarryMove::SetState() {
  // With the default of 3, three calls return here and the fourth acts, so a change of state can
  // come up to three frames after its time is reached.
  if (++countFrameState <= frameAfterSetState) return;
  countFrameState = 0;
  switch (currentState) {
    case state::MoveIn:
      if (timeCount > timeMove) {
        timeCount = 0;
        StartCoroutine(SetDoor(true));
        // A dead hub must not have its state overwritten here, or a dive or wreck would turn back
        // into normal flight. The door steps repeat this check for the same reason. IsBotDead also
        // counts a missing hub as dead.
        if (!IsBotDead()) currentState = state::OpenDoor;
        shadowActive = true;
        if (shadow) shadow->SetActive(true);
      }
      break;
    case state::MoveOut:
      if (shadowActive) {
        shadowActive = false;
        if (shadow) shadow->SetActive(false);
      }
      if (timeCount >= CurveCarrierKit::LastKeyTime(moveOutZ)) MoveOutDone();
      break;
    default:
      break;
  }
}

void BoeingCarryMove::MoveOutDone() {
  // Leaving is not a kill: the bot manager takes the helicopter out of the battle as hidden.
  Ref<BotManager> manager = BotManager::Instance();
  if (manager && botNet && !botNet->Dead)
    manager->HideBot(botNet, false, 0);
  else
    GetGameObject()->SetActive(false);
}

void BoeingCarryMove::SetState(int stateIndex) {
  switch (stateIndex) {
    case 6:
      currentState = state::DiveOnDead;
      dropSpeedCound = 0;
      // The direction is fixed once, at the start of the dive; DiveStep then follows it each
      // frame.
      dropDri = CurveCarrierKit::DiveDirection(heliBody, diveDirOnDead, groundLayer);
      break;
    case 5:
      currentState = state::Dead;
      break;
    case 0:
      if (!IsBotDead()) currentState = state::MoveIn;
      break;
    default:
      // Other numbers are cast unchecked, so callers must pass a value of the enum.
      currentState = static_cast<state>(stateIndex);
      break;
  }
}

void BoeingCarryMove::StateAction() {
  const float dt = Time::DeltaTime();
  switch (currentState) {
    case state::MoveIn:
      timeCount += dt;
      CurveCarrierKit::PlaceOnCurves(heliBody, moveInY.Curve, moveInZ, moveInRota, timeCount);
      break;
    case state::MoveOut:
      timeCount += dt;
      CurveCarrierKit::PlaceOnCurves(heliBody, moveOutY, moveOutZ, moveOutRota, timeCount);
      break;
    case state::DiveOnDead:
      dropSpeedCound += dt;
      CurveCarrierKit::DiveStep(heliBody, rotaBody, dropDri, dropSpeed, rotaBodyOnDead, rotaSpeedOnDead,
                                dropSpeedCound);
      if (CurveCarrierKit::Crashed(heliBody, headAirPlane, tailAirPlane, 3.77f, groundLayer)) {
        // Set before the wreck is shown, so that the next frame neither dives on nor explodes
        // again.
        currentState = state::Dead;
        if (effectSc) effectSc->BreakDead();
      }
      break;
    default:
      break;
  }
}

void BoeingCarryMove::SpwamBotDone() {
  timeCount = 0;
  StartCoroutine(SetDoor(false));
  if (!IsBotDead()) currentState = state::CloseDoor;
}

void BoeingCarryMove::DoorAt(float clock) {
  if (door) door->SetLocalEulerAngles({doorCurve.Evaluate(clock), 0, 0});
  if (rayDoor) rayDoor->SetLocalPosition({0, rayDoorCurve.Evaluate(clock), 0.4377925f});
}

// One loop serves both directions: the clock runs from 0 to the last key to open and back to 0 to
// close. It is clamped at both ends, so the last DoorAt puts the door exactly on its end position.
Routine BoeingCarryMove::SetDoor(bool isOpen) {
  const float end = CurveCarrierKit::LastKeyTime(doorCurve);
  if (isOpen) EnableObstacle(true);
  float clock = isOpen ? 0 : end;
  for (;;) {
    co_await WaitForEndOfFrame();
    clock = isOpen ? std::min(clock + Time::DeltaTime(), end) : std::max(clock - Time::DeltaTime(), 0.0f);
    DoorAt(clock);
    if (isOpen ? clock >= end : clock <= 0) break;
  }
  // Reset before MoveOut is set below, so the departure curves are read from their start.
  timeCount = 0;
  if (isOpen) {
    if (!IsBotDead()) {
      if (enemyCarry) enemyCarry->SpawnBot();
      currentState = state::Idle;
    }
    co_return;
  }
  if (!IsBotDead()) currentState = state::MoveOut;
  EnableObstacle(false);
}

void BoeingCarryMove::EnableObstacle(bool on) {
  if (navMeshObstacle) navMeshObstacle->SetEnabled(on);
}

// ---- the effect

void BoeingCarryEffect::InitiBot() { SetOnOneDeadStep(kIntact); }

void BoeingCarryEffect::botDieByGun() { BotDead(); }

void BoeingCarryEffect::botDieByRocket() {
  if (moveScript) moveScript->currentState = BoeingCarryMove::state::Dead;
  BreakDead();
}

// The height is local to the root: a body at 0.25 becomes a wreck here, while one at 30 dives, and
// StateAction calls BreakDead when it hits the ground.
void BoeingCarryEffect::BotDead() {
  if (!moveScript) return;
  if (moveScript->heliBody && moveScript->heliBody->LocalPosition().y < 1) {
    moveScript->currentState = BoeingCarryMove::state::Dead;
    BreakDead();
    return;
  }
  moveScript->SetState(6);
}

void BoeingCarryEffect::BreakDead() {
  SetOnOneDeadStep(kWreck);
  if (deadSteps.size() >= 2 && deadSteps[kWreck])
    TUtilities::SpawmExplosion(explosionObject, botNet, deadSteps[kWreck]->GetTransform()->Position(), 0, true, false,
                               1, 0, 1);
}

// ---- the unloading point

void BoeingCarrySpawnPoint::OnEnable() {
  myTrans = GetTransform();
  countTime = 0;
  Follow(0);
  StartCoroutine(SetPosYLater());
}

Routine BoeingCarrySpawnPoint::SetPosYLater() {
  co_await WaitForSeconds(0.2f);
  SetPosY();
}

void BoeingCarrySpawnPoint::SetPosY() {
  // Follow turns the point by 180 degrees, so going against its forward means going along the
  // parent's +z. With no pitch, a last posZ value of -6 starts the ray 6 toward the parent's -z.
  const float back = posZ.Length() == 0 ? 0 : posZ[posZ.Length() - 1].value;
  const Vector3 from = myTrans->Position() - myTrans->Forward() * back;
  RaycastHit hit;
  // The ray reaches 50, but ground more than 20 below is refused and the spawn point then stays
  // where it was.
  if (!Physics::Raycast(from, Vector3::Down(), hit, 50, groundLayer) || hit.distance > 20 || !SpawmPos) return;
  SpawmPos->SetPosition(hit.point);
  // Read after SpawmPos has been moved, so the curve's last key, at 3 s, ends at the height of the
  // ground found.
  if (!notMoveKeyY && posY.Length() > 0) posY.MoveKey(posY.Length() - 1, {3, SpawmPos->LocalPosition().y});
}

void BoeingCarrySpawnPoint::Update() {
  // Stops just past the key at 3 s, so the point has settled on its final value.
  if (countTime >= 3.1f) return;
  countTime += Time::DeltaTime();
  Follow(countTime);
}

void BoeingCarrySpawnPoint::Follow(float t) {
  myTrans->SetLocalPosition({0, posY.Evaluate(t), posZ.Evaluate(t)});
  myTrans->SetLocalEulerAngles({rotaX.Evaluate(t), 180, 0});
}

// ---- the animation bridge

void BoeingAnimatorController::Awake() {
  if (moveAnimator) moveAnimator->SetFloat(GoIn, static_cast<float>(BattleRandom::Source().Range(0, 3)));
}

void BoeingAnimatorController::OnEnable() {
  if (bot && !listening_) {
    bot->SocketO_OutOfSpawn.AddListener(Bind<&BoeingAnimatorController::OnOutOfSpawn>(this));
    listening_ = true;
  }
}

void BoeingAnimatorController::OnDisable() {
  if (bot && listening_) bot->SocketO_OutOfSpawn.RemoveListener(Bind<&BoeingAnimatorController::OnOutOfSpawn>(this));
  listening_ = false;
}

void BoeingAnimatorController::OnOutOfSpawn() {
  if (moveAnimator) moveAnimator->SetTrigger(IsHide);
}

void BoeingAnimatorController::BoeingStop() {
  if (actionAnimator) actionAnimator->SetTrigger(OpenDoor);
}

// Lets BoeingStop be called by its name; names not in the table go on to the base component.
bool BoeingAnimatorController::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BoeingAnimatorController> table{{"BoeingStop", &BoeingAnimatorController::BoeingStop}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
