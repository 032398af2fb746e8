#pragma once
// JSON of the serialisable types, from the same field tables as the wire: members by their
// declared names in declaration order, enumerations as numbers, null references as null,
// byte arrays in base64, date-times as ISO text, time spans as "[-][d.]hh:mm:ss[.fffffff]",
// maps as objects keyed by the key's text, pairs as {"Key": .., "Value": ..}, a dynamic object
// as {"$type": name, "$value": ..} (the value in base64 of its binary form). An instance of a
// subtype held where its base is declared starts with "$type": "SubtypeName", so it reads back
// as the subtype.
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
    return json_detail::FloatJson(k).dump();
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
    Json j;
    try {
      j = Json::parse(s);
    } catch (const nlohmann::json::exception&) {
      json_detail::Fail("bad map key '" + s + "'");
    }
    K k{};
    FromJsonValue(j, k);
    return k;
  }
}

template <class T>
Json ToJsonValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return Json(v);
  } else if constexpr (std::is_same_v<T, float>) {
    return json_detail::FloatJson(v);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<int64_t>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(static_cast<int64_t>(v));
  } else if constexpr (std::is_same_v<T, Str>) {
    return v.IsNull() ? Json(nullptr) : Json(v.Value());
  } else if constexpr (kIsBytes<T>) {
    return v.IsNull() ? Json(nullptr) : Json(json_detail::Base64Encode(*v));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return Json(v.ToIsoString());
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    return Json(json_detail::TimeSpanText(v));
  } else if constexpr (std::is_same_v<T, AnyObject>) {
    return json_detail::DynamicToJson(v);
  } else if constexpr (kIsRecordRef<T>) {
    return v.IsNull() ? Json(nullptr) : JsonCodec<typename RecordTraits<typename T::element_type>::Root>::Write(*v);
  } else if constexpr (kIsValueRecord<T>) {
    return JsonCodec<T>::Write(v);
  } else if constexpr (kIsList<T> || kIsArray<T>) {
    if (v.IsNull()) return Json(nullptr);
    Json a = Json::array();
    for (const auto& e : *v) a.push_back(ToJsonValue(e));
    return a;
  } else if constexpr (kIsMap<T>) {
    if (v.IsNull()) return Json(nullptr);
    Json o = Json::object();
    for (auto e : *v) o[KeyText(e.Key)] = ToJsonValue(e.Value);
    return o;
  } else if constexpr (kIsPair<T>) {
    Json o = Json::object();
    o["Key"] = ToJsonValue(v.first);
    o["Value"] = ToJsonValue(v.second);
    return o;
  } else {
    static_assert(kAlwaysFalse<T>, "no JSON form");
  }
}

template <class T>
void FromJsonValue(const Json& j, T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) json_detail::Fail("expected true or false");
    v = j.get<bool>();
  } else if constexpr (std::is_same_v<T, float>) {
    v = json_detail::JsonFloat(j);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    v = static_cast<T>(json_detail::JsonInteger(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
  } else if constexpr (std::is_integral_v<T>) {
    v = static_cast<T>(json_detail::JsonInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else if constexpr (std::is_same_v<T, Str>) {
    if (j.is_null()) {
      v = Str();
    } else if (j.is_string()) {
      v = Str(j.get<std::string>());
    } else {
      json_detail::Fail("expected a string");
    }
  } else if constexpr (kIsBytes<T>) {
    if (j.is_null()) {
      v = Bytes();
    } else if (j.is_string()) {
      v = NewBytes(json_detail::Base64Decode(j.get<std::string>()));
    } else {
      json_detail::Fail("expected base64 text");
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (!j.is_string()) json_detail::Fail("expected a date-time text");
    v = DateTime::ParseIso(j.get<std::string>());
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    if (!j.is_string()) json_detail::Fail("expected a time-span text");
    v = json_detail::ParseTimeSpan(j.get<std::string>());
  } else if constexpr (std::is_same_v<T, AnyObject>) {
    v = json_detail::DynamicFromJson(j);
  } else if constexpr (kIsRecordRef<T>) {
    using R = typename T::element_type;
    if (j.is_null()) {
      v = T();
      return;
    }
    if (!j.is_object()) json_detail::Fail("expected an object");
    if constexpr (RecordTraits<R>::polymorphic) {
      auto t = j.find("$type");
      if (t != j.end()) {
        if (!t->is_string()) json_detail::Fail("\"$type\" is not a text");
        Ref<R> named = JsonCodec<R>::ReadNamed(j, t->template get<std::string>());
        if (named.IsNull()) json_detail::Fail("\"" + t->template get<std::string>() + "\" is no type of this member");
        v = std::move(named);
        return;
      }
    }
    if (v.IsNull()) v = New<R>();
    JsonCodec<R>::ReadMembers(*v, j);
  } else if constexpr (kIsValueRecord<T>) {
    if (!j.is_object()) json_detail::Fail("expected an object");
    JsonCodec<T>::ReadMembers(v, j);
  } else if constexpr (kIsList<T> || kIsArray<T>) {
    if (j.is_null()) {
      v = T();
      return;
    }
    if (!j.is_array()) json_detail::Fail("expected an array");
    using E = typename std::conditional_t<kIsList<T>, ListTraits<T>, ArrayTraits<T>>::Elem;
    auto out = New<typename T::element_type>();
    for (const auto& e : j) {
      E x{};
      try {
        FromJsonValue(e, x);
      } catch (JsonError& err) {
        err.Prepend("[" + std::to_string(out->size()) + "]");
        throw;
      }
      out->push_back(std::move(x));
    }
    v = std::move(out);
  } else if constexpr (kIsMap<T>) {
    if (j.is_null()) {
      v = T();
      return;
    }
    if (!j.is_object()) json_detail::Fail("expected an object");
    using K = typename MapTraits<T>::Key;
    using V = typename MapTraits<T>::Value;
    auto out = NewMap<K, V>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      V x{};
      try {
        FromJsonValue(it.value(), x);
        out->Add(KeyFromText<K>(it.key()), std::move(x));
      } catch (JsonError& err) {
        err.Prepend("[\"" + it.key() + "\"]");
        throw;
      } catch (const DuplicateKeyError&) {
        throw JsonError("[\"" + it.key() + "\"]", "duplicate key");
      }
    }
    v = std::move(out);
  } else if constexpr (kIsPair<T>) {
    if (!j.is_object()) json_detail::Fail("expected an object");
    if (j.contains("Key")) FromJsonValue(j["Key"], v.first);
    if (j.contains("Value")) FromJsonValue(j["Value"], v.second);
  } else {
    static_assert(kAlwaysFalse<T>, "no JSON form");
  }
}

// Text of a serialisable value; indent < 0 gives the compact form.
template <class M>
std::string ToJson(const M& value, int indent = -1) {
  // Invalid UTF-8 in a string is written with replacement characters rather than failing.
  return ToJsonValue(value).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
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
  Json j;
  try {
    j = Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw JsonError("", std::string("invalid JSON: ") + e.what());
  }
  return FromJsonValueAt<M>(j);
}

template <class V>
Json BoxCodec<V>::ToJson(const AnyObject& value) {
  if (!value.Is<V>()) throw InvalidCastError("The value is not of the type of its key.");
  return ToJsonValue(value.As<V>());
}

template <class V>
AnyObject BoxCodec<V>::FromJson(const Json& j) {
  V v = FromJsonValueAt<V>(j);
  if constexpr (kIsRecordRef<V>) {
    return AnyObject(v);
  } else {
    return AnyObject::Box(std::move(v));
  }
}

}  // namespace ser
