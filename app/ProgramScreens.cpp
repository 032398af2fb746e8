#include "app/ProgramScreens.h"

#include "battle/map/MapScenes.h"
#include "battle/scene/BattleScene.h"
#include "meta/arsenal/BattleWeapons.h"
#include "meta/screens/MetaScreens.h"
#include "social/screens/account/AccountScreens.h"
#include "social/screens/chat/SocialScreens.h"
#include "ui/router/MenuScene.h"

void RegisterProgramScreens() {
  // The rooms before the menus' own screens: a template keeps its first registration.
  MetaScreens::Register();
  SocialScreens::Register();
  AccountScreens::Register();
  BattleWeapons::Register();
  MenuScene::Register();
  // The map loading finds the stage's scene by name, and the battle's parts build in it.
  BattleScene::Register();
  MapScenes::RegisterConfigured();
}
