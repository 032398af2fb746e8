/*
 * Links the mech's clips to its behaviour in both directions: named triggers go out to the
 * animator, and clip events come in through CallOperation, which finds the method by name. Some
 * events act on the mover directly, while others put a step into its MechAction chain, to be
 * repeated each frame until removed. Rocket volleys run as coroutines on this component, so
 * disabling it ends them. Rockets need both a launch point and the player, whom TakeTarget looks
 * up shortly after enabling.
 */
#include "enemies/mechs/Mech_Riot_Animation_Controller.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/common/SalvoTask.h"
#include "enemies/mechs/Mech_Riot_Controller.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kCurveRocket = static_cast<int>(RocketMove::ObjectType::CurveRocket);
constexpr int kStraightRocket = static_cast<int>(RocketMove::ObjectType::Rocket);
constexpr float kOwnLifetime = -1;
// The curving rocket's middle point: 20 m ahead of its launch point, shifted a whole -5 to 4 m on x
// and on y; its end: 3 or 4 m from the player at a whole -50 to 49 degrees.
constexpr float kCurveAhead = 20;
}  // namespace

void Mech_Riot_Animation_Controller::OnEnable() {
  StartCoroutine(TakeTarget());
  const std::string miss = "Không tìm thấy Param ";
  CheckAndSetParam(IdleTypeHash, "Idle", miss + "IdleTypeHash");
  CheckAndSetParam(RunTypeHash, "Run", miss + "RunTypeHash");
  CheckAndSetParam(StopRunTypeHash, "StopRun", miss + "StopRunTypeHash");
  CheckAndSetParam(FireIdleTypeHash, "FireIdle", miss + "FireIdleTypeHash");
  CheckAndSetParam(ChangePhaseTypeHash, "ChangePhase", miss + "ChangePhaseTypeHash");
  CheckAndSetParam(JumHighTypeHash, "JumpHigh", miss + "JumHighTypeHash");
  CheckAndSetParam(AttackSpringTypeHash, "AttackSpring", miss + "AttackSpringTypeHash");
  CheckAndSetParam(SlideTypeHash, "Slide", miss + "SlideTypeHash");
  CheckAndSetParam(StopSlideTypeHash, "StopSlide", miss + "StopSlideTypeHash");
  CheckAndSetParam(JumpLandingTypeHash, "JumpLanding", miss + "JumpLandingTypeHash");
  CheckAndSetParam(DeadTypeHash, "Dead", miss + "DeadTypeHash");
}

void Mech_Riot_Animation_Controller::OnDisable() { StopAllCoroutines(); }

// Until the 0.1 s have passed, target keeps its earlier value. While it is null, the rocket
// spawners and SlideAndRotate return without doing anything, so an early event does no harm.
Routine Mech_Riot_Animation_Controller::TakeTarget() {
  co_await WaitForSeconds(0.1f);
  target = PlayerManager::myPlayer;
}

void Mech_Riot_Animation_Controller::CheckAndSetParam(int& hashNumber, const std::string& paramName,
                                                      const std::string&) {
  // A missing parameter leaves the hash at 0: its trigger is then never fired.
  if (VMF_Helper::ContainsParam(ator, Str(paramName))) hashNumber = Animator::StringToHash(paramName);
}

// Weights for layers the animator doesn't have are dropped, so a template with fewer layers simply
// goes without those poses.
void Mech_Riot_Animation_Controller::SetLayerWeight(int layer, float weight) {
  if (ator && layer < ator->LayerCount()) ator->SetLayerWeight(layer, weight);
}

void Mech_Riot_Animation_Controller::ActiveMuzzle(bool active) {
  for (const Ref<GameObject>& flash : MuzzleRigth)
    if (flash) flash->SetActive(active);
}

