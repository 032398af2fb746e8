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
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDriver.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalHubOld.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/arsenal/BattleWeapons.h"
#include "meta/items/ArsenalWeapon.h"
#include "meta/items/UpgradeScreensNew.h"
#include "meta/shop/BuyWeapon.h"
#include "services/data/C_DataManager.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/screens/tutorials/TutorialLayers.h"

namespace {

// Presses in the first second after a scene load are ignored by the menus' start controls.
constexpr float kStartGuard = 1.05f;
// How long the player looks at the campaign map before choosing.
constexpr float kLookSeconds = 1.0f;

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

// What a layer says, line by line, as a player reads it.
std::string LayerText(const Ref<GameObject>& layer) {
  std::string said;
  for (const Ref<Text>& t : layer->GetComponentsInChildren<Text>(false)) {
    const std::string line = TextOf(t);
    if (line.empty() || line.find_first_not_of(" \n") == std::string::npos) continue;
    said += (said.empty() ? "" : " | ") + line;
  }
  return said;
}

// Everything the dialog on top says, once its lines are filled: the dialogs fill their texts a
// frame or more after they open.
std::string DialogText(MenuDriver& driver) {
  driver.Settle(5);
  Ref<E_VMF_UI_Layer> top = driver.LayerNamed(driver.Top());
  return top ? LayerText(top->GetGameObject()) : std::string();
}

// The first lines of what a popup says, for its line: a daily gift lists its whole week.
std::string Opening(const std::string& said) {
  constexpr size_t kLongest = 160;
  if (said.size() <= kLongest) return said;
  // After the last whole line that leaves most of it, else after the last whole word.
  size_t cut = said.rfind(" | ", kLongest);
  if (cut == std::string::npos || cut < kLongest / 2) cut = said.rfind(' ', kLongest);
  // A text without blanks is cut between characters, never inside one.
  if (cut == std::string::npos)
    for (cut = kLongest; cut > 0 && (static_cast<unsigned char>(said[cut]) & 0xC0) == 0x80;) --cut;
  return said.substr(0, cut) + " ...";
}

bool Press(MenuDriver& driver, const std::string& path, MenuRoad::Outcome& outcome) {
  if (path.empty() || driver.Press(path)) return !path.empty();
  outcome.error = path + " did not take the press: " + UiGate::Describe(driver.LastRefusal());
  return false;
}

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

// The plain OK of the popup under the menu tutorial (beside an advert's claim, the one without).
std::string OkUnderTheTutorial(MenuDriver& driver) {
  const std::string ok = PressablePath(driver, "btn_Ok2", UnderTop(driver));
  return ok.empty() ? PressablePath(driver, "btn_Ok", UnderTop(driver)) : ok;
}

// The control of `layer` that the menu tutorial's hint `shown` points at, or none: the arsenal
// button; the tutorial weapon's cell in the arsenal hub; upgrade-all and its gold or cash payment
// on the weapon screen; the top bar's back; the close; a popup's OK. Without a hint, over a
// level-up, the tutorial's pointer alone shows the level-up's OK.
std::string HintedControl(MenuDriver& driver, const C_LTutorial& tutorial, int32_t shown) {
  if (shown < 0) {
    const bool pointing = tutorial.effectTransform && tutorial.effectTransform->GetGameObject()->ActiveSelf() &&
                          tutorial.okRectTransform && tutorial.effectTransform->Parent() == tutorial.okRectTransform;
    return pointing ? OkUnderTheTutorial(driver) : std::string();
  }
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
      return OkUnderTheTutorial(driver);
    default:
      return std::string();
  }
}

