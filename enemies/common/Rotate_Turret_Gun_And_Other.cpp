/*
 * Aims whole lists of yawing and pitching parts at one fixed world point, with the turning steps
 * taken from TurretTurn. A request stores the point, clears the chain and adds one step, which
 * Update invokes until it is replaced or stopped. All parts of a list are turned, yet only the
 * first one decides arrival. OnRotateDone goes out just for requests that stop on arrival, with 1
 * for yaw, 2 for pitch and 3 for both.
 */
#include "enemies/common/Rotate_Turret_Gun_And_Other.h"

#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

void Rotate_Turret_Gun_And_Other::OnEnable() {
  StopRota();
  StopOnDone = false;
  // With both lists empty the component's own transform serves as turret and barrel.
  if (rotaPartX.empty() && rotaPartY.empty()) {
    rotaPartX = {GetTransform()};
    rotaPartY = {GetTransform()};
  }
  // Equal counts mean that turret i belongs with barrel i in AimBoth; otherwise the two lists are
  // aimed one after the other.
  isSamePartXY = rotaPartX.size() == rotaPartY.size();
}

void Rotate_Turret_Gun_And_Other::Update() {
  if (!turretAction.Empty()) turretAction.Invoke();
}

void Rotate_Turret_Gun_And_Other::StopRota() {
  turretAction.Clear();
  for (const auto* parts : {&rotaPartX, &rotaPartY})
    for (const Ref<Transform>& part : *parts)
      if (part) Tween::Kill(part->GetGameObject());
}

void Rotate_Turret_Gun_And_Other::SetRotaSpeed(float inPutRotaY, float inPutRotaX) {
  rotaSpeedPartY = inPutRotaY;
  rotaSpeedPartX = inPutRotaX;
}

void Rotate_Turret_Gun_And_Other::SetRotaPartX(std::vector<Ref<Transform>> rotaPartXList) {
  rotaPartX = std::move(rotaPartXList);
}

void Rotate_Turret_Gun_And_Other::SetRotaPartY(std::vector<Ref<Transform>> rotaPartYList) {
  rotaPartY = std::move(rotaPartYList);
}

void Rotate_Turret_Gun_And_Other::AimYaw() {
  bool first = false;
  for (size_t i = 0; i < rotaPartY.size(); ++i) {
    const bool reached = Turn().Yaw(rotaPartY[i], targetPos, rotaSpeedPartY * bonusSpeedY, 1);
    // The first part speaks for the list; the others turn as well but may still be short of the
    // aim when the request ends.
    if (i == 0) first = reached;
  }
  Report(first, 1);
}

void Rotate_Turret_Gun_And_Other::AimPitch() {
  bool first = false;
  for (size_t i = 0; i < rotaPartX.size(); ++i) {
    const bool reached = TurretTurn::Pitch(rotaPartX[i], targetPos, rotaSpeedPartX * bonusSpeedX, 1);
    if (i == 0) first = reached;
  }
  Report(first, 2);
}

void Rotate_Turret_Gun_And_Other::AimBoth() {
  const float speedY = rotaSpeedPartY * bonusSpeedY, speedX = rotaSpeedPartX * bonusSpeedX;
  bool reached = false;
  if (isSamePartXY) {
    for (size_t i = 0; i < rotaPartY.size(); ++i) {
      // One index serves both lists, which relies on their being equally long.
      const bool pair = Turn().Both(rotaPartY[i], rotaPartX[i], targetPos, speedY, speedX);
      if (i == 0) reached = pair;
    }
  } else {
    bool barrels = false;
    for (size_t i = 0; i < rotaPartX.size(); ++i) {
      const bool r = TurretTurn::Pitch(rotaPartX[i], targetPos, speedX, 1);
      if (i == 0) barrels = r;
    }
    // The turrets wait for the first barrel: they turn only in frames where it is within 1 degree
    // of its goal.
    if (barrels) {
      for (size_t i = 0; i < rotaPartY.size(); ++i) {
        const bool r = Turn().Yaw(rotaPartY[i], targetPos, speedY, 1);
        if (i == 0) reached = r;
      }
    }
  }
  Report(reached, 3);
}

void Rotate_Turret_Gun_And_Other::Report(bool reached, int what) {
  // A request without a stop raises no event and goes on holding the aim.
  if (!reached || !StopOnDone) return;
  // Cleared before the event, so that a request made by a listener survives.
  StopRota();
  OnRotateDone.Publish(what);
}

