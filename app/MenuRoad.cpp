#include "app/MenuRoad.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/GameClient.h"
#include "battle/hud/UIManager.h"
#include "battle/map/MapScenes.h"
#include "battle/result/UIEndGame.h"
#include "battle/scene/BattleScene.h"
#include "config/helper/Config.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/testing/MenuDriver.h"

namespace {

std::string TextOf(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : std::string(); }

std::string StackText(MenuDriver& driver) {
  std::string s;
  for (const std::string& name : driver.StackNames()) s += (s.empty() ? "" : " > ") + name;
  return s.empty() ? "(empty)" : s;
}

// The text of the dialog on top, for a refusal the road cannot answer.
std::string DialogText(MenuDriver& driver) {
  for (const char* path : {"Content", "Body", "Text", "txt_Content"}) {
    try {
      const Str text = driver.Text(path);
      if (!text.IsNullOrEmpty()) return text.ValueOr("");
    } catch (const std::exception&) {
    }
  }
  return driver.Dump().substr(0, 400);
}

}  // namespace

MenuRoad::Outcome MenuRoad::Play(const Options& options, std::ostream& out) {
  Outcome outcome;
  MenuDriver driver({options.packagedDir, options.dataDir, options.server});
  // The battle's parts and map scenes, so that the map loading finds the stage's scene by name.
  BattleScene::Register();
  MapScenes::RegisterConfigured();
  // The battle's client lives from the program's first scene on: the menus choose through it.
  Netwrok::GameClient::Ensure();
  driver.Boot();
  driver.Settle(60);
  // After a battle the router may open the campaign map over the menu itself.
  if (!driver.Layer<E_LCampaign>()) {
    out << "screen: main menu (" << StackText(driver) << ")" << std::endl;
    driver.Command("ShowCampaign");
  }
  driver.Advance(0.1f);
  Ref<E_LCampaign> campaign = driver.Layer<E_LCampaign>();
  if (!campaign || !campaign->C_LShoreHold || !campaign->C_LCampaign_RightPanel) {
    outcome.error = "the campaign map did not open (" + StackText(driver) + ")";
    return outcome;
  }
  const C_LShoreHold& map = *campaign->C_LShoreHold;
  C_LCampaign_RightPanel& panel = *campaign->C_LCampaign_RightPanel;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // A stage without a gear record asks no power.
  const std::string required = panel.powerRequireData.requireMachinePower.ValueOr("");
  out << "screen: campaign map: episode " << map.CurrentZDScore + 1 << " (" << TextOf(map.missionNameTxt)
      << " stars), stage '" << TextOf(panel.nameText) << "' " << (panel.modeUnlock ? "open" : "locked") << ", energy "
      << TextOf(panel.energyTxt) << ", power " << panel.powerRequireData.currentMachinePower.ValueOr("?")
      << (required.empty() ? std::string(" (none asked)") : "/" + required) << ", map "
      << (player ? player->MapName.ValueOr("") : std::string()) << std::endl;
  if (!panel.currentModeShoreHoldConfig) {
    outcome.error = "the campaign map shows no stage";
    return outcome;
  }
  if (!driver.Press("layer:E_LCampaign/RightPanel/Content/Play")) {
    outcome.error = "Play could not be pressed";
    return outcome;
  }
  driver.Advance(0.05f);
  // The power popup lets the player go on with the gear as it is.
  if (driver.Top() == "E_LPopupPower") {
    out << "screen: power popup (" << panel.powerRequireData.currentMachinePower.ValueOr("") << " of "
        << panel.powerRequireData.requireMachinePower.ValueOr("") << " machine-gun power): play anyway" << std::endl;
    driver.Publish("E_LPopupPower", "ShowMatchMaking");
    driver.Advance(0.05f);
  }
  Ref<E_LLoadingMap> loading = driver.Layer<E_LLoadingMap>();
  if (!loading || !loading->C_LLoadingMap) {
    outcome.error = "Play did not start the map loading: " + driver.Top() + " opened (" + DialogText(driver) + ")";
    return outcome;
  }
  const std::string scene = player ? player->MapName.ValueOr("") : std::string();
  out << "screen: map loading: " << scene << std::endl;
  Ref<C_LLoadingMap> screen = loading->C_LLoadingMap;
  std::string tip = TextOf(screen->titleTxt);
  int32_t steps = 0;
  float last = -1;
  for (float t = 0; t < options.screenSeconds && SceneManager::GetActiveScene().Name() != scene; t += 0.05f) {
    if (!screen->IsDestroyed() && screen->loading && screen->loading->FillAmount() != last) {
      last = screen->loading->FillAmount();
      ++steps;
      if (tip.empty()) tip = TextOf(screen->titleTxt);
    }
    driver.Advance(0.05f);
  }
  if (SceneManager::GetActiveScene().Name() != scene) {
    outcome.error = "the map loading did not load " + scene + " (" + StackText(driver) + ")";
    return outcome;
  }
  out << "map loading: " << scene << " loaded after " << steps << " bar steps"
      << (tip.empty() ? "" : ", tip '" + tip + "'") << std::endl;

  HeadlessBattle::Options battle = options.battle;
  battle.map = scene;
  battle.mode = "main";
  // The battle sets up its player and its seed before its scene is built, so it enters the scene
  // the map loading brought in afresh.
  out << "screen: battle" << std::endl;
  outcome.battle = HeadlessBattle::Play(battle, out);
  outcome.battlePlayed = outcome.battle.error.empty();
  if (!outcome.battlePlayed) {
    outcome.error = outcome.battle.error;
    return outcome;
  }
  Ref<UIManager> hud = UIManager::Instance();
  if (!hud || !hud->uiEndGame) {
    outcome.error = "the battle left no end screen";
    return outcome;
  }
  out << "screen: end screen (" << (outcome.battle.won ? "won" : "lost") << "): main menu" << std::endl;
  hud->uiEndGame->MainMenuClick();
  // The end screen leaves for the menu scene, whose router chooses the first screen.
  for (float t = 0; t < options.screenSeconds; t += 0.1f) {
    driver.Advance(0.1f);
    if (MenuScene::Root() && !driver.StackNames().empty()) break;
  }
  if (!MenuScene::Root() || driver.StackNames().empty()) {
    outcome.error = "the end screen did not return to the menus";
    return outcome;
  }
  driver.Settle(60);
  outcome.backInMenu = true;
  out << "screen: main menu (" << StackText(driver) << ")" << std::endl;
  return outcome;
}