// A guided tutorial as a player follows it, one press per hint on the control the hint points at,
// a line per press: `Guide` names the tutorial's layer and component and says, for the hint shown
// (-1: none), what the tutorial says, which control it points at, and what follows the press. A
// hint that points at nothing (once the tutorial has had a moment to show one), or a walk that
// does not end, stops the road with what the screens offer.
template <class Guide>
bool WalkHints(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome, Guide& guide) {
  constexpr int kMostPresses = 16;
  constexpr float kHintWait = 4.0f, kHintStep = 0.25f;
  for (int presses = 0; presses < kMostPresses; ++presses) {
    auto layer = driver.Layer<typename Guide::Entity>();
    if (!layer || !guide.Component(*layer)) {
      out << guide.Ended(driver) << std::endl;
      return true;
    }
    if (driver.Top() != guide.kLayer) return true;
    driver.Advance(kStartGuard);
    const auto& tutorial = *guide.Component(*layer);
    std::string path = guide.Control(driver, tutorial, tutorial.ShownTut());
    for (float waited = 0; path.empty() && waited < kHintWait; waited += kHintStep) {
      driver.Advance(kHintStep);
      path = guide.Control(driver, tutorial, tutorial.ShownTut());
    }
    const int32_t shown = tutorial.ShownTut();
    const std::string hint = guide.Says(driver, tutorial, shown);
    const std::string under = UnderTop(driver);
    out << "screen: " << guide.kCalled << " over " << under << ": '" << hint << "': " << path << std::endl;
    if (path.empty()) {
      outcome.error = std::string("the ") + guide.kCalled + "'s hint " + std::to_string(shown) + " ('" + hint +
                      "') points at nothing to press (" + Offers(driver, under) + ")";
      return false;
    }
    if (!Press(driver, path, outcome)) return false;
    driver.Settle(10);
    if (!guide.After(driver, shown, out, outcome)) return false;
  }
  outcome.error = std::string("the ") + guide.kCalled + " did not end after " + std::to_string(kMostPresses) +
                  " presses (" + StackText(driver) + ")";
  return false;
}

// The menu tutorial as a new player follows it: each hint points at the next press, into the
// arsenal, onto the tutorial weapon, through its upgrade-all and payment, back out of the weapon
// screen and the arsenal, to the tutorial's close; over a level-up it first points at the
// level-up's OK. A popup that opens over the tutorial (the level-up's reward) goes back to the
// caller to be answered.
struct MenuTutorialGuide {
  using Entity = E_LTutorial;
  static constexpr const char* kLayer = "E_LTutorial";
  static constexpr const char* kCalled = "menu tutorial";
  static const Ref<C_LTutorial>& Component(const E_LTutorial& layer) { return layer.C_LTutorial; }
  static std::string Ended(MenuDriver& driver) {
    return "screen: main menu (" + StackText(driver) + "), tutorial step " +
           (Config::PlayerData ? std::to_string(Config::PlayerData->TutStep) : std::string("?"));
  }
  static std::string Control(MenuDriver& driver, const C_LTutorial& tutorial, int32_t shown) {
    return HintedControl(driver, tutorial, shown);
  }
  static std::string Says(MenuDriver& driver, const C_LTutorial&, int32_t) { return Hint(driver); }
  static bool After(MenuDriver&, int32_t, std::ostream&, MenuRoad::Outcome&) { return true; }
};

bool WalkMenuTutorial(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  MenuTutorialGuide guide;
  return WalkHints(driver, out, outcome, guide);
}

// A press as a player makes it: on a control that is shown, at its middle, and only where nothing
// else takes the touch there (a tutorial's dim over the end screen takes every touch under it).
// What takes a touch at the middle of a shown control when it is not the control itself: "" when
// the touch reaches it.
std::string Over(const Ref<GameObject>& target) {
  EventSystem* events = EventSystem::Current();
  if (!events) return std::string();
  PointerEventData at;
  at.position = UiDriver::CentreOf(*target);
  std::vector<RaycastResult> hits;
  events->RaycastAll(at, hits);
  const Ref<GameObject> top = hits.empty() ? Ref<GameObject>() : hits.front().gameObject;
  for (Ref<Transform> t = top ? top->GetTransform() : Ref<Transform>(); t; t = t->Parent())
    if (t == target->GetTransform()) return std::string();
  return top ? top->Name() : std::string("nothing that takes a touch");
}

