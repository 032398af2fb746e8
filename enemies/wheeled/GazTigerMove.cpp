/*
 * Runs the car's stops, each of which ends in a new call to SetBotMove. With troops aboard, a stop
 * opens the doors and hands over to the spawner, whose callback closes them and drives on after a
 * short wait. Otherwise the stop starts a turret aim, and OnRotaDone leads to StartAttack, which
 * fires the salvo and drives on. While the troops get out, NavObs stands in for the agent, and the
 * agent must be back on before the next move is asked for.
 */
#include "enemies/wheeled/GazTigerMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/RocketMove.h"
#include "config/helper/VMF_HelperRecords.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

void GazTigerMove::OnEnable() {
  VehicleMovementBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  GetNumberOfRocketAndRocketConfig();
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  vehicleAction.Clear();
  turnTurretDone = turnRocketLanchDone = false;
  SetDoor(false);
  if (NavObs) NavObs->SetActive(false);
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->ReturnAllPartToBaseNow();
}

void GazTigerMove::GetNumberOfRocketAndRocketConfig() {
  // The attributes are cloned so that this car holds its own list rather than the kind's. If the
  // state has none, both lists keep what they held.
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes() && botNet->Kind())
    carryAttributes = VMF_Helper::Clone(botNet->Kind()->CarryAttributes);
  if (carryAttributes && !carryAttributes->empty())
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
}

void GazTigerMove::InitVehical() {
  VehicleMovementBase::InitVehical();
  GetNumberOfRocketAndRocketConfig();
  // Sets the doors shut at once, where SetDoor would ease them over half a second.
  for (const Ref<GameObject>& door : {DoorLeft, DoorRight})
    if (door) door->GetTransform()->SetLocalRotation(Quaternion::Identity());
  LauncherKit::TurretDelays(botNet, delayLanchTime, attackDelayTime);
  // InitVehical may run again before the car is disabled; a second registration would start two
  // salvos for one aim.
  if (rotaBotTurretOrGun && !listening_) {
    rotaBotTurretOrGun->OnRotaDone.AddListener(Bind<&GazTigerMove::OnRotaDone>(this));
    listening_ = true;
  }
}

void GazTigerMove::OnDisable() {
  VehicleMovementBase::OnDisable();
  if (rotaBotTurretOrGun && listening_)
    rotaBotTurretOrGun->OnRotaDone.RemoveListener(Bind<&GazTigerMove::OnRotaDone>(this));
  listening_ = false;
}

void GazTigerMove::SetDoor(bool IsOpen) {
  const float angle = IsOpen ? 90.0f : 0.0f;
  // The doors are hinged on opposite sides, so the same opening is +90 degrees on the left and -90
  // on the right.
  if (DoorLeft) Tween::RotateLocal(DoorLeft, Vector3{0, angle, 0}, 0.5f);
  if (DoorRight) Tween::RotateLocal(DoorRight, Vector3{0, -angle, 0}, 0.5f);
}

void GazTigerMove::SetBotMove(const Ref<Vector3D>& destinations) {
  if (IsBotDead() || !BotManager::Instance()) return;
  // Null means a normal leg. For any other value only its presence counts: the position in it is
  // not read.
  if (!destinations) return VehicleMovementBase::SetBotMove(nullptr);
  // A given destination means "go and hide": a random hide position of the house. A house without
  // one leaves the choice to the shared picker rather than to no point at all.
  const auto& hides = botNet->House ? botNet->House->HouseHidePositions : nullptr;
  Ref<Vector3D> hide;
  if (hides && !hides->empty())
    hide = (*hides)[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(hides->size())))]->Hide;
  VehicleMovementBase::SetBotMove(hide);
}

