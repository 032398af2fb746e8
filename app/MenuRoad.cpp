#include "app/MenuRoad.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/ProgramMenus.h"
#include "battle/flow/GameClient.h"
#include "battle/hud/UIManager.h"
#include "battle/result/UIEndGame.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "meta/arsenal/ArsenalHubOld.h"
#include "meta/arsenal/BattleWeapons.h"
#include "meta/items/ArsenalWeapon.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/testing/MenuDriver.h"

namespace {

// Presses in the first second after a scene load are ignored by the menus' start controls.
constexpr float kStartGuard = 1.05f;
// How long the player looks at the campaign map before choosing, and how many of its notices the
// road reads before it gives up.
constexpr float kLookSeconds = 1.0f;
constexpr int kNoticesRead = 4;

std::string TextOf(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : std::string(); }

std::string StackText(MenuDriver& driver) {
  std::string s;
  for (const std::string& name : driver.StackNames()) s += (s.empty() ? "" : " > ") + name;
  return s.empty() ? "(empty)" : s;
}

// Where a control stands under the layer it belongs to, as a press names it.
std::string PathOn(const Ref<E_VMF_UI_Layer>& layer, const Ref<GameObject>& control) {
  if (!layer || !control) return std::string();
  const Ref<Transform> root = layer->GetGameObject()->GetTransform();
  std::string path;
  for (Ref<Transform> t = control->GetTransform(); t && t != root; t = t->Parent())
    path = t->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
  return "layer:" + layer->GetGameObject()->Name() + "/" + path;
}

// The shown control on the named layer (the top one by default) whose path ends in `name`, or "":
// a layer keeps hidden controls of the same name (a reward's advert claim where it has none).
std::string PressablePath(MenuDriver& driver, const std::string& name, std::string layer = {}) {
  if (layer.empty()) layer = driver.Top();
  for (const std::string& p : driver.PressablePaths(layer))
    if ((p == name ||
         (p.size() > name.size() && p.compare(p.size() - name.size() - 1, std::string::npos, "/" + name) == 0)) &&
        driver.Visible("layer:" + layer + "/" + p))
      return "layer:" + layer + "/" + p;
  return std::string();
}

// What a layer offers to press, for a road that finds no control it looks for.
std::string Offers(MenuDriver& driver, const std::string& layer) {
  std::string all;
  for (const std::string& p : driver.PressablePaths(layer)) all += " " + p;
  return layer + " offers:" + (all.empty() ? std::string(" nothing") : all);
}

// Everything the dialog on top says, once its lines are filled: the dialogs fill their texts a
// frame or more after they open.
std::string DialogText(MenuDriver& driver) {
  driver.Settle(5);
  Ref<E_VMF_UI_Layer> top = driver.LayerNamed(driver.Top());
  if (!top) return std::string();
  std::string said;
  for (const Ref<Text>& t : top->GetGameObject()->GetComponentsInChildren<Text>(false)) {
    const std::string line = TextOf(t);
    if (line.empty() || line.find_first_not_of(" \n") == std::string::npos) continue;
    said += (said.empty() ? "" : " | ") + line;
  }
  return said;
}

bool Press(MenuDriver& driver, const std::string& path, MenuRoad::Outcome& outcome) {
  if (path.empty() || driver.Press(path)) return !path.empty();
  outcome.error = path + " did not take the press: " + UiGate::Describe(driver.LastRefusal());
  return false;
}

// The node a player plays next: the first open stage not yet at three stars, else the highest open
// one, played again. A locked node is never chosen.
Ref<LCampaign::NodeItem_Normal> NextNode(const C_LShoreHold& map) {
  Ref<LCampaign::NodeItem_Normal> highest;
  for (const Ref<LCampaign::NodeItem_Normal>& node : map.NodeItems) {
    if (!node || !node->GetActive() || !node->IsUnlock() || !node->modeShoreHoldConfig) continue;
    if (node->myStar < 3) return node;
    highest = node;
  }
  return highest;
}

// The hint the menu tutorial shows, or "".
std::string Hint(MenuDriver& driver) {
  Ref<E_LTutorial> layer = driver.Layer<E_LTutorial>();
  if (!layer || !layer->C_LTutorial) return std::string();
  const C_LTutorial& tutorial = *layer->C_LTutorial;
  const int32_t shown = tutorial.ShownTut();
  if (shown < 0) return std::string();
  return TextOf(tutorial.tutObjs[static_cast<size_t>(shown)]->GetComponent<Text>());
}

// The layer just under the top one (under the tutorial's overlay, the screen it guides), or "".
std::string UnderTop(MenuDriver& driver) {
  const std::vector<std::string> names = driver.StackNames();
  return names.size() > 1 ? names[names.size() - 2] : std::string();
}

// The control of `layer` that the menu tutorial's hint `shown` points at, or none: the arsenal
// button; the tutorial weapon's cell in the arsenal hub; upgrade-all and its gold or cash payment
// on the weapon screen; the top bar's back; the close; a popup's OK.
std::string HintedControl(MenuDriver& driver, const C_LTutorial& tutorial, int32_t shown) {
  switch (shown) {
    case 1:
      if (Ref<E_LMainMenu> menu = driver.Layer<E_LMainMenu>(); menu && menu->C_LMainMenu)
        return PathOn(menu, menu->C_LMainMenu->GearBtn ? menu->C_LMainMenu->GearBtn->GetGameObject() : nullptr);
      return std::string();
    case 2:
      if (Ref<E_LArsenal> hub = driver.Layer<E_LArsenal>(); hub && hub->C_LArsenal)
        if (const Ref<WeaponScrollView>& list = hub->C_LArsenal->currentScrollViewWeapon)
          for (const Ref<BattleWeaponCell>& cell : list->GetGameObject()->GetComponentsInChildren<BattleWeaponCell>())
            if (cell->Record() && cell->Record()->ID == tutorial.bzkId) return PathOn(hub, cell->GetGameObject());
      return std::string();
    case 3:
    case 4:
    case 9:
    case 10:
      if (Ref<E_LArsenalWeapon> screen = driver.Layer<E_LArsenalWeapon>(); screen && screen->C_LArsenalWeapon) {
        const C_LArsenalWeapon& w = *screen->C_LArsenalWeapon;
        const Ref<Button>& control = shown == 4 ? w.goldButton : shown == 9 ? w.cashButton : w.targetIndicator;
        return PathOn(screen, control ? control->GetGameObject() : nullptr);
      }
      return std::string();
    case 5:
      return "bar:CloseBtn";
    case 6:
      return tutorial.closeButton ? "layer:E_LTutorial/" + tutorial.closeButton->GetGameObject()->Name()
                                  : std::string();
    case 8:
      return PressablePath(driver, "btn_Ok", UnderTop(driver));
    default:
      return std::string();
  }
}

// The menu tutorial as a new player follows it: each hint points at the next press, into the
// arsenal, onto the tutorial weapon, through its upgrade-all and payment, back out of the weapon
// screen and the arsenal, to the tutorial's close. A hint that points at nothing, or a walk that
// does not end, stops the road with what the screens offer.
bool WalkMenuTutorial(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  constexpr int kMostPresses = 16;
  for (int presses = 0; presses < kMostPresses; ++presses) {
    Ref<E_LTutorial> layer = driver.Layer<E_LTutorial>();
    if (!layer || !layer->C_LTutorial) {
      out << "screen: main menu (" << StackText(driver) << "), tutorial step "
          << (Config::PlayerData ? std::to_string(Config::PlayerData->TutStep) : std::string("?")) << std::endl;
      return true;
    }
    driver.Advance(kStartGuard);
    const C_LTutorial& tutorial = *layer->C_LTutorial;
    const int32_t shown = tutorial.ShownTut();
    const std::string hint = Hint(driver);
    const std::string path = HintedControl(driver, tutorial, shown);
    const std::string under = UnderTop(driver);
    out << "screen: menu tutorial over " << under << ": '" << hint << "': " << path << std::endl;
    if (path.empty()) {
      outcome.error = "the menu tutorial's hint " + std::to_string(shown) + " ('" + hint +
                      "') points at nothing to press (" + Offers(driver, under) + ")";
      return false;
    }
    if (!Press(driver, path, outcome)) return false;
    driver.Settle(10);
  }
  outcome.error =
      "the menu tutorial did not end after " + std::to_string(kMostPresses) + " presses (" + StackText(driver) + ")";
  return false;
}

// Takes the reward popup on top by its plain claim: a reward that can be doubled by an advert
// offers it beside the advert.
bool TakeReward(MenuDriver& driver, const std::string& what, std::ostream& out, MenuRoad::Outcome& outcome) {
  // Read once its lines are filled: whether the advert's claim shows is settled with them.
  const std::string said = DialogText(driver);
  std::string ok = PressablePath(driver, "btn_Ok2");
  if (ok.empty()) ok = PressablePath(driver, "btn_Ok");
  out << "screen: " << what << ": '" << said << "': " << ok << std::endl;
  if (!Press(driver, ok, outcome)) {
    if (outcome.error.empty()) outcome.error = "the " + what + " has no OK (" + Offers(driver, driver.Top()) + ")";
    return false;
  }
  driver.Settle(5);
  return true;
}

// Back from a battle the menus show what it earned over the campaign map that the battle reopens:
// the player claims each level-up and the reward it shows, then leaves the map for the main menu.
bool TakeLevelUps(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  constexpr int kMostLevelUps = 8;
  driver.Advance(kStartGuard);
  for (int n = 0; n < kMostLevelUps && driver.Top() == "E_LPopupLevel"; ++n) {
    out << "screen: level-up over the campaign map: '" << DialogText(driver) << "': OK" << std::endl;
    if (!Press(driver, PressablePath(driver, "btn_Ok"), outcome)) {
      if (outcome.error.empty()) outcome.error = "the level-up popup has no OK (" + Offers(driver, driver.Top()) + ")";
      return false;
    }
    driver.Settle(5);
    driver.Advance(1.0f);
    if (driver.Top() == "E_LPopupReward" && !TakeReward(driver, "level-up reward", out, outcome)) return false;
  }
  if (driver.Top() == "E_LCampaign") {
    driver.Back();
    driver.Settle(10);
  }
  outcome.backInMenu = driver.Top() == "E_LMainMenu";
  out << "screen: main menu (" << StackText(driver) << ")" << std::endl;
  if (!outcome.backInMenu)
    outcome.error = "after the battle the menus did not come back to the main menu (" + StackText(driver) + ")";
  return outcome.backInMenu;
}

// Takes today's gift when the menu has opened it (its answer may come a little after the menu
// shows): the claim press when today's day can be claimed, the reward it shows taken by its plain
// OK, then the close. A gift with nothing left to claim today is only closed.
bool ClaimDailyGift(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  driver.Advance(kStartGuard);
  driver.Settle(5);
  Ref<E_LPopupDailyGift> gift = driver.Layer<E_LPopupDailyGift>();
  if (!gift) return true;
  const std::string layer = gift->GetGameObject()->Name();
  if (const std::string claim = PressablePath(driver, "ClaimBtn", layer); !claim.empty()) {
    out << "screen: daily gift over the main menu: " << claim << std::endl;
    if (!Press(driver, claim, outcome)) return false;
    driver.Settle(5);
    driver.Advance(1.0f);
    if (!driver.Layer<E_LPopupReward>()) {
      outcome.error = "the daily gift's claim showed no reward (" + StackText(driver) + ")";
      return false;
    }
    if (!TakeReward(driver, "daily gift's reward", out, outcome)) return false;
  }
  if (!driver.Layer<E_LPopupDailyGift>()) return true;
  const std::string path = PressablePath(driver, "hideBtn", layer);
  out << "screen: daily gift over the main menu: " << path << std::endl;
  if (!Press(driver, path, outcome)) {
    if (outcome.error.empty()) outcome.error = "the daily gift has no close (" + Offers(driver, layer) + ")";
    return false;
  }
  driver.Settle(5);
  return true;
}

}  // namespace

