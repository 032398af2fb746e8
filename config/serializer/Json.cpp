/*
 * Converts typed values to and from JSON by walking type descriptions instead of code written per
 * type. JsonWrite and JsonRead switch on a value's shape and call themselves for elements, keys
 * and members; TypeInfo::toJson and fromJson enter the same walk for boxed values. A failure
 * starts with an empty path, and the enclosing levels prepend their member, index or key while it
 * unwinds. Two values kept per thread steer the work: the API mode, which leaves out type names
 * and reads more leniently, and the nesting depth of the reader.
 */
#include "config/serializer/Json.h"
#include <cctype>

#include <cstdio>
#include <cstdlib>

namespace ser::serializer_detail {

namespace {
const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The padding sign also gives -1, so the decoder has to deal with it before it asks for a value.
int B64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// The path is empty because the place is not known here; the callers that catch the error add it
// from the inside out.
void Fail(const std::string& what) { throw JsonError("", what); }

std::string Base64Encode(std::span<const uint8_t> b) {
  std::string out;
  out.reserve((b.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for an input of fewer than two
  // bytes.
  for (; i + 2 < b.size(); i += 3) {
    uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8) | b[i + 2];
    out += kB64[v >> 18];
    out += kB64[(v >> 12) & 63];
    out += kB64[(v >> 6) & 63];
    out += kB64[v & 63];
  }
  // One byte left over fills 8 of the 12 bits of two characters. Byte 65 gives v = 0x410000, whose
  // top two groups are both 16, so the text is "QQ==".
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
      // Padding counts only in the last two places of the last group. Anywhere else the sign
      // reaches B64Value and fails as a bad character.
      if (c == '=' && i + 4 == s.size() && k >= 2) {
        v[k] = 0;
        ++pad;
      } else {
        // Once a padding sign was seen, nothing but another may follow, so a final group such as
        // "AB=C" is refused.
        if (pad) Fail("base64 padding");
        v[k] = B64Value(c);
        if (v[k] < 0) Fail("base64 character");
      }
    }
    uint32_t x = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    out.push_back(static_cast<uint8_t>(x >> 16));
    // Each padding sign takes one byte off the group: "QQ==" has two, so only the byte 65 is kept.
    if (pad < 2) out.push_back(static_cast<uint8_t>(x >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(x));
  }
  return out;
}

std::string TimeSpanText(TimeSpan t) {
  // The magnitude is formed in unsigned arithmetic because the lowest int64 value has no positive
  // counterpart; negating it as signed would overflow.
  uint64_t ticks = t.ticks < 0 ? 0 - static_cast<uint64_t>(t.ticks) : static_cast<uint64_t>(t.ticks);
  uint64_t days = ticks / TimeSpan::TicksPerDay;
  uint64_t rest = ticks % TimeSpan::TicksPerDay;
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%s", t.ticks < 0 ? "-" : "");
  // Days appear only when there are some: 26 hours print as "1.02:00:00", while 2 hours print as
  // "02:00:00".
  if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu",
                     static_cast<unsigned long long>(rest / TimeSpan::TicksPerHour),
                     static_cast<unsigned long long>(rest / TimeSpan::TicksPerMinute % 60),
                     static_cast<unsigned long long>(rest / TimeSpan::TicksPerSecond % 60));
  // The fraction is a count of ticks padded to seven digits, so half a second, 5000000 ticks,
  // prints as ".5000000"; a whole second prints none.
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
  // Reads up to maxDigits digits at i and moves i past them, failing when there is none. A digit
  // too many is left in place and makes the next separator or end test fail.
  auto number = [&](uint64_t& out, int maxDigits) {
    size_t start = i;
    out = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxDigits)
      out = out * 10 + static_cast<uint64_t>(s[i++] - '0');
    if (i == start) Fail("time span '" + s + "'");
  };
  uint64_t days = 0, h, m, sec, frac = 0;
  // The first number may be days or hours, which only the next character tells. In "1.02:03:04"
  // the 1 is read into h, then moved to days when the point is seen, and h is read again as 2.
  number(h, 8);
  if (i < s.size() && s[i] == '.') {
    ++i;
    days = h;
    number(h, 2);
  }
  // The test also steps over the colon, so i stands at the next number afterwards.
  if (i >= s.size() || s[i++] != ':') Fail("time span '" + s + "'");
  number(m, 2);
  if (i >= s.size() || s[i++] != ':') Fail("time span '" + s + "'");
  number(sec, 2);
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t start = i;
    number(frac, 7);
    // Missing digits count as trailing zeros: ".5" is read as 5 and multiplied by ten six times,
    // giving 5000000 ticks.
    for (size_t d = i - start; d < 7; ++d) frac *= 10;
  }
  // The test on i refuses trailing text. The limit on days is the number of whole days an int64
  // count of ticks can hold, and it keeps the multiplication below from wrapping before the total
  // is compared with the range.
  if (i != s.size() || h > 23 || m > 59 || sec > 59 || days > 10675199) Fail("time span '" + s + "'");
  uint64_t ticks = days * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute +
                   sec * TimeSpan::TicksPerSecond + frac;
  // The negative range reaches one tick further: TimeSpan.MinValue is written as such a text.
  const uint64_t limit = static_cast<uint64_t>(INT64_MAX) + (neg ? 1 : 0);
  if (ticks > limit) Fail("time span '" + s + "'");
  // The negation is again unsigned, so that a magnitude of 2^63, allowed for negative spans only,
  // becomes the lowest int64 value without signed overflow.
  return TimeSpan(neg ? static_cast<int64_t>(0 - ticks) : static_cast<int64_t>(ticks));
}

