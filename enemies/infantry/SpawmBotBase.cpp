/*
 * Puts soldiers on vehicles and gets them off again, one by one through a door or all together
 * from their seats. RiderKind looks at a rider's components and picks the matching way to seat or
 * release him, so the spawners need not know the soldier types. SpawmBotBase turns the carrier's
 * statistics into a list, walks it by index and, when the carrier dies, credits the riders who had
 * not come out yet. SpawmBotIdleOnVehicle fills its seats shortly after it is enabled and keeps
 * the riders in listBotValue until they jump or die with the vehicle. Both start listening for the
 * vehicle's death only after a 0.1 s wait.
 */
#include "enemies/infantry/SpawmBotBase.h"

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyMove.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/helper/ConfigDataHelper.h"
#include "enemies/infantry/D_DeadByExplosion.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

// ---- riders

RiderKind RiderKind::Of(const Ref<BotNetwork>& rider) {
  RiderKind kind;
  if (!rider) return kind;
  Ref<GameObject> object = rider->GetGameObject();
  kind.humanMove = object->GetComponent<HumanMoveBase>();
  // A HumanMoveBase rider handles his own seat and exit, so the legacy parts stay empty for him.
  // For a null rider the whole result is empty.
  if (kind.humanMove) return kind;
  kind.humanPlus = object->GetComponent<HumanMoveBase_Plus>();
  kind.botAnimatorController = object->GetComponentInChildren<BotAnimatorController>(true);
  kind.botAtor = object->GetComponentInChildren<Animator>(true);
  kind.botNav = object->GetComponent<NavMeshAgent>();
  return kind;
}

void RiderKind::SeatLegacy(const std::shared_ptr<RuntimeAnimatorController>& overrideAnim) const {
  if (botAnimatorController) botAnimatorController->ChangeBoadController(true, overrideAnim);
  if (botAtor) botAtor->Play("BoadIdle");
  // With the agent on, navigation would compete with the seat for his position.
  if (botNav) botNav->SetEnabled(false);
}

Routine RiderKind::LeaveByDoor(Ref<BotNetwork> vehicle, Ref<BotNetwork> rider, int typeVehicle, float timedelay,
                               std::shared_ptr<RuntimeAnimatorController> legacyJump,
                               std::shared_ptr<RuntimeAnimatorController> plusJump, bool plusAsPlain) {
  // Three ways out. A HumanMoveBase rider runs his own exit, and the wait just spaces out the next
  // one. A HumanMoveBase_Plus rider gets a jump controller and is told when the jump is over.
  // Anyone else, or a plus rider when plusAsPlain is set, is moved by hand through animator and
  // agent.
  const RiderKind kind = Of(rider);
  if (kind.humanMove) {
    kind.humanMove->SetStartOnCar(vehicle, typeVehicle);
    co_await WaitForSeconds(timedelay);
    co_return;
  }
  if (kind.humanPlus && !plusAsPlain) {
    kind.humanPlus->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideGiven, plusJump);
    kind.humanPlus->SetBotStartOnCar("Bot_BoatJumpNew", 0, Ref<BotNetwork>(), -1);
    co_await WaitForSeconds(timedelay);
    // He can be shot during the jump; a dead rider must not be sent walking.
    if (!rider->Dead) {
      kind.humanPlus->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideDefault, nullptr);
      kind.humanPlus->JumpOutDone();
    }
    co_return;
  }
  // World pose kept, so he jumps from the door and no longer moves with the vehicle.
  rider->GetTransform()->SetParent(Ref<Transform>(), true);
  Ref<EnemyNavMesh> nav =
      rider->state ? rider->state->NavMeshController() : rider->GetGameObject()->GetComponent<EnemyNavMesh>();
  // Off while the jump plays, and back on below for a rider who lived through it.
  if (nav) nav->EnableNavMeshAgent(false);
  if (kind.botAnimatorController) kind.botAnimatorController->ChangeBoadController(true, legacyJump);
  if (kind.botAtor) kind.botAtor->Play("BoadJump");
  co_await WaitForSeconds(timedelay);
  if (kind.botAnimatorController) kind.botAnimatorController->ChangeJumpController(false);
  if (!rider->Dead && nav) {
    nav->IsSetAgentActive = true;
    nav->EnableNavMeshAgent(true);
    nav->SetMoveDestination();
  }
}

