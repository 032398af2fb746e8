/*
 * Runs an enemy that carries other units: it shows them aboard, unloads them in waves and settles
 * their fate when the carrier dies. Init must come first, as it makes the private carry list whose
 * amounts the other steps read and lower. SpawnBot then works through that list in one coroutine,
 * batch by batch, and reports when nothing is left. Losing a weak point takes a unit off the list,
 * and the carrier's death stops the unloading, reports the units still aboard and kills the riders
 * under the spawn point.
 */
#include "battle/enemy/EnemyCarry.h"

#include "battle/flow/BotNetwork.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Json.h"
#include "framework/VMF_Helper.h"

namespace M = Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;

void EnemyCarryModel::ActiveModel(const std::vector<std::string>& models) {
  for (size_t i = 0; i < models.size(); ++i) {
    // Models fill the seats in order. A surplus model is logged and ends the loop with the earlier
    // seats already set; with too few models the remaining seats stay untouched.
    if (i >= botModels.size()) {
      Debug::LogError("ActiveModel error index " + std::to_string(i) + " is past the last of " +
                      std::to_string(botModels.size()) + " seats");
      return;
    }
    botModels[i].ActiveModel(models[i]);
  }
}

std::vector<Ref<Animator>> EnemyCarryModel::GetBotAnimator() const {
  // The list starts with an empty entry, so the first seat's animator is at index 1, and three
  // seats give four entries.
  std::vector<Ref<Animator>> out{Ref<Animator>()};
  for (const ListBotModelWrapper& seat : botModels) out.push_back(seat.GetAnimator());
  return out;
}

void EnemyCarry::OnEnable() {
  SocketO_TurnOffWeakPoint.Register(Bind<&EnemyCarry::OnTurnOffWeakPoint>(this));
  SocketO_GetBotAnimator.Register(Bind<&EnemyCarry::OnGetBotAnimator>(this));
  if (spawnPoint) spawnPoint->GetGameObject()->SetActive(false);
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (!thuyen2B) thuyen2B = GetComponent<ICarrierBoat>();
}

void EnemyCarry::OnDisable() {
  SocketO_TurnOffWeakPoint.UnRegister();
  SocketO_GetBotAnimator.UnRegister();
}

void EnemyCarry::OnDestroy() { StopAllCoroutines(); }

void EnemyCarry::Init(const CarryList& temp) {
  if (!temp) return;
  // The carrier counts its own copy down; the kind's configuration stays as it is.
  carryAttributes = VMF_Helper::Clone(temp);
  isNotCarry = true;
  // Lost seats are later cut from this copy, while positions keeps the full set.
  if (!positions.empty()) tempPositions = positions;
  if (botNet) botNet->HaveBotSpawn = true;
  if (!enemyCarryModel) return;
  // The models are just for show and come from the first entry alone. An error here is logged, and
  // the carry list is already in place, so unloading still works.
  try {
    if (carryAttributes->empty() || !(*carryAttributes)[0])
      throw InvalidOperationError("the carry list has no first entry");
    Ref<BotManager> manager = BotManager::Instance();
    if (!manager) return;
    std::vector<std::string> models;
    for (const Ref<M::EnemyStats>& kind : manager->GetAllStat((*carryAttributes)[0]->BotStatConfig))
      if (kind) models.push_back(kind->Model.ValueOr(""));
    if (!models.empty()) enemyCarryModel->ActiveModel(models);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("EnemyCarry Init error ") + e.what());
  }
}

void EnemyCarry::SpawnBot() {
  if (!HaveCarryConfig()) return;
  StartCoroutine(Unload());
}

Routine EnemyCarry::Unload() {
  isOutOfSpawn = false;
  // The local reference keeps this run's list alive if Init puts a new one in its place.
  CarryList list = carryAttributes;
  size_t count = list->size();
  // Each batch is awaited, so batches do not overlap, and the last one alone may report that the
  // carrier is empty.
  for (size_t i = 0; i < count; ++i) co_await Batch((*list)[i], i + 1 == count);
  if (botNet) botNet->HaveBotSpawn = false;
}

List<Vector3> EnemyCarry::SeatPositions() const {
  auto out = NewList<Vector3>();
  // Cars give local positions from the full seat list; other carriers give world positions of the
  // seats still left in tempPositions.
  if (spawnType == SpawnType::Car) {
    // A car's seats stay where they are even when some were shot off.
    for (const Ref<Transform>& seat : positions)
      if (seat) out->push_back(seat->LocalPosition());
  } else {
    for (const Ref<Transform>& seat : tempPositions)
      if (seat && !seat->IsDestroyed()) out->push_back(seat->Position());
  }
  return out;
}

