#pragma once
// The social screens in the menus: their layer templates and their routes in the router's table.
// Register before the menu scene loads; the router then opens and closes them through its
// ShowChat/HideChat, ShowFriend/HideFriend, ShowLeaderBoard/HideLeaderBoard and
// ShowProfile/ShowOtherProfile/HideProfile commands, and the team lobby through its own lobby
// operations (ShowLobby, HideLobby, HideAndLeaveLobby). The main menu gets its chat tickers and its
// team panel from here too.
#include <vector>

#include "ui/router/RouteSpec.h"

struct SocialScreens {
  static void Register();
  static const std::vector<const RouteSpec*>& Routes();
};