void RiderKind::SeatOnVehicle(const Ref<BotNetwork>& rider, const Ref<Transform>& seat, int carType,
                              const std::string& idleAnim, const std::shared_ptr<RuntimeAnimatorController>& plusSeat,
                              const std::shared_ptr<RuntimeAnimatorController>& legacySeat) const {
  if (humanMove) {
    humanMove->SetStartKibblebus(seat, carType, idleAnim, -1);
  } else if (humanPlus) {
    humanPlus->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideGiven, plusSeat);
    humanPlus->SetBotStartOnCar("Bot_OnVehicle_Idle", 0, Ref<BotNetwork>(), -1);
  } else {
    SeatLegacy(legacySeat);
    // Only this branch places the rider itself, so rider must not be null here and must already be
    // a child of the seat for the zero pose to mean the seat.
    rider->GetTransform()->SetLocalPosition(Vector3::Zero());
    rider->GetTransform()->SetLocalRotation(Quaternion::Identity());
  }
}

void RiderKind::ReleaseLegacy(const Ref<BotNetwork>& rider, const RiderKind& kind,
                              const std::shared_ptr<RuntimeAnimatorController>& overrideAnim) {
  // Freed from the seat before he is told to move, or his walk would be added to the vehicle's
  // motion.
  rider->GetTransform()->SetParent(Ref<Transform>(), true);
  if (kind.botAnimatorController) kind.botAnimatorController->ChangeBoadController(false, overrideAnim);
  EnemyMove::Of(*rider->GetGameObject())->SetMoveImmediate(0);
}

namespace {
bool Alive(const Ref<BotNetwork>& bot) { return bot && !bot->Dead; }
}  // namespace

// ---- SpawmBotBase

void SpawmBotBase::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  botSpawmed = false;
  // A pooled carrier starts from its new statistics only: a life without carry attributes must not
  // unload (or credit) the riders of the life before.
  carryAttributes = NewList<Ref<CarryAttribute>>();
  listBotID = NewList<Ref<BotSpawnConfig>>();
  listBot.clear();
  StartCoroutine(StartInit());
  countBotSpawm = 0;
}

void SpawmBotBase::OnDisable() {
  // listening_ pairs each AddListener with one removal. A carrier disabled within the first 0.1 s
  // never subscribed and has nothing to remove.
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&SpawmBotBase::OnDead>(this));
  listening_ = false;
}

Routine SpawmBotBase::StartInit() {
  // Until this wait is over listBotID is empty, so a SpawmBot call made earlier reports done at
  // once without letting anyone out.
  co_await WaitForSeconds(0.1f);
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&SpawmBotBase::OnDead>(this));
    listening_ = true;
  }
  Init();
}

void SpawmBotBase::Init() {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  // Works on a copy, so changes to the carrier's own list do not reach the statistics it came
  // from.
  if (stats && stats->CarryAttributes) carryAttributes = VMF_Helper::Clone(stats->CarryAttributes);
  if (carryAttributes && !carryAttributes->empty())
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
}

void SpawmBotBase::SpawmBot(Action OnSpawmDone) { StartCoroutine(SpawmBotCoroutine(std::move(OnSpawmDone))); }

void SpawmBotBase::Done(const Action& OnSpawmDone) const {
  // The callback is held back when the vehicle is dead, so a caller must not count on it always
  // coming.
  if (!VehicleDead() && OnSpawmDone) OnSpawmDone();
}

Routine SpawmBotBase::SpawmBotCoroutine(Action OnSpawmDone) {
  if (!listBotID || listBotID->empty()) {
    Done(OnSpawmDone);
    co_return;
  }
  // The list is walked by index: a later Init may replace it, and the walk goes on over the new one.
  for (size_t i = 0; i < listBotID->size();) {
    // After the vehicle's death the walk runs out without spawning or counting, which leaves
    // countBotSpawm at the first rider who stayed inside.
    if (VehicleDead()) {
      co_await WaitForSeconds(0.5f);
      ++i;
      continue;
    }
    // Counted before the spawn is tried, so an entry that fails to spawn is not credited later as
    // unspawned.
    countBotSpawm += 1;
    BeforeRider(i);
    Ref<BotNetwork> rider = SpawnAtDoor(i);
    if (!rider) {
      ++i;
      continue;
    }
    Routine leaving = RiderKind::LeaveByDoor(botNet, rider, typeVehicle, timedelay, OverrideAnim, overrideController2);
    // Waits for the whole exit, so riders leave one at a time: with a timedelay of 1 s, one comes
    // out about every 1.5 s.
    co_await std::move(leaving);
    co_await WaitForSeconds(0.5f);
    ++i;
  }
  botSpawmed = true;
  Done(OnSpawmDone);
}

Ref<BotNetwork> SpawmBotBase::SpawnAtDoor(size_t i) {
  Ref<BotManager> manager = BotManager::Instance();
  const Vector3 door = spawmPos ? spawmPos->Position() : GetTransform()->Position();
  Ref<BotNetwork> rider =
      manager ? manager->SpawnBot((*listBotID)[i], door, BotManager::SpawnType::None, Ref<Transform>()) : nullptr;
  if (!rider) return rider;
  Ref<Transform> riderTrans = rider->GetTransform();
  riderTrans->SetParent(spawmPos, false);
  riderTrans->SetLocalPosition(Vector3::Zero());
  riderTrans->SetLocalRotation(Quaternion::Identity());
  return rider;
}

