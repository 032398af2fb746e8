#include "app/MenuRoadSteps.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace menu_road {
namespace {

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

}  // namespace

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

}  // namespace menu_road
