#pragma once
// The two-part aim of vehicle guns: a part that yaws (the turret, about its local Y axis) and a
// part that pitches (the barrel, about its local X axis). A request stores its target and puts one
// aiming entry in the component's own chain; each frame the entry turns the parts a step toward the
// target and, once on target, raises OnRotaDone (the "AndStop" requests then end themselves; the
// others raise it on every frame the aim holds). Returning to rest tweens the parts back at their
// aiming speed. Main loop only.
#include "battle/ActionChain.h"
#include "engine/loop/Engine.h"
#include "framework/TED_VoidMessage.h"

// The turning steps of gun parts, shared by the one-part and the many-part aims. A part turns
// about its local axis toward the aim seen from its parent; a part without a parent does not turn
// and never arrives. With inertia a yaw slows linearly inside the last angleStartInertia degrees,
// never below endSpeedInertia of its speed.
struct TurretTurn {
  bool useInertia = false;
  float angleStartInertia = 30;
  float endSpeedInertia = 0.1f;

  bool Yaw(const Ref<Transform>& part, Vector3 aim, float speed, float reached) const;
  static bool Pitch(const Ref<Transform>& part, Vector3 aim, float speed, float reached);
  // Yaw, then (once the yaw is within 30 degrees) pitch; true when both are within 0.5 degrees.
  bool Both(const Ref<Transform>& yawPart, const Ref<Transform>& pitchPart, Vector3 aim, float speedY,
            float speedX) const;
  // Seconds a return to rest from `angle` takes at `speed`: the angle wrapped into [-180, 180).
  static float RestTime(float angle, float speed);
};

class RotaBotTurretOrGun : public Component {
 public:
  Str description;
  Ref<Transform> rotaPartY;
  float rotaSpeedPartY = 45;
  Ref<Transform> rotaPartX;
  float rotaSpeedPartX = 45;
  bool useInertia = false;
  float angleStartInertia = 30;
  float endSpeedInertia = 0.1f;
  ActionChain turretAction;
  VelmorFW::EventDriven::TED_VoidMessage<> OnRotaDone;
  float bonusSpeedY = 1;
  float bonusSpeedX = 1;
  Vector3 targetPos;
  Ref<Transform> target;
  bool StopOnDone = false;

  void StopRota();
  void SetRotaSpeed(float inPutRotaY, float inPutRotaX);
  void RotaAllPartToTarGet(const Ref<Transform>& aim, float bonusY, float bonusX);
  void RotaAllPartToTargetAndStop(const Ref<Transform>& aim, float bonusY, float bonusX);
  void RotaTurretYToTarget(const Ref<Transform>& aim, float bonusY);
  void RotaTurretYToTargetAndStop(const Ref<Transform>& aim, float bonusY);
  void RotaAllPartToPos(Vector3 aimPos, float bonusY, float bonusX);
  void RotaAllPartToPosAndStop(Vector3 aimPos, float bonusY, float bonusX);
  void RotaYToTarget(Vector3 aimPos, float bonusY);
  void RotaXYToTarget(Vector3 aimPos, float bonusY, float bonusX);
  void ReturnTurretYToBase();
  void ReturnAllPartToBase();
  void ReturnAllPartToBaseNow();

  // One step of a part about its local yaw or pitch toward a world point; true once within
  // `reached` degrees. A part without a parent does not turn and never arrives.
  bool StepYaw(const Ref<Transform>& part, Vector3 aim, float speed, float reached) const;
  bool StepPitch(const Ref<Transform>& part, Vector3 aim, float speed, float reached) const;
  // Yaw, then (once the yaw is within 30 degrees) pitch; true when both are within 0.5 degrees.
  bool StepBoth(Vector3 aim) const;

 protected:
  void OnEnable() override;
  void OnDisable() override { turretAction.Clear(); }
  void Update() override;

 private:
  void AimBothAtTarget();
  void AimBothAtPos();
  void AimYawAtTarget();
  void TurnYawToPos();
  void TurnBothToPos();
  void Report(bool reached);
  // Replaces the running request with the aiming step Aiming.
  template <void (RotaBotTurretOrGun::*Aiming)()>
  void Request(bool stopOnDone, float bonusY, float bonusX);
  TurretTurn Turn() const { return {useInertia, angleStartInertia, endSpeedInertia}; }
};
