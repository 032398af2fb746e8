#pragma once
// JSON of the serialisable types, from the same field tables as the wire: members by their
// declared names in declaration order, enumerations as numbers, null references as null,
// byte arrays in base64, date-times as ISO text, time spans as "[-][d.]hh:mm:ss[.fffffff]",
// maps as objects keyed by the key's text, pairs as {"Key": .., "Value": ..}, a dynamic object
// as {"$type": name, "$value": ..} (the value in base64 of its binary form). An instance of a
// subtype held where its base is declared starts with "$type": "SubtypeName", so it reads back
// as the subtype. Reading fails on a member the record does not declare.
#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Base.h"
#include "config/serializer/Errors.h"
#include "config/serializer/TypeRegistry.h"
#include "config/serializer/Wire.h"

namespace ser {

using Json = nlohmann::ordered_json;

// Record JSON, defined in JsonRecord.h and instantiated per schema file.
template <class R>
struct JsonCodec {
  static Json Write(const R& v);
  // The members of R and of its bases, in declaration order (bases first).
  static void WriteMembers(const R& v, Json& out);
  static void ReadMembers(R& v, const Json& in);
  // Whether R or one of its bases declares a member of that name.
  static bool HasMember(const std::string& key);
  // Fails on a member of `in` that R does not declare: a misspelt member would otherwise be
  // dropped without a word and its value silently left at the default.
  static void CheckMembers(const Json& in);
  // Records with subtypes: a new R, or the subtype of R named `name` (the "$type" of a subtype
  // instance), filled from `in`; null when no type of R's family has that name.
  static Ref<R> ReadNamed(const Json& in, const std::string& name);
};

namespace json_detail {
std::string Base64Encode(const std::vector<uint8_t>& b);
std::vector<uint8_t> Base64Decode(const std::string& s);
std::string TimeSpanText(TimeSpan t);
TimeSpan ParseTimeSpan(const std::string& s);
Json FloatJson(float f);
float JsonFloat(const Json& j);
[[noreturn]] void Fail(const std::string& what);
int64_t JsonInteger(const Json& j, int64_t lo, int64_t hi);
Json DynamicToJson(const AnyObject& o);
AnyObject DynamicFromJson(const Json& j);

// Every use of the JSON library goes through these out-of-line helpers, so that the templates
// below instantiate none of its code (which keeps the generated translation units small).
Json JNull();
Json JBool(bool v);
Json JInt(int64_t v);
Json JText(const std::string& v);
Json JArray();
Json JObject();
void JPush(Json& array, Json&& v);
void JSet(Json& object, const std::string& key, Json&& v);
bool JIsNull(const Json& j);
bool JIsBool(const Json& j);
bool JIsString(const Json& j);
bool JIsArray(const Json& j);
bool JIsObject(const Json& j);
bool JBoolValue(const Json& j);
const std::string& JTextValue(const Json& j);
size_t JSize(const Json& j);
const Json& JAt(const Json& array, size_t i);
const Json* JFind(const Json& object, const char* key);
std::vector<std::pair<std::string, const Json*>> JMembers(const Json& object);
// An object with "$type": name first, then the members of `members`.
Json JWithType(const char* name, Json&& members);
bool JHasType(const Json& object);
Json JParse(const std::string& text);
std::string JDump(const Json& j, int indent);
}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& v);
template <class T>
void FromJsonValue(const Json& j, T& v);

template <class K>
std::string KeyText(const K& k) {
  if constexpr (std::is_same_v<K, Str>) {
    return k.Value();
  } else if constexpr (std::is_same_v<K, DateTime>) {
    return k.ToIsoString();
  } else if constexpr (std::is_same_v<K, TimeSpan>) {
    return json_detail::TimeSpanText(k);
  } else if constexpr (std::is_same_v<K, float>) {
    return json_detail::JDump(json_detail::FloatJson(k), -1);
  } else if constexpr (std::is_same_v<K, bool>) {
    return k ? "true" : "false";
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<int64_t>(k));
  } else {
    return std::to_string(static_cast<int64_t>(k));
  }
}

template <class K>
K KeyFromText(const std::string& s) {
  if constexpr (std::is_same_v<K, Str>) {
    return Str(s);
  } else if constexpr (std::is_same_v<K, DateTime>) {
    return DateTime::ParseIso(s);
  } else if constexpr (std::is_same_v<K, TimeSpan>) {
    return json_detail::ParseTimeSpan(s);
  } else {
    Json j = json_detail::JParse(s);
    K k{};
    FromJsonValue(j, k);
    return k;
  }
}

template <class T>
Json ToJsonValue(const T& v) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    return JBool(v);
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatJson(v);
  } else if constexpr (std::is_enum_v<T>) {
    return JInt(static_cast<int64_t>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return JInt(static_cast<int64_t>(v));
  } else if constexpr (std::is_same_v<T, Str>) {
    return v.IsNull() ? JNull() : JText(v.Value());
  } else if constexpr (kIsBytes<T>) {
    return v.IsNull() ? JNull() : JText(Base64Encode(*v));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return JText(v.ToIsoString());
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    return JText(TimeSpanText(v));
  } else if constexpr (std::is_same_v<T, AnyObject>) {
    return DynamicToJson(v);
  } else if constexpr (kIsRecordRef<T>) {
    return v.IsNull() ? JNull() : JsonCodec<typename RecordTraits<typename T::element_type>::Root>::Write(*v);
  } else if constexpr (kIsValueRecord<T>) {
    return JsonCodec<T>::Write(v);
  } else if constexpr (kIsList<T> || kIsArray<T>) {
    if (v.IsNull()) return JNull();
    Json a = JArray();
    for (const auto& e : *v) JPush(a, ToJsonValue(e));
    return a;
  } else if constexpr (kIsMap<T>) {
    if (v.IsNull()) return JNull();
    Json o = JObject();
    for (auto e : *v) JSet(o, KeyText(e.Key), ToJsonValue(e.Value));
    return o;
  } else if constexpr (kIsPair<T>) {
    Json o = JObject();
    JSet(o, "Key", ToJsonValue(v.first));
    JSet(o, "Value", ToJsonValue(v.second));
    return o;
  } else {
    static_assert(kAlwaysFalse<T>, "no JSON form");
  }
}

