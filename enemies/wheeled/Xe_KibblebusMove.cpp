/*
 * Drives a van to its house's attack point, lets its riders out through two side doors and a back
 * door, then sends it off to a hiding position, where it is taken out of the battle. OnBotStoped
 * is the turning point: the first stop starts the unloading, a later one hides the van. From the
 * unloading on, control passes along a chain of delayed calls by name: OnSpawnDone,
 * DelayOnSpawnDone, ResetMoveDir. The three door lists and their spawned counts are shared by the
 * spawning routines and by the death handling, which uses them to settle the riders still inside.
 */
#include "enemies/wheeled/Xe_KibblebusMove.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VMF_HelperRecords.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
bool Alive(const Ref<BotNetwork>& bot) { return bot && !bot->Dead; }
}  // namespace

// ---- life

void Xe_KibblebusMove::OnEnable() {
  CarMoveBase::OnEnable();
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  if (navObs) navObs->SetActive(false);
  isOppositeDir = false;
  unloaded = false;
  // CheckParent is not in this class's operation table, so CallOperation hands the name on to
  // CarMoveBase.
  Invoke("CheckParent", 0.3f);
  killBotNotSpawn = false;
  botIdInLeftDoor.clear();
  botIdInRightDoor.clear();
  botIdInBackDoor.clear();
}

void Xe_KibblebusMove::OnDisable() {
  CarMoveBase::OnDisable();
  // listening_ pairs this removal with the AddListener in InitVehical, so the hub's death event
  // holds at most one listener of this van.
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&Xe_KibblebusMove::OnHubDead>(this));
  listening_ = false;
}

void Xe_KibblebusMove::InitVehical() {
  CarMoveBase::InitVehical();
  countBotSpawnedLeftD = countBotSpawnedRightD = countBotSpawnedBackD = 0;
  bonusMoveSpeed = 1;
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&Xe_KibblebusMove::OnHubDead>(this));
    listening_ = true;
  }
  // Without carry attributes in the statistics the field keeps what it held before. Null or empty
  // attributes give an empty rider list, and the van then makes its stops with nobody to let out.
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = VMF_Helper::Clone(botNet->Kind()->CarryAttributes);
  listBotId = carryAttributes && !carryAttributes->empty()
                  ? TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes)
                  : NewList<Ref<BotSpawnConfig>>();
  RandomSpawnBotPosForListBot();
}

// Shuffles the riders, then fills the left door, the right and the back in that order, up to
// kPerDoor each. If kPerDoor were 2, five entries would split 2, 2 and 1. Entries beyond three
// full doors get no place. The lists are only appended to here; OnEnable is what empties them.
void Xe_KibblebusMove::RandomSpawnBotPosForListBot() {
  std::vector<Ref<BotSpawnConfig>> kinds(listBotId->begin(), listBotId->end());
  ShuffleWithBattleSource(kinds);
  for (const Ref<BotSpawnConfig>& kind : kinds) {
    if (botIdInLeftDoor.size() < kPerDoor)
      botIdInLeftDoor.push_back(kind);
    else if (botIdInRightDoor.size() < kPerDoor)
      botIdInRightDoor.push_back(kind);
    else if (botIdInBackDoor.size() < kPerDoor)
      botIdInBackDoor.push_back(kind);
  }
}

Ref<PathVehicleBase::Vector3D> Xe_KibblebusMove::FirstDestination() {
  return botNet && botNet->House ? botNet->House->AttackPoint : nullptr;
}

// ---- driving

void Xe_KibblebusMove::BotMoveAction() {
  // The van's stops drive it on, so the end of its path only stands it still.
  if (!StepCorner({.chooseNextWhenDone = false, .skipEndlessCorner = false})) return;
  const int count = static_cast<int>(m_Path.Corners().size());
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  if (wheelLeftRotaY || wheelRightRotaY) RotaWheelY(Quaternion::LookRotation(destination - position));
  // The corner counts as reached within the agent's radius plus 0.1; only then does pathIter move
  // on.
  if (d > botAgent->radius + 0.1f) {
    const float dt = Time::DeltaTime();
    // Braking by distance applies to the last corner alone. At earlier corners the curve is read
    // at 10000, so the van does not slow down for them.
    const float s = tempMoveSpeed * SlowDownByDistance.Evaluate(pathIter == count - 1 ? d : 10000) *
                    speedUpOnStartMove.Evaluate(countTimeSpeedUp);
    countTimeSpeedUp += dt;
    movement = moveDir * dt * s;
    SetWheelRota();
    // The turning limit starts at 80 and grows by one for each second of countTimeSpeedUp, up to
    // rotaSpeed: at 5 seconds it is 85, if rotaSpeed is higher.
    TUtilities::RotaToTarget(myTrans, destination, std::min(rotaSpeed, countTimeSpeedUp + 80));
    // While isOppositeDir is set the van backs away from the corner at 0.4 of its speed, though it
    // still turns to face it. bonusMoveSpeed counts only when driving forward.
    botAgent->Move(movement * (isOppositeDir ? -0.4f : bonusMoveSpeed));
    return;
  }
  pathIter += 1;
  if (pathIter >= count) ArriveAtPathEnd();
}

