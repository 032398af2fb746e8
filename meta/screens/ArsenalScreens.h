#pragma once
// The arsenal hub in the menus: its layer template and its route in the router's table. Register
// before the menu scene loads; the router then opens the hub through ShowArsenalNewWithTab (an
// item id and a tab) and closes it through the hub's own close.
#include <vector>

#include "ui/router/RouteSpec.h"

struct ArsenalScreens {
  static void Register();
  static const std::vector<const RouteSpec*>& Routes();
};
