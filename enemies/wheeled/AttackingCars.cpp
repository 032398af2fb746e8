/*
 * Runs the turns of cars that fight, unload or do both. For the gun cars control goes round in a
 * loop: OnBotStoped settles the style and leads to AttackCase, the turret turns and reports to
 * OnRotaGunDone, Burst fires as a coroutine, and EndTurn sets up the next drive or attack.
 * isAttacking guards that loop so that one burst runs at a time, and countNumberAtk holds the
 * shots left. Cars with riders switch their agent off while unloading and drive on after a
 * callback or a timer. Steps delayed with Invoke have their names in the CallOperation tables.
 */
#include "enemies/wheeled/AttackingCars.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/SalvoTask.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/vehicles/Door_Controller.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

// ---- the gun cars' shared part

void GunCarMoveBase::OnEnable() {
  VehicleMovementBase::OnEnable();
  listDestination.clear();
  if (botNet && botNet->House && botNet->House->BotDestinations)
    for (const auto& d : *botNet->House->BotDestinations)
      if (d) listDestination.push_back(VelmorExtensions::ToVector3(d));
}

void GunCarMoveBase::InitVehical() {
  VehicleMovementBase::InitVehical();
  CheckParent();
  // listening_ lets this run again without adding the listener a second time; OnDisable removes it
  // and clears the flag, so the next start listens anew.
  if (rotaGunSc && !listening_) {
    rotaGunSc->OnRotaDone.AddListener(Bind<&GunCarMoveBase::OnRotaGunDone>(this));
    listening_ = true;
  }
  if (rotaGunSc) rotaGunSc->ReturnAllPartToBaseNow();
  if (EffectFire) EffectFire->SetActive(false);
  isFirstMove = true;
  attackOnTheMove = false;
  isAttacking = false;
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  numberOfAtkPerTurn = stats ? SalvoPlan::ShotsPerTurn(stats->attackDuration, stats->attackRate) : 1;
  countNumberAtk = numberOfAtkPerTurn;
  if (stats && stats->TurretAttribute) {
    delayAtkTime = stats->TurretAttribute->DelayTime;
    randomStyleTurret = stats->TurretAttribute->RandomStyleTurret;
    styleTurret = stats->TurretAttribute->StyleTurret;
  }
}

void GunCarMoveBase::OnDisable() {
  VehicleMovementBase::OnDisable();
  if (rotaGunSc && listening_) rotaGunSc->OnRotaDone.RemoveListener(Bind<&GunCarMoveBase::OnRotaGunDone>(this));
  listening_ = false;
}

void GunCarMoveBase::OnLegFrame() {
  if (!attackOnTheMove || isAttacking) return;
  // The flag is cleared before the turret is ordered round, so one stop gives one attack on the
  // move. While a burst runs, the flag waits.
  if (Vector3::Distance(myTrans->Position(), lastDestination) > kFireAwayFromStop) {
    attackOnTheMove = false;
    RotaGunToTargetOnMove();
  }
}

void GunCarMoveBase::CalculateMoveVector() {
  // Fixed style 3 takes the last leg without slowing down, any other style only while a burst is
  // still running.
  const bool stopsHere = !isAttacking && (styleTurret != 3 || randomStyleTurret);
  if (!isLastPath || stopsHere) return VehicleMovementBase::CalculateMoveVector();
  // The last leg of a car that drives on: no slowing down, and near the end a turn away.
  isLastPath = false;
  // Hiding the last leg from the base keeps its distance curve off the speed; the flag is put back
  // because the leg is still the last one.
  VehicleMovementBase::CalculateMoveVector();
  isLastPath = true;
  if (isFirstMove || !(distanceToDes < 5)) return;
  FindNextDes();
  RemoveDrive();
  SetBotKeepMoving(nextDestination);
}

void GunCarMoveBase::FindNextDes() {
  if (listDestination.empty()) return;
  const Vector3 here = myTrans->Position();
  // Straight-line distance decides, and a tie keeps the earlier entry: distances of 12, 30 and 30
  // pick the second.
  nextDestination = listDestination[0];
  for (size_t i = 1; i < listDestination.size(); ++i)
    if (Vector3::Distance(here, listDestination[i]) > Vector3::Distance(here, nextDestination))
      nextDestination = listDestination[i];
}

