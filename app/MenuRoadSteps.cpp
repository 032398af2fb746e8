#include "app/MenuRoadSteps.h"

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"

namespace menu_road {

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
std::string PressablePath(MenuDriver& driver, const std::string& name, std::string layer) {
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

// The layer just under the top one (under the tutorial's overlay, the screen it guides), or "".
std::string UnderTop(MenuDriver& driver) {
  const std::vector<std::string> names = driver.StackNames();
  return names.size() > 1 ? names[names.size() - 2] : std::string();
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

}  // namespace menu_road