void SpawmBotBase::OnDead(bool isDead) {
  if (!isDead) return;
  if (currentBot) {
    // Detached first, so the body is not carried along or hidden with the vehicle.
    currentBot->GetTransform()->SetParent(Ref<Transform>(), true);
    currentBot->BotTakeDamage(true, 1, 10000, false);
  }
  if (killBotNotSpawm) {
    KillBotOnEnemyPos();
    KillBotNotSpawm();
  }
}

// Reports a kill for every entry from index from onward, since those riders never existed as bots
// that could die. Null entries and unknown kinds are skipped, and an index at or past the end
// credits nobody.
void SpawmBotBase::CreditUnspawned(const List<Ref<BotSpawnConfig>>& list, size_t from) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !list) return;
  for (size_t i = from; i < list->size(); ++i) {
    const Ref<BotSpawnConfig>& entry = (*list)[i];
    if (!entry) continue;
    Ref<Korvane::ConfigData::Models::EnemyStats> kind =
        entry->GetEnemyStats(entry->StatId, ConfigDataHelper::GetBotStats());
    if (kind) manager->KillBot(kind->Type, kind->Id, kind->Point, kind->AchivementPoint, true, false, false, true);
  }
}

// With five entries and two riders out, entries 2, 3 and 4 are credited. The clamp matters because
// a negative count cast to size_t would become a huge index and credit no one.
void SpawmBotBase::KillBotNotSpawm() { CreditUnspawned(listBotID, static_cast<size_t>(std::max(countBotSpawm, 0))); }

// ---- SpawmBotIdleOnVehicle

void SpawmBotIdleOnVehicle::OnEnable() {
  myTrans = GetTransform();
  // Init waits 0.1 s before seating anyone, so the seats are cleared below before the new riders
  // arrive.
  StartCoroutine(Init());
  HidenBotOnEnable();
}

void SpawmBotIdleOnVehicle::OnDisable() {
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&SpawmBotIdleOnVehicle::OnDead>(this));
  listening_ = false;
}

// Finds the first bot under the seat, inactive ones included, so a rider who has been switched off
// still counts as seated.
Ref<BotNetwork> SpawmBotIdleOnVehicle::SeatedBot(const Ref<Transform>& seat) {
  if (!seat || seat->ChildCount() == 0) return nullptr;
  for (const Ref<Transform>& child : seat->Children())
    if (Ref<BotNetwork> hub = child->GetGameObject()->GetComponentInChildren<BotNetwork>(true)) return hub;
  return nullptr;
}

void SpawmBotIdleOnVehicle::HidenBotOnEnable() {
  Ref<BotManager> manager = BotManager::Instance();
  for (const Ref<Transform>& seat : BotStartPos) {
    Ref<BotNetwork> left = SeatedBot(seat);
    if (!left) continue;
    if (manager) manager->HideBot(left, false, 0);
    // Detached so the seat is empty for the new rider and SeatedBot does not find the old one
    // again.
    left->GetTransform()->SetParent(Ref<Transform>(), true);
    left->GetGameObject()->SetActive(false);
  }
}

Routine SpawmBotIdleOnVehicle::Init() {
  co_await WaitForSeconds(0.1f);
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&SpawmBotIdleOnVehicle::OnDead>(this));
    listening_ = true;
  }
  SpawmBot();
}

std::optional<SpawmBotIdleOnVehicle::BotValue> SpawmBotIdleOnVehicle::SpawnOnSeat(const Ref<BotSpawnConfig>& entry,
                                                                                  const Ref<Transform>& seat) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !seat) return std::nullopt;
  // Spawned as a child of the seat, which the zero local position set in SpawmBot relies on.
  Ref<BotNetwork> rider = manager->SpawnBot(entry, seat->Position(), BotManager::SpawnType::None, seat);
  if (!rider) return std::nullopt;
  const RiderKind kind = RiderKind::Of(rider);
  BotValue value;
  value.botNet = rider;
  value.botTrans = rider->GetTransform();
  value.humanMove = kind.humanMove;
  value.humanPlus = kind.humanPlus;
  return value;
}