bool Tap(const Ref<Button>& control, const std::string& what, MenuRoad::Outcome& outcome) {
  UiDriver ui;
  const Ref<GameObject> target = control ? control->GetGameObject() : Ref<GameObject>();
  if (!target || !ui.Visible(target)) {
    outcome.error = what + " is not shown";
    return false;
  }
  if (const std::string over = Over(target); !over.empty()) {
    outcome.error = what + " lies under " + over;
    return false;
  }
  if (ui.Click(target)) return true;
  outcome.error = what + " did not take the press: " + UiGate::Describe(ui.LastRefusal());
  return false;
}

bool Shown(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }

// The OK dialog drawn in front of the others in the battle's scene (the battle screen's own, or
// one an end screen hosts), or none.
Ref<C_LPopupOk> DialogInFront() {
  Ref<C_LPopupOk> front;
  int order = 0;
  for (const Ref<C_LPopupOk>& dialog : Component::FindObjectsOfType<C_LPopupOk>()) {
    if (!dialog->IsActiveAndEnabled() || !dialog->btn_Ok) continue;
    const Ref<Canvas> canvas = dialog->GetGameObject()->GetComponent<Canvas>();
    const int at = canvas ? canvas->EffectiveSortingOrder() : 0;
    if (!front || at > order) {
      front = dialog;
      order = at;
    }
  }
  return front;
}

// The end screen once its reveal is over, as a player answers it: the turret tutorial's offer over
// it read and accepted, then its follow-up's Home, which leads back to the menus; the chest
// tutorial's Home likewise; otherwise the screen's own main-menu button (on the tutorial battle's
// screen its own). False, with what the screen showed, when nothing of it can be pressed in time.
bool LeaveTheEndScreen(MenuDriver& driver, bool won, float seconds, std::ostream& out, MenuRoad::Outcome& outcome) {
  const std::string screen = std::string("end screen (") + (won ? "won" : "lost") + ")";
  const std::string battle = SceneManager::GetActiveScene().Name();
  for (float t = 0; t < seconds; t += 0.1f) {
    Ref<UIManager> hud = UIManager::Instance();
    if (!hud || !hud->uiEndGame) {
      outcome.error = "the battle left no end screen";
      return false;
    }
    // A dialog stands in front of whatever else the screen shows, and nothing behind it takes a
    // touch: the player answers it first. Another device's sign-in signs this one out, and the
    // menus come in place of the end screen.
    if (Ref<C_LPopupOk> dialog = DialogInFront()) {
      out << "screen: notice over the " << screen << ": '" << Opening(LayerText(dialog->GetGameObject())) << "': OK"
          << std::endl;
      if (!Tap(dialog->btn_Ok, "the notice's OK", outcome)) return false;
      driver.Advance(0.5f);
      if (SceneManager::GetActiveScene().Name() != battle) {
        out << "screen: the notice left the " << screen << " for the menus" << std::endl;
        return true;
      }
      continue;
    }
    Ref<C_LTutorialTurret> turret =
        hud->E_LTutorialTurret ? hud->E_LTutorialTurret->C_LTutorialTurret : Ref<C_LTutorialTurret>();
    if (turret && Shown(turret->gameObj) && turret->gameTuts.size() > 1) {
      out << "screen: turret tutorial over the " << screen << ": '" << TextOf(turret->gameTuts[0]->GetComponent<Text>())
          << "': OK" << std::endl;
      if (!Tap(turret->gameOkBtn, "the turret tutorial's OK", outcome)) return false;
      driver.Advance(0.5f);
      out << "screen: turret tutorial over the " << screen << ": '" << TextOf(turret->gameTuts[1]->GetComponent<Text>())
          << "': Home" << std::endl;
      return Tap(turret->gameHomeBtn, "the turret tutorial's Home", outcome);
    }
    Ref<C_LTutorialChest> chest =
        hud->E_LTutorialChest ? hud->E_LTutorialChest->C_LTutorialChest : Ref<C_LTutorialChest>();
    if (chest && Shown(chest->gameObj)) {
      out << "screen: chest tutorial over the " << screen << ": Home" << std::endl;
      return Tap(chest->gameHomeBtn, "the chest tutorial's Home", outcome);
    }
    UiDriver ui;
    const UIEndGame& end = *hud->uiEndGame;
    for (const Ref<Button>& button : {end.mainmenuButton, end.TutorialMainButton}) {
      if (!button || !ui.Visible(button->GetGameObject()) || !button->interactable) continue;
      out << "screen: " << screen << ": main menu" << std::endl;
      return Tap(button, "the end screen's main menu", outcome);
    }
    driver.Advance(0.1f);
  }
  outcome.error = "the " + screen + " showed no main-menu button nor a tutorial to answer";
  return false;
}

