/*
 * Turns byte buffers into spaced uppercase hex text and back, so that tests can write and compare
 * bytes as text.
 */
#pragma once
// Hex helpers for byte-level serializer tests: Hex(bytes) gives "0A 02 08 01"; FromHex accepts
// the same text (spaces optional).
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Base.h"

inline std::string Hex(const std::vector<uint8_t>& b) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i) s += ' ';
    s += d[b[i] >> 4];
    s += d[b[i] & 15];
  }
  return s;
}
// A null buffer gives a marker text while an empty one gives an empty string, so the two stay
// apart.
inline std::string Hex(const Bytes& b) { return b.IsNull() ? std::string("<null>") : Hex(*b); }

inline Bytes FromHex(const std::string& text) {
  std::vector<uint8_t> out;
  // Holds the first digit of a pair, or -1 between pairs: "0A" sets it to 0, then stores 0 * 16 +
  // 10 and returns it to -1.
  int hi = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    int v =
        std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    if (v < 0 || v > 15) throw std::invalid_argument("bad hex: " + text);
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<uint8_t>(hi * 16 + v));
      hi = -1;
    }
  }
  if (hi >= 0) throw std::invalid_argument("odd hex: " + text);
  return NewBytes(std::move(out));
}
