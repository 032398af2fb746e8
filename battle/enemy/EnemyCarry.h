#pragma once
// A carrier of other enemies (troop plane, transport helicopter, landing craft, boat): its own copy
// of the kind's carry list, the models shown on its seats, the unloading batch by batch through the
// bot manager when its mover reaches the drop point, seats shot off, and, at its death, the units
// still aboard counted as killed and the ones still riding on it killed and taken off. Main loop
// only.
#include <vector>

#include "battle/flow/BotManager.h"
#include "battle/flow/EnemyHealthBar.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class BotNetwork;

// What the carrier needs of the landing boat it sits on: the inner door opened before each batch.
// The boat's mover provides it.
class ICarrierBoat {
 public:
  virtual ~ICarrierBoat() = default;
  virtual void DoorInAction() = 0;
};

// The models on a carrier's seats: one wrapper of alternative model objects per seat.
class EnemyCarryModel : public Component {
 public:
  std::vector<ListBotModelWrapper> botModels;

  // Seat i shows its models named names[i]; names beyond the last seat are logged and dropped.
  void ActiveModel(const std::vector<std::string>& models);
  // Null first, then each seat's active animator, so an entry's index is its seat's weak point.
  std::vector<Ref<Animator>> GetBotAnimator() const;
};

class EnemyCarry : public Component {
 public:
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using CarryList = List<Ref<CarryAttribute>>;
  using SpawnType = BotManager::SpawnType;

  Ref<Transform> spawnPoint;
  float waitTime = 1;
  float hideTime = 8;
  float timeSpawnBot = 3.1f;
  int spawnRadius = 0;
  Vector3 spawnOffset;
  SpawnType spawnType = SpawnType::None;
  std::vector<Ref<Transform>> positions;
  std::vector<Ref<Transform>> tempPositions;
  Ref<EnemyCarryModel> enemyCarryModel;
  Ref<Animator> actionAnimator;
  // The landing boat's mover, looked up on the own object when unset. With one, the inner door
  // opens before each batch, the seat parent is hidden after a single batch, and riders caught
  // aboard at the carrier's death are shown dead for 2 s.
  Ref<ICarrierBoat> thuyen2B;
  // The exit path the unloaded units slide out along: switched off and on again at every batch so
  // that each batch slides out from its start.
  Ref<Component> boeingSpawnPointSc;
  bool setNewAradius = false;
  float newAradius = 0;
  CarryList carryAttributes;
  VelmorFW::EventDriven::TED_CallMessage<int> SocketO_TurnOffWeakPoint;
  VelmorFW::EventDriven::TED_VoidMessage<int> SocketO_BotSpawn;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_OutOfSpawn;
  VelmorFW::EventDriven::TED_ReturnMessage<std::vector<Ref<Animator>>> SocketO_GetBotAnimator;
  bool isOutOfSpawn = false;
  bool isNotCarry = true;
  Ref<BotNetwork> botNet;

  // Takes a private copy of the kind's carry list (null: nothing happens).
  void Init(const CarryList& temp);
  // Starts unloading, batch after batch; a no-op without a carry list.
  void SpawnBot();
  // The carrier's death: unloading stops, units aboard count as killed, riders are killed.
  void SetIsDead(bool v);
  // Seat `index` (from 1) was shot off: one unit aboard counts as killed and the seat is gone.
  void OnTurnOffWeakPoint(int index);
  std::vector<Ref<Animator>> OnGetBotAnimator();
  // Kills the units still riding under the seat parent and takes them off the carrier.
  void KillBotOnEnemyPos();
  void HideBot(const Ref<BotNetwork>& bot);
  bool IsNotCarry() const { return isNotCarry; }
  bool HaveCarryConfig() const { return carryAttributes && !carryAttributes->empty(); }
  float TimeSpawnBot() const { return timeSpawnBot; }
  // Logs the carrier's own carry list as JSON.
  void DeBugCarryAttributes() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine Unload();
  Routine Batch(Ref<CarryAttribute> a, bool last);
  // The world (or, for Car, local) seat positions of the next batch.
  List<Vector3> SeatPositions() const;
};