void SpawmBotIdleOnVehicle::SpawmBot() {
  listBotValue.clear();
  // Shuffling the seats varies who sits where, as riders are handed out in list order.
  ShuffleWithBattleSource(BotStartPos);
  if (!carryAttributes || carryAttributes->empty() || BotStartPos.empty()) return;
  listBotID = TUtilities::GetListBotInCarryAttributesItem(botNet, 1, carryAttributes);
  if (!listBotID || listBotID->empty()) return;
  for (size_t i = 0; i < listBotID->size(); ++i) {
    // Riders beyond the number of seats start again from the first: five riders on three seats
    // take 0, 1, 2, 0, 1.
    const Ref<Transform>& seat = BotStartPos[i % BotStartPos.size()];
    std::optional<BotValue> value = SpawnOnSeat((*listBotID)[i], seat);
    if (!value) continue;
    if (value->humanMove) {
      value->humanMove->SetStartOnBoad();
    } else {
      const RiderKind kind = RiderKind::Of(value->botNet);
      // Kept with the rider because JumpOutOldBot needs the animator and its controller long after
      // seating.
      value->botAtor = kind.botAtor;
      value->botAnimatorController = kind.botAnimatorController;
      value->botNav = kind.botNav;
      kind.SeatLegacy(overrideController);
      value->botTrans->SetLocalPosition(Vector3::Zero());
      value->botTrans->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    }
    listBotValue.push_back(*value);
  }
}

void SpawmBotIdleOnVehicle::BotJumpOut(Action OnSawpmBotDone) {
  ShuffleWithBattleSource(listBotValue);
  for (const BotValue& rider : listBotValue) {
    if (rider.humanMove)
      rider.humanMove->StartJumpOutBoad();
    else if (Alive(rider.botNet))
      StartCoroutine(JumpOutOldBot(rider));
  }
  // Called as soon as the jumps are started, not when the riders have landed.
  if (OnSawpmBotDone) OnSawpmBotDone();
  // Reached by name through CallOperation, by which time the jumps are under way. JumpOutOldBot
  // holds its own copy of the rider and does not depend on the list.
  Invoke("CleanListBot", 2);
}

Routine SpawmBotIdleOnVehicle::JumpOutOldBot(BotValue rider) {
  // A random start within half a second keeps the riders from jumping in step.
  co_await WaitForSeconds(BattleRandom::Source().Range(0.0f, 0.5f));
  if (Alive(rider.botNet) && rider.botAtor) rider.botAtor->SetTrigger("JumpOutBoat");
  co_await WaitForSeconds(0.5f);
  // Read half a second after the trigger, so the animator has had time to enter the jump and this
  // is the jump's length. For a 2 s clip the next wait is 1.25 s, which frees him 1.75 s after the
  // trigger, a little before the clip ends.
  const float length = rider.botAtor ? rider.botAtor->GetCurrentAnimatorStateInfo(0).length : 0;
  co_await WaitForSeconds(length - 0.75f);
  if (!Alive(rider.botNet)) co_return;
  RiderKind kind;
  kind.botAnimatorController = rider.botAnimatorController;
  RiderKind::ReleaseLegacy(rider.botNet, kind, overrideController);
}

void SpawmBotIdleOnVehicle::OnDead(bool) { StartCoroutine(KillListBot()); }

Routine SpawmBotIdleOnVehicle::KillListBot() {
  const Vector3 here = myTrans ? myTrans->Position() : GetTransform()->Position();
  for (const BotValue& rider : listBotValue) {
    // Riders who have already moved farther off than kDieWithVehicle survive the wreck.
    if (!Alive(rider.botNet) || Vector3::Distance(rider.botTrans->Position(), here) > kDieWithVehicle) continue;
    if (rider.humanMove) {
      // The death look is chosen before the damage, so that it is in place when the death starts.
      rider.humanMove->SetAnimDead(7, 5);
      rider.botNet->BotTakeDamage(true, 1, 10000, false);
      rider.botTrans->SetParent(Ref<Transform>(), true);
    } else {
      rider.botTrans->SetParent(Ref<Transform>(), true);
      if (Ref<D_DeadByExplosion> blast = rider.botNet->GetGameObject()->GetComponentInChildren<D_DeadByExplosion>(true))
        blast->SwitchDead(5);
    }
  }
  co_await WaitForEndOfFrame();
}

void SpawmBotIdleOnVehicle::KillBotOnEnemyPos() {
  Scene* scene = GetGameObject()->GetScene();
  // Leaves the riders alone while the scene is being torn down.
  if (!scene || !scene->IsLoaded()) return;
  KillSeatedRiders(BotStartPos);
}

void SpawmBotIdleOnVehicle::KillSeatedRiders(const std::vector<Ref<Transform>>& seats) {
  for (const Ref<Transform>& seat : seats) {
    Ref<BotNetwork> rider = SeatedBot(seat);
    if (!Alive(rider)) continue;
    // Damage comes first, while he is still active. He is then detached and switched off, so he is
    // not left sitting in the wreck.
    rider->BotTakeDamage(true, 1, 10000, false);
    rider->GetTransform()->SetParent(Ref<Transform>(), true);
    rider->GetGameObject()->SetActive(false);
  }
}

bool SpawmBotIdleOnVehicle::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<SpawmBotIdleOnVehicle> table{{"CleanListBot", &SpawmBotIdleOnVehicle::CleanListBot}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
