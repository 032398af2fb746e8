/*
 * Sets up two pieces of the menu: the screen where a new player picks a soldier, and the soldier
 * preview inside the main menu. Each piece pairs a builder, which creates the objects and
 * components, with a routing description, which names the operations, queries and messages that
 * pass between the component and the rest of the program. Register installs both pairs. The
 * descriptions are static objects handed out by address, and the preview's routing relies on its
 * builder having put the render component somewhere under the menu layer.
 */
#include "meta/CharacterScreens.h"

#include <string>

#include "engine/physics/Collider.h"
#include "meta/CharacterRender.h"
#include "meta/SelectCharacter.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/screens/MainMenu.h"

namespace {

// The character types a new player chooses between; the first stands in the centre.
constexpr const char* kSoldiers[] = {"Char1", "Char2", "Char3"};

void RegisterSelectCharacterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LSelectCharacter");
  // Makes a repeated call harmless and keeps a template that already stands under this path.
  if (Templates::Contains(path)) return;
  // The objects are not created here but each time the registered function runs, so it captures
  // nothing and reaches only constants and static helpers.
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LSelectCharacter");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_SelectCharacter> screen = root->AddComponent<C_SelectCharacter>();
    screen->Version = T::AddText(root, "Version", Str(""));
    T::Place(screen->Version->GetGameObject(), {-700, -480}, {400, 50});
    T::Style(screen->Version, 24, Color::White());
    screen->SelectCharacterButton = T::AddButton(root, "SelectCharacterButton", Str("Select"));
    T::Place(screen->SelectCharacterButton->GetGameObject(), {0, -400}, {320, 110});
    // The selection scene: the soldiers side by side in front of the model camera, each with a
    // collider for the taps.
    Ref<GameObject> scene = GameObject::Create("SelectScene", root->GetTransform());
    Ref<GameObject> camera = GameObject::Create("ModelCamera", scene->GetTransform());
    camera->GetTransform()->SetLocalPosition(Vector3{0, 1, -10});
    screen->ModelCamera = camera->AddComponent<Camera>();
    float x = 0;
    for (const char* name : kSoldiers) {
      Ref<GameObject> soldier = GameObject::Create(name, scene->GetTransform());
      soldier->GetTransform()->SetLocalPosition(Vector3{x, 1, 0});
      // The camera stands at z -10 and the soldiers at z 0, so the half turn makes them face it.
      soldier->GetTransform()->SetLocalEulerAngles(Vector3{0, 180, 0});
      // The boxes are 1 wide and the soldiers 3 apart, which leaves a gap of 2 between neighbours,
      // so a tap meets one soldier at most.
      soldier->AddComponent<BoxCollider>()->SetSize(Vector3{1, 2, 1});
      // Only the first pass finds this empty, so the order of kSoldiers decides who stands in the
      // centre.
      if (!screen->centerCharacter) screen->centerCharacter = soldier->GetTransform();
      // Places alternate outwards: a value of 0 or less flips its sign and adds 3, a positive one
      // only flips. A fourth name would get 6 and a fifth -6.
      x = x <= 0 ? -x + 3 : -x;  // 0, 3, -3
    }
    Ref<E_LSelectCharacter> entity = root->AddComponent<E_LSelectCharacter>();
    T::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}

// The operation and query names are plain strings, so a renamed method has to be changed here too;
// the compiler does not notice a mismatch.
RouteSpec SelectCharacter() {
  RouteSpec r{};
  r.name = "SelectCharacter";
  r.layerName = "E_LSelectCharacter";
  r.type = LayerType::Of<E_LSelectCharacter>();
  r.host = HostOf<C_SelectCharacter>("C_SelectCharacter");
  r.showOperations = {"ShowSelectCharacter"};
  r.hideOperation = "HideSelectCharacter";
  // The screen closes itself through its own request, not a layer HideThis.
  r.closeMain = false;
  r.closeBase = false;
  // The hide request leads to the same HideSelectCharacter that hideOperation names, so both ways
  // of closing end in one method.
  r.forwards = {{"RequestShow_CreateNameRegion", "ShowCreateNameRegion"},
                {"RequestHide_SelectCharacter", "HideSelectCharacter"}};
  r.queries = {{"GetGameVersion", "GetCurrentGameVersion"}, {"UpdateCharacterType"}, {"GetAccount"}};
  return r;
}

