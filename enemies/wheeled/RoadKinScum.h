#pragma once
// The junkyard scum car, a lesser car of the boss car's family: it drives like any car, breaks down
// once at a fifth of its health (a harmless blast, the intact body swapped for the broken-down
// look, the agent off until its animation puts the body back) and on death leaves a wreck that
// blows up 3 s later. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "engine/nav/NavMeshAgent.h"

class RoadKinScum_Move_Controller : public CarMoveBase {
 protected:
  // It sets off as the family's cars do, once it stands free.
  void OnEnable() override;
};

class RoadKinScumEffecf : public Component {
 public:
  // Health fraction at or below which the car breaks down; the wreck's delay before its blast.
  static constexpr float kBreakDownAt = 0.2f, kWreckBlast = 3;
  // The look objects: the broken-down car (0 and 4) and the wreck (1).
  static constexpr size_t kBrokenDown = 0, kWreck = 1, kBrokenBody = 4;

  std::vector<Ref<GameObject>> steps;
  Ref<NavMeshAgent> botAgent;
  Ref<BotNetwork> botNet;
  Ref<GameObject> explosionObject;
  Ref<GameObject> body;
  Ref<Transform> explosionPos;
  Ref<GameObject> oilBehind;
  bool isBrake = true;

  void OnHealthChange(int health);
  void BrakeVehicle();
  // Called by the broken-down animation when it is over: the intact body is back and drives on.
  void ActiveBody();
  void ActiveStep(size_t index);
  void ExplosionCar();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine DeadTask();
  void StopListening();
  Ref<GameObject> Step(size_t index) const { return index < steps.size() ? steps[index] : Ref<GameObject>(); }
  bool listening_ = false;
};
