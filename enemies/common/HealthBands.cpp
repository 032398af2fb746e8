/*
 * Turns the hub's health reports into actions: enabling arms the bands and subscribes, disabling
 * unsubscribes, and a report is compared with the bands in the order they were added.
 */
#include "enemies/common/HealthBands.h"

#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

void HealthBands::Add(float fraction, bool strict, bool oncePerLife, ActionChain::Action action) {
  bands.push_back({fraction, strict, oncePerLife, std::move(action), false});
}

void HealthBands::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  for (Band& b : bands) b.done = false;
  if (botNet) botNet->SocketO_HealthChanged.AddListener(Bind<&HealthBands::OnHealthChanged>(this));
}

void HealthBands::OnDisable() {
  if (botNet) botNet->SocketO_HealthChanged.RemoveListener(Bind<&HealthBands::OnHealthChanged>(this));
}

void HealthBands::OnHealthChanged(int health) {
  if (!botNet || !botNet->Kind() || botNet->Kind()->health <= 0) return;
  const float share = static_cast<float>(health) / static_cast<float>(botNet->Kind()->health);
  // Index by index: an action may add bands.
  for (size_t i = 0; i < bands.size(); ++i) {
    Band& b = bands[i];
    const bool inside = b.strict ? share < b.fraction : share <= b.fraction;
    if (!inside || (b.oncePerLife && b.done)) continue;
    // Marked before the action runs, so an action that changes health again does not start a
    // once-per-life band twice.
    b.done = true;
    // A copy, because an action that adds bands can reallocate the vector and leave b dangling.
    ActionChain::Action action = b.action;
    if (action) action();
  }
}
