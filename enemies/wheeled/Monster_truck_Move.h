#pragma once
// The monster truck with a cannon, on the speed-state mover. Once a leg, while it drives, it lays
// its cannon on the player and fires a volley that rocks its body away from the player; at every
// stop it fires another volley from where its cannon points, backs off for 2 s and drives on. A
// volley ends with the truck's death. Main loop only.
#include "enemies/vehicles/VehicleMovementBase.h"

class Monster_truck_Move : public VehicleMovementBase {
 public:
  // The volley's shells fly as plain rockets at this speed.
  static constexpr float kShellSpeed = 80;

  Ref<Transform> RotaPointR;
  Ref<Transform> RotaPointL;
  Ref<GameObject> bulletSource;
  Ref<GameObject> Cannon;
  Ref<Transform> cannonStartPos;
  float numberCannonOnTurn = 1;
  int fireDelay = 1;
  float rotaspeed = 60;
  // The drive-by volley of this leg is still to come.
  bool MoveAtk = true;

  void InitVehical() override { VehicleMovementBase::InitVehical(); }
  void OnBotStoped() override;
  void SetBotMove(const Ref<Vector3D>& inputDestination) override { VehicleMovementBase::SetBotMove(inputDestination); }
  void BotMoveAction() override;
  void RotaCannonToTarget();

 protected:
  void OnEnable() override;
  Routine StartAttackCannon();
  Routine StartAttackFront();
  Routine Volley();

 private:
  void BackOff(float v);
  void OnBackedOff();
  void RollBack();
  Ref<Transform> rolled_;
};
