#pragma once
// The account screens in the menus: their layer templates and their routes in the router's table,
// on the router's records of the start-up routes. Register before the menu scene loads; the
// router then opens and closes them through its ShowCreateNameRegion/HideCreateNameRegion,
// ShowSelectServer/HideSelectServer, ShowSelectAccount/HideSelectAccount and
// ShowInviteReward/HideInviteReward commands.
#include <vector>

#include "ui/router/RouteSpec.h"

struct AccountScreens {
  static void Register();
  static const std::vector<const RouteSpec*>& Routes();
};
