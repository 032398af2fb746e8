#include "app/MenuRoad.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/MenuRoadSteps.h"
#include "app/ProgramMenus.h"
#include "battle/flow/GameClient.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "services/data/C_DataManager.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupPower.h"

using menu_road::AnswerPopups;
using menu_road::BackToTheMainMenu;
using menu_road::DialogText;
using menu_road::kStartGuard;
using menu_road::LeaveTheEndScreen;
using menu_road::PathOn;
using menu_road::Press;
using menu_road::PressablePath;
using menu_road::StackText;
using menu_road::TextOf;

namespace {

// How long the player looks at the campaign map before choosing.
constexpr float kLookSeconds = 1.0f;

// The gear the power popup finds short of the stage's asking, as "79 of 120 turret power", each
// short one named (the popup opens when any one is).
std::string ShortPower(const PowerRequireData& r) {
  const std::pair<const char*, std::pair<const Str*, const Str*>> gear[] = {
      {"machine-gun", {&r.currentMachinePower, &r.requireMachinePower}},
      {"launcher", {&r.currentBzkPower, &r.requireBzkPower}},
      {"turret", {&r.currentTurretPower, &r.requireTurretPower}}};
  std::string text;
  for (const auto& [name, power] : gear) {
    if (C_LPopupPower::ParsePower(*power.first) >= C_LPopupPower::ParsePower(*power.second)) continue;
    if (!text.empty()) text += ", ";
    text += power.first->ValueOr("0") + " of " + power.second->ValueOr("") + " " + name + " power";
  }
  return text.empty() ? std::string("no gear short") : text;
}

// Whether the account has passed the node's stage of the episode (the tutorial passes the first
// stage without stars), so the battle pays as a replay.
bool Cleared(const LCampaign::NodeItem_Normal& node, int32_t episode) {
  return node.myStar > 0 || node.index < C_DataManager::GetCampaignProcess(episode);
}

// The node a player plays next: the first open stage not yet passed, the one the battle command
// plays too (after the tutorial, which passes the first stage, the second); with every open stage
// passed, the first below three stars, else the highest open one, played again. A locked node is
// never chosen.
Ref<LCampaign::NodeItem_Normal> NextNode(const C_LShoreHold& map) {
  Ref<LCampaign::NodeItem_Normal> shortOfStars, highest;
  for (const Ref<LCampaign::NodeItem_Normal>& node : map.NodeItems) {
    if (!node || !node->GetActive() || !node->IsUnlock() || !node->modeShoreHoldConfig) continue;
    if (!Cleared(*node, map.CurrentZDScore)) return node;
    if (node->myStar < 3 && !shortOfStars) shortOfStars = node;
    highest = node;
  }
  return shortOfStars ? shortOfStars : highest;
}

}  // namespace