// The layer weight goes up before the state plays, since a layer of weight 0 wouldn't show it.
// StopSalvoDone takes the weight back down once the straight volley is over.
void Mech_Riot_Animation_Controller::RotaMissleAnimation() {
  SetLayerWeight(kLauncherLayer, 1);
  if (ator && kLauncherLayer < ator->LayerCount()) ator->Play("RotateMissle", kLauncherLayer);
}

Ref<Transform> Mech_Riot_Animation_Controller::LaunchPoint(int i) const {
  if (i < 0 || i >= static_cast<int>(attackTrans.size())) return {};
  return attackTrans[static_cast<size_t>(i)];
}

// The shot number wraps around the launch points: with two rounds, shots 0 to 7 leave points 0, 1,
// 2, 3, 0, 1, 2, 3. A dead mech's remaining shots are skipped one by one, as the salvo itself
// doesn't know of the death.
void Mech_Riot_Animation_Controller::ShotStraight(int i) {
  if (Alive()) SpawnRocketBasic(LaunchPoint(i % kLaunchPoints));
}

void Mech_Riot_Animation_Controller::ShotCurve(int i) {
  if (Alive()) SpawnCurverRocket(LaunchPoint(i % kLaunchPoints));
}

Routine Mech_Riot_Animation_Controller::P3_AttackRocketOnStop(int turn) {
  if (turn < 1) co_return;
  co_await SalvoTask({0, kLaunchPoints * turn, kRocketGap, 1.2f},
                     Bind<&Mech_Riot_Animation_Controller::ShotStraight>(this),
                     Bind<&Mech_Riot_Animation_Controller::StopSalvoDone>(this));
}

void Mech_Riot_Animation_Controller::StopSalvoDone() {
  if (Alive()) SetLayerWeight(kLauncherLayer, 0);
}

// With eight rockets 0.2 s apart, the last leaves 1.4 s after the first. No completion callback is
// given, because the slide's own events put its layers back.
Routine Mech_Riot_Animation_Controller::P3_AttackRocketOnDash() {
  return SalvoTask({0, 2 * kLaunchPoints, kRocketGap, 0}, Bind<&Mech_Riot_Animation_Controller::ShotCurve>(this), {});
}

// The AttackSpring trigger is fired by SpringDone after the four rockets, not before them, and
// only if the mech has lived through the volley.
void Mech_Riot_Animation_Controller::IEAttackSpring() {
  StartCoroutine(SalvoTask({0, kLaunchPoints, kRocketGap, kRocketGap},
                           Bind<&Mech_Riot_Animation_Controller::ShotCurve>(this),
                           Bind<&Mech_Riot_Animation_Controller::SpringDone>(this)));
}

void Mech_Riot_Animation_Controller::SpringDone() {
  if (Alive()) AttackSpringAnimation();
}

// Gives the rocket a three-point path. From a launch point at (0, 10, 0) facing along z, with b =
// 3 and c = -5, the middle point is (3, 5, 20). The shift is along the world axes, whichever way
// the launcher faces.
void Mech_Riot_Animation_Controller::SpawnCurverRocket(const Ref<Transform>& startPos) {
  if (!startPos || !target) return;
  const Vector3 start = startPos->Position();
  Ref<RocketMove> rocket = TUtilities::SpwamRocket(CuverRocketSource, target, botNet, start, startPos->Rotation(),
                                                   false, true, kCurveRocket, kCurveSpeed, kOwnLifetime, 1);
  if (!rocket) return;
  // The draws come after the spawn check, so a failed spawn uses up no random numbers. Their order
  // (x, y, angle, distance) is part of the result: swapping two of them changes the path for the
  // same random sequence.
  BattleStream& random = BattleRandom::Source();
  const float b = static_cast<float>(random.Range(-5, 5));
  const float c = static_cast<float>(random.Range(-5, 5));
  const Vector3 middle = start + startPos->Forward() * kCurveAhead + Vector3{b, c, 0};
  const float angle = static_cast<float>(random.Range(-50, 50));
  const float distance = static_cast<float>(random.Range(3, 5));
  // The end point is worked out from where the player is at launch, and the list must begin with
  // the launch position the rocket was spawned at.
  rocket->SetListPos({start, middle, TUtilities::GetPosAroundTarget(*target, angle, distance, 0)});
}

