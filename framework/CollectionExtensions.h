#pragma once
// Operations added to maps and lists: a shuffled copy of a map, the sum of two count maps, a
// reverse lookup from value to key, and replacing the first element that matches.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Collections.h"
#include "framework/RandomStream.h"

struct DictionaryExtensions {
  // The same entries in a random order (a random key per entry from the shared stream, sorted
  // stably).
  template <class K, class V>
  static Map<K, V> Shuffle(const Map<K, V>& source) {
    RandomStream& stream = RandomStream::Shared();
    std::vector<std::pair<uint32_t, std::pair<K, V>>> keyed;
    keyed.reserve(source->Count());
    for (auto e : *source) keyed.push_back({stream.NextUInt32() >> 1, {e.Key, e.Value}});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Map<K, V> out = NewMap<K, V>();
    for (auto& [key, entry] : keyed) out->Add(entry.first, std::move(entry.second));
    return out;
  }

  // The entries of source, then those of add; a key in both gets the sum. Neither is changed.
  static Map<int32_t, int32_t> Merge(const Map<int32_t, int32_t>& source, const Map<int32_t, int32_t>& add);
};

namespace Velmor::Utils {
struct IDictionaryExtensions {
  // The key of the first entry whose value equals `value`. A null map is an ArgumentNullError
  // naming "dictionary"; no match a KeyNotFoundError.
  template <class K, class V>
  static K FindKeyByValue(const Map<K, V>& dictionary, const V& value) {
    if (dictionary.IsNull()) throw ArgumentNullError("dictionary");
    for (auto e : *dictionary) {
      if (value == e.Value) return e.Key;
    }
    throw KeyNotFoundError("the value is not found in the dictionary");
  }
};
}  // namespace Velmor::Utils

struct ListExtensions {
  // newItem in the place of the first element that satisfies oldItemSelector; nothing when none.
  template <class T, class Pred>
  static void Replace(const List<T>& list, Pred&& oldItemSelector, T newItem) {
    auto it = std::find_if(list->begin(), list->end(), oldItemSelector);
    if (it != list->end()) *it = std::move(newItem);
  }
  // The same, appending newItem when none satisfies the predicate.
  template <class T, class Pred>
  static void ReplaceOrAdd(const List<T>& list, Pred&& oldItemSelector, T newItem) {
    auto it = std::find_if(list->begin(), list->end(), oldItemSelector);
    if (it != list->end()) {
      *it = std::move(newItem);
    } else {
      list->push_back(std::move(newItem));
    }
  }
};
