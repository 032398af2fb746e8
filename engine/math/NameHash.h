#pragma once
// The stable 32-bit number of a name (FNV-1a over its bytes), as animator parameters and shader
// properties are looked up by: the same name gives the same number in every run.
#include <cstdint>
#include <cstring>
#include <string_view>

inline int32_t NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  int32_t out;
  std::memcpy(&out, &h, sizeof out);
  return out;
}
