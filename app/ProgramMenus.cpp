#include "app/ProgramMenus.h"

#include "app/ProgramScreens.h"
#include "battle/flow/GameClient.h"

ProgramMenus::ProgramMenus(const std::string& server, Way way) : hub_(server, way == Way::Menus) {
  RegisterProgramScreens();
  if (way == Way::Menus) Netwrok::GameClient::Ensure();
}