void Mech_Riot_Animation_Controller::SpawnRocketBasic(const Ref<Transform>& startPos) {
  if (!startPos || !target) return;
  Ref<RocketMove> rocket =
      TUtilities::SpwamRocket(CuverRocketSource, target, botNet, startPos->Position(), startPos->Rotation(), false,
                              false, kStraightRocket, kStraightSpeed, kOwnLifetime, 1);
  // The launch point's rotation is only the starting value: the rocket is turned to face the
  // player here, once, right after it is spawned.
  if (rocket) rocket->GetTransform()->LookAt(*target);
}

// Even turns light the muzzle flashes and odd turns put them out, so events numbered 0, 1, 2, 3
// make them blink twice.
void Mech_Riot_Animation_Controller::ShotToSky(int turn) { ActiveMuzzle(turn % 2 == 0); }

void Mech_Riot_Animation_Controller::FinishShowCase() {
  if (mechController) mechController->P1_FinishShowCase();
}

void Mech_Riot_Animation_Controller::SetMechMove() {
  if (mechController) mechController->SetMechMove();
}

// Only queues the turn: the mover's Update runs RotateTo each frame, and RotateTo takes itself off
// the chain when the mech faces the player.
void Mech_Riot_Animation_Controller::RotateToTarget() {
  if (mechController) mechController->MechAction.Add(Bind<&Mech_Riot_Controller::RotateTo>(mechController));
}

void Mech_Riot_Animation_Controller::MoveToWard() {
  if (mechController) mechController->MechAction.Add(Bind<&Mech_Riot_Controller::MoveToWard>(mechController));
}

void Mech_Riot_Animation_Controller::AttackMuzzleFlash() {
  if (mechController) mechController->StartGunAttack(false);
}

// Opens the slide, and RemoveSlideAction must close it, or the turn stays in the mover's chain and
// the two layers keep their weight. rotaSpeed is reset because SlideAndRotate raises it every
// frame, and a new slide has to start its blend slowly again.
void Mech_Riot_Animation_Controller::AddSlideAction() {
  rotaSpeed = 0.1f;
  SetLayerWeight(kBodyLayer, 1);
  SetLayerWeight(kFireLayer, 1);
  if (mechController) mechController->MechAction.Add(Bind<&Mech_Riot_Animation_Controller::SlideAndRotate>(this));
  StartCoroutine(AttackFire());
}

// Timeline of the slide attack from its start: fire pose at 0 s, guns and their hit at 0.5 s,
// curving rockets at 1 s, guns off at 2 s. The mech may die during any of the waits, so its state
// is checked again after each.
Routine Mech_Riot_Animation_Controller::AttackFire() {
  if (ator && kFireLayer < ator->LayerCount()) ator->Play("Fire_Idle 1", kFireLayer);
  co_await WaitForSeconds(0.5f);
  if (!Alive() || !mechController) co_return;
  mechController->P3_AttackOnDash();
  co_await WaitForSeconds(0.5f);
  if (!Alive()) co_return;
  // Started as a separate coroutine and not awaited: the volley takes longer than the 1 s that
  // follows, and waiting for it would keep the guns on too long.
  StartCoroutine(P3_AttackRocketOnDash());
  co_await WaitForSeconds(1);
  if (!Alive() || !mechController) co_return;
  mechController->P3_StopAttack();
}

// The launcher layer is left alone here, since the straight volley lowers it by itself.
void Mech_Riot_Animation_Controller::RemoveSlideAction() {
  if (mechController) mechController->MechAction.Remove(Bind<&Mech_Riot_Animation_Controller::SlideAndRotate>(this));
  SetLayerWeight(kBodyLayer, 0);
  SetLayerWeight(kFireLayer, 0);
}

