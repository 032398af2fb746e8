#pragma once
// The route records of the menu screens built so far: one per screen, its Show and Hide as data
// (RouteSpec.h). The screens of the layers above the menus (meta-game, social, account) add their
// own routes when the program registers them.
#include <vector>

#include "ui/router/RouteSpec.h"

struct MenuRoutes {
  static const std::vector<const RouteSpec*>& All();
  // A screen of a layer above the menus (the social screens) joins the table; a menu scene loaded
  // afterwards opens it, in place of the menus' own route of the same layer if there is one. Main loop
  // only; a route already in the table is not added again.
  static void Add(const RouteSpec* route);
  // A companion of a layer's route (RoutePart); main loop only, a part already listed is not
  // added again.
  static void AddPart(const RoutePart* part);
  static const std::vector<const RoutePart*>& Parts();
};
