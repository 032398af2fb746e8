#pragma once
// The general helpers over configuration records: reward lists scaled and merged, deep copies and
// comparisons through the records' JSON, and enumeration values by name or number. They join the
// framework's VMF_Helper operations under the same name.
#include <cstdint>
#include <string>
#include <typeinfo>

#include "base/Collections.h"
#include "base/Errors.h"
#include "config/gen/Records.h"
#include "config/serializer/Json.h"
#include "framework/VMF_Helper.h"

namespace VMF_Helper {

using RewardItemRef = Ref<::Korvane::ConfigData::Models::RewardItem>;

// New items with each reward's kind and id and its quantities divided by `scale` (cut toward
// zero); the other members keep their defaults. Null or empty gives an empty list.
List<RewardItemRef> GetRewardScale(const List<RewardItemRef>& Rewards, float scale);
// One item per reward kind and item id, in order of first appearance, with the minimum, maximum
// and quantity summed; the other members are those of the first occurrence (its Base map shared).
List<RewardItemRef> MergeRewardItems(const List<RewardItemRef>& rewardItems);

// A deep copy: the record written as JSON and read back into a new record.
template <class T>
Ref<T> Clone(const Ref<T>& source) {
  return ser::FromJson<Ref<T>>(ser::ToJson(source));
}

// The same object (or both null); else equal run-time types with equal JSON texts.
template <class A, class B>
bool JSONEquals(const Ref<A>& obj, const Ref<B>& another) {
  if (obj.IsNull() && another.IsNull()) return true;
  if (obj.IsNull() || another.IsNull()) return false;
  if (static_cast<const void*>(obj.Address()) == static_cast<const void*>(another.Address())) return true;
  if (typeid(*obj) != typeid(*another)) return false;
  return ser::ToJson(obj) == ser::ToJson(another);
}

// The member of E whose name (case-sensitive) or number is the text; ArgumentError when none is.
template <class E>
E Convert(const Str& o) {
  const std::string& text = o.Value();
  for (const ser::EnumMember& m : ser::EnumInfo<E>::members) {
    if (text == m.name) return static_cast<E>(m.value);
  }
  size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  bool number = text.size() > start && text.find_first_not_of("0123456789", start) == std::string::npos;
  if (number && text.size() - start <= 18) {
    int64_t v = std::stoll(text);
    for (const ser::EnumMember& m : ser::EnumInfo<E>::members) {
      if (v == m.value) return static_cast<E>(m.value);
    }
  }
  throw ArgumentError("Requested value '" + text + "' was not found.", "value");
}
template <class E, class V>
requires std::is_integral_v<V> E Convert(V o) { return Convert<E>(Str(std::to_string(o))); }

}  // namespace VMF_Helper
