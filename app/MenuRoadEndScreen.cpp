#include "app/MenuRoadSteps.h"

#include <string>

#include "battle/hud/UIManager.h"
#include "battle/result/UIEndGame.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/tutorials/TutorialLayers.h"

namespace menu_road {
namespace {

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

}  // namespace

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

}  // namespace menu_road