// The control the turret tutorial's hint `shown` points at, or none: without a hint over the main
// menu, the tutorial's own arsenal button; then in the arsenal hub the turret's equip, buy and
// upgrade buttons, the buy popup's button, the turret screen's cash upgrade, the top bar's back
// and the tutorial's fight.
std::string TurretHintedControl(MenuDriver& driver, const C_LTutorialTurret& tutorial, int32_t shown) {
  Ref<E_LArsenal_New> hub = driver.Layer<E_LArsenal_New>();
  if (shown < 0)
    return !hub && tutorial.menuArsenalBtn
               ? "layer:E_LTutorialTurret/Menu/" + tutorial.menuArsenalBtn->GetGameObject()->Name()
               : std::string();
  switch (shown) {
    case 1:
    case 2:
    case 4: {
      const Ref<ArsenalRigthPanelnfo> right =
          hub && hub->C_LArsenal_New ? hub->C_LArsenal_New->arsenalRigthPanelInfo : Ref<ArsenalRigthPanelnfo>();
      const Ref<ArsenalTurretRigthPanelInfo> panel =
          right ? right->arsenalTurretRigthPanelInfo : Ref<ArsenalTurretRigthPanelInfo>();
      // The panel must show the tutorial's turret: a press on another turret's button is no step.
      if (!panel || !panel->currentTuretData || !Config::PlayerData ||
          panel->currentTuretData->ID != Config::PlayerData->TurretTutId)
        return std::string();
      const Ref<Button>& control = shown == 1   ? panel->equipButton
                                   : shown == 2 ? panel->cashButton
                                                : panel->upgradeButton;
      return PathOn(hub, control ? control->GetGameObject() : nullptr);
    }
    case 3:
      if (Ref<E_VMF_UI_Layer> popup = driver.LayerNamed("E_LPopupBuyWeapon"))
        if (Ref<C_LPopupBuyWeapon> buy = popup->GetGameObject()->GetComponentInChildren<C_LPopupBuyWeapon>())
          return PathOn(popup, buy->EquipButtton ? buy->EquipButtton->GetGameObject() : nullptr);
      return std::string();
    case 5:
      if (Ref<E_LArsenalTurretNew> screen = driver.Layer<E_LArsenalTurretNew>(); screen && screen->C_LArsenalTurret) {
        const Ref<Button>& cash = screen->C_LArsenalTurret->cashUpgradeButton;
        return PathOn(screen, cash ? cash->GetGameObject() : nullptr);
      }
      return std::string();
    case 6:
      return "bar:CloseBtn";
    case 7:
      return tutorial.menuLetFightBtn
                 ? "layer:E_LTutorialTurret/Menu/" + tutorial.menuLetFightBtn->GetGameObject()->Name()
                 : std::string();
    default:
      return std::string();
  }
}

