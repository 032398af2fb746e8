#include "config/serializer/Json.h"

#include <cstdio>
#include <cstdlib>

namespace ser::json_detail {

namespace {
const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int B64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

void Fail(const std::string& what) { throw JsonError("", what); }

std::string Base64Encode(const std::vector<uint8_t>& b) {
  std::string out;
  out.reserve((b.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < b.size(); i += 3) {
    uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8) | b[i + 2];
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += kB64[v & 63];
  }
  if (i + 1 == b.size()) {
    uint32_t v = uint32_t(b[i]) << 16;
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == b.size()) {
    uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8);
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::vector<uint8_t> Base64Decode(const std::string& s) {
  if (s.size() % 4 != 0) Fail("base64 length");
  std::vector<uint8_t> out;
  out.reserve(s.size() / 4 * 3);
  for (size_t i = 0; i < s.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s[i + k];
      if (c == '=' && i + 4 == s.size() && k >= 2) {
        v[k] = 0;
        ++pad;
      } else {
        if (pad) Fail("base64 padding");
        v[k] = B64Value(c);
        if (v[k] < 0) Fail("base64 character");
      }
    }
    uint32_t x = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    out.push_back(static_cast<uint8_t>(x >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(x >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(x));
  }
  return out;
}

std::string TimeSpanText(TimeSpan t) {
  uint64_t ticks = t.ticks < 0 ? 0 - static_cast<uint64_t>(t.ticks) : static_cast<uint64_t>(t.ticks);
  uint64_t days = ticks / TimeSpan::TicksPerDay;
  uint64_t rest = ticks % TimeSpan::TicksPerDay;
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%s", t.ticks < 0 ? "-" : "");
  if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu",
                     static_cast<unsigned long long>(rest / TimeSpan::TicksPerHour),
                     static_cast<unsigned long long>(rest / TimeSpan::TicksPerMinute % 60),
                     static_cast<unsigned long long>(rest / TimeSpan::TicksPerSecond % 60));
  if (uint64_t frac = rest % TimeSpan::TicksPerSecond)
    std::snprintf(buf + n, sizeof buf - n, ".%07llu", static_cast<unsigned long long>(frac));
  return buf;
}

TimeSpan ParseTimeSpan(const std::string& s) {
  // [-][d.]hh:mm:ss[.fffffff]
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && s[i] == '-') {
    neg = true;
    ++i;
  }
  auto number = [&](uint64_t& out, int maxDigits) {
    size_t start = i;
    out = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxDigits)
      out = out * 10 + static_cast<uint64_t>(s[i++] - '0');
    if (i == start) Fail("time span '" + s + "'");
  };
  uint64_t days = 0, h, m, sec, frac = 0;
  number(h, 8);
  if (i < s.size() && s[i] == '.') {
    ++i;
    days = h;
    number(h, 2);
  }
  if (i >= s.size() || s[i++] != ':') Fail("time span '" + s + "'");
  number(m, 2);
  if (i >= s.size() || s[i++] != ':') Fail("time span '" + s + "'");
  number(sec, 2);
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t start = i;
    number(frac, 7);
    for (size_t d = i - start; d < 7; ++d) frac *= 10;
  }
  if (i != s.size() || h > 23 || m > 59 || sec > 59 || days > 10675199) Fail("time span '" + s + "'");
  uint64_t ticks = days * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute +
                   sec * TimeSpan::TicksPerSecond + frac;
  if (ticks > static_cast<uint64_t>(INT64_MAX)) Fail("time span '" + s + "'");
  return TimeSpan(neg ? -static_cast<int64_t>(ticks) : static_cast<int64_t>(ticks));
}

Json FloatJson(float f) {
  if (std::isnan(f)) return Json("NaN");
  if (std::isinf(f)) return Json(f > 0 ? "Infinity" : "-Infinity");
  // The shortest text that reads back as the same float, so 0.1f prints as 0.1.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = 0;
  return Json(std::strtod(buf, nullptr));
}

float JsonFloat(const Json& j) {
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  Fail("expected a number");
}

int64_t JsonInteger(const Json& j, int64_t lo, int64_t hi) {
  int64_t v;
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) Fail("integer out of range");
    v = static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    v = j.get<int64_t>();
  } else {
    Fail("expected an integer");
  }
  if (v < lo || v > hi) Fail("integer out of range: " + std::to_string(v));
  return v;
}

Json DynamicToJson(const AnyObject& o) {
  if (o.IsNull()) return Json(nullptr);
  Json out = Json::object();
  if (o.Type() == typeid(Str)) {
    out["$type"] = TypeRegistry::StringType()->dynName;
    out["$value"] = o.As<Str>().Value();
    return out;
  }
  const TypeRegistry& reg = TypeRegistry::Get();
  const TypeInfo* own = reg.ByType(o.Type());
  if (!own) throw TypeNotExpectedError(std::string("Dynamic type is not a contract-type: ") + o.Type().name());
  out["$type"] = own->dynName;
  out["$value"] = reg.RootOf(own)->toJson(o);
  return out;
}

AnyObject DynamicFromJson(const Json& j) {
  if (j.is_null()) return AnyObject();
  if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string() || !j.contains("$value"))
    Fail("expected a dynamic object {\"$type\", \"$value\"}");
  const TypeRegistry& reg = TypeRegistry::Get();
  const TypeInfo* t = reg.ByDynamicName(j["$type"].get<std::string>());
  if (!t) Fail("unknown dynamic type '" + j["$type"].get<std::string>() + "'");
  if (t == TypeRegistry::StringType()) {
    if (!j["$value"].is_string()) Fail("expected a string");
    return AnyObject(Str(j["$value"].get<std::string>()));
  }
  return reg.RootOf(t)->fromJson(j["$value"]);
}

Json JNull() { return Json(nullptr); }
Json JBool(bool v) { return Json(v); }
Json JInt(int64_t v) { return Json(v); }
Json JText(const std::string& v) { return Json(v); }
Json JArray() { return Json::array(); }
Json JObject() { return Json::object(); }
void JPush(Json& array, Json&& v) { array.push_back(std::move(v)); }
void JSet(Json& object, const std::string& key, Json&& v) { object[key] = std::move(v); }
bool JIsNull(const Json& j) { return j.is_null(); }
bool JIsBool(const Json& j) { return j.is_boolean(); }
bool JIsString(const Json& j) { return j.is_string(); }
bool JIsArray(const Json& j) { return j.is_array(); }
bool JIsObject(const Json& j) { return j.is_object(); }
bool JBoolValue(const Json& j) { return j.get<bool>(); }
const std::string& JTextValue(const Json& j) { return j.get_ref<const std::string&>(); }
size_t JSize(const Json& j) { return j.size(); }
const Json& JAt(const Json& array, size_t i) { return array[i]; }
const Json* JFind(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
std::vector<std::pair<std::string, const Json*>> JMembers(const Json& object) {
  std::vector<std::pair<std::string, const Json*>> out;
  for (auto it = object.begin(); it != object.end(); ++it) out.emplace_back(it.key(), &it.value());
  return out;
}
Json JWithType(const char* name, Json&& members) {
  Json out = Json::object();
  out["$type"] = name;
  for (auto it = members.begin(); it != members.end(); ++it) out[it.key()] = std::move(it.value());
  return out;
}
bool JHasType(const Json& object) { return object.contains("$type"); }
Json JParse(const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw JsonError("", std::string("invalid JSON: ") + e.what());
  }
}
std::string JDump(const Json& j, int indent) {
  // Invalid UTF-8 in a string is written with replacement characters rather than failing.
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ser::json_detail
