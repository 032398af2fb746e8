#pragma once
// A car that never stops: at the end of each path it drives on to a new destination in the same
// frame, and on the last leg of each path it turns its machine gun to the player and fires two
// bursts once the gun is on target. A new attack waits until the last one's bursts are over.
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/vehicles/VehicleMovementBase.h"

class HumveeMoveNewBase : public VehicleMovementBase {
 public:
  Ref<RotaBotTurretOrGun> rotaBotTurretOrGun;
  bool isMachineGunAttack = false;
  bool isRotateMachineGun = false;

  void InitVehical() override;
  void OnRotaMachineGunDone();

 protected:
  void OnDisable() override;
  void OnEmptyPath() override {}
  void OnPastLastCorner() override {}
  void OnLastCornerReached() override;
  void OnLegFrame() override;
  Routine MachineGunAttack();
};
