/*
 * Turns a turret part and a barrel part toward a point or a transform, one step per frame. A
 * request stores the aim and the speed factors, stops whatever ran before and puts a single step
 * in turretAction, which Update invokes; the step leaves the angles to TurretTurn and, where
 * arrival matters, hands the result to Report. Aiming and the tweens back to rest write the same
 * rotations, so a new request or a tweened return begins with StopRota. A followed transform is
 * read again at each step, while a position stays as given.
 */
#include "enemies/common/RotaBotTurretOrGun.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The target in the part's parent frame, seen from the part.
Vector3 InParent(const Transform& part, Vector3 aim) {
  // The parent's axes are used because local angles are measured in them; the part's own turn then
  // does not move the goal.
  return part.ParentPtr()->InverseTransformPoint(aim) - part.LocalPosition();
}
float Signed(float a) { return a >= 180 ? a - 360 : a; }
}  // namespace

void RotaBotTurretOrGun::OnEnable() {
  StopRota();
  StopOnDone = false;
}

void RotaBotTurretOrGun::Update() {
  if (!turretAction.Empty()) turretAction.Invoke();
}

void RotaBotTurretOrGun::StopRota() {
  turretAction.Clear();
  // A return tween left running would pull against the next aim.
  for (const Ref<Transform>& part : {rotaPartX, rotaPartY})
    if (part) Tween::Kill(part->GetGameObject());
}

void RotaBotTurretOrGun::SetRotaSpeed(float inPutRotaY, float inPutRotaX) {
  rotaSpeedPartY = inPutRotaY;
  rotaSpeedPartX = inPutRotaX;
}

bool TurretTurn::Yaw(const Ref<Transform>& part, Vector3 aim, float speed, float reached) const {
  if (!part || !part->ParentPtr()) return false;
  const Vector3 t = InParent(*part, aim);
  // An aim straight above or below has no heading, so the part holds still and reports not
  // reached.
  if (t.x == 0 && t.z == 0) return false;
  const Vector3 e = part->LocalEulerAngles();
  const float wanted = std::atan2(t.x, t.z) * Mathf::Rad2Deg;
  const float remaining = std::fabs(Mathf::DeltaAngle(e.y, wanted));
  // With the defaults a yaw 15 degrees off runs at half speed, and one 1.5 degrees off at the 0.1
  // floor instead of 0.05, so the turn does not creep ever slower toward its goal.
  const float factor = useInertia && angleStartInertia > 0
                           ? std::max(std::min(remaining, angleStartInertia) / angleStartInertia, endSpeedInertia)
                           : 1.0f;
  const float yaw = Mathf::MoveTowardsAngle(e.y, wanted, speed * factor * Time::DeltaTime());
  part->SetLocalEulerAngles({e.x, yaw, e.z});
  return std::fabs(Mathf::DeltaAngle(yaw, wanted)) <= reached;
}

bool TurretTurn::Pitch(const Ref<Transform>& part, Vector3 aim, float speed, float reached) {
  if (!part || !part->ParentPtr()) return false;
  const Vector3 t = InParent(*part, aim);
  const float flat = std::sqrt(t.x * t.x + t.z * t.z);
  if (flat == 0 && t.y == 0) return false;
  const Vector3 e = part->LocalEulerAngles();
  // A positive pitch turns the barrel down.
  const float wanted = -std::atan2(t.y, flat) * Mathf::Rad2Deg;
  // The stored angle may read 350 for a barrel 10 degrees up; Signed makes it -10, on the same
  // scale as wanted, which is -45 for an aim as high as it is far.
  const float pitch = Mathf::MoveTowardsAngle(Signed(e.x), wanted, speed * Time::DeltaTime());
  part->SetLocalEulerAngles({pitch, e.y, e.z});
  return std::fabs(Mathf::DeltaAngle(pitch, wanted)) <= reached;
}

bool TurretTurn::Both(const Ref<Transform>& yawPart, const Ref<Transform>& pitchPart, Vector3 aim, float speedY,
                      float speedX) const {
  const bool yaw = Yaw(yawPart, aim, speedY, 0.5f);
  if (!yawPart || !yawPart->ParentPtr()) return false;
  const Vector3 t = InParent(*yawPart, aim);
  // Measured after this frame's yaw step, so the barrel starts in the same frame the turret comes
  // within 30 degrees.
  const float yawLeft =
      std::fabs(Mathf::DeltaAngle(yawPart->LocalEulerAngles().y, std::atan2(t.x, t.z) * Mathf::Rad2Deg));
  if (yawLeft > 30) return false;
  // Kept out of the final && so that the barrel steps even while the yaw is not yet within 0.5
  // degrees.
  const bool pitch = Pitch(pitchPart, aim, speedX, 0.5f);
  return yaw && pitch;
}

float TurretTurn::RestTime(float angle, float speed) {
  // 350 degrees becomes -10, so at 45 degrees per second the return takes about 0.22 s rather than
  // 7.8. A speed of 0 or less gives 0 seconds.
  const float a = std::fabs(Signed(std::fmod(angle + 360.0f, 360.0f)));
  return speed > 0 ? a / speed : 0;
}

bool RotaBotTurretOrGun::StepYaw(const Ref<Transform>& part, Vector3 aim, float speed, float reached) const {
  return Turn().Yaw(part, aim, speed, reached);
}

bool RotaBotTurretOrGun::StepPitch(const Ref<Transform>& part, Vector3 aim, float speed, float reached) const {
  return TurretTurn::Pitch(part, aim, speed, reached);
}

