/*
 * Puts a carrier's riders on the field through coroutines that walk listBotID in order, raise
 * countBotSpawm before asking for the bot, and wait before going on to the next rider. A spawn
 * that gives no bot is skipped but stays counted. The carrier's death is looked at between waits,
 * and what follows differs by carrier: some run on to the callback, others stop where they are.
 * The pickup alone keeps its riders in listBotsValue, which the seating fills and the later jump
 * reads.
 */
#include "enemies/infantry/CarrierSpawners.h"

#include <algorithm>

#include "battle/enemy/BotAnimatorController.h"
#include "battle/flow/BotManager.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "engine/core/Debug.h"

using VelmorFW::EventDriven::Bind;

Routine BoxerCRVSpawmBot::SpawmBotCoroutine(Action OnSpawmDone) {
  // Init must come first, since it reads listBotID afresh for this unloading. countBotSpawm
  // restarts with it, while numberOfBotSpawm runs on over unloadings.
  Init();
  botSpawmed = false;
  countBotSpawm = 0;
  // A carrier with nobody to put out is done at once: waiting for a callback that never comes
  // would hold it at its door for good.
  if (!listBotID || listBotID->empty()) {
    botSpawmed = true;
    Done(OnSpawmDone);
    co_return;
  }
  for (size_t i = 0; i < listBotID->size(); ++i) {
    // A dead carrier skips the rest without a wait, so the loop still ends in the callback. With
    // three riders and a death after the first, countBotSpawm stays 1 and two are left to credit.
    if (VehicleDead()) continue;
    // Counted as handed to the spawn, so that a death of the carrier credits only those still aboard.
    countBotSpawm += 1;
    Ref<BotManager> manager = BotManager::Instance();
    const Vector3 door = spawmPos ? spawmPos->Position() : GetTransform()->Position();
    Ref<BotNetwork> rider =
        manager ? manager->SpawnBot((*listBotID)[i], door, BotManager::SpawnType::None, Ref<Transform>()) : nullptr;
    if (!rider) continue;
    Ref<Transform> riderTrans = rider->GetTransform();
    riderTrans->SetParent(spawmPos, false);
    riderTrans->SetLocalPosition(Vector3::Zero());
    riderTrans->SetLocalRotation(Quaternion::Identity());
    rider->IsDead.AddListener(Bind<&BoxerCRVSpawmBot::OnBotSpawmDead>(this));
    watched_.push_back(rider);
    numberOfBotSpawm += 1;
    co_await RiderKind::LeaveByDoor(botNet, rider, 0, 1, OverrideAnim, overrideController2);
  }
  botSpawmed = true;
  Done(OnSpawmDone);
}

void BoxerCRVSpawmBot::OnBotSpawmDead(bool isDead) {
  if (!isDead) return;
  numberOfBotSpawm -= 1;
  // A rider counted once is no longer watched: the pool may give his body to another life.
  auto dead = std::remove_if(watched_.begin(), watched_.end(), [this](const Ref<BotNetwork>& rider) {
    // The predicate also unsubscribes each dead rider it drops, so a later death of the same body
    // cannot lower numberOfBotSpawm again.
    if (rider && !rider->Dead) return false;
    if (rider) rider->IsDead.RemoveListener(Bind<&BoxerCRVSpawmBot::OnBotSpawmDead>(this));
    return true;
  });
  watched_.erase(dead, watched_.end());
}

// The listeners hold a bare pointer to this spawner, so riders that outlive it must be released
// before it goes.
void BoxerCRVSpawmBot::OnDestroy() {
  for (const Ref<BotNetwork>& rider : watched_)
    if (rider) rider->IsDead.RemoveListener(Bind<&BoxerCRVSpawmBot::OnBotSpawmDead>(this));
  watched_.clear();
  SpawmBotBase::OnDestroy();
}

// ---- the pickup

void Toyota_Hilux_SpawnBot::Init() {
  // The base Init has to fill the carry list before the seating coroutine walks it.
  SpawmBotBase::Init();
  SpawmBot(nullptr);
}

Routine Toyota_Hilux_SpawnBot::SpawmBotCoroutine(Action OnSpawmDone) {
  if (!listBotID || listBotID->empty()) co_return;
  // One slot per listed rider, at the rider's own index. With six riders and four seats, slots 4
  // and 5 stay empty, as does the slot of a failed spawn; OnBotJump passes over them by their null
  // botNet.
  listBotsValue.assign(listBotID->size(), BotValue{});
  // A rider has a seat of his own: riders past the seats stay aboard unspawned and are credited
  // when the pickup dies, rather than stacked on one seat.
  if (listBotID->size() > listSpawnPos.size())
    Debug::LogWarning("a pickup with " + std::to_string(listSpawnPos.size()) + " seats carries " +
                      std::to_string(listBotID->size()) + " riders; the rest stay aboard");
  const size_t seated = std::min(listBotID->size(), listSpawnPos.size());
  for (size_t i = 0; i < seated; ++i) {
    co_await WaitForSeconds(waitSomeSecs);
    if (VehicleDead()) co_return;
    countBotSpawm += 1;
    const Ref<Transform>& seat = listSpawnPos[i];
    Ref<BotManager> manager = BotManager::Instance();
    Ref<BotNetwork> rider =
        manager && seat ? manager->SpawnBot((*listBotID)[i], seat->Position(), BotManager::SpawnType::None, seat)
                        : nullptr;
    if (!rider) continue;
    const RiderKind kind = RiderKind::Of(rider);
    BotValue& value = listBotsValue[i];
    value.humanMove = kind.humanMove;
    value.botNet = rider;
    value.botTrans = rider->GetTransform();
    // Riders with a humanMove seat themselves through SetStartJeep, so the animator and navigation
    // fields of their slot stay null and OnBotJump takes its short branch for them.
    if (kind.humanMove) {
      kind.humanMove->SetStartJeep(seat);
      continue;
    }
    value.botAtor = kind.botAtor;
    value.botAnimatorController = kind.botAnimatorController;
    value.botNav = kind.botNav;
    kind.SeatLegacy(OverrideAnim);
    value.botTrans->SetLocalPosition(Vector3::Zero());
    value.botTrans->SetLocalRotation(Quaternion::Identity());
  }
  Done(OnSpawmDone);
}

