/*
 * Turns attack statistics into a shot count and plays a salvo as a coroutine: wait, shots, wait,
 * finishing step.
 */
#include "enemies/common/SalvoTask.h"

#include <algorithm>
#include <cmath>

int SalvoPlan::ShotsPerTurn(float attackDuration, float attackRate) {
  if (!(attackRate > 0) || !std::isfinite(attackDuration)) return 1;
  const float shots = std::floor(attackDuration / attackRate);
  // A duration of 5 at a rate of 2 gives floor(2.5) = 2 shots; the cap of 1000 keeps the cast to
  // int in range.
  return shots >= 1 ? static_cast<int>(std::min(shots, 1000.0f)) : 1;
}

Routine SalvoTask(SalvoPlan plan, VelmorFW::EventDriven::Delegate<void(int)> shot, ActionChain::Action finished) {
  if (plan.preWait > 0) co_await WaitForSeconds(plan.preWait);
  const int shots = std::max(plan.shots, std::max(plan.leastShots, 0));
  for (int i = 0; i < shots; ++i) {
    if (shot) shot(i);
    if (i + 1 < shots && plan.betweenShots > 0) co_await WaitForSeconds(plan.betweenShots);
  }
  if (plan.postWait > 0) co_await WaitForSeconds(plan.postWait);
  if (finished) finished();
}
