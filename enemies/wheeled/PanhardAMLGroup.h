#pragma once
// The group of armoured rocket cars: a bot of its own without a mover that spawns its cars from
// its carry list (all of the list's first kind), makes them unkillable when it spawns more than
// one, and keeps its own health equal to their sum. A car brought down to 1 health is knocked
// out rather than killed; while any car is down the others show their bonus effect. When every car
// is down at once the group dies, and its cars with it. PanhardAMLHealBar is the floating bar that
// shows the group's health. Main loop only.
#include <vector>

#include "battle/flow/HealthBarController.h"
#include "config/gen/Forward.h"
#include "enemies/wheeled/PanhardAML90Move.h"

class PanhardAMLGroup : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<BotNetwork> botNet;
  List<Ref<CarryAttribute>> carryAttributes;
  std::vector<Ref<PanhardAML90Move>> panhardAML90Moves;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();

  void OnHealthChange(int currentHealth);
  // True while any car is knocked out.
  bool GetBonusRecoverBassic() const;
  // True while any car is up; when none is, the group dies and this is false.
  bool GetRecover();
  void OnAChilRecover(Ref<PanhardAML90Move> panhardAML90Move);
  void OnAllChilDead();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine Init();

 private:
  std::vector<Ref<BotNetwork>> listened_;
};

// The group's bar: its full length is the group's configured health, it listens to health changes
// only, and it shows for three seconds after each change, bosses too.
class PanhardAMLHealBar : public HealthBarController {
 public:
  Ref<PanhardAML90Move> moveSc;

  void OnHealthChanged(int currentHealth) override;

 protected:
  void OnDisable() override;
  Routine Init() override;

 private:
  bool listeningGroup_ = false;
};
