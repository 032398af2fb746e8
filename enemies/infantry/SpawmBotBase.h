#pragma once
// The troop spawners of carriers. SpawmBotBase unloads riders one at a time at a door point while
// the vehicle stands and calls its mover back when the last is out; SpawmBotIdleOnVehicle seats all
// its riders at once on the vehicle and lets them jump off on request. Which riders a carrier
// brings comes from its statistics' carry attributes. Riders never let out are scored as killed
// when the carrier dies, so a round's kill table can still empty. A rider is handled by its family:
// a walking soldier on HumanMoveBase, a root-motion rider on HumanMoveBase_Plus, or an older rider
// driven through its animator, its navigation mover or its agent. Main loop only.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/ActionChain.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"

class BotAnimatorController;
class HumanMoveBase;
class HumanMoveBase_Plus;

// How a rider of a carrier is driven, found on the rider's object.
struct RiderKind {
  Ref<HumanMoveBase> humanMove;
  Ref<HumanMoveBase_Plus> humanPlus;
  Ref<BotAnimatorController> botAnimatorController;
  Ref<Animator> botAtor;
  Ref<NavMeshAgent> botNav;

  static RiderKind Of(const Ref<BotNetwork>& rider);
  // The older rider's seated pose: the boat controller, the idle state, the agent off.
  void SeatLegacy(const std::shared_ptr<RuntimeAnimatorController>& overrideAnim) const;
  // A rider put out at a door the rider stands on: a walking soldier's car exit, a root-motion
  // rider's jump under `plusJump`, an older rider's boat jump under `legacyJump`, each given
  // `timedelay` seconds; the jumpers are let go then, unless they died meanwhile. With
  // `plusAsPlain` a root-motion rider jumps as an older one does.
  static Routine LeaveByDoor(Ref<BotNetwork> vehicle, Ref<BotNetwork> rider, int typeVehicle, float timedelay,
                             std::shared_ptr<RuntimeAnimatorController> legacyJump,
                             std::shared_ptr<RuntimeAnimatorController> plusJump, bool plusAsPlain = false);
  // Seated on `seat` (its parent already) in the family's idle pose on a vehicle.
  void SeatOnVehicle(const Ref<BotNetwork>& rider, const Ref<Transform>& seat, int carType, const std::string& idleAnim,
                     const std::shared_ptr<RuntimeAnimatorController>& plusSeat,
                     const std::shared_ptr<RuntimeAnimatorController>& legacySeat) const;
  // The older rider off the vehicle: unparented, its own controller back, walking on.
  static void ReleaseLegacy(const Ref<BotNetwork>& rider, const RiderKind& kind,
                            const std::shared_ptr<RuntimeAnimatorController>& overrideAnim);
};

class SpawmBotBase : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using Action = ActionChain::Action;
  struct BotValue {
    Ref<BotNetwork> botNet;
    Ref<HumanMoveBase> humanMove;
  };

  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  Ref<Transform> spawmPos;
  Ref<BotNetwork> botNet;
  std::shared_ptr<RuntimeAnimatorController> OverrideAnim;
  std::shared_ptr<RuntimeAnimatorController> overrideController2;
  float timedelay = 1;
  int typeVehicle = 0;
  bool killBotNotSpawm = true;
  std::vector<BotValue> listBot;
  Ref<BotNetwork> currentBot;
  bool botSpawmed = false;
  int countBotSpawm = 0;

  virtual void Init();
  // Starts the unloading; OnSpawmDone runs once at its end when the vehicle is still alive.
  virtual void SpawmBot(Action OnSpawmDone);
  virtual Routine SpawmBotCoroutine(Action OnSpawmDone);
  // Runs before rider `index` of the unloading is spawned at spawmPos; a spawner with several
  // doors moves spawmPos here.
  virtual void BeforeRider(size_t index) { (void)index; }
  // Riders the vehicle keeps aboard die with it; nothing in the base.
  virtual void KillBotOnEnemyPos() {}
  // Scores every rider not yet handed to the spawn as killed by the player's explosion.
  virtual void KillBotNotSpawm();
  virtual void OnDead(bool isDead);
  bool GetSpawmState() const { return botSpawmed; }
  // Credits the entries of `list` from `from` on as killed by the player's explosion.
  static void CreditUnspawned(const List<Ref<BotSpawnConfig>>& list, size_t from);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine StartInit();
  bool VehicleDead() const { return !botNet || botNet->Dead; }
  void Done(const Action& OnSpawmDone) const;
  // Spawns entry i of listBotID at the door point and seats it there; none when the spawn fails.
  Ref<BotNetwork> SpawnAtDoor(size_t i);

 private:
  bool listening_ = false;
};

class SpawmBotIdleOnVehicle : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using Action = ActionChain::Action;
  struct BotValue {
    Ref<Transform> botTrans;
    Ref<Animator> botAtor;
    Ref<BotNetwork> botNet;
    Ref<NavMeshAgent> botNav;
    Ref<BotAnimatorController> botAnimatorController;
    Ref<HumanMoveBase> humanMove;
    Ref<HumanMoveBase_Plus> humanPlus;
  };
  // Riders within this distance of the vehicle when it dies die with it.
  static constexpr float kDieWithVehicle = 3;

  Ref<BotNetwork> botNet;
  std::vector<Ref<Transform>> BotStartPos;
  std::shared_ptr<RuntimeAnimatorController> overrideController;
  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  std::vector<BotValue> listBotValue;
  Ref<Transform> myTrans;

  virtual Routine Init();
  // Seats the riders of the carry list (runs by itself 0.1 s after enabling).
  virtual void SpawmBot();
  // Every seated rider jumps off; OnSawpmBotDone runs right after the jumps were started.
  virtual void BotJumpOut(Action OnSawpmBotDone);
  virtual Routine JumpOutOldBot(BotValue rider);
  virtual void CleanListBot() { listBotValue.clear(); }
  virtual Routine KillListBot();
  virtual void OnDead(bool isDead);
  // Kills the riders still on the seats.
  virtual void KillBotOnEnemyPos();
  // Every living rider still on one of `seats` is killed (credited to the player), taken off its
  // seat and hidden.
  static void KillSeatedRiders(const std::vector<Ref<Transform>>& seats);
  // Takes riders left on the seats by the vehicle's previous life out of the battle.
  virtual void HidenBotOnEnable();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The first hub among a seat's children, inactive ones included.
  static Ref<BotNetwork> SeatedBot(const Ref<Transform>& seat);
  // The rider spawned on `seat` and recorded, or none when the spawn gave nothing.
  std::optional<BotValue> SpawnOnSeat(const Ref<BotSpawnConfig>& entry, const Ref<Transform>& seat);

 private:
  bool listening_ = false;
};

// An in-place shuffle on the battle's seeded source, so a seeded battle seats the same way: while
// n > 1, draw k from [0, n), lower n and swap the elements at n and k.
template <class T>
void ShuffleWithBattleSource(std::vector<T>& items) {
  for (size_t n = items.size(); n > 1;) {
    const size_t k = static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(n)));
    --n;
    std::swap(items[n], items[k]);
  }
}