Routine EnemyCarry::Batch(Ref<CarryAttribute> a, bool last) {
  if (!a) co_return;
  // The count is taken once because Amount drops inside the loop. Testing against Amount itself
  // would end 4 waves after 2.
  int n = a->Amount;
  for (int i = 0; i < n; ++i) {
    if (a->Time != 0) co_await WaitForSeconds(a->Time);
    // Two unit entries with weights 2 and 3 announce 5 units for this wave, before any of them is
    // spawned.
    int units = 0;
    if (a->BotStatConfig)
      for (const auto& c : *a->BotStatConfig)
        if (c) units += c->WeightCount;
    SocketO_BotSpawn.Publish(units);
    isNotCarry = false;
    if (waitTime != 0) co_await WaitForSeconds(waitTime);
    if (actionAnimator) actionAnimator->Rebind();
    if (thuyen2B) thuyen2B->DoorInAction();
    if (Ref<BotManager> manager = BotManager::Instance()) {
      // The down vector tells the bot manager to place the units on the given seats.
      if (!positions.empty())
        manager->SpawnBot(a->BotStatConfig, Vector3{0, -1, 0}, spawnRadius, spawnType, spawnPoint, SeatPositions(), 2);
      else
        manager->SpawnBot(a->BotStatConfig, GetTransform()->Position() + spawnOffset, spawnRadius, spawnType,
                          spawnPoint, List<Vector3>(), setNewAradius ? newAradius : 2);
    }
    if (spawnPoint) {
      if (boeingSpawnPointSc) {
        // Switching off first makes the component go through a fresh enable on every wave, even
        // when it was already on.
        boeingSpawnPointSc->SetEnabled(false);
        boeingSpawnPointSc->SetEnabled(true);
      }
      spawnPoint->GetGameObject()->SetActive(true);
    }
    // Lowered after the spawn call, so a carrier that dies during the waits before it still counts
    // this wave as aboard.
    a->Amount -= 1;
    co_await WaitForSeconds(timeSpawnBot);
    if (spawnPoint && n == 1 && spawnType != SpawnType::Car) {
      for (const Ref<Transform>& child : spawnPoint->Children()) child->SetLocalPosition(Vector3::Zero());
      if (thuyen2B) spawnPoint->GetGameObject()->SetActive(false);
    }
  }
  if (!last) co_return;
  // After the hide time, a positive Amount in any entry cancels the report, and isOutOfSpawn
  // prevents a second one in the same run.
  co_await WaitForSeconds(hideTime);
  if (isOutOfSpawn) co_return;
  for (const Ref<CarryAttribute>& other : *carryAttributes)
    if (other && other->Amount > 0) co_return;
  isOutOfSpawn = true;
  SocketO_OutOfSpawn.Publish();
}

void EnemyCarry::OnTurnOffWeakPoint(int index) {
  if (!HaveCarryConfig()) return;
  for (const Ref<CarryAttribute>& a : *carryAttributes) {
    // Spent or empty entries are passed over. The first entry with a unit left loses one, and the
    // break below ends the search there.
    if (!a || a->Amount <= 0 || !a->BotStatConfig) continue;
    Ref<M::BotSpawnConfig> unit;
    for (const auto& c : *a->BotStatConfig)
      if (c && c->WeightCount > 0) {
        unit = c;
        break;
      }
    if (!unit) continue;
    unit->WeightCount -= 1;
    Ref<M::EnemyStats> kind = unit->GetEnemyStats(unit->StatId, ConfigDataHelper::GetBotStats());
    if (kind)
      if (Ref<BotManager> manager = BotManager::Instance())
        manager->KillBot(kind->Type, kind->Id, kind->Point, kind->AchivementPoint, true, false, false, true);
    break;
  }
  // Weak points count from 1, so index 1 removes element 0. An index of 0 wraps to a huge value
  // here, which is why the next line tests index before using seat.
  size_t seat = static_cast<size_t>(index - 1);
  if (index >= 1 && seat < tempPositions.size()) tempPositions.erase(tempPositions.begin() + static_cast<long>(seat));
}

std::vector<Ref<Animator>> EnemyCarry::OnGetBotAnimator() {
  return enemyCarryModel ? enemyCarryModel->GetBotAnimator() : std::vector<Ref<Animator>>();
}

void EnemyCarry::SetIsDead(bool v) {
  if (!v) return;
  if (HaveCarryConfig()) {
    // Stopping comes first so that no further wave appears while the remaining amounts are
    // reported. It must also stay ahead of KillBotOnEnemyPos, which starts coroutines on this
    // component that would otherwise be stopped too.
    StopAllCoroutines();
    if (Ref<BotManager> manager = BotManager::Instance()) {
      auto aboard = NewList<Ref<CarryAttribute>>();
      for (const Ref<CarryAttribute>& a : *carryAttributes)
        if (a && a->Amount > 0) aboard->push_back(a);
      manager->KillBot(aboard);
    }
  }
  // Runs even without a carry list, so riders already under the spawn point still die.
  KillBotOnEnemyPos();
}

void EnemyCarry::KillBotOnEnemyPos() {
  Scene* scene = GetGameObject()->GetScene();
  // Riders are left alone when their scene is no longer loaded.
  if (!spawnPoint || !scene || !scene->IsLoaded()) return;
  // Taking a rider off changes the seat parent's children: walk a copy.
  std::vector<Ref<Transform>> riders = spawnPoint->Children();
  for (const Ref<Transform>& seat : riders) {
    if (!seat || seat->ChildCount() == 0) continue;
    // The hub is looked up on the child itself, not below it. Riders already dead are skipped and
    // so take no second hit.
    Ref<BotNetwork> rider = seat->GetGameObject()->GetComponent<BotNetwork>();
    if (!rider || rider->Dead) continue;
    rider->BotTakeDamage(true, 1, 10000, false);
    // The rider is detached before it is hidden, so it no longer depends on the carrier's object.
    seat->SetParent(Ref<Transform>(), true);
    if (!thuyen2B) {
      HideBot(rider);
    } else if (Ref<BotManager> manager = BotManager::Instance()) {
      // A boat's riders fall dead where they stood for 2 s; they are not kept for reuse.
      StartCoroutine(manager->WaitAndHide(rider, false, false, 9));
    }
  }
}

void EnemyCarry::HideBot(const Ref<BotNetwork>& bot) {
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(bot, false, 0);
}

void EnemyCarry::DeBugCarryAttributes() const { Debug::Log("EnemyCarry Init " + ser::ToJson(carryAttributes)); }
