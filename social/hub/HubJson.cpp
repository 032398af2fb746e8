#include "social/hub/HubJson.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace hub_json {
namespace {

using Json = nlohmann::json;

Json Discarded() { return Json(Json::value_t::discarded); }

// Whether the JSON text nests arrays and objects no deeper than `maxDepth` (the library's value
// operations recurse once per level, so depth is checked before it parses).
bool DepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      // A string ends at the first quote not escaped, that is with an even run of backslashes
      // before it; long texts (the payloads) are passed over whole.
      for (;;) {
        const char* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
        if (!quote) return true;
        const char* b = quote;
        while (b > p && b[-1] == '\\') --b;
        p = quote + 1;
        if ((quote - b) % 2 == 0) break;
      }
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Reads plain JSON (see the header) into the library's values; false as soon as the text is
// anything else, the library then deciding what it is.
class PlainReader {
 public:
  PlainReader(std::string_view text, int maxDepth)
      : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

  bool ReadAll(Json& out) {
    Blank();
    if (!Value(out, 0)) return false;
    Blank();
    return p_ == end_;
  }

 private:
  void Blank() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool Take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool Word(std::string_view w) {
    if (static_cast<size_t>(end_ - p_) < w.size() || std::memcmp(p_, w.data(), w.size()) != 0) return false;
    p_ += w.size();
    return true;
  }

  bool Value(Json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = Json(std::move(s));
        return true;
      }
      case 't':
        if (!Word("true")) return false;
        out = true;
        return true;
      case 'f':
        if (!Word("false")) return false;
        out = false;
        return true;
      case 'n':
        if (!Word("null")) return false;
        out = nullptr;
        return true;
      default:
        return Number(out);
    }
  }

  bool Object(Json& out, int depth) {
    if (depth > maxDepth_) return false;
    ++p_;
    out = Json::object();
    Json::object_t& members = out.get_ref<Json::object_t&>();
    Blank();
    if (Take('}')) return true;
    for (;;) {
      Blank();
      std::string key;
      if (p_ == end_ || *p_ != '"' || !String(key)) return false;
      Blank();
      if (!Take(':')) return false;
      Blank();
      Json value;
      if (!Value(value, depth)) return false;
      // A repeated name keeps its last value, as the library's reading does.
      members[std::move(key)] = std::move(value);
      Blank();
      if (Take(',')) continue;
      return Take('}');
    }
  }

  bool Array(Json& out, int depth) {
    if (depth > maxDepth_) return false;
    ++p_;
    out = Json::array();
    Json::array_t& items = out.get_ref<Json::array_t&>();
    Blank();
    if (Take(']')) return true;
    for (;;) {
      Blank();
      items.emplace_back();
      if (!Value(items.back(), depth)) return false;
      Blank();
      if (Take(',')) continue;
      return Take(']');
    }
  }

  static bool Printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
  }

  // Printable ASCII and the two-character escapes, each run of plain characters copied at once.
  bool String(std::string& out) {
    ++p_;
    // Most strings run to their closing quote without an escape: found at once and checked in
    // one pass the compiler can run many bytes at a time.
    if (const void* found = std::memchr(p_, '"', static_cast<size_t>(end_ - p_))) {
      const char* quote = static_cast<const char*>(found);
      unsigned bad = 0;
      for (const char* q = p_; q < quote; ++q) {
        const auto u = static_cast<unsigned char>(*q);
        bad |= static_cast<unsigned>(u < 0x20) | static_cast<unsigned>(u >= 0x80) | static_cast<unsigned>(u == '\\');
      }
      if (bad == 0) {
        out.assign(p_, quote);
        p_ = quote + 1;
        return true;
      }
    }
    for (;;) {
      const char* run = p_;
      while (p_ < end_ && Printable(*p_)) ++p_;
      out.append(run, p_);
      if (p_ == end_) return false;
      const char c = *p_++;
      if (c == '"') return true;
      if (c != '\\' || p_ == end_) return false;
      switch (*p_++) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;
      }
    }
  }

  // An integer of at most 18 digits: it fits either kind of the library's integers, which takes a
  // negative one as signed and any other as unsigned.
  bool Number(Json& out) {
    const bool negative = Take('-');
    const char* digits = p_;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    const size_t n = static_cast<size_t>(p_ - digits);
    if (n == 0 || n > 18 || (n > 1 && *digits == '0')) return false;
    if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    int64_t v = 0;
    for (const char* d = digits; d < p_; ++d) v = v * 10 + (*d - '0');
    if (negative) {
      out = Json(static_cast<Json::number_integer_t>(-v));
    } else {
      out = Json(static_cast<Json::number_unsigned_t>(v));
    }
    return true;
  }

  const char* p_;
  const char* const end_;
  const int maxDepth_;
};

Json ReadWithLibrary(std::string_view text, size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes || !DepthWithin(text, maxDepth)) return Discarded();
  return Json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace

Json Read(std::string_view text, size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes) return Discarded();
  Json out;
  if (PlainReader(text, maxDepth).ReadAll(out)) return out;
  return ReadWithLibrary(text, maxBytes, maxDepth);
}

}  // namespace hub_json
