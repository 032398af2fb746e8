#pragma once
// Whether two JSON values are equal and of equal kinds all the way down (the library's own
// comparison takes 1 and 1.0 for the same value, which would hide a reader that changes a number's
// kind).
#include <nlohmann/json.hpp>

inline bool SameJson(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !SameJson(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameJson(a[i], b[i])) return false;
    return true;
  }
  return a.is_discarded() || a == b;
}