Json FloatJson(float f) {
  // JSON numbers have no form for these values, so they travel as texts that JsonFloat and
  // JsonDouble recognise.
  if (std::isnan(f)) return Json("NaN");
  if (std::isinf(f)) return Json(f > 0 ? "Infinity" : "-Infinity");
  // The shortest text that reads back as the same float, so 0.1f prints as 0.1.
  char buf[32];
  // to_chars writes no terminator and strtod needs one; the shortest text of a float leaves room
  // for it in the buffer.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = 0;
  // Widening 0.1f directly would give 0.10000000149011612, and the dump would print all of those
  // digits.
  return Json(std::strtod(buf, nullptr));
}

Json DoubleJson(double d) {
  if (std::isnan(d)) return Json("NaN");
  if (std::isinf(d)) return Json(d > 0 ? "Infinity" : "-Infinity");
  return Json(d);
}

double JsonDouble(const Json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  Fail("expected a number");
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
  // The library counts unsigned numbers as integers too, so this case has to come first: read as
  // int64_t, a value above INT64_MAX would turn negative and could pass the range test.
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) Fail("integer out of range");
    v = static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    v = j.get<int64_t>();
  } else {
    // A number written with a fraction or exponent lands here too, so 2.0 is refused for an
    // integer member.
    Fail("expected an integer");
  }
  if (v < lo || v > hi) Fail("integer out of range: " + std::to_string(v));
  return v;
}

namespace {
// Kept per thread, so a server reply read on one thread does not loosen the reading of
// configuration on another.
thread_local bool t_apiMode = false;
thread_local int t_readDepth = 0;
}  // namespace

// Only records and dynamic objects can nest without end (a record holding its own type, a dynamic
// object holding another); every other nesting is bounded by the declared type. Deeper text would
// run the reader, and then the destructors of what it built, off the end of the stack.
ReadDepthGuard::ReadDepthGuard() {
  // The root and kMaxJsonReadDepth levels below it, as on the wire.
  if (t_readDepth > kMaxJsonReadDepth)
    Fail("records nested deeper than " + std::to_string(kMaxJsonReadDepth) + " levels");
  // Counted only after the test: when a constructor throws, its destructor does not run, so an
  // earlier increment would never be taken back.
  ++t_readDepth;
}
ReadDepthGuard::~ReadDepthGuard() { --t_readDepth; }

bool ApiMode() { return t_apiMode; }

// Returns the former mode so that the caller can put it back when its call is done.
bool SetApiMode(bool on) {
  bool was = t_apiMode;
  t_apiMode = on;
  return was;
}

