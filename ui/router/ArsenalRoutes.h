#pragma once
// The route records of the arsenal: the two hubs, each with its reopen case (an open hub comes to
// the front on the tab asked for, wired once), its tab and item values and its links to the top
// bar; and the item screens (weapon, armour, turret, supporter and their upgrade and newer-hub
// panels), each opened on its item by record or id, brought to the front when open.
#include <vector>

#include "ui/router/RouteSpec.h"

class SocketO_LArsenal;

struct ArsenalRoutes {
  static RouteSpec Hub();
  // The older hub's reopen and after-show steps on the hub's outgoing set, for a screen of the
  // layer other than the stand-in.
  static bool HubOpenWith(RouteContext& c, const Ref<SocketO_LArsenal>& hub);
  static void HubShownWith(RouteContext& c, const Ref<SocketO_LArsenal>& hub);
  static RouteSpec HubNew();
  static std::vector<RouteSpec> ItemScreens();
};
