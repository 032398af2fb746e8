#pragma once
// JSON of the serialisable types, from the same descriptors as the wire: members by their
// declared names in declaration order, enumerations as numbers, null references as null,
// byte arrays in base64, date-times as ISO text, time spans as "[-][d.]hh:mm:ss[.fffffff]",
// maps as objects keyed by the key's text, pairs as {"Key": .., "Value": ..}, a dynamic object
// as {"$type": name, "$value": ..} (the value in base64 of its binary form). An instance of a
// subtype held where its base is declared starts with "$type": "SubtypeName", so it reads back
// as the subtype. Reading fails on a member the record does not declare, and on records nested
// deeper than kMaxJsonReadDepth.
#include <charconv>
#include <cmath>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Base.h"
#include "config/serializer/Errors.h"
#include "config/serializer/TypeRegistry.h"
#include "config/serializer/Wire.h"

namespace ser {

using Json = nlohmann::ordered_json;

// Records and dynamic objects nested deeper than this fail a JSON read as malformed data. Each of
// them is at least one level of nesting on the wire too, so whatever the protobuf reader accepts
// (kMaxReadDepth) reads from its JSON form as well.
inline constexpr int kMaxJsonReadDepth = kMaxReadDepth;

namespace serializer_detail {
std::string Base64Encode(std::span<const uint8_t> b);
std::vector<uint8_t> Base64Decode(const std::string& s);
std::string TimeSpanText(TimeSpan t);
TimeSpan ParseTimeSpan(const std::string& s);
Json FloatJson(float f);
float JsonFloat(const Json& j);
[[noreturn]] void Fail(const std::string& what);
int64_t JsonInteger(const Json& j, int64_t lo, int64_t hi);
// The server API's form is on for this thread (see ApiJsonScope).
bool ApiMode();
// Sets it; answers what it was.
bool SetApiMode(bool on);
Json DynamicToJson(const AnyObject& o);
AnyObject DynamicFromJson(const Json& j);
// Counts one more level of records or dynamic objects being read on this thread, for as long as
// it lives; past kMaxJsonReadDepth the read fails as malformed.
class ReadDepthGuard {
 public:
  ReadDepthGuard();
  ~ReadDepthGuard();
  ReadDepthGuard(const ReadDepthGuard&) = delete;
  ReadDepthGuard& operator=(const ReadDepthGuard&) = delete;
};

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
}  // namespace serializer_detail

// The runtime (Json.cpp): the JSON of the value of type `t` at `value`, and reading it back.
Json JsonWrite(const TypeDesc& t, const void* value);
void JsonRead(const TypeDesc& t, const Json& j, void* value);

template <class T>
Json ToJsonValue(const T& v) {
  return JsonWrite(*TypeOf<T>::desc, &v);
}
template <class T>
void FromJsonValue(const Json& j, T& v) {
  JsonRead(*TypeOf<T>::desc, j, &v);
}

// Text of a serialisable value; indent < 0 gives the compact form.
template <class M>
std::string ToJson(const M& value, int indent = -1) {
  return serializer_detail::JDump(ToJsonValue(value), indent);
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

// The server API's JSON form, for as long as the scope lives on this thread. Writing leaves out
// "$type" (a subtype instance writes its members alone, a dynamic member its value alone);
// reading ignores keys a record does not declare, matches keys without regard to case, leaves
// missing members at their defaults, keeps enumeration numbers that name no member, reads a
// dynamic member without a type name as absent, and takes date-times with a UTC offset. The
// configuration's strict form is the one outside such a scope.
class ApiJsonScope {
 public:
  ApiJsonScope() : was_(serializer_detail::SetApiMode(true)) {}
  ~ApiJsonScope() { serializer_detail::SetApiMode(was_); }
  ApiJsonScope(const ApiJsonScope&) = delete;
  ApiJsonScope& operator=(const ApiJsonScope&) = delete;

 private:
  bool was_;
};

template <class M>
std::string ToApiJson(const M& value) {
  ApiJsonScope api;
  return serializer_detail::JDump(ToJsonValue(value), -1);
}
template <class M>
Json ToApiJsonValue(const M& value) {
  ApiJsonScope api;
  return ToJsonValue(value);
}
template <class M>
M FromApiJsonValue(const Json& j) {
  ApiJsonScope api;
  return FromJsonValueAt<M>(j);
}

// Parses JSON text into M. Malformed text, or a value of the wrong shape, fails with JsonError
// (an InvalidDataError) whose text names the member path: "Root.Member[2].Name: expected ...".
template <class M>
M FromJson(const std::string& text) {
  return FromJsonValueAt<M>(serializer_detail::JParse(text));
}

}  // namespace ser
