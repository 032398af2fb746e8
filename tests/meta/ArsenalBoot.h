#pragma once
// The start of every arsenal screen test: the menu booted with the arsenal screens registered and
// every layer hidden, so a test opens only the screen it drives.
#include "meta/screens/ArsenalScreens.h"
#include "ui/testing/MenuDriver.h"

namespace meta_test {

inline void BootArsenalHidden(MenuDriver& d) {
  ArsenalScreens::Register();
  d.Boot();
  d.Settle();
  d.Command("HideAllLayer");
  d.Settle();
}

}  // namespace meta_test