bool RotaBotTurretOrGun::StepBoth(Vector3 aim) const {
  return Turn().Both(rotaPartY, rotaPartX, aim, rotaSpeedPartY * bonusSpeedY, rotaSpeedPartX * bonusSpeedX);
}

void RotaBotTurretOrGun::Report(bool reached) {
  if (!reached) return;
  // Stopped before the event goes out: a listener may start a new request, and a stop after it
  // would wipe that request.
  if (StopOnDone) StopRota();
  OnRotaDone.Publish();
}

void RotaBotTurretOrGun::AimBothAtTarget() {
  if (target) Report(StepBoth(target->Position()));
}
void RotaBotTurretOrGun::AimBothAtPos() { Report(StepBoth(targetPos)); }
void RotaBotTurretOrGun::AimYawAtTarget() {
  if (target) Report(StepYaw(rotaPartY, target->Position(), rotaSpeedPartY * bonusSpeedY, 1));
}
// The step's result is dropped, so this turn raises no event and does not end itself; it holds the
// aim until the chain is cleared.
void RotaBotTurretOrGun::TurnYawToPos() { StepYaw(rotaPartY, targetPos, rotaSpeedPartY * bonusSpeedY, 1); }
void RotaBotTurretOrGun::TurnBothToPos() { StepBoth(targetPos); }

template <void (RotaBotTurretOrGun::*Aiming)()>
void RotaBotTurretOrGun::Request(bool stopOnDone, float bonusY, float bonusX) {
  StopOnDone = stopOnDone;
  bonusSpeedY = bonusY;
  bonusSpeedX = bonusX;
  // Empties the chain before the new step goes in, so two aims do not drive the parts at once.
  StopRota();
  turretAction.Add(Bind<Aiming>(this));
}

void RotaBotTurretOrGun::RotaAllPartToTarGet(const Ref<Transform>& aim, float bonusY, float bonusX) {
  target = aim;
  Request<&RotaBotTurretOrGun::AimBothAtTarget>(false, bonusY, bonusX);
}
void RotaBotTurretOrGun::RotaAllPartToTargetAndStop(const Ref<Transform>& aim, float bonusY, float bonusX) {
  target = aim;
  Request<&RotaBotTurretOrGun::AimBothAtTarget>(true, bonusY, bonusX);
}
void RotaBotTurretOrGun::RotaTurretYToTarget(const Ref<Transform>& aim, float bonusY) {
  target = aim;
  // A yaw request has no pitch factor of its own and hands the current one back unchanged.
  Request<&RotaBotTurretOrGun::AimYawAtTarget>(false, bonusY, bonusSpeedX);
}
void RotaBotTurretOrGun::RotaTurretYToTargetAndStop(const Ref<Transform>& aim, float bonusY) {
  target = aim;
  Request<&RotaBotTurretOrGun::AimYawAtTarget>(true, bonusY, bonusSpeedX);
}
void RotaBotTurretOrGun::RotaAllPartToPos(Vector3 aimPos, float bonusY, float bonusX) {
  targetPos = aimPos;
  Request<&RotaBotTurretOrGun::AimBothAtPos>(false, bonusY, bonusX);
}
void RotaBotTurretOrGun::RotaAllPartToPosAndStop(Vector3 aimPos, float bonusY, float bonusX) {
  targetPos = aimPos;
  Request<&RotaBotTurretOrGun::AimBothAtPos>(true, bonusY, bonusX);
}
void RotaBotTurretOrGun::RotaYToTarget(Vector3 aimPos, float bonusY) {
  targetPos = aimPos;
  Request<&RotaBotTurretOrGun::TurnYawToPos>(StopOnDone, bonusY, bonusSpeedX);
}
void RotaBotTurretOrGun::RotaXYToTarget(Vector3 aimPos, float bonusY, float bonusX) {
  targetPos = aimPos;
  Request<&RotaBotTurretOrGun::TurnBothToPos>(StopOnDone, bonusY, bonusX);
}

namespace {
// Back to rest in |angle| / speed seconds, the angle wrapped into [-180, 180).
void TweenToRest(const Ref<Transform>& part, float angle, float speed) {
  // The whole local rotation goes to zero, not just the aimed axis. The callers pass the plain
  // part speed, without the bonus factors.
  if (part) Tween::RotateLocal(part->GetGameObject(), Vector3::Zero(), TurretTurn::RestTime(angle, speed));
}
}  // namespace

void RotaBotTurretOrGun::ReturnTurretYToBase() {
  StopRota();
  if (rotaPartY) TweenToRest(rotaPartY, rotaPartY->LocalEulerAngles().y, rotaSpeedPartY);
}

void RotaBotTurretOrGun::ReturnAllPartToBase() {
  StopRota();
  if (rotaPartY) TweenToRest(rotaPartY, rotaPartY->LocalEulerAngles().y, rotaSpeedPartY);
  if (rotaPartX) TweenToRest(rotaPartX, rotaPartX->LocalEulerAngles().x, rotaSpeedPartX);
}

void RotaBotTurretOrGun::ReturnAllPartToBaseNow() {
  turretAction.Remove(Bind<&RotaBotTurretOrGun::AimBothAtTarget>(this));
  turretAction.Remove(Bind<&RotaBotTurretOrGun::AimBothAtPos>(this));
  for (const Ref<Transform>& part : {rotaPartX, rotaPartY})
    if (part) part->SetLocalRotation(Quaternion::Identity());
}
