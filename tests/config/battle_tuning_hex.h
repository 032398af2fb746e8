/*
 * Turns a record into spaced uppercase hex and hex text back into a record: Encode passes the
 * serializer's bytes to Hex, and Decode hands the output of Unhex to the deserializer.
 */
#pragma once
// Hex helpers of the battle-tuning record tests: bytes as "0A 02 08 01", and back.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"

namespace battle_tuning_test {

inline std::string Hex(const Bytes& b) {
  if (b.IsNull()) return "<null>";
  std::string out;
  // Two digits and the terminating zero take three of the four bytes.
  char buf[4];
  for (uint8_t c : *b) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

inline std::vector<uint8_t> Unhex(const std::string& text) {
  std::vector<uint8_t> out;
  // Holds the first digit of a pair, or -1 when none is pending. "1E" stores 1, then pushes 1 * 16
  // + 14 = 30.
  int hi = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<uint8_t>(hi * 16 + v));
      hi = -1;
    }
  }
  return out;
}

template <class T>
std::string Encode(const T& value) {
  return Hex(ConfigDataProtobufSerializer::Serialize(value));
}

template <class T>
T Decode(const std::string& hex) {
  return ConfigDataProtobufSerializer::Deserialize<T>(Unhex(hex));
}

}  // namespace battle_tuning_test