template <void (Rotate_Turret_Gun_And_Other::*Aiming)()>
void Rotate_Turret_Gun_And_Other::Request(Vector3 aim, bool stopOnDone, float bonusY, float bonusX) {
  StopOnDone = stopOnDone;
  targetPos = aim;
  bonusSpeedY = bonusY;
  bonusSpeedX = bonusX;
  StopRota();
  turretAction.Add(Bind<Aiming>(this));
}

void Rotate_Turret_Gun_And_Other::RotaAllPartToTarGet(Vector3 p, float bonusY, float bonusX) {
  Request<&Rotate_Turret_Gun_And_Other::AimBoth>(p, false, bonusY, bonusX);
}
void Rotate_Turret_Gun_And_Other::RotaAllPartToTargetAndStop(Vector3 p, float bonusY, float bonusX) {
  Request<&Rotate_Turret_Gun_And_Other::AimBoth>(p, true, bonusY, bonusX);
}
void Rotate_Turret_Gun_And_Other::RotaTurretYToTarget(Vector3 p, float bonusY) {
  // bonusSpeedX is handed back to itself, so the pitch factor of an earlier request stays.
  Request<&Rotate_Turret_Gun_And_Other::AimYaw>(p, false, bonusY, bonusSpeedX);
}
void Rotate_Turret_Gun_And_Other::RotaTurretYToTargetAndStop(Vector3 p, float bonusY) {
  Request<&Rotate_Turret_Gun_And_Other::AimYaw>(p, true, bonusY, bonusSpeedX);
}
void Rotate_Turret_Gun_And_Other::RotaTurretXToTarget(Vector3 p, float bonusY, float bonusX) {
  Request<&Rotate_Turret_Gun_And_Other::AimPitch>(p, false, bonusY, bonusX);
}
void Rotate_Turret_Gun_And_Other::RotaTurretXToTargetAndStop(Vector3 p, float bonusX) {
  Request<&Rotate_Turret_Gun_And_Other::AimPitch>(p, true, bonusSpeedY, bonusX);
}

namespace {
// Each part's angle on one local axis back to 0: in timeToReturn seconds, or at `speed`.
void ReturnToRest(const std::vector<Ref<Transform>>& parts, int axis, float speed, float timeToReturn) {
  for (const Ref<Transform>& part : parts) {
    if (!part) continue;
    const float angle = axis == 0 ? part->LocalEulerAngles().x : part->LocalEulerAngles().y;
    // A positive timeToReturn brings the parts home together whatever their angles; with 0, a part
    // at 350 degrees and speed 45 takes 10 / 45, about 0.22 s.
    const float seconds = timeToReturn > 0 ? timeToReturn : TurretTurn::RestTime(angle, speed);
    if (axis == 0) {
      Tween::RotateLocalX(part->GetGameObject(), 0, seconds);
    } else {
      Tween::RotateLocalY(part->GetGameObject(), 0, seconds);
    }
  }
}
}  // namespace

void Rotate_Turret_Gun_And_Other::ReturnTurretYToBase(float timeToReturn) {
  // Aiming has to end first, since a step still in the chain would turn the parts away from rest
  // again.
  StopRota();
  ReturnToRest(rotaPartY, 1, rotaSpeedPartY, timeToReturn);
}

void Rotate_Turret_Gun_And_Other::ReturnTurretXToBase(float timeToReturn) {
  StopRota();
  ReturnToRest(rotaPartX, 0, rotaSpeedPartX, timeToReturn);
}

void Rotate_Turret_Gun_And_Other::ReturnAllPartToBase(float timeToReturn) {
  StopRota();
  ReturnTurretYToBase(timeToReturn);
  ReturnTurretXToBase(timeToReturn);
}

void Rotate_Turret_Gun_And_Other::ReturnAllPartToBaseNow() {
  StopRota();
  // Clearing one axis at a time keeps a part's other angles; a part in both lists ends with X and
  // Y at 0.
  for (const Ref<Transform>& part : rotaPartX)
    if (part) part->SetLocalEulerAngles({0, part->LocalEulerAngles().y, part->LocalEulerAngles().z});
  for (const Ref<Transform>& part : rotaPartY)
    if (part) part->SetLocalEulerAngles({part->LocalEulerAngles().x, 0, part->LocalEulerAngles().z});
}