void GunCarMoveBase::SetBotKeepMoving(Vector3 inputDestination) {
  if (IsBotDead() || !BotManager::Instance()) return;
  // The speed is kept because carState_ and SpeedChangeValue are left alone here. If no mesh point
  // lies within 3 of the input, endDestination stays as it was.
  m_Path = NavMeshPath();
  NavMeshHit hit;
  if (NavMesh::SamplePosition(inputDestination, hit, 3, NavMesh::AllAreas)) endDestination = hit.position;
  if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(false);
  CalculatePath();
  // A second copy of the drive would move the car twice a frame.
  if (vehicleAction.Contains("BotMoveAction")) return;
  vehicleAction.Add(Bind<&PathVehicleBase::BotMoveAction>(this));
  OnSoundMove();
}

void GunCarMoveBase::DrawStyle() {
  // The upper bound is left out, so this draws 2 or 3.
  if (randomStyleTurret) styleTurret = BattleRandom::Source().Range(2, 4);
}

void GunCarMoveBase::AttackCase() {
  // Style 3 drives off first and leaves the aiming to OnLegFrame; style 2 aims from where it
  // stands. Other values start nothing.
  if (styleTurret == 3) {
    attackOnTheMove = true;
    SetBotMove(nullptr);
  } else if (styleTurret == 2) {
    if (StandingAimDelay() > 0)
      Invoke("RotaGunToTargetOnStop", StandingAimDelay());
    else
      RotaGunToTargetOnStop();
  }
}

void GunCarMoveBase::RotaGunToTargetOnMove() {
  if (rotaGunSc) rotaGunSc->RotaTurretYToTarget(target, 1.2f);
}

void GunCarMoveBase::RotaGunToTargetOnStop() {
  if (rotaGunSc) rotaGunSc->RotaTurretYToTargetAndStop(target, 1);
}

void GunCarMoveBase::MuzzleLookAt() {
  if (EffectFire && target) EffectFire->GetTransform()->LookAt(target->Position());
}

void GunCarMoveBase::OnRotaGunDone() {
  // A turret report that comes while a burst is running is dropped here, which keeps a second
  // burst from starting.
  if (IsBotDead() || isAttacking) return;
  if (styleTurret == 3) {
    isAttacking = true;
    if (rotaGunSc && target) rotaGunSc->RotaYToTarget(target->Position(), 1.5f);
    // On the move the muzzle has to follow the target until EndTurn removes this action; a
    // standing car aims once a shot in Flash.
    vehicleAction.Add(Bind<&GunCarMoveBase::MuzzleLookAt>(this));
    attackCoroutine = StartCoroutine(Burst(false));
  } else if (styleTurret == 2) {
    isAttacking = true;
    attackCoroutine = StartCoroutine(Burst(true));
  }
}

void GunCarMoveBase::Flash(bool aim) {
  if (!EffectFire) return;
  if (aim && target) EffectFire->GetTransform()->LookAt(target->Position());
  EffectFire->SetActive(true);
}

void GunCarMoveBase::Hit() { TUtilities::ProcessBulletsHitNonRaycast(botNet, 1); }

void GunCarMoveBase::EndTurn(bool standing) {
  // Cleared before anything below, since a set isAttacking would make OnRotaGunDone and OnLegFrame
  // ignore the next attack.
  isAttacking = false;
  countNumberAtk = numberOfAtkPerTurn;
  if (standing) {
    SetBotMove(nullptr);
    ReturnTurret();
    return;
  }
  vehicleAction.Remove(Bind<&GunCarMoveBase::MuzzleLookAt>(this));
  if (randomStyleTurret) {
    ReturnTurret();
    // A car that reached its stop while this turn still fired let that stop's attack pass
    // (the gun was busy): it runs now, or the car would stand there for good.
    if (!vehicleAction.Contains("BotMoveAction")) AttackCase();
    return;
  }
  FindNextDes();
  RemoveDrive();
  SetBotKeepMoving(nextDestination);
  Invoke("RotaGunToTargetOnMove", 2);
}

bool GunCarMoveBase::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<GunCarMoveBase> table{{"AttackCase", &GunCarMoveBase::AttackCase},
                                                    {"RotaGunToTargetOnStop", &GunCarMoveBase::RotaGunToTargetOnStop},
                                                    {"RotaGunToTargetOnMove", &GunCarMoveBase::RotaGunToTargetOnMove}};
  return table.Call(this, name, arg) || VehicleMovementBase::CallOperation(name, arg);
}

