/*
 * Prepares a mover in two steps: enabling empties the chain and takes a target, and a short
 * coroutine then calls InitVehical.
 */
#include "enemies/vehicles/VehicleMoveBase.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/PlayerManager.h"

void VehicleMoveBase::CheckInput() { TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork"); }

void VehicleMoveBase::TakeTarget() {
  if (botNet && botNet->Enabled() && PlayerManager::myPlayer) target = PlayerManager::myPlayer;
}

void VehicleMoveBase::OnEnable() {
  vehicleAction.Clear();
  myTrans = GetTransform();
  TakeTarget();
  StartCoroutine(StartVehical());
}

Routine VehicleMoveBase::StartVehical() {
  co_await WaitForSeconds(0.1f);
  // Tried again because the player or the hub may have become ready during the wait; InitVehical
  // then sees the newer target.
  TakeTarget();
  InitVehical();
}

void VehicleMoveBase::OnDisable() {
  vehicleAction.Clear();
  CancelInvoke();
}

void VehicleMoveBase::Start() { CheckInput(); }

void VehicleMoveBase::Update() {
  if (!vehicleAction.Empty()) vehicleAction.Invoke();
}
