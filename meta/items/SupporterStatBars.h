#pragma once
// The statistic bars of a supporter's panel: the rows its kind has (an army or helicopter support
// shows no health rows, an air drop counts rockets instead of units), each on the kind's scale
// from the configuration, its text maximum the last level's value, and the gain of the next level
// or of the last one.
#include <array>
#include <cstdint>

#include "base/Base.h"
#include "meta/items/ItemScreen.h"
#include "ui/screens/hub/WeaponAbility.h"

class SupporterStatBars {
 public:
  using Supporter = Ref<item_screen::CM::Supporter>;
  enum class Gain { None, Next, Last };

  WeaponAbility healthRegen, health, damage, range, quantity, boosterQuantity, rocketAmount, cooldown;

  // The bars at the effective `level` of `supporter` with the gain asked for; the rows of the
  // kind shown or hidden. A supporter without rows or attributes leaves the bars as they were.
  void Show(const Supporter& supporter, int32_t level, Gain gain);
  // The step view: the gain of the next level.
  void ShowItemCurrent(const Supporter& supporter, int32_t level) { Show(supporter, level, Gain::Next); }
  // The upgrade-all view: the gain of the last level; the health rows are left as they were.
  void ShowItemMax(const Supporter& supporter, int32_t level) { Show(supporter, level, Gain::Last); }
};
