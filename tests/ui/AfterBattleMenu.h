#pragma once
// The menus as a battle leaves them for a player past the tutorial: booted on the offline
// database, the account put past the tutorial (the menu's account load brings its step into the
// player data) and the main menu made again.
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"

namespace ui_test {

inline void BootAfterBattle(MenuDriver& d) {
  Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
  PastTheMenuTutorial();
  d.Boot();
  d.Settle();
  CloseTheDailyGift(d);
  C_LocalDatabaseManager::NeedAccount()->AccountInfo->TutStep = ConfigDataHelper::GetMaxStep();
  Config::PlayerData->TutStep = ConfigDataHelper::GetMaxStep();
  d.Command("OnHideMainMenu");
  d.Command("ShowMainMenu");
  d.Settle();
}

}  // namespace ui_test