Json DynamicToJson(const AnyObject& o) {
  if (o.IsNull()) return Json(nullptr);
  Json out = Json::object();
  if (ApiMode()) {
    // The server knows the record by the call, not by a type name: the value alone.
    if (o.Type() == typeid(Str)) return Json(o.As<Str>().Value());
    const TypeRegistry& reg = TypeRegistry::Get();
    const TypeInfo* own = reg.ByType(o.Type());
    if (!own) throw TypeNotExpectedError(std::string("Dynamic type is not a contract-type: ") + o.Type().name());
    return reg.RootOf(own)->toJson(o);
  }
  if (o.Type() == typeid(Str)) {
    out["$type"] = TypeRegistry::StringType()->dynName;
    out["$value"] = o.As<Str>().Value();
    return out;
  }
  const TypeRegistry& reg = TypeRegistry::Get();
  const TypeInfo* own = reg.ByType(o.Type());
  if (!own) throw TypeNotExpectedError(std::string("Dynamic type is not a contract-type: ") + o.Type().name());
  out["$type"] = own->dynName;
  // A record is boxed as its root type, so the root's routine writes it. For a subtype of a
  // polymorphic root, "$value" therefore carries a "$type" of its own.
  out["$value"] = reg.RootOf(own)->toJson(o);
  return out;
}

