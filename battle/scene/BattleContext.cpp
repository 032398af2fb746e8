#include "battle/scene/BattleContext.h"

#include "battle/enemy/BotTemplates.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/hud/UIBattleMedalManager.h"
#include "battle/hud/UIManager.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/player/InfoExtensions.h"
#include "battle/player/NearDeathController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/result/PlayerStats.h"
#include "battle/support/MortarLauncherController.h"
#include "battle/support/SpecialAccessoryBase.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

void BattleContext::Begin() {
  InfoExtensions::Reset();
  NearDeathController::Reset();
  BotManager::Reset();
  SpawnManager::Reset();
  ObjectPool::Reset();
  PlayerManager::Reset();
  UIManager::Reset();
  UIBattleMedalManager::Reset();
  ShoreHold::ModeShoreHoldManager::Reset();
  UI_SpecialEquipment::Reset();
  MortarLauncer_UI::Reset();
  PlayerStats::Drop();
  ConfigDataHelper::TurretIndex = 0;
  BotTemplates::ResetSharedAssets();
}
