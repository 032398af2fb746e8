/*
 * Switches four magazine props on and off by operation name, starting from the state in which just
 * the gun's magazine shows.
 */
#include "battle/player/ReloadAnimatorEvent_Plus.h"

void ReloadAnimatorEvent_Plus::ResetValue() {
  Show(bulletCbnOnGun, true);
  Show(bulletCbnOnHand, false);
  Show(bulletCbnOnStandAnim, false);
  Show(bulletCbnOnSitAnim, false);
}

bool ReloadAnimatorEvent_Plus::CallOperation(std::string_view name, const OperationArg& arg) {
  // Built on the first call and shared by all instances, hence `this` is passed along; names it
  // doesn't handle go to the base class.
  static const OperationTable<ReloadAnimatorEvent_Plus> table{
      {"SetCabinOnGun", &ReloadAnimatorEvent_Plus::SetCabinOnGun},
      {"SetCabinOnHand", &ReloadAnimatorEvent_Plus::SetCabinOnHand},
      {"SetCabinOnStandAnim", &ReloadAnimatorEvent_Plus::SetCabinOnStandAnim},
      {"SetCabinOnSitAnim", &ReloadAnimatorEvent_Plus::SetCabinOnSitAnim},
      {"ResetValue", &ReloadAnimatorEvent_Plus::ResetValue}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
