#pragma once
// The routes of the settings screen and of the battle controls' layout editor it opens.
#include "ui/router/RouteSpec.h"

struct SettingRoutes {
  static RouteSpec Setting();
  static RouteSpec CustomControl();
};
