#pragma once
// The tutorials' texts by key through the text catalogue: the battle tutorial's hints and the
// skip confirmation, which the in-battle settings and the menu tutorials show too. A failed
// lookup gives the key itself.
#include "base/Base.h"

struct Tutorial {
  static Str Text(const char* key);
#define SHOREHOLD_TUT(n) \
  static Str Tut##n() { return Text("ui_tut_" #n); }
  SHOREHOLD_TUT(0);
  SHOREHOLD_TUT(1);
  SHOREHOLD_TUT(2);
  SHOREHOLD_TUT(3);
  SHOREHOLD_TUT(4);
  SHOREHOLD_TUT(5);
  SHOREHOLD_TUT(6);
  SHOREHOLD_TUT(7);
  SHOREHOLD_TUT(8);
  SHOREHOLD_TUT(9);
  SHOREHOLD_TUT(10);
  SHOREHOLD_TUT(11);
  SHOREHOLD_TUT(12);
  SHOREHOLD_TUT(13);
  SHOREHOLD_TUT(14);
  SHOREHOLD_TUT(15);
  SHOREHOLD_TUT(16);
  SHOREHOLD_TUT(17);
  SHOREHOLD_TUT(18);
  SHOREHOLD_TUT(19);
  SHOREHOLD_TUT(20);
  SHOREHOLD_TUT(21);
  SHOREHOLD_TUT(22);
  SHOREHOLD_TUT(23);
  SHOREHOLD_TUT(24);
  SHOREHOLD_TUT(25);
  SHOREHOLD_TUT(26);
#undef SHOREHOLD_TUT
  static Str Skip() { return Text("ui_tut_end"); }
};
