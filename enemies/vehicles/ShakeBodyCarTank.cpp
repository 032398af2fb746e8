/*
 * Plays rotation curves on a vehicle's body. Each StartShake method resets a timer and adds its
 * step to vehicleAction; Update runs the chain, and a step removes itself when its curve has run
 * out. Stop and move write the body's local rotation directly, while fire goes through three
 * helper transforms that OnEnable builds once and keeps for later enablings.
 */
#include "enemies/vehicles/ShakeBodyCarTank.h"

#include "battle/flow/PlayerManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
// An empty curve gives 0, so a shake timed by it ends as soon as its timer passes 0.
float LastKeyTime(const AnimationCurve& curve) { return curve.Length() > 0 ? curve[curve.Length() - 1].time : 0; }

void DefaultWhenBare(AnimationCurve& curve, std::initializer_list<Keyframe> keys) {
  if (curve.Length() <= 2) curve = AnimationCurve(keys);
}
}  // namespace

void ShakeBodyCarTank::GenerateBaseCurve() {
  DefaultWhenBare(rotaBodyOnStopX, {{0, 0}, {0.2738471f, 2.28254f}, {0.6845127f, -0.93921f}, {1, 0}});
  DefaultWhenBare(rotaBodyOnStopY, {{0, 0}, {0.1936189f, -1}, {0.5118549f, 0.944f}, {0.7078749f, -0.04f}, {1, 0}});
  DefaultWhenBare(rotaBodyOnMoveX, {{0, 0}, {0.3f, -2.2f}, {0.74f, 0.944f}, {1, 0}});
}

// The curves are filled first because the shakes take their length from the last key.
void ShakeBodyCarTank::OnEnable() {
  GenerateBaseCurve();
  StartCoroutine(Init());
  if (rotaFireBody || !rotaBody) return;
  // The recoil frames sit beside the body: the body itself is never moved under them.
  Ref<GameObject> fireBody = GameObject::Create("RotaFireBody", rotaBody->Parent());
  Ref<GameObject> fireChild = GameObject::Create("rotaFireChil", fireBody->GetTransform());
  Ref<GameObject> sample = GameObject::Create("rotaSample", fireChild->GetTransform());
  // The frames are nested fireBody, fireChild, sample, so turning an outer one carries the inner
  // ones along.
  for (const Ref<GameObject>& g : {fireBody, fireChild, sample}) g->GetTransform()->SetLocalPosition(Vector3::Zero());
  rotaFireBody = fireBody->GetTransform();
  rotaFireChil = fireChild->GetTransform();
  rotaSample = sample->GetTransform();
}

Routine ShakeBodyCarTank::Init() {
  // Leaves time for the player to appear; if there is still none, target keeps its value and a
  // shot rocks without aiming the frame.
  co_await WaitForSeconds(0.1f);
  if (PlayerManager::myPlayer) target = PlayerManager::myPlayer;
}

void ShakeBodyCarTank::Update() {
  if (!vehicleAction.Empty()) vehicleAction.Invoke();
}

void ShakeBodyCarTank::StartShakeOnStop() {
  if (!rotaBody) return;
  countTimeShakeOnStop = 0;
  vehicleAction.Add(Bind<&ShakeBodyCarTank::ShakeOnStop>(this));
}

void ShakeBodyCarTank::ShakeOnStop() {
  countTimeShakeOnStop += Time::DeltaTime();
  const float t = countTimeShakeOnStop;
  rotaBody->SetLocalRotation(Quaternion::Euler(rotaBodyOnStopX.Evaluate(t), rotaBodyOnStopY.Evaluate(t), 0));
  // The X curve alone decides the end, so keys of the Y curve beyond its last time are not
  // reached. With the default curves the shake lasts about 1 s.
  if (t > LastKeyTime(rotaBodyOnStopX)) vehicleAction.Remove(Bind<&ShakeBodyCarTank::ShakeOnStop>(this));
}

void ShakeBodyCarTank::StartShakeOnMove() {
  if (!rotaBody) return;
  countTimeShakeOnMove = 0;
  vehicleAction.Add(Bind<&ShakeBodyCarTank::ShakeOnMove>(this));
}

void ShakeBodyCarTank::ShakeOnMove() {
  if (rotaBodyOnMoveX.Length() == 0) {
    vehicleAction.Remove(Bind<&ShakeBodyCarTank::ShakeOnMove>(this));
    return;
  }
  countTimeShakeOnMove += Time::DeltaTime();
  rotaBody->SetLocalRotation(Quaternion::Euler(rotaBodyOnMoveX.Evaluate(countTimeShakeOnMove), 0, 0));
  if (countTimeShakeOnMove > LastKeyTime(rotaBodyOnMoveX))
    vehicleAction.Remove(Bind<&ShakeBodyCarTank::ShakeOnMove>(this));
}

void ShakeBodyCarTank::StartShakeOnFire() {
  if (!rotaBody) return;
  // Starts at the end of the stop curves and counts down: from 1 at double speed the recoil takes
  // about 0.5 s.
  countTimeShakeOnFire = LastKeyTime(rotaBodyOnStopX);
  setSample = false;
  if (rotaFireBody && target) rotaFireBody->LookAt(*target);
  vehicleAction.Add(Bind<&ShakeBodyCarTank::ShakeOnFire>(this));
}

void ShakeBodyCarTank::ShakeOnFire() {
  if (!rotaFireChil || !rotaSample) {
    vehicleAction.Remove(Bind<&ShakeBodyCarTank::ShakeOnFire>(this));
    return;
  }
  if (!setSample) {
    // Taken after the frame was turned to the player and before the child is rocked; turning the
    // frame later would turn the snapshot with it.
    rotaSample->SetRotation(rotaBody->Rotation());
    setSample = true;
  }
  // The stop curves run backwards at double speed.
  countTimeShakeOnFire -= 2 * Time::DeltaTime();
  const float t = countTimeShakeOnFire;
  // Rocking the child swings the sample under it, and the sample's world rotation is then copied
  // to the body. At 0.7 strength the default pitch peak of about 2.28 degrees becomes about 1.6.
  rotaFireChil->SetLocalRotation(
      Quaternion::Euler(0.7f * rotaBodyOnStopX.Evaluate(t), 0.7f * rotaBodyOnStopY.Evaluate(t), 0));
  rotaBody->SetRotation(rotaSample->Rotation());
  if (countTimeShakeOnFire < 0) {
    countTimeShakeOnFire = 0;
    vehicleAction.Remove(Bind<&ShakeBodyCarTank::ShakeOnFire>(this));
  }
}