// The turret screen after its cash upgrade: a timed upgrade stands with its count-down and its
// finish-now price in gold. The player finishes it now when the gold is there, else plays on with
// the level below until it stands.
bool AnswerTheStandingUpgrade(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  Ref<E_LArsenalTurretNew> layer = driver.Layer<E_LArsenalTurretNew>();
  if (!layer || !layer->C_LArsenalTurret) return true;
  C_LArsenalTurretNew& screen = *layer->C_LArsenalTurret;
  if (!Shown(screen.upgradeStep)) return true;
  const int64_t gold = Config::PlayerData ? Config::PlayerData->Gold : 0;
  out << "screen: turret screen: the upgrade stands in " << TextOf(screen.timeCountDownTxt) << ", finish now '"
      << TextOf(screen.finishNowPriceTxt) << "', the account has " << gold << " gold" << std::endl;
  if (gold < screen.FinishNowPrice()) {
    out << "screen: turret screen: short of gold to finish now: playing on with the level below" << std::endl;
    return true;
  }
  // The tutorial's mask may lie over the button by now: the player plays on rather than press it.
  const Ref<GameObject> finish = screen.finishNowButton ? screen.finishNowButton->GetGameObject() : Ref<GameObject>();
  if (const std::string over = finish ? Over(finish) : std::string("nothing"); !over.empty()) {
    out << "screen: turret screen: finish now lies under " << over << ": playing on with the level below" << std::endl;
    return true;
  }
  if (!Tap(screen.finishNowButton, "the turret screen's finish now", outcome)) return false;
  driver.Settle(10);
  out << "screen: turret screen: finished now, " << TextOf(screen.curentLevelTxt) << std::endl;
  return true;
}

// The turret tutorial's menu half as a player follows it: from the main menu into the arsenal on
// its turret, through the buy, equip or upgrade it asks for, on the turret screen the cash upgrade
// (and a timed upgrade that stands answered), back out, and its fight, which leads to the campaign
// map.
struct TurretTutorialGuide {
  using Entity = E_LTutorialTurret;
  static constexpr const char* kLayer = "E_LTutorialTurret";
  static constexpr const char* kCalled = "turret tutorial";
  static const Ref<C_LTutorialTurret>& Component(const E_LTutorialTurret& layer) { return layer.C_LTutorialTurret; }
  static std::string Ended(MenuDriver& driver) { return "screen: turret tutorial ended (" + StackText(driver) + ")"; }
  static std::string Control(MenuDriver& driver, const C_LTutorialTurret& tutorial, int32_t shown) {
    return TurretHintedControl(driver, tutorial, shown);
  }
  // Without a hint the tutorial offers its arsenal button alone, which says where it leads.
  static std::string Says(MenuDriver&, const C_LTutorialTurret& tutorial, int32_t shown) {
    const Ref<GameObject> said = shown >= 0                ? tutorial.menuTuts[static_cast<size_t>(shown)]
                                 : tutorial.menuArsenalBtn ? tutorial.menuArsenalBtn->GetGameObject()
                                                           : Ref<GameObject>();
    return said ? TextOf(said->GetComponentInChildren<Text>()) : std::string();
  }
  static bool After(MenuDriver& driver, int32_t shown, std::ostream& out, MenuRoad::Outcome& outcome) {
    return shown != 5 || AnswerTheStandingUpgrade(driver, out, outcome);
  }
};

bool WalkTurretTutorial(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  TurretTutorialGuide guide;
  return WalkHints(driver, out, outcome, guide);
}

// What the road calls a layer in its lines: the screens and popups it meets by name, any other
// by its layer's name.
std::string Called(const std::string& layer) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"E_LMainMenu", "main menu"},   {"E_LCampaign", "campaign map"}, {"E_LPopupDailyGift_New", "daily gift"},
      {"E_LPopupReward", "reward"},   {"E_LPopupLevel", "level-up"},   {"E_LPopupOk", "notice"},
      {"E_LPopupConfirm", "question"}};
  for (const auto& [name, called] : kNames)
    if (layer == name) return called;
  return layer;
}

// The screens the road walks between; anything above them is a popup a player answers first.
bool IsRoadScreen(const std::string& layer) { return layer == "E_LMainMenu" || layer == "E_LCampaign"; }

// The controls a player takes a popup away with, in the order a player looks for them: the claim
// of what it gives, its plain OK (where an advert's claim is offered beside it, the one without
// the advert), then its close.
constexpr const char* kTakes[] = {"ClaimBtn", "btn_Ok2", "btn_Ok"};
constexpr const char* kCloses[] = {"btn_Close", "closeButton", "CloseButton", "CloseBtn",
                                   "Close",     "hideBtn",     "hideButton",  "xbutton"};