void Toyota_Hilux_SpawnBot::SetBotJumpOut() {
  for (const BotValue& rider : listBotsValue) StartCoroutine(OnBotJump(rider));
}

void Toyota_Hilux_SpawnBot::BotJumpOutt(const BotValue& botValue1) { StartCoroutine(OnBotJump(botValue1)); }

// The rider is taken by value because the coroutine outlives the call: a reference into
// listBotsValue would dangle once the list is assigned again.
Routine Toyota_Hilux_SpawnBot::OnBotJump(BotValue botValue) {
  // An empty seat (the spawn gave no bot) has nobody to let go.
  if (!botValue.botNet) co_return;
  co_await WaitForSeconds(0.1f);
  if (VehicleDead()) co_return;
  if (botValue.humanMove) {
    botValue.humanMove->StartJumpOutBoad();
    co_await WaitForSeconds(0.1f);
    co_return;
  }
  co_await WaitForSeconds(0.1f);
  if (VehicleDead()) co_return;
  // Let go with his world pose kept, so that he does not travel on with the pickup. This comes
  // before the death check, so a rider already killed is detached too.
  botValue.botTrans->SetParent(Ref<Transform>(), true);
  if (botValue.botNet->Dead) co_return;
  if (botValue.botAtor) botValue.botAtor->SetTrigger("JumpOutBoat");
  // The animator needs time to enter the jump, or the length read below would be that of the state
  // before it. With a state of 2 s the second wait is 1.2 s, and he is released 1.7 s after the
  // trigger.
  co_await WaitForSeconds(0.5f);
  if (VehicleDead()) co_return;
  const float length = botValue.botAtor ? botValue.botAtor->GetCurrentAnimatorStateInfo(0).length : 0;
  co_await WaitForSeconds(length - 0.8f);
  if (VehicleDead() || botValue.botNet->Dead) co_return;
  RiderKind kind;
  kind.botAnimatorController = botValue.botAnimatorController;
  RiderKind::ReleaseLegacy(botValue.botNet, kind, OverrideAnim);
}

void SherpaRWSCamoSpawmBot::BeforeRider(size_t index) {
  // The door is chosen by overwriting the shared spawmPos, so this must run before the rider is
  // placed. With two doors, riders 0, 1 and 2 get doors 0, 1 and 0.
  if (!listSpawmBot.empty()) spawmPos = listSpawmBot[index % listSpawmBot.size()];
}

Routine Xe_M113_SpawnBot::SpawmBotCoroutine(Action OnSpawmDone) {
  if (!listBotID || listBotID->empty()) co_return;
  co_await WaitForSeconds(1);
  for (size_t i = 0; i < listBotID->size(); ++i) {
    if (VehicleDead()) co_return;
    countBotSpawm += 1;
    Ref<BotNetwork> rider = SpawnAtDoor(i);
    if (!rider) continue;
    // A humanPlus rider is not sent through LeaveByDoor; the wait of timedelay just spaces him
    // from the next one.
    if (RiderKind::Of(rider).humanPlus)
      co_await WaitForSeconds(timedelay);
    else
      co_await RiderKind::LeaveByDoor(botNet, rider, 0, timedelay, OverrideAnim, overrideController2);
    co_await WaitForSeconds(0.5f);
  }
  co_await WaitForSeconds(1);
  Done(OnSpawmDone);
}

Routine SpawnBot_Test::SpawmBotCoroutine(Action OnSpawmDone) {
  if (!listBotID || listBotID->empty()) {
    Done(OnSpawmDone);
    co_return;
  }
  for (size_t i = 0; i < listBotID->size(); ++i) {
    // After the carrier's death each rider left in the list costs half a second: with four left,
    // the callback comes two seconds later.
    if (VehicleDead()) {
      co_await WaitForSeconds(0.5f);
      continue;
    }
    countBotSpawm += 1;
    Ref<BotNetwork> rider = SpawnAtDoor(i);
    if (!rider) continue;
    if (RiderKind::Of(rider).humanPlus) {
      co_await RiderKind::LeaveByDoor(botNet, rider, typeVehicle, timedelay, OverrideAnim, OverrideAnim);
      // This way out skips both botSpawmed and the callback, unlike the death of the carrier
      // above.
      if (rider->Dead) co_return;
    }
    co_await WaitForSeconds(0.5f);
  }
  botSpawmed = true;
  Done(OnSpawmDone);
}