template <class T>
void FromJsonValue(const Json& j, T& v) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!JIsBool(j)) Fail("expected true or false");
    v = JBoolValue(j);
  } else if constexpr (std::is_same_v<T, float>) {
    v = json_detail::JsonFloat(j);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    v = static_cast<T>(json_detail::JsonInteger(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
  } else if constexpr (std::is_integral_v<T>) {
    v = static_cast<T>(json_detail::JsonInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else if constexpr (std::is_same_v<T, Str>) {
    if (JIsNull(j)) {
      v = Str();
    } else if (JIsString(j)) {
      v = Str(JTextValue(j));
    } else {
      Fail("expected a string");
    }
  } else if constexpr (kIsBytes<T>) {
    if (JIsNull(j)) {
      v = Bytes();
    } else if (JIsString(j)) {
      v = NewBytes(Base64Decode(JTextValue(j)));
    } else {
      Fail("expected base64 text");
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (!JIsString(j)) Fail("expected a date-time text");
    try {
      v = DateTime::ParseIso(JTextValue(j));
    } catch (const FormatError& e) {
      Fail(e.what());
    }
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    if (!JIsString(j)) Fail("expected a time-span text");
    v = ParseTimeSpan(JTextValue(j));
  } else if constexpr (std::is_same_v<T, AnyObject>) {
    v = json_detail::DynamicFromJson(j);
  } else if constexpr (kIsRecordRef<T>) {
    using R = typename T::element_type;
    if (JIsNull(j)) {
      v = T();
      return;
    }
    if (!JIsObject(j)) Fail("expected an object");
    if constexpr (RecordTraits<R>::polymorphic) {
      if (const Json* t = JFind(j, "$type")) {
        if (!JIsString(*t)) Fail("\"$type\" is not a text");
        Ref<R> named = JsonCodec<R>::ReadNamed(j, JTextValue(*t));
        if (named.IsNull()) Fail("\"" + JTextValue(*t) + "\" is no type of this member");
        v = std::move(named);
        return;
      }
    }
    if (v.IsNull()) v = New<R>();
    JsonCodec<R>::ReadMembers(*v, j);
    JsonCodec<R>::CheckMembers(j);
  } else if constexpr (kIsValueRecord<T>) {
    if (!JIsObject(j)) Fail("expected an object");
    JsonCodec<T>::ReadMembers(v, j);
    JsonCodec<T>::CheckMembers(j);
  } else if constexpr (kIsList<T> || kIsArray<T>) {
    if (JIsNull(j)) {
      v = T();
      return;
    }
    if (!JIsArray(j)) Fail("expected an array");
    using E = typename std::conditional_t<kIsList<T>, ListTraits<T>, ArrayTraits<T>>::Elem;
    auto out = New<typename T::element_type>();
    size_t n = JSize(j);
    for (size_t i = 0; i < n; ++i) {
      E x{};
      try {
        FromJsonValue(JAt(j, i), x);
      } catch (JsonError& err) {
        err.Prepend("[" + std::to_string(out->size()) + "]");
        throw;
      }
      out->push_back(std::move(x));
    }
    v = std::move(out);
  } else if constexpr (kIsMap<T>) {
    if (JIsNull(j)) {
      v = T();
      return;
    }
    if (!JIsObject(j)) Fail("expected an object");
    using K = typename MapTraits<T>::Key;
    using V = typename MapTraits<T>::Value;
    auto out = NewMap<K, V>();
    for (const auto& [key, value] : JMembers(j)) {
      V x{};
      try {
        FromJsonValue(*value, x);
        out->Add(KeyFromText<K>(key), std::move(x));
      } catch (JsonError& err) {
        err.Prepend("[\"" + key + "\"]");
        throw;
      } catch (const DuplicateKeyError&) {
        throw JsonError("[\"" + key + "\"]", "duplicate key");
      }
    }
    v = std::move(out);
  } else if constexpr (kIsPair<T>) {
    if (!JIsObject(j)) Fail("expected an object");
    if (const Json* k = JFind(j, "Key")) FromJsonValue(*k, v.first);
    if (const Json* x = JFind(j, "Value")) FromJsonValue(*x, v.second);
  } else {
    static_assert(kAlwaysFalse<T>, "no JSON form");
  }
}

// Text of a serialisable value; indent < 0 gives the compact form.
template <class M>
std::string ToJson(const M& value, int indent = -1) {
  return json_detail::JDump(ToJsonValue(value), indent);
}

// The JSON value of M, with the root's name in the member path of errors.
template <class M>
M FromJsonValueAt(const Json& j) {
  M out{};
  try {
    FromJsonValue(j, out);
  } catch (JsonError& e) {
    if constexpr (kIsRecordRef<M>) {
      e.Prepend(RecordTraits<typename M::element_type>::name);
    } else if constexpr (kIsValueRecord<M>) {
      e.Prepend(RecordTraits<M>::name);
    }
    throw;
  }
  return out;
}

// Parses JSON text into M. Malformed text, or a value of the wrong shape, fails with JsonError
// (an InvalidDataError) whose text names the member path: "Root.Member[2].Name: expected ...".
template <class M>
M FromJson(const std::string& text) {
  return FromJsonValueAt<M>(json_detail::JParse(text));
}

}  // namespace ser
