/*
 * Binds four battle classes to the names under which a map scene's parts are looked up, then has
 * the bot templates registered.
 */
#include "battle/flow/BattleScene.h"

#include "battle/enemy/BotTemplates.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/map/MapScenes.h"
#include "battle/support/ObjectPool.h"

void BattleScene::Register() {
  MapSceneParts::Register<BotManager>("BotManager");
  MapSceneParts::Register<PlayerManager>("PlayerManager");
  MapSceneParts::Register<SpawnManager>("SpawnManager");
  MapSceneParts::Register<ObjectPool>("ObjectPool");
  BotTemplates::RegisterAll();
}
