#pragma once
// The price text of a real-money product by its store id. No store reports localised prices to
// the menus, so the configured store price stands for it ("$" and the amount); empty when the
// product has none.
#include "base/Str.h"

struct StorePrices {
  static Str TextOf(const Str& productId);
};
