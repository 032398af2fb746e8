/*
 * Sums two maps into a new one: {1: 2} merged with {1: 3, 4: 5} gives {1: 5, 4: 5}.
 */
#include "framework/CollectionExtensions.h"

Map<int32_t, int32_t> DictionaryExtensions::Merge(const Map<int32_t, int32_t>& source,
                                                  const Map<int32_t, int32_t>& add) {
  Map<int32_t, int32_t> out = NewMap<int32_t, int32_t>();
  for (auto e : *source) out->Add(e.Key, e.Value);
  for (auto e : *add) {
    if (int32_t* v = out->Find(e.Key)) {
      *v += e.Value;
    } else {
      out->Add(e.Key, e.Value);
    }
  }
  return out;
}
