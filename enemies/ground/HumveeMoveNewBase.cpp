#include "enemies/ground/HumveeMoveNewBase.h"

#include "battle/enemy/TUtilities.h"

using VelmorFW::EventDriven::Bind;

void HumveeMoveNewBase::InitVehical() {
  VehicleMovementBase::InitVehical();
  isMachineGunAttack = false;
  CheckParent();
  if (rotaBotTurretOrGun)
    rotaBotTurretOrGun->OnRotaDone.AddListener(Bind<&HumveeMoveNewBase::OnRotaMachineGunDone>(this));
}

void HumveeMoveNewBase::OnDisable() {
  VehicleMovementBase::OnDisable();
  if (rotaBotTurretOrGun)
    rotaBotTurretOrGun->OnRotaDone.RemoveListener(Bind<&HumveeMoveNewBase::OnRotaMachineGunDone>(this));
}

void HumveeMoveNewBase::OnLastCornerReached() {
  isMachineGunAttack = false;
  SetBotMove(nullptr);
}

void HumveeMoveNewBase::OnLegFrame() {
  const bool lastLeg = pathIter == static_cast<int>(m_Path.Corners().size()) - 1;
  if (!lastLeg || isRotateMachineGun || !(distanceToDes < botAgent->radius + 15) || !rotaBotTurretOrGun) return;
  isRotateMachineGun = true;
  rotaBotTurretOrGun->RotaAllPartToTarGet(target, 1, 1);
}

void HumveeMoveNewBase::OnRotaMachineGunDone() {
  // The mount reports every frame it stays on target: a path that ends while the gun still fires
  // waits for that attack to finish, or two attacks would share the one fire effect.
  if (isMachineGunAttack || attackCoroutine.IsRunning()) return;
  isMachineGunAttack = true;
  attackCoroutine = StartCoroutine(MachineGunAttack());
}

Routine HumveeMoveNewBase::MachineGunAttack() {
  if (!EffectFire) co_return;
  for (int burst = 0; burst < 2; ++burst) {
    co_await WaitForSeconds(0.2f);
    if (!EffectFire->ActiveSelf()) {
      TUtilities::ProcessBulletsHitNonRaycast(botNet, 1.0f);
      EffectFire->SetActive(true);
    }
    co_await WaitForSeconds(0.8f);
    EffectFire->SetActive(false);
  }
  isRotateMachineGun = false;
}
