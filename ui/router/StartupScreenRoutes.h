#pragma once
// The route records of the start-up's account screens (the account and server pickers, the
// nickname and region screen and the nickname change screen): each joins the menus' route table
// once. The records leave the layer and component types to the account screens that carry them.
#include "ui/router/RouteSpec.h"

struct StartupScreenRoutes {
  // A route that neither announces its layer nor asks the top bar for a back entry, and that has
  // no close link unless the caller sets one.
  static RouteSpec Plain(const char* name, const char* layer, LayerType type, RouteHost host, const char* show,
                         const char* hide);
  static RouteSpec SelectAccount(LayerType type, RouteHost host);
  static RouteSpec SelectServer(LayerType type, RouteHost host);
  static RouteSpec CreateNameRegion(LayerType type, RouteHost host);
  // `wireLists` links the layer's avatar and border lists to the router once the layer is shown.
  static RouteSpec UpdateNameRegion(LayerType type, RouteHost host, void (*wireLists)(RouteContext& context));
};
