#pragma once
// The route records of the arsenal, as the meta-game's screens take them: the older hub, with its
// reopen case (an open hub comes to the front on the tab asked for, wired once), its tab and item
// values and its links to the top bar; and the item screens (weapon, armour, turret, supporter,
// their upgrade screens and the newer hub's panels, and the weapon parts), each opened on its item
// by record or id, brought to the front when open. The records leave the layer's type and
// component to the screen that carries them.
#include <vector>

#include "ui/router/RouteSpec.h"

class SocketO_LArsenal;

struct ArsenalRoutes {
  static RouteSpec Hub();
  // The older hub's reopen and after-show steps on the hub's outgoing set.
  static bool HubOpenWith(RouteContext& c, const Ref<SocketO_LArsenal>& hub);
  static void HubShownWith(RouteContext& c, const Ref<SocketO_LArsenal>& hub);
  static std::vector<RouteSpec> ItemScreens();
};
