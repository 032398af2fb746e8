#pragma once
// The battle's short advice lines by key through the text catalogue: the main mode's tips (what
// to do first, which supporter to call when health runs low) and a boss's tip by number.
#include <cstdint>

#include "base/Base.h"

struct ShoreholdTip {
  // The key's text, or the key itself when the lookup fails.
  static Str GetI2(const Str& key);
  static Str Tip0();
  static Str Tip1();
  static Str Tip2();
  static Str Tip3();
  static Str Tip4();
};

struct BossTips {
  static bool IsAracbic();
  // The text of the key ("" counts as none, so the key), shaped in Arabic and Persian; the key
  // itself when the lookup fails.
  static Str GetI2(const Str& key);
  static Str GetMessage(int32_t id);
};