// ---- the gun car

void Car_Attacking_MoveScript::OnBotStoped() {
  // OnLegFrame measures from this point how far the car has gone before it opens fire, so it is
  // set before the attack begins.
  lastDestination = endDestination;
  VehicleMovementBase::OnBotStoped();
  DrawStyle();
  if (isFirstMove) {
    isFirstMove = false;
    AttackCase();
  } else {
    Invoke("AttackCase", 1);
  }
}

void Car_Attacking_MoveScript::ReturnTurret() {
  if (rotaGunSc) rotaGunSc->ReturnTurretYToBase();
}

// With a delayAtkTime of 2 and three shots, they fall at 0.5, 2.5 and 5 seconds: lead is taken off
// the first pause and is zero from then on. Death is checked after each wait, and leaving there
// skips EndTurn, so a dead car is not sent driving.
Routine Car_Attacking_MoveScript::Burst(bool standing) {
  float lead = 0.5f;
  for (;;) {
    co_await WaitForSeconds(lead);
    if (IsBotDead()) co_return;
    Flash(standing);
    Hit();
    co_await WaitForSeconds(0.5f);
    if (IsBotDead()) co_return;
    if (EffectFire) EffectFire->SetActive(false);
    co_await WaitForSeconds(std::max(delayAtkTime - lead, 0.0f));
    if (IsBotDead()) co_return;
    countNumberAtk -= 1;
    if (countNumberAtk <= 0) break;
    lead = 0;
  }
  EndTurn(standing);
}

// ---- the troop-carrying gun car

void Car_AttackingNSpawning_MoveScript::OnEnable() {
  GunCarMoveBase::OnEnable();
  isBotJumpOut = false;
  if (navObs) navObs->SetActive(false);
  haveCarryAttribute = botNet && botNet->state && botNet->state->HaveCarryAttributes();
}

Ref<PathVehicleBase::Vector3D> Car_AttackingNSpawning_MoveScript::FirstDestination() {
  if (haveCarryAttribute && botNet && botNet->House) return botNet->House->AttackPoint;
  return nullptr;
}

void Car_AttackingNSpawning_MoveScript::OnBotStoped() {
  VehicleMovementBase::OnBotStoped();
  lastDestination = endDestination;
  // A loaded car unloads at its first stop instead of attacking; isFirstMove stays true until its
  // first fighting stop.
  if (isBotJumpOut || !haveCarryAttribute) {
    DrawStyle();
    isFirstMove = false;
    AttackCase();
    return;
  }
  if (checkMapSc) checkMapSc->enableCheckMap = false;
  if (navObs) navObs->SetActive(true);
  // The agent is off while navObs is on. On the way back navObs goes off first, and the agent
  // returns 1 second later in ContinueMoving.
  if (botAgent) botAgent->SetEnabled(false);
  if (doorControll) {
    doorControll->SetDoors(true, 1);
    Invoke("StartSpawnBot", 1);
  } else {
    StartSpawnBot();
  }
}

void Car_AttackingNSpawning_MoveScript::StartSpawnBot() {
  if (spawnBotScType1) {
    // The seated riders jump off together; the car drives on once they are clear.
    spawnBotScType1->SetBotJumpOut();
    Invoke("OnBotJumpDone", 3);
    return;
  }
  // Without a spawner the car stays where it is.
  if (spawnBotScType2) spawnBotScType2->SpawmBot(Bind<&Car_AttackingNSpawning_MoveScript::OnBotJumpDone>(this));
}

void Car_AttackingNSpawning_MoveScript::OnBotJumpDone() {
  if (doorControll) doorControll->SetDoors(false, 1);
  isBotJumpOut = true;
  if (navObs) navObs->SetActive(false);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  Invoke("ContinueMoving", 1);
}

void Car_AttackingNSpawning_MoveScript::ContinueMoving() {
  // The agent has to be back before the move starts, since the drive moves the car through it.
  if (botAgent) botAgent->SetEnabled(true);
  SetBotMove(nullptr);
}

void Car_AttackingNSpawning_MoveScript::ReturnTurret() {
  if (rotaGunSc) rotaGunSc->ReturnAllPartToBase();
}

