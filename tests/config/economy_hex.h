#pragma once
// Helpers of the economy record tests: records to lower-case hex and back through the
// serializer facade, and tables of (record, expected bytes) cases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Base.h"
#include "config/ConfigDataProtobufSerializer.h"

namespace economy_test {

// Hex digits without the blanks that the tables use for readability.
inline std::string Clean(std::string_view hex) {
  std::string out;
  for (char c : hex) {
    if (c != ' ') out += c;
  }
  return out;
}

inline std::string ToHex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  if (bytes.IsNull()) return "<null>";
  for (uint8_t b : *bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

inline Bytes FromHex(std::string_view hex) {
  const std::string digits = Clean(hex);
  Bytes out = NewBytes();
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    out->push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return out;
}

template <class T>
std::string Encode(const T& value) {
  return ToHex(ConfigDataProtobufSerializer::Serialize(value));
}

template <class T>
T Decode(std::string_view hex) {
  return ConfigDataProtobufSerializer::Deserialize<T>(FromHex(hex));
}

// One row of a wire table: how to build the value and the bytes it must encode to. Decoding
// those bytes and encoding again must give the same bytes.
template <class T>
struct WireCase {
  const char* what;
  std::function<T()> make;
  const char* hex;
};

template <class T>
void ExpectWire(const std::vector<WireCase<T>>& cases) {
  for (const WireCase<T>& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string expected = Clean(c.hex);
    EXPECT_EQ(Encode(c.make()), expected);
    EXPECT_EQ(Encode(Decode<T>(expected)), expected);
  }
}

}  // namespace economy_test
