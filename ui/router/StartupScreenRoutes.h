#pragma once
// The route records of the start-up's account screens (the account and server pickers
// and the nickname and region screen): each joins the menus' route table once.
struct StartupScreenRoutes {
  static void Register();
};