MenuRoad::Outcome MenuRoad::Play(const Options& options, std::ostream& out) {
  Outcome outcome;
  MenuDriver driver({options.packagedDir, options.dataDir, options.server, false, true});
  // Made on the road's own engine, which the hub's ticker is an object of.
  ProgramMenus menus(*options.hub, ProgramMenus::Way::Menus);
  driver.Boot();
  driver.Settle(60);
  // What the menus show over themselves first is answered first: a new player's menu tutorial,
  // followed to its end; past the tutorials the day's gift, taken; a level-up the account has
  // reached since the menus last ran, claimed; any other popup, answered.
  if (!AnswerPopups(driver, out, outcome)) return outcome;
  // After a battle the router may open the campaign map over the menu itself; otherwise the
  // player presses the campaign map entry of the menu's battle panel.
  if (!driver.Layer<E_LCampaign>()) {
    out << "screen: main menu (" << StackText(driver) << ")" << std::endl;
    driver.Advance(kStartGuard);
    if (!Press(driver, PressablePath(driver, "BattlePanel/Campaign"), outcome)) {
      if (outcome.error.empty())
        outcome.error = "the main menu's battle panel shows no campaign map entry (" + StackText(driver) + ")";
      return outcome;
    }
    driver.Settle(10);
  }
  driver.Advance(0.1f);
  Ref<E_LCampaign> campaign = driver.Layer<E_LCampaign>();
  if (!campaign || !campaign->C_LShoreHold || !campaign->C_LCampaign_RightPanel) {
    outcome.error = "the campaign map did not open (" + StackText(driver) + ": " + DialogText(driver) + ")";
    return outcome;
  }
  const C_LShoreHold& map = *campaign->C_LShoreHold;
  C_LCampaign_RightPanel& panel = *campaign->C_LCampaign_RightPanel;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // The player looks at the map before choosing; what it announces on opening (a special stage
  // unlocked), and whatever else opens over it meanwhile, is answered.
  driver.Advance(kLookSeconds);
  if (!AnswerPopups(driver, out, outcome)) return outcome;
  if (driver.Top() != "E_LCampaign") {
    outcome.error = "the campaign map gave way to " + StackText(driver) + " before a stage was chosen";
    return outcome;
  }
  Ref<LCampaign::NodeItem_Normal> node = NextNode(map);
  if (!node) {
    outcome.error = "the campaign map shows no open stage";
    return outcome;
  }
  if (!Press(driver, PathOn(campaign, node->myButton ? node->myButton->GetGameObject() : nullptr), outcome))
    return outcome;
  driver.Settle(5);
  if (panel.currentModeShoreHoldConfig != node->modeShoreHoldConfig || panel.Index != node->index) {
    outcome.error = "the right panel does not show the node pressed (stage " + std::to_string(node->index + 1) + ")";
    return outcome;
  }
  // A stage without a gear record asks no power.
  const std::string required = panel.powerRequireData.requireMachinePower.ValueOr("");
  out << "screen: campaign map: episode " << map.CurrentZDScore + 1 << " (" << TextOf(map.missionNameTxt)
      << " stars), stage " << node->index + 1 << " '" << TextOf(panel.nameText) << "' pressed ("
      << (Cleared(*node, map.CurrentZDScore) ? std::to_string(node->myStar) + " stars, a replay"
                                             : std::string("not yet won"))
      << "), energy " << TextOf(panel.energyTxt) << ", power "
      << panel.powerRequireData.currentMachinePower.ValueOr("?")
      << (required.empty() ? std::string(" (none asked)") : "/" + required) << ", map "
      << (player ? player->MapName.ValueOr("") : std::string()) << std::endl;
  if (!Press(driver, "layer:E_LCampaign/RightPanel/Content/Unlocked/Play", outcome)) return outcome;
  driver.Advance(0.05f);
  // The power popup lets the player go on with the gear as it is.
  if (driver.Top() == "E_LPopupPower") {
    out << "screen: power popup (" << ShortPower(panel.powerRequireData) << "): play anyway" << std::endl;
    if (!Press(driver, PressablePath(driver, "playBtn"), outcome)) return outcome;
    driver.Advance(0.05f);
  }
  // Out of energy the game offers more; the player closes the offer and goes back to the menu.
  if (driver.Top() == "E_LPopupEnergy") {
    out << "screen: energy popup: " << DialogText(driver) << std::endl;
    outcome.outOfEnergy = true;
    if (!Press(driver, PressablePath(driver, "closeButton"), outcome)) return outcome;
    driver.Settle(5);
    driver.Back();
    driver.Settle(10);
    outcome.backInMenu = driver.Top() == "E_LMainMenu";
    out << "screen: main menu (" << StackText(driver) << ")" << std::endl;
    if (!outcome.backInMenu) outcome.error = "the campaign map did not give way to the main menu";
    return outcome;
  }
  if (!driver.Layer<E_LLoadingMap>()) {
    outcome.error = "Play did not start the map loading: " + driver.Top() + " opened ('" + DialogText(driver) + "')";
    return outcome;
  }
  FromMapLoading(driver, options, out, outcome);
  if (outcome.backInMenu) BackToTheMainMenu(driver, out, outcome);
  return outcome;
}

