#pragma once
// Small helpers shared by the price, chest, stat-bar, material and power queries of
// ConfigDataHelper. Internal to config/helper.
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Base.h"
#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"

namespace config_detail {

// One read of the loaded configuration, so that a query sees one configuration from start to end
// even if a reload replaces it meanwhile.
inline Ref<Korvane::ConfigData::GameConfig> LoadedConfig() { return ConfigDataHelper::data; }

// list[index]: a missing list is a null reference, an index outside it an out-of-range argument.
template <class T>
const T& At(const List<T>& list, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(list->size())) throw ArgumentOutOfRangeError("index");
  return (*list)[static_cast<size_t>(index)];
}
template <class T>
const T& At(const Array<T>& array, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(array->size())) throw ArgumentOutOfRangeError("index");
  return (*array)[static_cast<size_t>(index)];
}

// The first record of the list whose Id equals id; absent when there is none or no list.
template <class T>
Ref<T> FindById(const List<Ref<T>>& list, int32_t id) {
  if (!list) return nullptr;
  for (const auto& item : *list) {
    if (item && item->Id == id) return item;
  }
  return nullptr;
}

inline bool Contains(const List<int32_t>& ids, int32_t id) {
  if (!ids) return false;
  for (int32_t v : *ids) {
    if (v == id) return true;
  }
  return false;
}

// A sum formed in 64 bits, as a 32-bit price or amount: clamped to the 32-bit range.
inline int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// The weapon with that Id in the loaded catalogue; absent when none or without configuration.
inline Ref<Korvane::ConfigData::Models::Weapon> FormulaWeaponById(int32_t weaponId) {
  auto config = LoadedConfig();
  if (!config) return nullptr;
  return FindById(config->Weapons, weaponId);
}

// Whether the weapon id is in one class list of WeaponTypeConfig; false when the configuration,
// WeaponTypeConfig or the list is missing.
inline bool FormulaInWeaponClass(List<int32_t> Korvane::ConfigData::Models::WeaponTypeConfig::*member,
                                 int32_t weaponId) {
  auto config = LoadedConfig();
  if (!config || !config->WeaponTypeConfig) return false;
  return Contains((*config->WeaponTypeConfig).*member, weaponId);
}

}  // namespace config_detail
