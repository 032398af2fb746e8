#pragma once
// Nicknames: the character filter a typed nickname goes through, and the generator of proposed
// nicknames. A proposed name always passes the filter and fits the nickname's 14 characters.
#include <cstdint>
#include <mutex>
#include <random>

#include "base/Str.h"

struct Nickname {
  // The longest nickname, in characters.
  static constexpr int kMaxLength = 14;
  // `text` with every character removed but ASCII letters, digits, underscore, dot and hyphen
  // (an accented letter or a character outside the Basic Multilingual Plane goes whole). Null
  // stays null.
  static Str Filter(const Str& text);
};

// One shared generator of proposed nicknames, in one style: a word, a second word and two digits
// ("SwiftFalcon27"). Safe from any thread.
class RandomNameGenerator {
 public:
  static RandomNameGenerator& Shared();
  Str Next();
  // Starts the sequence again from `seed` (a fresh generator draws its seed from the device).
  void Seed(uint32_t seed);

 private:
  RandomNameGenerator();
  std::mutex lock_;
  std::mt19937 random_;
};
