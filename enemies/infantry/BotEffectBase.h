#pragma once
// The base of the effects that show how damaged an enemy is and how it dies, typed by the enemy's
// mover (which the effect stops at the death). It holds what is switched on and off: the intact
// body, the destroyed model, the death explosion's template and the damage steps; what triggers a
// step and what the death does are each kind's. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"

// One damage step: the effect shown (smoke, fire) and a model part shown with it.
struct EffectBase {
  Ref<GameObject> effectObj;
  Ref<GameObject> atorObj;
};

template <class T>
class BotEffectBase : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<GameObject> bodyRoot;
  Ref<T> moveScript;
  Ref<GameObject> deadEffect;
  Ref<GameObject> deadAtor;
  std::vector<EffectBase> steps;

  virtual void DeadStep() = 0;
  // Subscribed by the kinds to the hub's health change.
  virtual void OnHealthChange(int health) = 0;
  // The intact look: the body shown, the destroyed model and every step's objects hidden. Kinds
  // call it when they are enabled, so that a pooled enemy starts whole.
  virtual void DeActiveAllSteps() {
    Show(deadAtor, false);
    Show(bodyRoot, true);
    for (const EffectBase& step : steps) {
      Show(step.effectObj, false);
      Show(step.atorObj, false);
    }
  }
  // Shows the first step's effect (nothing without steps).
  virtual void OnStep1() {
    if (!steps.empty()) Show(steps.front().effectObj, true);
  }
  virtual void OnStep2() {}
  virtual void OnStep3() {}

 protected:
  static void Show(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
  }
};