// With a delayAtkTime of 2 the hits fall at 0.2, 1.9 and 3.6 seconds: 0.5 for the flash, 1 of
// pause and 0.2 before the next hit. With a delay below 1 the pause is zero and the spacing stays
// 0.7. No pause follows the last shot.
Routine Car_AttackingNSpawning_MoveScript::Burst(bool standing) {
  for (;;) {
    if (IsBotDead()) co_return;
    Flash(standing);
    co_await WaitForSeconds(0.2f);
    if (IsBotDead()) co_return;
    Hit();
    countNumberAtk -= 1;
    co_await WaitForSeconds(0.5f);
    if (IsBotDead()) co_return;
    if (EffectFire) EffectFire->SetActive(false);
    if (countNumberAtk <= 0) break;
    co_await WaitForSeconds(std::max(delayAtkTime - 1, 0.0f));
    if (IsBotDead()) co_return;
  }
  EndTurn(standing);
}

bool Car_AttackingNSpawning_MoveScript::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<Car_AttackingNSpawning_MoveScript> table{
      {"StartSpawnBot", &Car_AttackingNSpawning_MoveScript::StartSpawnBot},
      {"OnBotJumpDone", &Car_AttackingNSpawning_MoveScript::OnBotJumpDone},
      {"ContinueMoving", &Car_AttackingNSpawning_MoveScript::ContinueMoving}};
  return table.Call(this, name, arg) || GunCarMoveBase::CallOperation(name, arg);
}

// ---- the unarmed carrier

void Car_Spawning_MoveScript::OnEnable() {
  VehicleMovementBase::OnEnable();
  isAllBotsSpawned = false;
}

void Car_Spawning_MoveScript::InitVehical() {
  VehicleMovementBase::InitVehical();
  CheckParent();
}

Ref<PathVehicleBase::Vector3D> Car_Spawning_MoveScript::FirstDestination() {
  return botNet && botNet->House ? botNet->House->AttackPoint : nullptr;
}

void Car_Spawning_MoveScript::OnBotStoped() {
  VehicleMovementBase::OnBotStoped();
  if (isAllBotsSpawned) {
    // Unloaded and at its hide position: out of the battle, without a kill.
    if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
    ResetParam();
    return;
  }
  if (doorControll) doorControll->SetDoors(true, 1);
  if (checkMapSc) checkMapSc->enableCheckMap = false;
  if (navObs) navObs->SetActive(true);
  if (botAgent) botAgent->SetEnabled(false);
  if (spawnbotSc) spawnbotSc->SpawmBot(Bind<&Car_Spawning_MoveScript::OnSpawnBotDone>(this));
}

void Car_Spawning_MoveScript::OnSpawnBotDone() {
  if (doorControll) doorControll->SetDoors(false, 1);
  if (navObs) navObs->SetActive(false);
  // Set before the car leaves, so its next stop takes the branch that ends its battle, wherever
  // the drive leads.
  isAllBotsSpawned = true;
  Invoke("ContinueMoving", 0.5f);
}

void Car_Spawning_MoveScript::ContinueMoving() {
  if (botAgent) botAgent->SetEnabled(true);
  const auto& hides = botNet && botNet->House ? botNet->House->HouseHidePositions : nullptr;
  if (!hides || hides->empty()) {
    SetBotMove(nullptr);
    return;
  }
  // Range leaves out its upper bound, so three hides give an index from 0 to 2; an empty list has
  // to be caught above.
  const auto& pick = (*hides)[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(hides->size())))];
  SetBotMove(pick ? pick->Hide : nullptr);
}

void Car_Spawning_MoveScript::OnDead(bool isDead) {
  VehicleMovementBase::OnDead(isDead);
  ResetParam();
}

void Car_Spawning_MoveScript::ResetParam() {
  // Death and hiding both come through here, so no tween on the object or coroutine of this script
  // outlasts the car's part in the battle.
  Tween::Kill(GetGameObject());
  StopAllCoroutines();
}

bool Car_Spawning_MoveScript::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<Car_Spawning_MoveScript> table{
      {"ContinueMoving", &Car_Spawning_MoveScript::ContinueMoving}};
  return table.Call(this, name, arg) || VehicleMovementBase::CallOperation(name, arg);
}