void MenuRoad::FromMapLoading(MenuDriver& driver, const Options& options, std::ostream& out, Outcome& outcome) {
  Ref<E_LLoadingMap> loading = driver.Layer<E_LLoadingMap>();
  if (!loading || !loading->C_LLoadingMap) {
    outcome.error = "no map loading is open (" + StackText(driver) + ")";
    return;
  }
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const std::string scene = player ? player->MapName.ValueOr("") : std::string();
  out << "screen: map loading: " << scene << std::endl;
  // An account in the tutorial is routed to the tutorial battle, which no menu chose: it plays
  // as the main job's first run plays it. Any other battle plays the stage and level the menus
  // handed the battle client, and the map loading must bring in that level's map.
  const bool tutorial = player && player->IsTutorialMode();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  std::string held;
  if (client && client->myFightConfig && client->myMapConfig)
    held = client->myFightConfig->MapName.ValueOr(client->myMapConfig->MapName.ValueOr(""));
  if (!tutorial && held != scene) {
    outcome.error = "the map loading loads " + scene + ", but the battle client holds " +
                    (held.empty() ? std::string("no stage") : "a stage on " + held);
    return;
  }
  HeadlessBattle::Options battle = options.battle;
  // The mode is the one the menus chose with the stage: the tutorial's own battle, or the node's
  // (a campaign stage, the rank stage, the weapon trial, the boss).
  battle.mode = tutorial ? "tutorial" : HeadlessBattle::ModeName(player ? static_cast<int32_t>(player->ModeType) : 0);
  battle.stageFromClient = !tutorial;
  // The battle sets up its player and its seed before its scene is built: the scene the map
  // loading brings in, once, is the battle's, and whatever reaches it from its first frame on (a
  // notice of the realtime hub) stays with the battle.
  const std::shared_ptr<HeadlessBattle::Begun> begun = HeadlessBattle::Begin(battle, out);
  Ref<C_LLoadingMap> screen = loading->C_LLoadingMap;
  std::string tip = TextOf(screen->titleTxt);
  int32_t steps = 0;
  float last = -1;
  // Frame by frame: the battle takes over in the frame after its scene is built.
  const float frame = std::max(1e-3f, Engine::Current().FrameTime());
  for (float t = 0; t < options.screenSeconds && SceneManager::GetActiveScene().Name() != scene; t += frame) {
    // A loading that gives up closes its screen: the loop then waits out the time and says so.
    if (screen && screen->loading && screen->loading->FillAmount() != last) {
      last = screen->loading->FillAmount();
      ++steps;
      if (tip.empty()) tip = TextOf(screen->titleTxt);
    }
    driver.Advance(frame);
  }
  if (SceneManager::GetActiveScene().Name() != scene) {
    outcome.error = "the map loading did not load " + scene + " (" + StackText(driver) + ")";
    return;
  }
  out << "map loading: " << scene << " loaded after " << steps << " bar steps"
      << (tip.empty() ? "" : ", tip '" + tip + "'") << std::endl;
  out << "screen: battle" << std::endl;
  outcome.battle = HeadlessBattle::Play(begun, out);
  outcome.battlePlayed = outcome.battle.error.empty();
  if (!outcome.battlePlayed) {
    outcome.error = outcome.battle.error;
    return;
  }
  if (!outcome.battle.left && !LeaveTheEndScreen(driver, outcome.battle.won, options.screenSeconds, out, outcome))
    return;
  // The end screen leaves for the menu scene, whose router chooses the first screen.
  for (float t = 0; t < options.screenSeconds; t += 0.1f) {
    driver.Advance(0.1f);
    if (MenuScene::Root() && !driver.StackNames().empty()) break;
  }
  if (!MenuScene::Root() || driver.StackNames().empty()) {
    outcome.error = "the end screen did not return to the menus";
    return;
  }
  driver.Settle(60);
  outcome.backInMenu = true;
  out << "screen: main menu (" << StackText(driver) << ")" << std::endl;
}
