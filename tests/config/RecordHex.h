#pragma once
// The one hex helper of the record tests: bytes shown as hex, values encoded and decoded through
// the serializer facade, and tables of (what, value, expected bytes) cases.
//
// Expected hex text may be written in any case and grouped by blanks as reads best ("0A 02 08 01",
// "0a02 0801"); an encoding compares equal to every spelling of its bytes and prints as
// "0A 02 08 01".
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "config/ConfigDataProtobufSerializer.h"

namespace config_test {

inline std::string Hex(std::span<const uint8_t> b) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i) s += ' ';
    s += d[b[i] >> 4];
    s += d[b[i] & 15];
  }
  return s;
}
inline std::string Hex(const Bytes& b) { return b.IsNull() ? std::string("<null>") : Hex(*b); }

// Hex text to bytes; blanks are ignored, and anything but hex digits in pairs fails.
inline Bytes FromHex(std::string_view text) {
  std::vector<uint8_t> out;
  int hi = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    int v = std::isdigit(static_cast<unsigned char>(c))
                ? c - '0'
                : (std::isxdigit(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                                                                : -1);
    if (v < 0) throw std::invalid_argument("bad hex: " + std::string(text));
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<uint8_t>(hi * 16 + v));
      hi = -1;
    }
  }
  if (hi >= 0) throw std::invalid_argument("odd hex: " + std::string(text));
  return NewBytes(std::move(out));
}

// Encoded bytes as hex, equal to any spelling of the same bytes (and "<null>" to no bytes).
class HexText {
 public:
  HexText(const Bytes& b) : text_(Hex(b)) {}                 // NOLINT: tables give the bytes themselves
  HexText(const std::vector<uint8_t>& b) : text_(Hex(b)) {}  // NOLINT
  const std::string& str() const noexcept { return text_; }
  operator std::string() const { return text_; }  // NOLINT

  friend bool operator==(const HexText& a, const HexText& b) { return a.text_ == b.text_; }
  friend bool operator==(const HexText& a, std::string_view expected) { return a.text_ == Spelled(expected); }
  friend std::ostream& operator<<(std::ostream& os, const HexText& h) { return os << h.text_; }

 private:
  static std::string Spelled(std::string_view expected) {
    if (expected == "<null>") return std::string(expected);
    return Hex(FromHex(expected));
  }
  std::string text_;
};

template <class T>
HexText Encode(const T& value) {
  return HexText(ConfigDataProtobufSerializer::Serialize(value));
}

template <class M>
M Decode(const std::string& hex) {
  return ConfigDataProtobufSerializer::Deserialize<M>(FromHex(hex));
}

// Reads the bytes into `existing`, as the reader does for a member that already holds a record.
template <class T>
T DecodeInto(T existing, const std::string& hex) {
  Bytes b = FromHex(hex);
  ser::ProtoReader r(b->data(), b->size());
  return ser::RootCodec<T>::Read(std::move(existing), r);
}

// An encode-only table row: how to encode the value and the bytes it must give.
struct HexCase {
  std::string what;
  std::function<HexText()> encode;
  std::string hex;
};

inline void ExpectHexTable(const std::vector<HexCase>& cases) {
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.encode(), c.hex);
  }
}

// A new R, set by `fill`, encoded: the usual row of a record's table.
template <class R, class F>
std::function<HexText()> Filled(F fill) {
  return [fill] {
    auto r = New<R>();
    fill(*r);
    return Encode(r);
  };
}

// A two-way table row: how to build the value and the bytes it must encode to. Decoding those
// bytes and encoding again must give the same bytes.
template <class T>
struct WireCase {
  std::string what;
  std::function<T()> make;
  std::string hex;
};

template <class T>
void ExpectWire(const std::vector<WireCase<T>>& cases) {
  for (const WireCase<T>& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Encode(c.make()), c.hex);
    EXPECT_EQ(Encode(Decode<T>(c.hex)), c.hex);
  }
}

}  // namespace config_test
