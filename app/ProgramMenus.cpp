/*
 * The constructor makes the hub's ticker and registers the screens; the destructor destroys the
 * ticker, absent offline.
 */
#include "app/ProgramMenus.h"

#include "app/ProgramScreens.h"
#include "battle/flow/GameClient.h"

ProgramMenus::ProgramMenus(const OnlineHub& hub, Way way) : hubTicker_(hub.MakeTicker()) {
  RegisterProgramScreens();
  if (way == Way::Menus) Netwrok::GameClient::Ensure();
}

ProgramMenus::~ProgramMenus() {
  if (hubTicker_) GameObject::Destroy(hubTicker_);
}
