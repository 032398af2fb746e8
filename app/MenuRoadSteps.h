#pragma once
// What the road through the menus shares between its parts (the road itself, the tutorial walks,
// the end screen and the popups): reading what screens say and pressing what they show.
#include <ostream>
#include <string>

#include "app/MenuRoad.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/headless/MenuDriver.h"
#include "ui/shell/Layer.h"

namespace menu_road {

// Presses in the first second after a scene load are ignored by the menus' start controls.
inline constexpr float kStartGuard = 1.05f;

// What the menus show, in words: a text's line, the layer stack, a layer's lines, the dialog on
// top, a popup's opening lines, what a layer offers to press.
std::string TextOf(const Ref<Text>& t);
std::string StackText(MenuDriver& driver);
std::string LayerText(const Ref<GameObject>& layer);
std::string DialogText(MenuDriver& driver);
std::string Opening(const std::string& said);
std::string Offers(MenuDriver& driver, const std::string& layer);

// Where controls stand, as a press names them: a control under its layer; the shown control on the
// named layer (the top one by default) whose path ends in `name`, or ""; the layer under the top.
std::string PathOn(const Ref<E_VMF_UI_Layer>& layer, const Ref<GameObject>& control);
std::string PressablePath(MenuDriver& driver, const std::string& name, std::string layer = {});
std::string UnderTop(MenuDriver& driver);

// A press through the menus' driver; false, with the refusal in `outcome`, when it is not taken.
bool Press(MenuDriver& driver, const std::string& path, MenuRoad::Outcome& outcome);

// A touch as a player makes it in the battle's scene: what lies over a shown control's middle
// ("" when the touch reaches it), the touch itself, and whether an object is shown.
std::string Over(const Ref<GameObject>& target);
bool Tap(const Ref<Button>& control, const std::string& what, MenuRoad::Outcome& outcome);
bool Shown(const Ref<GameObject>& g);

// The guided tutorials of the menus, followed hint by hint.
bool WalkMenuTutorial(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome);
bool WalkTurretTutorial(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome);

// The battle's end screen answered until it leaves for the menus.
bool LeaveTheEndScreen(MenuDriver& driver, bool won, float seconds, std::ostream& out, MenuRoad::Outcome& outcome);

// The popups over the road's screens answered, and the way back to the main menu after a battle.
bool AnswerPopups(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome);
bool BackToTheMainMenu(MenuDriver& driver, std::ostream& out, MenuRoad::Outcome& outcome);

}  // namespace menu_road
