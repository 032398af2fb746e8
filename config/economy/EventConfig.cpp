/*
 * Groups five lists of EventContent, one per event category, and moves each into its member.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// The five parameters have the same type, so the compiler cannot catch a swap; keep callers in
// this exact order.
EventConfig::EventConfig(List<Ref<::Korvane::ConfigData::Models::EventContent>> dailyEvent,
                         List<Ref<::Korvane::ConfigData::Models::EventContent>> goldEvent,
                         List<Ref<::Korvane::ConfigData::Models::EventContent>> weaponEvent,
                         List<Ref<::Korvane::ConfigData::Models::EventContent>> specialEvent,
                         List<Ref<::Korvane::ConfigData::Models::EventContent>> tryWeaponEvent)
    : DailyEvent(std::move(dailyEvent)),
      GoldEvent(std::move(goldEvent)),
      WeaponEvent(std::move(weaponEvent)),
      SpecialEvent(std::move(specialEvent)),
      TryWeaponEvent(std::move(tryWeaponEvent)) {}

}  // namespace Korvane::ConfigData::Models
