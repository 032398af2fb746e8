#pragma once
// Health bands: actions tied to fractions of an enemy's full health, run when its health falls to
// (or, for a strict band, below) the fraction. A band marked once runs once per life; the others
// run on every change inside the band. Listens to the hub's health changes; a new life (enable)
// arms every band again. Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"

class HealthBands : public Component {
 public:
  struct Band {
    float fraction = 0;  // of the statistics' health
    bool strict = false;
    bool oncePerLife = true;
    ActionChain::Action action;
    bool done = false;
  };

  Ref<BotNetwork> botNet;
  std::vector<Band> bands;

  void Add(float fraction, bool strict, bool oncePerLife, ActionChain::Action action);
  void OnHealthChanged(int health);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