AnyObject DynamicFromJson(const Json& j) {
  if (j.is_null()) return AnyObject();
  // A dynamic object holding a record uses two levels of the limit, one here and one in
  // ReadRecordJson.
  ReadDepthGuard nested;
  // A server reply names no type for a dynamic member; nothing can be made of it.
  if (ApiMode() && !(j.is_object() && j.contains("$type") && j.contains("$value"))) return AnyObject();
  if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string() || !j.contains("$value"))
    Fail("expected a dynamic object {\"$type\", \"$value\"}");
  const TypeRegistry& reg = TypeRegistry::Get();
  const TypeInfo* t = reg.ByDynamicName(j["$type"].get<std::string>());
  if (!t) Fail("unknown dynamic type '" + j["$type"].get<std::string>() + "'");
  if (t == TypeRegistry::StringType()) {
    if (!j["$value"].is_string()) Fail("expected a string");
    return AnyObject(Str(j["$value"].get<std::string>()));
  }
  // The outer name only selects the family. Which subtype is created depends on the "$type" inside
  // "$value", as DynamicToJson writes it.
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
// The pointer leads into the object itself, so it is good only while that object lives and the
// member stays in it; null means there is no such key.
const Json* JFind(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
std::vector<std::pair<std::string, const Json*>> JMembers(const Json& object) {
  std::vector<std::pair<std::string, const Json*>> out;
  for (auto it = object.begin(); it != object.end(); ++it) out.emplace_back(it.key(), &it.value());
  return out;
}
// The members are moved in after the name, so a "$type" among them would replace it;
// WriteRecordJson tests for that before calling.
Json JWithType(const char* name, Json&& members) {
  Json out = Json::object();
  out["$type"] = name;
  for (auto it = members.begin(); it != members.end(); ++it) out[it.key()] = std::move(it.value());
  return out;
}
bool JHasType(const Json& object) { return object.contains("$type"); }
Json JParse(const std::string& text) {
  // The library's exception is turned into a JsonError so that callers meet one error type, to
  // which a path can be added.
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

}  // namespace ser::serializer_detail

namespace ser {

namespace {

using namespace serializer_detail;

// The shape decides which table ops points to, so each of these four casts is valid only once the
// shape is known to match.
const SeqOps& Seq(const TypeDesc& t) { return *static_cast<const SeqOps*>(t.ops); }
const MapOps& Maps(const TypeDesc& t) { return *static_cast<const MapOps*>(t.ops); }
const PairOps& Pairs(const TypeDesc& t) { return *static_cast<const PairOps*>(t.ops); }
const RefOps& Refs(const TypeDesc& t) { return *static_cast<const RefOps*>(t.ops); }
const void* At(const void* base, uint32_t offset) { return static_cast<const char*>(base) + offset; }
void* At(void* base, uint32_t offset) { return static_cast<char*>(base) + offset; }

// ------------------------------------------------------------------ records

void WriteMembers(const RecordDesc& d, const void* root, Json& out) {
  if (d.base) WriteMembers(*d.base, root, out);
  // root is passed unchanged through the whole chain of bases; self turns it into the address of
  // d's own part, which the field offsets count from.
  const void* self = d.ops->self(const_cast<void*>(root));
  for (int i = 0; i < d.fieldCount; ++i) {
    // declared holds indexes into fields, so members are taken in its order and not in the order
    // of the fields table.
    const FieldDesc& f = d.fields[d.declared[i]];
    out[f.name] = JsonWrite(*f.type, At(self, f.offset));
  }
}

// A subtype instance writes all of its members, its bases' first, after "$type".
Json WriteRecordJson(const RecordDesc& d, const void* root) {
  if (d.polymorphic) {
    for (int i = 0; i < d.includeCount; ++i) {
      const RecordDesc& s = *d.includes[i].sub;
      // The first direct subtype that fits is followed, and the call below repeats the search from
      // there, so the walk ends at the most derived type described.
      if (!s.ops->isA(root)) continue;
      Json members = WriteRecordJson(s, root);
      // A "$type" already present was set by a deeper level and names the more exact type, so it
      // is kept. In API mode the name is left out altogether.
      return members.contains("$type") || ApiMode() ? members : JWithType(s.name, std::move(members));
    }
  }
  Json out = Json::object();
  WriteMembers(d, root, out);
  return out;
}

// The first key that equals name without regard to ASCII case.
Json::const_iterator FindIgnoringCase(const Json& in, const char* name) {
  std::string_view want(name);
  for (auto it = in.begin(); it != in.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() != want.size()) continue;
    bool same = true;
    // tolower is undefined for negative values, which the bytes of non-ASCII keys would be where
    // char is signed; hence the casts to unsigned char.
    for (size_t i = 0; i < key.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(want[i]));
    if (same) return it;
  }
  return in.end();
}

void ReadMembers(const RecordDesc& d, void* root, const Json& in) {
  if (d.base) ReadMembers(*d.base, root, in);
  void* self = d.ops->self(root);
  for (int i = 0; i < d.fieldCount; ++i) {
    const FieldDesc& f = d.fields[d.declared[i]];
    auto it = in.find(f.name);
    // The exact name goes first, so a member spelt differently in case is taken only when there is
    // no exact match.
    if (it == in.end() && ApiMode()) it = FindIgnoringCase(in, f.name);
    // An absent member keeps what the record holds, either its default or the value from before
    // the read. An explicit null goes on to JsonRead, which refuses it for types such as numbers.
    if (it == in.end()) continue;
    try {
      JsonRead(*f.type, *it, At(self, f.offset));
    } catch (JsonError& e) {
      // Paths grow from the inside: an error at "[2].Name" becomes "MapConfigs[2].Name" here, and
      // the next record out adds its own member in front.
      e.Prepend(f.name);
      throw;
    }
  }
}

// Fails on a member the record does not declare: a misspelt member would otherwise be dropped
// without a word and its value silently left at the default.
void CheckMembers(const RecordDesc& d, const Json& in) {
  if (ApiMode()) return;  // server replies carry members this client does not know
  for (auto it = in.begin(); it != in.end(); ++it) {
    if (it.key() != "$type" && !FindDeclared(d, it.key())) throw JsonError(it.key(), "unknown member");
  }
}

// A new `d`, or the subtype of `d` named `name` (the "$type" of a subtype instance), filled
// from `in`; null when no type of d's family has that name.
Instance ReadNamed(const RecordDesc& d, const Json& in, const std::string& name) {
  // An object is created only on a match, so searching the other branches of the family costs
  // nothing but comparisons.
  if (name == d.name) {
    Instance inst = d.ops->create();
    ReadMembers(d, inst.get(), in);
    CheckMembers(d, in);
    return inst;
  }
  for (int i = 0; i < d.includeCount; ++i) {
    if (Instance inst = ReadNamed(*d.includes[i].sub, in, name)) return inst;
  }
  return nullptr;
}

// ------------------------------------------------------------------ map keys

std::string KeyText(const TypeDesc& t, const void* k) {
  switch (t.shape) {
    case Shape::String:
      return static_cast<const Str*>(k)->Value();
    case Shape::DateTime:
      return static_cast<const DateTime*>(k)->ToIsoString();
    case Shape::TimeSpan:
      return TimeSpanText(*static_cast<const TimeSpan*>(k));
    case Shape::Float:
      // A whole number keeps the dump's fraction here, so 2 is written as "2.0", and NaN keeps its
      // quotes, which KeyFromText needs to parse it again.
      return JDump(FloatJson(*static_cast<const float*>(k)), -1);
    case Shape::Double: {
      // A key is the number's shortest round-trip text ("2", "1.5"), as a dictionary key prints.
      double d = *static_cast<const double*>(k);
      if (!std::isfinite(d)) return DoubleJson(d).get<std::string>();
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, d);
      return std::string(buf, res.ptr);
    }
    case Shape::Bool:
      return *static_cast<const bool*>(k) ? "true" : "false";
    case Shape::Int32:
    case Shape::IntEnum:
      return std::to_string(*static_cast<const int32_t*>(k));
    case Shape::Int64:
      return std::to_string(*static_cast<const int64_t*>(k));
    case Shape::Byte:
    case Shape::ByteEnum:
      return std::to_string(*static_cast<const uint8_t*>(k));
    default:
      throw InvalidOperationError("unsupported map key type");
  }
}

void KeyFromText(const TypeDesc& t, const std::string& s, void* k) {
  switch (t.shape) {
    case Shape::String:
      *static_cast<Str*>(k) = Str(s);
      return;
    case Shape::DateTime:
      *static_cast<DateTime*>(k) = DateTime::ParseIso(s);
      return;
    case Shape::TimeSpan:
      *static_cast<TimeSpan*>(k) = ParseTimeSpan(s);
      return;
    default:
      // The remaining key types are read as a small JSON text, so "12" and "true" pass the same
      // type and range checks as ordinary values.
      JsonRead(t, JParse(s), k);
      return;
  }
}

// The limits of T are the range, so 300 for a byte fails instead of being cut to 44.
template <class T>
void ReadInteger(const Json& j, void* v) {
  *static_cast<T*>(v) = static_cast<T>(JsonInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A record of `d` (or a subtype) read from JSON: null for JSON null.
Instance ReadRecordJson(const RecordDesc& d, const Json& j, Instance inst) {
  // A null also discards the instance passed in, so the member ends up null whatever it held
  // before.
  if (j.is_null()) return nullptr;
  if (!j.is_object()) Fail("expected an object");
  ReadDepthGuard nested;
  if (d.polymorphic) {
    auto it = j.find("$type");
    if (it != j.end()) {
      if (!it->is_string()) Fail("\"$type\" is not a text");
      const std::string& name = it->get_ref<const std::string&>();
      Instance named = ReadNamed(d, j, name);
      // A "$type" gives a freshly created record; the existing instance is not reused, as it may
      // be of another type.
      if (named) return named;
      // In API mode an unknown name is no error, and the object is read as plain d below.
      if (!ApiMode()) Fail("\"" + name + "\" is no type of this member");
    }
  }
  // Without a type name an existing instance is filled in place, so members the text leaves out
  // keep their present values.
  if (!inst) inst = d.ops->create();
  ReadMembers(d, inst.get(), j);
  CheckMembers(d, j);
  return inst;
}

}  // namespace

Json TypeInfo::toJson(const AnyObject& value) const {
  if (!Holds(value)) throw InvalidCastError("The value is not of the type of its key.");
  // Identity points at the record as its root type, so writing has to start from the root's
  // description, which then finds the actual subtype.
  if (desc->shape == Shape::Record) return WriteRecordJson(*desc->record->root, value.Identity());
  return JsonWrite(*desc, value.Identity());
}

AnyObject TypeInfo::fromJson(const Json& j) const {
  try {
    if (desc->shape == Shape::Record) {
      Instance inst = ReadRecordJson(*desc->record, j, nullptr);
      if (!inst) return AnyObject();
      // Taken from the finished instance and not from the description, so that the box reports the
      // subtype that "$type" selected.
      const std::type_info& dynamic = desc->record->root->ops->dynamicType(inst.get());
      return AnyObject::FromBox(std::move(inst), *boxType, dynamic);
    }
    std::shared_ptr<void> box = makeBox(nullptr);
    JsonRead(*desc, j, box.get());
    return AnyObject::FromBox(std::move(box), *boxType, *type);
  } catch (JsonError& e) {
    // Puts the record's name at the head of the path, as the outermost segment; other shapes have
    // no record name to add.
    if (desc->shape == Shape::Record || desc->shape == Shape::Value) e.Prepend(desc->record->name);
    throw;
  }
}

Json JsonWrite(const TypeDesc& t, const void* v) {
  switch (t.shape) {
    case Shape::Bool:
      return Json(*static_cast<const bool*>(v));
    case Shape::Float:
      return FloatJson(*static_cast<const float*>(v));
    case Shape::Double:
      return DoubleJson(*static_cast<const double*>(v));
    case Shape::Int32:
    case Shape::IntEnum:
      return Json(static_cast<int64_t>(*static_cast<const int32_t*>(v)));
    case Shape::Int64:
      return Json(*static_cast<const int64_t*>(v));
    case Shape::Byte:
    case Shape::ByteEnum:
      return Json(static_cast<int64_t>(*static_cast<const uint8_t*>(v)));
    case Shape::String: {
      const Str& s = *static_cast<const Str*>(v);
      return s.IsNull() ? Json(nullptr) : Json(s.Value());
    }
    case Shape::Bytes: {
      const Bytes& b = *static_cast<const Bytes*>(v);
      return b.IsNull() ? Json(nullptr) : Json(Base64Encode(*b));
    }
    case Shape::DateTime:
      return Json(static_cast<const DateTime*>(v)->ToIsoString());
    case Shape::TimeSpan:
      return Json(TimeSpanText(*static_cast<const TimeSpan*>(v)));
    case Shape::Object:
      return DynamicToJson(*static_cast<const AnyObject*>(v));
    case Shape::Record: {
      const void* root = Refs(t).get(v);
      return root ? WriteRecordJson(*t.record->root, root) : Json(nullptr);
    }
    case Shape::Value:
      // A value record is stored in the member itself, so v is its address and, unlike a
      // reference, it has no null form.
      return WriteRecordJson(*t.record, v);
    case Shape::List:
    case Shape::Array: {
      const void* vec = Seq(t).vec(v);
      if (!vec) return Json(nullptr);
      Json a = Json::array();
      // The callback is a lambda without captures, so what it needs goes through the void pointer;
      // the struct lives on this stack frame only for the duration of forEach.
      struct Ctx {
        Json& a;
        const TypeDesc& elem;
      } ctx{a, *t.a};
      Seq(t).forEach(vec, &ctx, [](void* c, const void* e) {
        Ctx& x = *static_cast<Ctx*>(c);
        x.a.push_back(JsonWrite(x.elem, e));
      });
      return a;
    }
    case Shape::Map: {
      const void* m = Maps(t).map(v);
      if (!m) return Json(nullptr);
      Json o = Json::object();
      struct Ctx {
        Json& o;
        const TypeDesc& t;
      } ctx{o, t};
      Maps(t).forEach(m, &ctx, [](void* c, const void* k, const void* val) {
        Ctx& x = *static_cast<Ctx*>(c);
        x.o[KeyText(*x.t.a, k)] = JsonWrite(*x.t.b, val);
      });
      return o;
    }
    case Shape::Pair: {
      Json o = Json::object();
      o["Key"] = JsonWrite(*t.a, Pairs(t).first(const_cast<void*>(v)));
      o["Value"] = JsonWrite(*t.b, Pairs(t).second(const_cast<void*>(v)));
      return o;
    }
  }
  throw InvalidOperationError("no JSON form");
}

void JsonRead(const TypeDesc& t, const Json& j, void* v) {
  switch (t.shape) {
    case Shape::Bool:
      if (!j.is_boolean()) Fail("expected true or false");
      *static_cast<bool*>(v) = j.get<bool>();
      return;
    case Shape::Float:
      *static_cast<float*>(v) = JsonFloat(j);
      return;
    case Shape::Double:
      *static_cast<double*>(v) = JsonDouble(j);
      return;
    case Shape::Int32:
    case Shape::IntEnum:
      ReadInteger<int32_t>(j, v);
      return;
    case Shape::Int64:
      ReadInteger<int64_t>(j, v);
      return;
    case Shape::Byte:
    case Shape::ByteEnum:
      ReadInteger<uint8_t>(j, v);
      return;
    case Shape::String: {
      Str& s = *static_cast<Str*>(v);
      if (j.is_null()) {
        s = Str();
      } else if (j.is_string()) {
        s = Str(j.get_ref<const std::string&>());
      } else {
        Fail("expected a string");
      }
      return;
    }
    case Shape::Bytes: {
      Bytes& b = *static_cast<Bytes*>(v);
      if (j.is_null()) {
        b = Bytes();
      } else if (j.is_string()) {
        b = NewBytes(Base64Decode(j.get_ref<const std::string&>()));
      } else {
        Fail("expected base64 text");
      }
      return;
    }
    case Shape::DateTime:
      if (!j.is_string()) Fail("expected a date-time text");
      // A FormatError would pass the handlers that build the path, so it is turned into a
      // JsonError to be reported with its place.
      try {
        *static_cast<DateTime*>(v) = DateTime::ParseIso(j.get_ref<const std::string&>(), ApiMode());
      } catch (const FormatError& e) {
        Fail(e.what());
      }
      return;
    case Shape::TimeSpan:
      if (!j.is_string()) Fail("expected a time-span text");
      *static_cast<TimeSpan*>(v) = ParseTimeSpan(j.get_ref<const std::string&>());
      return;
    case Shape::Object:
      *static_cast<AnyObject*>(v) = DynamicFromJson(j);
      return;
    case Shape::Record: {
      const RefOps& ops = Refs(t);
      // The instance now in the member is offered for reuse, and the result is stored back because
      // it may be null or a new subtype instance.
      ops.store(v, ReadRecordJson(*t.record, j, ops.load(v)));
      return;
    }
    case Shape::Value:
      if (!j.is_object()) Fail("expected an object");
      // Filled in place and without a look at "$type", since a value record cannot change its
      // type.
      ReadMembers(*t.record, v, j);
      CheckMembers(*t.record, j);
      return;
    case Shape::List:
    case Shape::Array: {
      const SeqOps& ops = Seq(t);
      if (j.is_null()) {
        ops.reset(v);
        return;
      }
      if (!j.is_array()) Fail("expected an array");
      // The elements are gathered in a separate list that the member adopts only at the end, so a
      // failure halfway leaves the former list in the member.
      Instance out = ops.copyNew(nullptr);
      struct Ctx {
        const Json* item;
        const TypeDesc& elem;
      } ctx{nullptr, *t.a};
      for (const Json& item : j) {
        ctx.item = &item;
        try {
          ops.append(out.get(), &ctx, [](void* c, void* e) {
            Ctx& x = *static_cast<Ctx*>(c);
            JsonRead(x.elem, *x.item, e);
          });
        } catch (JsonError& err) {
          // The number of elements serves as the index of the failing item, which is right only if
          // append leaves nothing behind when the callback throws.
          err.Prepend("[" + std::to_string(ops.size(out.get())) + "]");
          throw;
        }
      }
      ops.adopt(v, std::move(out));
      return;
    }
    case Shape::Map: {
      const MapOps& ops = Maps(t);
      if (j.is_null()) {
        ops.reset(v);
        return;
      }
      if (!j.is_object()) Fail("expected an object");
      // Earlier entries are not merged with the new ones. Unlike a list, the map is then filled in
      // place, so a failure can leave it with part of the entries.
      ops.assignEmpty(v);
      void* m = ops.ensure(v);
      struct Ctx {
        const std::string* key;
        const Json* value;
        const TypeDesc& t;
      } ctx{nullptr, nullptr, t};
      for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.key = &it.key();
        ctx.value = &it.value();
        try {
          // The callback fills the value before the key, so for an entry with both wrong the
          // value's error is the one reported.
          ops.entry(m, false, &ctx, [](void* c, void* key, void* value) {
            Ctx& x = *static_cast<Ctx*>(c);
            JsonRead(*x.t.b, *x.value, value);
            KeyFromText(*x.t.a, *x.key, key);
          });
        } catch (JsonError& err) {
          err.Prepend("[\"" + it.key() + "\"]");
          throw;
        } catch (const DuplicateKeyError&) {
          // Different texts can mean the same key, such as "1" and "1.0" for a double, so distinct
          // JSON members can still collide here.
          throw JsonError("[\"" + it.key() + "\"]", "duplicate key");
        }
      }
      return;
    }
    case Shape::Pair: {
      if (!j.is_object()) Fail("expected an object");
      auto k = j.find("Key");
      // A missing half of the pair is no error and keeps its present content, as an absent record
      // member does.
      if (k != j.end()) JsonRead(*t.a, *k, Pairs(t).first(v));
      auto x = j.find("Value");
      if (x != j.end()) JsonRead(*t.b, *x, Pairs(t).second(v));
      return;
    }
  }
  // Reached only for a shape that has no case above.
  throw InvalidOperationError("no JSON form");
}

}  // namespace ser
