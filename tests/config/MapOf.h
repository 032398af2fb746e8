#pragma once
// A map of the given entries in the given order, for configurations built in tests.
#include <initializer_list>
#include <utility>

#include "base/Collections.h"

namespace config_test {

template <class K, class V>
Map<K, V> MapOf(std::initializer_list<std::pair<K, V>> entries) {
  auto map = NewMap<K, V>();
  for (const auto& [key, value] : entries) map->Add(key, value);
  return map;
}

}  // namespace config_test