// Chooses the left or right turning clip by the sign of the angle to the player and sets the
// clip's position directly, a full clip standing for 360 degrees. Heights are flattened first, so
// a player above or below doesn't alter the angle.
void Mech_Riot_Animation_Controller::SlideAndRotate() {
  if (!target || !ator || kBodyLayer >= ator->LayerCount()) return;
  const Ref<Transform>& me = GetTransform();
  const Vector3 forward = TUtilities::SetPosY(me->Forward(), 0);
  const Vector3 toPlayer = TUtilities::SetPosY(target->Position() - me->Position(), 0);
  const float a = Vector3::SignedAngle(forward, toPlayer, Vector3::Up());
  const Ref<Transform> body = mechController ? mechController->P3_BodyRota : Ref<Transform>();
  const float yaw = body ? body->LocalEulerAngles().y : 0;
  if (a < 0) {
    rotaSpeed += 0.1f;
    // Turns the body's yaw into a share of a left turn: a yaw of 330 is 30 degrees left, so c = 30
    // / 360 = 0.083. A yaw of 0 needs its own case, as the formula would give 1, a whole turn.
    // With a = -90 the goal is 0.25, and a rotaSpeed of 0.2 gives about 0.117.
    const float c = yaw == 0 ? 0 : (360 - yaw) / 360;
    ator->Play("SlideRotateL", kBodyLayer, Mathf::Lerp(c, a / -360, rotaSpeed));
  } else {
    rotaSpeed += 0.05f;
    // To the right the yaw can be used as it is: yaw 36 and a = 90 blend from 0.1 toward 0.25,
    // which at a rotaSpeed of 0.15 gives 0.1225.
    ator->Play("SlideRotate", kBodyLayer, Mathf::Lerp(yaw / 360, a / 360, rotaSpeed));
  }
}

void Mech_Riot_Animation_Controller::SetWeightAllLayer(int value) {
  for (int layer : {kBodyLayer, kFireLayer, kLauncherLayer}) SetLayerWeight(layer, static_cast<float>(value));
}

void Mech_Riot_Animation_Controller::ResetTrigger(const Str& param) {
  if (ator && !param.IsNullOrEmpty()) ator->ResetTrigger(param.Value());
}

void Mech_Riot_Animation_Controller::StopAnimator() {
  if (ator) ator->SetEnabled(false);
}

bool Mech_Riot_Animation_Controller::CallOperation(std::string_view name, const OperationArg& arg) {
  using A = Mech_Riot_Animation_Controller;
  // The names are the contract with the clips' events: renaming an entry cuts off the events that
  // use it. The table is built once and shared by all instances, so it holds member pointers and
  // no object.
  static const OperationTable<A> table{{"ShotToSky", &A::ShotToSky},
                                       {"FinishShowCase", &A::FinishShowCase},
                                       {"SetMechMove", &A::SetMechMove},
                                       {"RotateToTarget", &A::RotateToTarget},
                                       {"MoveToWard", &A::MoveToWard},
                                       {"AttackMuzzleFlash", &A::AttackMuzzleFlash},
                                       {"IEAttackSpring", &A::IEAttackSpring},
                                       {"AddSlideAction", &A::AddSlideAction},
                                       {"RemoveSlideAction", &A::RemoveSlideAction},
                                       {"SetWeightAllLayer", &A::SetWeightAllLayer},
                                       {"ResetTrigger", &A::ResetTrigger},
                                       {"StopAnimator", &A::StopAnimator}};
  // A stopped bridge (the dead mech's) ignores the events its clips still raise.
  if (table.Contains(name)) {
    // Returns true even when the event is dropped, so the base class isn't asked about a name that
    // belongs to this table.
    if (IsActiveAndEnabled()) table.Call(this, name, arg);
    return true;
  }
  return Component::CallOperation(name, arg);
}