void GazTigerMove::OnBotStoped() {
  OffSoundMove();
  // A car with nobody aboard attacks from its first stop: the spawner would report an empty
  // unloading as done without marking its troops out, and the car would open its doors at every
  // stop and never fire.
  const bool troopsAboard =
      spawmBotScript && !spawmBotScript->botSpawmed && spawmBotScript->listBotID && !spawmBotScript->listBotID->empty();
  if (!troopsAboard) {
    if (rotaBotTurretOrGun) rotaBotTurretOrGun->RotaAllPartToTargetAndStop(target, 1, 1);
  } else {
    if (checkMapSc) checkMapSc->enableCheckMap = false;
    if (NavObs) NavObs->SetActive(true);
    SetDoor(true);
    spawmBotScript->SpawmBot(Bind<&GazTigerMove::OnSpawnBotDone>(this));
    // The agent stays off while the car stands as an obstacle; DelaySpawmBot switches it on again.
    if (botAgent) botAgent->SetEnabled(false);
  }
  StartShakeOnStop();
}

void GazTigerMove::OnSpawnBotDone() {
  SetDoor(false);
  if (NavObs) NavObs->SetActive(false);
  StartCoroutine(DelaySpawmBot());
}

Routine GazTigerMove::DelaySpawmBot() {
  // NavObs went off just before this wait, which keeps the obstacle and the agent from being
  // active together. A car that dies meanwhile keeps its agent off, as OnDead left it.
  co_await WaitForSeconds(0.4f);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  if (botAgent && !IsBotDead()) botAgent->SetEnabled(true);
  SetBotMove(nullptr);
}

void GazTigerMove::OnRotaDone() { StartCoroutine(StartAttack()); }

Routine GazTigerMove::StartAttack() {
  co_await WaitForSeconds(attackDelayTime);
  if (IsBotDead()) co_return;
  BattleRandom::Source().Shuffle(rocketLanchsPos);
  // Launch points are taken in shuffled order and reused when there are fewer than three: two
  // points give 0, 1, 0. With the default delays the rockets leave 10, 10.5 and 11 seconds after
  // the aim, and the car drives on at 11.5. After a death the loop launches nothing more but still
  // hides the last flash.
  for (int i = 0; i < kSalvo; ++i) {
    Ref<GameObject> flash;
    if (!IsBotDead() && !rocketLanchsPos.empty()) {
      const Ref<Transform>& from = rocketLanchsPos[static_cast<size_t>(i) % rocketLanchsPos.size()];
      if (!rocketLanchsPosi.empty()) flash = rocketLanchsPosi[static_cast<size_t>(i) % rocketLanchsPosi.size()];
      if (flash) {
        flash->SetActive(true);
        // The flashes are not shuffled with the launch points, so each is moved to the point in
        // use.
        flash->GetTransform()->SetPosition(from->Position());
      }
      Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, from->Position(),
                                                       from->Rotation() * Quaternion::Euler(9, 0, 0), false, false,
                                                       kRocketKind, rocketSpeed, -1, 1);
      // Replaces the spawn rotation and its 9-degree tilt, which remain only when there is no
      // target. The aim is two units below the target's position.
      if (rocket && target) rocket->GetTransform()->LookAt(target->Position() + Vector3::Down() * 2);
    }
    co_await WaitForSeconds(delayLanchTime);
    if (flash) flash->SetActive(false);
  }
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->ReturnAllPartToBase();
  SetBotMove(nullptr);
}

void GazTigerMove::SetWheelRota(float endSpeed) {
  if (!wheelControll || wheelControll->wheelRotaX.empty() || !wheelControll->wheelRotaX[0]) return;
  const Ref<Transform>& first = wheelControll->wheelRotaX[0];
  // Only the first wheel accumulates rotation, and the others copy it so that they stay in step. A
  // ratio of 2 and a speed of 3 turn it 6 degrees per call.
  first->SetLocalRotation(first->LocalRotation() * Quaternion::Euler(wheelControll->ratioSpeedX * endSpeed, 0, 0));
  for (size_t i = 1; i < wheelControll->wheelRotaX.size(); ++i)
    if (wheelControll->wheelRotaX[i]) wheelControll->wheelRotaX[i]->SetLocalRotation(first->LocalRotation());
}

void GazTigerMove::OnDead(bool) {
  // Drops the pending steps; an attack already running sees the death through IsBotDead instead.
  vehicleAction.Clear();
  if (botAgent) botAgent->SetEnabled(false);
}
