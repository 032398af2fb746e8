#pragma once
// The death screen's wordings for the body part of the fatal hit, on the catalogue's rules.
#include <vector>

#include "base/Str.h"
#include "ui/texts/TextRules.h"

class KilledByI2 {
 public:
#define SHOREHOLD_TEXT(property, ...) static Str property();
#include "battle/result/KilledByI2Rows.inl"
#undef SHOREHOLD_TEXT

  static const std::vector<TextRule>& Rules();
  // The localised text of a key, or the key itself when the lookup fails.
  static Str GetI2(const Str& content);
};
