#pragma once
// The route records of the arsenal: the two hubs, each with its reopen case (an open hub comes to
// the front on the tab asked for, wired once), its tab and item values and its links to the top
// bar; and the item screens (weapon, armour, turret, supporter and their upgrade and newer-hub
// panels), each opened on its item by record or id, brought to the front when open.
#include <vector>

#include "ui/router/RouteSpec.h"

struct ArsenalRoutes {
  static RouteSpec Hub();
  static RouteSpec HubNew();
  static std::vector<RouteSpec> ItemScreens();
};
