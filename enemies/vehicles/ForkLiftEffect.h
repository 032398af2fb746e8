#pragma once
// Turns a vehicle's weak points into damage stages: every weak point that breaks goes off in an
// explosion, and the three named fuel points each show their wreck part. When the vehicle dies its
// animated driver plays his death. Main loop only.
#include <vector>

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

class ForkLiftEffect : public Component {
 public:
  Ref<EnemyHealth> enemyHealth;
  Ref<GameObject> explosion;
  Ref<BotNetwork> botnet;
  // The wreck parts of "Oil_Low1", "Oil_Low2" and "Oil_Low3", in this order.
  std::vector<Ref<GameObject>> deadStep;
  Ref<Animator> killjoyAnim;

  void InitBot();
  void OnWeakPointBreak(Ref<Transform> obj);
  void OnDead(bool obj);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  // Listens from every enabling, not only the first: a pooled vehicle comes back with its stages.
  void OnEnable() override;
  void OnDisable() override;
};
