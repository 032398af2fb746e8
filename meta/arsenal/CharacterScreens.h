#pragma once
// The soldier screens in the menus: the character choice's layer template and route (opened by
// the router's ShowSelectCharacter), and the main menu's two previews (the soldier and the turret
// rig), put on the menu's template and wired each time the router shows the menu. Register before
// the menu scene loads.
#include <vector>

#include "ui/router/RouteSpec.h"

struct CharacterScreens {
  static void Register();
  static const std::vector<const RouteSpec*>& Routes();
  // The main menu's soldier preview as a companion of the menu's route.
  static const RoutePart& SoldierPart();
  // The main menu's turret rig as a companion of the menu's route.
  static const RoutePart& TurretRigPart();
};