constexpr const char* kBackKey = "the back key";

// Answers every popup the menus show over the screen the road stands on, as a player does: the
// menu tutorial by its hints; a question (which asks for something the road did not set out to
// do) by the back key, which closes it unanswered; any other popup by the first of its shown
// controls in the order above that this popup has not taken yet (a daily gift: its claim, then,
// once the reward it showed is taken, its close), else by the back key. A popup that opens while
// another is answered (a level-up over the campaign map, the daily gift again over it) is answered
// in its turn. False, with where it stopped, when a popup is left that nothing takes away.
bool AnswerPopups(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  constexpr int kMostAnswers = 32;
  // Each popup's presses so far, by its layer: a press is not made twice on one popup.
  std::vector<std::pair<int, std::string>> pressed;
  auto taken = [&](int layer, const std::string& what) {
    return std::find(pressed.begin(), pressed.end(), std::make_pair(layer, what)) != pressed.end();
  };
  driver.Advance(kStartGuard);
  bool looked = false;
  for (int answers = 0; answers < kMostAnswers;) {
    driver.Settle(10);
    const std::string top = driver.Top();
    if (IsRoadScreen(top) || top.empty()) {
      // What opens a moment after the last popup closed (a deferred level-up) is still to come:
      // the player looks once more before going on.
      if (looked) return true;
      looked = true;
      driver.Advance(0.5f);
      continue;
    }
    looked = false;
    ++answers;
    if (top == "E_LTutorial") {
      if (!WalkMenuTutorial(driver, out, outcome)) return false;
      continue;
    }
    if (top == "E_LTutorialTurret") {
      if (!WalkTurretTutorial(driver, out, outcome)) return false;
      continue;
    }
    Ref<E_VMF_UI_Layer> layer = driver.LayerNamed(top);
    const int id = layer ? layer->GetGameObject()->GetInstanceID() : 0;
    std::string press;
    if (top != "E_LPopupConfirm") {
      for (const char* name : kTakes)
        if (press.empty() && !taken(id, name) && !PressablePath(driver, name).empty()) press = name;
      for (const char* name : kCloses)
        if (press.empty() && !taken(id, name) && !PressablePath(driver, name).empty()) press = name;
    }
    if (press.empty() && !taken(id, kBackKey)) press = kBackKey;
    const std::string said = Opening(DialogText(driver));
    if (press.empty()) {
      outcome.error = "the " + Called(top) + " over the " + Called(UnderTop(driver)) + " ('" + said +
                      "') did not give way to any press (" + Offers(driver, top) + ")";
      return false;
    }
    pressed.emplace_back(id, press);
    const std::string path = press == kBackKey ? press : PressablePath(driver, press);
    out << "screen: " << Called(top) << " over the " << Called(UnderTop(driver)) << ": '" << said << "': " << path
        << std::endl;
    if (press == kBackKey)
      driver.Back();
    else if (!Press(driver, path, outcome))
      return false;
    driver.Settle(5);
    driver.Advance(0.5f);
  }
  outcome.error =
      "the menus kept showing popups after " + std::to_string(kMostAnswers) + " answers (" + StackText(driver) + ")";
  return false;
}

// Back from a battle the menus show what it earned over the campaign map that the battle reopens
// (a level-up and its reward, and whatever else opens with them): the player answers each, leaves
// the map for the main menu and answers what opens there.
bool BackToTheMainMenu(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  outcome.backInMenu = false;
  if (!AnswerPopups(driver, out, outcome)) return false;
  if (driver.Top() == "E_LCampaign") {
    driver.Back();
    driver.Settle(10);
    if (!AnswerPopups(driver, out, outcome)) return false;
  }
  outcome.backInMenu = driver.Top() == "E_LMainMenu";
  out << "screen: main menu (" << StackText(driver) << ")" << std::endl;
  if (!outcome.backInMenu)
    outcome.error = "after the battle the menus did not come back to the main menu (" + StackText(driver) + ")";
  return outcome.backInMenu;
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
