#include "app/MenuRoadSteps.h"

#include <string>

#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalHubOld.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/arsenal/BattleWeapons.h"
#include "meta/arsenal/ListViews.h"
#include "meta/items/ArsenalWeapon.h"
#include "meta/items/UpgradeScreensNew.h"
#include "meta/shop/BuyWeapon.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/screens/tutorials/TutorialLayers.h"

namespace menu_road {
namespace {

// The hint the menu tutorial shows, or "".
std::string Hint(MenuDriver& driver) {
  Ref<E_LTutorial> layer = driver.Layer<E_LTutorial>();
  if (!layer || !layer->C_LTutorial) return std::string();
  const C_LTutorial& tutorial = *layer->C_LTutorial;
  const int32_t shown = tutorial.ShownTut();
  if (shown < 0) return std::string();
  return TextOf(tutorial.tutObjs[static_cast<size_t>(shown)]->GetComponent<Text>());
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

}  // namespace

bool WalkMenuTutorial(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  MenuTutorialGuide guide;
  return WalkHints(driver, out, outcome, guide);
}

namespace {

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

}  // namespace

bool WalkTurretTutorial(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome) {
  TurretTutorialGuide guide;
  return WalkHints(driver, out, outcome, guide);
}

}  // namespace menu_road