// Rolls the back wheels and the front wheels' X pivots by six degrees a call. Steering turns the
// separate Y pivots, so roll and steering do not mix in one rotation.
void Xe_KibblebusMove::SetWheelRota() {
  const Quaternion spin = Quaternion::Euler(isOppositeDir ? -6.0f : 6.0f, 0, 0);
  for (const Ref<Transform>& wheel : backWheels)
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
  for (const Ref<Transform>& wheel : {wheelLeftRotaX, wheelRightRotaX})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}

// Steers the front wheels by the signed angle to the target, limited to 30 degrees either way.
// With the target 50 degrees to one side the result is 30; with moveBack it is -25, with
// isOppositeDir -30, and with both 25. The pivots ease towards it: a 0.02 second frame closes 6%
// of the gap.
void Xe_KibblebusMove::RotaWheelY(Quaternion newRot) {
  float s = Mathf::DeltaAngle(myTrans->LocalEulerAngles().y, newRot.EulerAngles().y);
  if (moveBack) s *= -0.5f;
  if (isOppositeDir) s = -s;
  const Quaternion steer = Quaternion::Euler(0, std::clamp(s, -30.0f, 30.0f), 0);
  const float t = Time::DeltaTime() * 3;
  for (const Ref<Transform>& pivot : {wheelLeftRotaY, wheelRightRotaY})
    if (pivot) pivot->SetLocalRotation(Quaternion::Slerp(pivot->LocalRotation(), steer, t));
}

// ---- the stops

void Xe_KibblebusMove::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  // The hiding stop: out of the battle, without a kill. A van that had no riders to let out
  // counts as unloaded too, or it would unload at every stop and never leave.
  if (countBotSpawnedLeftD > 0 || unloaded) {
    if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
    ResetParam();
    return;
  }
  // Set before any spawning, so the next stop takes the hiding branch even if no rider came out on
  // the left.
  unloaded = true;
  SpawnBotOnLeftDoor();
  SpawnBotOnRightDoor();
  StartCoroutine(SpawnBotOnBackDoors());
  if (checkMapSc) checkMapSc->enableCheckMap = false;
  if (navObs) navObs->SetActive(true);
  SetDoorOpen(true, 0.5f);
  // While parked the van stands as an obstacle and its own agent is off; OnSpawnDone and
  // DelayOnSpawnDone undo this in turn.
  if (botAgent) botAgent->SetEnabled(false);
  // kUnloadTime alone decides when the doors close: nothing here waits for the jump-out or
  // back-door routines, so a change to their delays has to be weighed against it.
  Invoke("OnSpawnDone", kUnloadTime);
}

// Spawns riders onto one side's places, stopping at the shorter of the two lists, and returns
// those who really appeared. With three kinds and two places, counted grows by 2 and the third
// entry is left for KillBotNotSpawm.
std::vector<Xe_KibblebusMove::BotValue> Xe_KibblebusMove::SeatSide(const std::vector<Ref<BotSpawnConfig>>& kinds,
                                                                   const std::vector<Ref<Transform>>& places,
                                                                   int poseType, const Controller& plusSeat,
                                                                   const Controller& legacySeat, int& counted) {
  std::vector<BotValue> riders;
  Ref<BotManager> manager = BotManager::Instance();
  for (size_t i = 0; i < kinds.size() && i < places.size(); ++i) {
    if (IsBotDead() || !manager) break;
    // Counted before the spawn, so a failed one still uses up its entry. The count therefore
    // doubles as the index of the first entry not yet tried.
    counted += 1;
    Ref<BotNetwork> rider = manager->SpawnBot(kinds[i], places[i]->Position(), BotManager::SpawnType::None, places[i]);
    if (!rider) continue;
    BotValue value{rider, RiderKind::Of(rider)};
    value.kind.SeatOnVehicle(rider, places[i], poseType, "KibblebusIdle", plusSeat, legacySeat);
    riders.push_back(value);
  }
  return riders;
}

