#pragma once
// The many-part aim of vehicle guns: any number of yaw parts (turrets) and pitch parts (barrels),
// aimed at points. Paired parts (as many yaw as pitch parts) aim pair by pair; otherwise the
// barrels come within reach first and only then do the turrets turn. The answer is the first
// part's (or pair's). The "AndStop" requests end on success and report what was reached: 1 the
// yaw parts, 2 the pitch parts, 3 both. With no parts at all the component aims its own object.
// Main loop only.
#include <vector>

#include "enemies/common/RotaBotTurretOrGun.h"

class Rotate_Turret_Gun_And_Other : public Component {
 public:
  Str description;
  std::vector<Ref<Transform>> rotaPartY;
  float rotaSpeedPartY = 45;
  std::vector<Ref<Transform>> rotaPartX;
  float rotaSpeedPartX = 45;
  bool useInertia = false;
  float angleStartInertia = 30;
  float endSpeedInertia = 0.1f;
  ActionChain turretAction;
  VelmorFW::EventDriven::TED_VoidMessage<int> OnRotateDone;
  float bonusSpeedY = 1;
  float bonusSpeedX = 1;
  Vector3 targetPos;
  bool StopOnDone = false;
  bool isSamePartXY = false;

  void StopRota();
  void SetRotaSpeed(float inPutRotaY, float inPutRotaX);
  void SetRotaPartX(std::vector<Ref<Transform>> rotaPartXList);
  void SetRotaPartY(std::vector<Ref<Transform>> rotaPartYList);
  void RotaAllPartToTarGet(Vector3 targetPosition, float bonusY, float bonusX);
  void RotaAllPartToTargetAndStop(Vector3 targetPosition, float bonusY, float bonusX);
  void RotaTurretYToTarget(Vector3 targetPosition, float bonusY);
  void RotaTurretYToTargetAndStop(Vector3 targetPosition, float bonusY);
  void RotaTurretXToTarget(Vector3 targetPosition, float bonusY, float bonusX);
  void RotaTurretXToTargetAndStop(Vector3 targetPosition, float bonusX);
  // Back to rest in timeToReturn seconds, or at the aiming speed when that is 0 or less.
  void ReturnTurretYToBase(float timeToReturn);
  void ReturnTurretXToBase(float timeToReturn);
  void ReturnAllPartToBase(float timeToReturn);
  void ReturnAllPartToBaseNow();

 protected:
  void OnEnable() override;
  void OnDisable() override { turretAction.Clear(); }
  void Update() override;

 private:
  void AimYaw();
  void AimPitch();
  void AimBoth();
  void Report(bool reached, int what);
  template <void (Rotate_Turret_Gun_And_Other::*Aiming)()>
  void Request(Vector3 aim, bool stopOnDone, float bonusY, float bonusX);
  TurretTurn Turn() const { return {useInertia, angleStartInertia, endSpeedInertia}; }
};