// The soldier preview under the menu's content: the group the soldier hangs under, the download
// bar (hidden until a package downloads) and the button that opens the arsenal on his weapon.
void BuildSoldier(const Ref<GameObject>& content) {
  using T = LayerTemplates;
  Ref<GameObject> g = RectTransform::Create("CharacterRender", content->GetTransform());
  T::Place(g, {0, 80}, {600, 560});
  Ref<C_CharacterRender> render = g->AddComponent<C_CharacterRender>();
  render->CharacterGroup = RectTransform::Create("CharacterGroup", g->GetTransform())->GetTransform();
  Ref<GameObject> bar = RectTransform::Create("AssetBundleLoading", g->GetTransform());
  T::Place(bar, {0, -240}, {400, 30});
  render->assetBundleLoading = bar->AddComponent<AssetBundleLoading>();
  bar->SetActive(false);
  render->arsenalBtn = T::AddButton(g, "CharacterArsenalBtn", Str("Weapon"));
  T::Place(render->arsenalBtn->GetGameObject(), {220, -200}, {200, 80});
  Ref<E_CharacterRender> entity = g->AddComponent<E_CharacterRender>();
  // The entity lists the render as its component, so the render has to exist before this line.
  entity->Components = NewArray<Ref<VMF_UIComponent>>({render});
}

// The render's sets are not layer sets: the host finds the render anywhere under the menu.
RouteHost SoldierHost() {
  RouteHost h;
  h.component = "C_CharacterRender";
  h.sets = [](const Ref<E_VMF_UI_Layer>& layer, SetHandle& out, SetHandle& in) {
    // Both handles are emptied first, so a missing layer or render leaves empty sets and not those
    // of an earlier lookup.
    out = {};
    in = {};
    // The true argument includes inactive objects, so the render is found even while its part of
    // the menu is hidden.
    Ref<C_CharacterRender> render = layer ? layer->GetComponentInChildren<C_CharacterRender>(true) : nullptr;
    if (!render) return;
    out = SetOf(render->SocketO);
    in = SetOf(render->SocketI);
  };
  return h;
}

RoutePart Soldier() {
  RoutePart p{};
  // The part names the main menu's layer, since the preview has no layer of its own.
  p.layerName = "E_LMainMenu";
  p.host = SoldierHost();
  p.forwards = {{"ShowArsenal"}};
  p.queries = {{"GetAccount"}, {"GetProfile"}};
  p.relays = {{"OnWeaponEquippedChanged"},
              {"OnWeaponChange", "OnWeaponChanged"},
              {"LayerCreate"},
              {"LayerDestroy"},
              {"ShowCharacterInfo"}};
  return p;
}

}  // namespace

const std::vector<const RouteSpec*>& CharacterScreens::Routes() {
  static const RouteSpec routes[] = {SelectCharacter()};
  // Points into the static array above it, which must be initialised first. Both live until the
  // program ends, so the pointers given to MenuRoutes stay valid.
  static const std::vector<const RouteSpec*> all = {&routes[0]};
  return all;
}

const RoutePart& CharacterScreens::SoldierPart() {
  static const RoutePart part = Soldier();
  return part;
}

void CharacterScreens::Register() {
  RegisterSelectCharacterTemplate();
  for (const RouteSpec* r : Routes()) MenuRoutes::Add(r);
  // Builder and routing part belong together: the host in SoldierPart finds nothing unless
  // BuildSoldier has added the render to the menu.
  E_LMainMenu::AddPart(&BuildSoldier);
  MenuRoutes::AddPart(&SoldierPart());
}