void Xe_KibblebusMove::SpawnBotOnLeftDoor() {
  if (botIdInLeftDoor.empty()) return;
  botsOnLeft = SeatSide(botIdInLeftDoor, listSpawnPosL, 0, overrideAnimLeft2, overrideAnim, countBotSpawnedLeftD);
  StartCoroutine(BotJumpOut(botsOnLeft, overrideAnim));
}

void Xe_KibblebusMove::SpawnBotOnRightDoor() {
  if (botIdInRightDoor.empty()) return;
  botsOnRight =
      SeatSide(botIdInRightDoor, listSpawnPosR, 1, overrideAnimRight2, overrideAnimRight, countBotSpawnedRightD);
  StartCoroutine(BotJumpOut(botsOnRight, overrideAnimRight));
}

// Lets one side's riders out one after another. The parameters are taken by value because the
// coroutine outlives its caller's statement and needs its own copies across the waits.
Routine Xe_KibblebusMove::BotJumpOut(std::vector<BotValue> riders, Controller legacySeat) {
  co_await WaitForSeconds(0.5f);
  for (const BotValue& rider : riders) {
    if (IsBotDead()) co_return;
    if (rider.kind.humanMove) {
      rider.kind.humanMove->StartJumpOutBoad();
      co_await WaitForSeconds(1);
    } else if (rider.kind.humanPlus) {
      rider.kind.humanPlus->SetBotJumpOut(0, Ref<GameObject>());
      co_await WaitForSeconds(1);
    } else {
      co_await WaitForSeconds(0.5f);
      rider.botNet->GetTransform()->SetParent(Ref<Transform>(), true);
      // A rider who died on his seat keeps the rest of his side seated.
      if (!Alive(rider.botNet)) co_return;
      if (rider.kind.botAtor) rider.kind.botAtor->SetTrigger("JumpOutBoat");
      // The half second gives the trigger time to bring in the jump state, whose length is read
      // next. For a 2 second clip the rider is released 1.25 seconds after that reading, if he is
      // still alive.
      co_await WaitForSeconds(0.5f);
      const float length = rider.kind.botAtor ? rider.kind.botAtor->GetCurrentAnimatorStateInfo(0).length : 0;
      co_await WaitForSeconds(length - 0.75f);
      if (Alive(rider.botNet)) RiderKind::ReleaseLegacy(rider.botNet, rider.kind, legacySeat);
    }
  }
}

Routine Xe_KibblebusMove::SpawnBotOnBackDoors() {
  // The back doors need 0.7 seconds to swing open (0.5 plus 0.2), so the first rider appears after
  // they have finished.
  co_await WaitForSeconds(1);
  if (botIdInBackDoor.empty()) co_return;
  for (const Ref<BotSpawnConfig>& kind : botIdInBackDoor) {
    Ref<BotManager> manager = BotManager::Instance();
    if (IsBotDead() || !manager || !spawnPosB) co_return;
    countBotSpawnedBackD += 1;
    Ref<BotNetwork> rider = manager->SpawnBot(kind, spawnPosB->Position(), BotManager::SpawnType::None, spawnPosB);
    if (!rider) continue;
    rider->GetTransform()->SetLocalPosition(Vector3::Zero());
    rider->GetTransform()->SetLocalRotation(Quaternion::Identity());
    Routine leaving = RiderKind::LeaveByDoor(botNet, rider, 5, 1, overrideAnimBack, overrideAnimBack2);
    // Waiting for the whole exit keeps the shared spawn point free before the next rider is
    // spawned there.
    co_await std::move(leaving);
    co_await WaitForSeconds(0.5f);
  }
  co_await WaitForSeconds(1);
}

// Opening moves a side door 0.1 outwards in 0.2 seconds and then slides it back along z; closing
// runs the same steps in reverse. The back doors turn for openTime + 0.2, so both kinds finish
// together. Running tweens on a side door are killed first, or the old and new movement would pull
// at it together.
void Xe_KibblebusMove::SetDoorOpen(bool isOpen, float openTime) {
  for (size_t i = 0; i < sideDoors.size() && i < 2; ++i) {
    const Ref<GameObject>& door = sideDoors[i];
    if (!door) continue;
    Tween::Kill(door);
    if (isOpen) {
      Tween::MoveLocalX(door, i == 0 ? -0.1f : 0.1f, 0.2f).OnComplete([door, openTime] {
        Tween::MoveLocalZ(door, -0.8f, openTime);
      });
    } else {
      Tween::MoveLocalZ(door, 0.71f, openTime).OnComplete([door] { Tween::MoveLocalX(door, 0, 0.2f); });
    }
  }
  for (size_t i = 0; i < backDoors.size() && i < 2; ++i)
    if (backDoors[i])
      Tween::RotateLocal(backDoors[i], Vector3{0, isOpen ? (i == 0 ? 140.0f : -140.0f) : 0.0f, 0}, openTime + 0.2f);
}