MenuRoad::Outcome MenuRoad::Play(const Options& options, std::ostream& out) {
  Outcome outcome;
  MenuDriver driver({options.packagedDir, options.dataDir, options.server});
  // Made on the road's own engine, which the hub's ticker is an object of.
  ProgramMenus menus(options.server, ProgramMenus::Way::Menus);
  driver.Boot();
  driver.Settle(60);
  // A new player's first menus carry the menu tutorial, which the player follows to its end.
  if (driver.Top() == "E_LTutorial" && !WalkMenuTutorial(driver, out, outcome)) return outcome;
  // Past the tutorials the menu opens the day's gift over itself; the player takes it and plays.
  if (!ClaimDailyGift(driver, out, outcome)) return outcome;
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
  // unlocked) is read and closed.
  driver.Advance(kLookSeconds);
  for (int n = 0; n < kNoticesRead && driver.Top() != "E_LCampaign"; ++n) {
    const std::string top = driver.Top();
    const std::string ok = PressablePath(driver, "btn_Ok");
    out << "screen: " << top << " over the campaign map: '" << DialogText(driver) << "': OK" << std::endl;
    if (!Press(driver, ok, outcome)) {
      if (outcome.error.empty()) outcome.error = top + " over the campaign map has no OK";
      return outcome;
    }
    driver.Settle(5);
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
      << (node->myStar > 0 ? std::to_string(node->myStar) + " stars, a replay" : std::string("not yet won"))
      << "), energy " << TextOf(panel.energyTxt) << ", power "
      << panel.powerRequireData.currentMachinePower.ValueOr("?")
      << (required.empty() ? std::string(" (none asked)") : "/" + required) << ", map "
      << (player ? player->MapName.ValueOr("") : std::string()) << std::endl;
  if (!Press(driver, "layer:E_LCampaign/RightPanel/Content/Unlocked/Play", outcome)) return outcome;
  driver.Advance(0.05f);
  // The power popup lets the player go on with the gear as it is.
  if (driver.Top() == "E_LPopupPower") {
    out << "screen: power popup (" << panel.powerRequireData.currentMachinePower.ValueOr("") << " of "
        << panel.powerRequireData.requireMachinePower.ValueOr("") << " machine-gun power): play anyway" << std::endl;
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
  if (outcome.backInMenu) TakeLevelUps(driver, out, outcome);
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
  Ref<C_LLoadingMap> screen = loading->C_LLoadingMap;
  std::string tip = TextOf(screen->titleTxt);
  int32_t steps = 0;
  float last = -1;
  for (float t = 0; t < options.screenSeconds && SceneManager::GetActiveScene().Name() != scene; t += 0.05f) {
    // A loading that gives up closes its screen: the loop then waits out the time and says so.
    if (screen && screen->loading && screen->loading->FillAmount() != last) {
      last = screen->loading->FillAmount();
      ++steps;
      if (tip.empty()) tip = TextOf(screen->titleTxt);
    }
    driver.Advance(0.05f);
  }
  if (SceneManager::GetActiveScene().Name() != scene) {
    outcome.error = "the map loading did not load " + scene + " (" + StackText(driver) + ")";
    return;
  }
  out << "map loading: " << scene << " loaded after " << steps << " bar steps"
      << (tip.empty() ? "" : ", tip '" + tip + "'") << std::endl;

  // An account in the tutorial is routed to the tutorial battle, which no menu chose: it plays
  // as the main job's first run plays it. Any other battle plays the stage and level the menus
  // handed the battle client, and the map loading must have brought in that level's map.
  const bool tutorial = player && player->IsTutorialMode();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  std::string held;
  if (client && client->myFightConfig && client->myMapConfig)
    held = client->myFightConfig->MapName.ValueOr(client->myMapConfig->MapName.ValueOr(""));
  if (!tutorial && held != scene) {
    outcome.error = "the map loading loaded " + scene + ", but the battle client holds " +
                    (held.empty() ? std::string("no stage") : "a stage on " + held);
    return;
  }
  HeadlessBattle::Options battle = options.battle;
  // The mode is the one the menus chose: the tutorial's own battle, or a rank stage started from
  // the battle panel as a rank battle.
  battle.mode = tutorial ? "tutorial" : player && player->IsShoreHoldRankMode() ? "rank" : "main";
  battle.stageFromClient = !tutorial;
  // The battle sets up its player and its seed before its scene is built, so it enters the scene
  // the map loading brought in afresh.
  out << "screen: battle" << std::endl;
  outcome.battle = HeadlessBattle::Play(battle, out);
  outcome.battlePlayed = outcome.battle.error.empty();
  if (!outcome.battlePlayed) {
    outcome.error = outcome.battle.error;
    return;
  }
  Ref<UIManager> hud = UIManager::Instance();
  if (!hud || !hud->uiEndGame) {
    outcome.error = "the battle left no end screen";
    return;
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
    return;
  }
  driver.Settle(60);
  outcome.backInMenu = true;
  out << "screen: main menu (" << StackText(driver) << ")" << std::endl;
}
