#pragma once
// Date-times as map keys (the sale dates of a holiday event): two readings are the same key when
// their instants are equal, whatever their kind, as DateTime's own equality has it.
#include <functional>

#include "base/Collections.h"
#include "base/DateTime.h"

template <>
struct MapKeyTraits<DateTime> {
  static size_t Hash(const DateTime& k) { return std::hash<int64_t>()(k.Ticks()); }
  static bool Eq(const DateTime& a, const DateTime& b) { return a == b; }
  static void Check(const DateTime&) {}
};