void Xe_KibblebusMove::OnSpawnDone() {
  SetDoorOpen(false, 1);
  if (navObs) navObs->SetActive(false);
  // The obstacle goes half a second before the agent returns to the same spot. The van can thus
  // set off while its side doors are still closing, which takes 1.2 seconds.
  Invoke("DelayOnSpawnDone", 0.5f);
}

void Xe_KibblebusMove::DelayOnSpawnDone() {
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  if (botAgent) botAgent->SetEnabled(true);
  // The van first backs away from the stop for 3 seconds, until ResetMoveDir turns it forward.
  isOppositeDir = true;
  const auto& hides = botNet && botNet->House ? botNet->House->HouseHidePositions : nullptr;
  // A house without hide positions: any of its destinations will do to leave from.
  if (hides && !hides->empty()) {
    const auto& pick = (*hides)[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(hides->size())))];
    SetBotMove(pick ? pick->Hide : nullptr);
  } else {
    SetBotMove(nullptr);
  }
  Invoke("ResetMoveDir", 3);
}

void Xe_KibblebusMove::ResetMoveDir() {
  isOppositeDir = false;
  // Raises the forward speed from 0 to full over 3 seconds, so the van does not leap from
  // reversing to full speed. The tween belongs to the van's object, which is how ResetParam can
  // kill it; InitVehical sets the factor back to 1.
  Tween::Value(GetGameObject(), 0, 1, 3, Delegate<void(float)>(Bind<&Xe_KibblebusMove::SetBonusMoveSpeed>(this)));
}

// ---- death

void Xe_KibblebusMove::OnDead(bool isDead) {
  CarMoveBase::OnDead(isDead);
  // The flag lets the unspawned riders be settled once per life; OnEnable clears it.
  if (isDead && !killBotNotSpawn) {
    KillBotNotSpawm();
    killBotNotSpawn = true;
  }
  ResetParam();
}

// Reports to the manager as killed the riders whose turn to spawn had not come. With three entries
// and a count of 1, entries 1 and 2 are reported. This relies on the spawning routines going
// through the lists in order.
void Xe_KibblebusMove::KillBotNotSpawm() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  const std::pair<const std::vector<Ref<BotSpawnConfig>>*, int> doors[] = {{&botIdInLeftDoor, countBotSpawnedLeftD},
                                                                           {&botIdInRightDoor, countBotSpawnedRightD},
                                                                           {&botIdInBackDoor, countBotSpawnedBackD}};
  for (const auto& [list, spawned] : doors)
    for (size_t i = static_cast<size_t>(std::max(spawned, 0)); i < list->size(); ++i) {
      const Ref<BotSpawnConfig>& entry = (*list)[i];
      Ref<Korvane::ConfigData::Models::EnemyStats> kind =
          entry ? entry->GetEnemyStats(entry->StatId, ConfigDataHelper::GetBotStats()) : nullptr;
      if (kind) manager->KillBot(kind->Type, kind->Id, kind->Point, kind->AchivementPoint, true, false, false, true);
    }
}

// Puts the doors straight into their closed pose, the same 0.71 that SetDoorOpen slides to, and
// ends the unloading: its coroutines stop and the pending OnSpawnDone is cancelled, so it cannot
// start the drive away.
void Xe_KibblebusMove::ResetParam() {
  for (const Ref<GameObject>& door : sideDoors)
    if (door) {
      Tween::Kill(door);
      door->GetTransform()->SetLocalPosition({0, 0, 0.71f});
    }
  for (const Ref<GameObject>& door : backDoors)
    if (door) {
      Tween::Kill(door);
      door->GetTransform()->SetLocalRotation(Quaternion::Identity());
    }
  Tween::Kill(GetGameObject());
  StopAllCoroutines();
  CancelInvoke("OnSpawnDone");
  botsOnLeft.clear();
  botsOnRight.clear();
}

// Delayed calls are found by their text name, so a method newly passed to Invoke needs an entry
// here, unless the base class knows it.
bool Xe_KibblebusMove::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<Xe_KibblebusMove> table{{"OnSpawnDone", &Xe_KibblebusMove::OnSpawnDone},
                                                      {"DelayOnSpawnDone", &Xe_KibblebusMove::DelayOnSpawnDone},
                                                      {"ResetMoveDir", &Xe_KibblebusMove::ResetMoveDir}};
  return table.Call(this, name, arg) || CarMoveBase::CallOperation(name, arg);
}
