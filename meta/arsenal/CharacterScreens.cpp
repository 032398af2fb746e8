#include "meta/arsenal/CharacterScreens.h"

#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/physics/Collider.h"
#include "meta/arsenal/SelectCharacter.h"
#include "meta/preview/CharacterRender.h"
#include "meta/preview/TurretRender.h"
#include "services/download/AssetsManager.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/texts/UITextContent.h"

namespace {

// The character types a new player chooses between; the first stands in the centre.
constexpr const char* kSoldiers[] = {"Char1", "Char2", "Char3"};

void RegisterSelectCharacterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LSelectCharacter");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LSelectCharacter");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_SelectCharacter> screen = root->AddComponent<C_SelectCharacter>();
    screen->Version = T::AddText(root, "Version", Str(""));
    T::Place(screen->Version->GetGameObject(), {-700, -480}, {400, 50});
    T::Style(screen->Version, 24, Color::White());
    screen->SelectCharacterButton = T::AddButton(root, "SelectCharacterButton", UITextContent::GetI2(Str("ui_select")));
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
      soldier->GetTransform()->SetLocalEulerAngles(Vector3{0, 180, 0});
      soldier->AddComponent<BoxCollider>()->SetSize(Vector3{1, 2, 1});
      if (!screen->centerCharacter) screen->centerCharacter = soldier->GetTransform();
      x = x <= 0 ? -x + 3 : -x;  // 0, 3, -3
    }
    Ref<E_LSelectCharacter> entity = root->AddComponent<E_LSelectCharacter>();
    T::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}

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
  T::Place(g, E_LMainMenu::kSoldierAt, E_LMainMenu::kSoldierSize);
  Ref<C_CharacterRender> render = g->AddComponent<C_CharacterRender>();
  render->CharacterGroup = RectTransform::Create("CharacterGroup", g->GetTransform())->GetTransform();
  // The character camera in front of the soldier: the screens that show him take its picture
  // from the asset manager, which finds the camera by its tag.
  Ref<GameObject> camera = GameObject::Create("PivotCamera", g->GetTransform());
  camera->SetTag(AssetsManager::kCharacterCameraTag);
  camera->GetTransform()->SetLocalPosition(Vector3{0, 1, -10});
  camera->AddComponent<Camera>();
  Ref<GameObject> bar = RectTransform::Create("AssetBundleLoading", g->GetTransform());
  T::Place(bar, {0, -100}, {400, 30});
  render->assetBundleLoading = bar->AddComponent<AssetBundleLoading>();
  bar->SetActive(false);
  render->arsenalBtn = T::AddButton(g, "CharacterArsenalBtn", UITextContent::GetI2(Str("ui_weapon")));
  // The last of the row of gear buttons under the soldier.
  T::Place(render->arsenalBtn->GetGameObject(), {300, -170}, {190, 80});
  Ref<E_CharacterRender> entity = g->AddComponent<E_CharacterRender>();
  entity->Components = NewArray<Ref<VMF_UIComponent>>({render});
}

RoutePart Soldier() {
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = HostInChildren<C_CharacterRender>("C_CharacterRender");
  p.forwards = {{"ShowArsenal"}};
  p.queries = {{"GetAccount"}, {"GetProfile"}};
  p.relays = {{"OnWeaponEquippedChanged"},
              {"OnWeaponChange", "OnWeaponChanged"},
              {"LayerCreate"},
              {"LayerDestroy"},
              {"ShowCharacterInfo"}};
  return p;
}

// The turret rig under the menu's content: the group the background and the rig hang under, the
// rig's roots (turret, machine gun, launcher and the launcher's placeholder), the camera that draws
// them, the icon row (the generic slot, then one slot per machine gun of the configuration), the
// download bar and the offline sign (both hidden until needed) and the three arsenal buttons. The
// rig sits on the menu's layer itself, so the menu's entity drives it.
Ref<VMF_UIComponent> BuildTurretRig(const Ref<GameObject>& content) {
  using T = LayerTemplates;
  Ref<GameObject> g = RectTransform::Create("TurretRender", content->GetTransform());
  T::Place(g, E_LMainMenu::kSoldierAt, {800, E_LMainMenu::kSoldierSize.y});
  Ref<C_TurretRender> rig = g->AddComponent<C_TurretRender>();
  rig->CharacterGroup = RectTransform::Create("CharacterGroup", g->GetTransform())->GetTransform();
  rig->modelInstance = GameObject::Create("TurretRig", rig->CharacterGroup);
  Ref<MenuTurretEvent> roots = rig->modelInstance->AddComponent<MenuTurretEvent>();
  const Ref<Transform>& at = rig->modelInstance->GetTransform();
  roots->turretRoot = GameObject::Create("turretRoot", at)->GetTransform();
  roots->machineGunRoot = GameObject::Create("machineGunRoot", at)->GetTransform();
  roots->bzkGunRoot = GameObject::Create("bzkGunRoot", at)->GetTransform();
  roots->defaultBZK = GameObject::Create("defaultBZK", at);
  Ref<GameObject> camera = GameObject::Create("CharacterCamera", g->GetTransform());
  camera->GetTransform()->SetLocalPosition(Vector3{0, 1, -10});
  rig->CharacterCamera = camera->AddComponent<Camera>();
  Ref<GameObject> icons = RectTransform::Create("IconWeapon", g->GetTransform());
  T::Place(icons, {-250, 110}, {300, 80});
  rig->List_iconWeapon.push_back(T::AddPanel(icons, "Icon", Color(0.16f, 0.2f, 0.28f, 1)));
  if (List<int32_t> guns = ConfigDataHelper::GetMachineGuns()) {
    for (int32_t id : *guns) {
      Ref<Image> slot = T::AddPanel(icons, std::to_string(id), Color(0.16f, 0.2f, 0.28f, 1));
      rig->List_iconWeapon.push_back(slot);
    }
  }
  rig->ImageEffectClone = T::AddPanel(icons, "ImageEffectClone", Color::White());
  Ref<GameObject> bar = RectTransform::Create("AssetBundleLoading", g->GetTransform());
  T::Place(bar, {0, -100}, {400, 30});
  rig->assetBundleLoading = bar->AddComponent<AssetBundleLoading>();
  bar->SetActive(false);
  Ref<Text> offline = T::AddText(g, "E_OfflineMode", UITextContent::GetI2(Str("ui_no_network")));
  T::Place(offline->GetGameObject(), {0, -80}, {400, 50});
  offline->GetGameObject()->SetActive(false);
  rig->E_OfflineMode = offline->GetGameObject();
  struct Entry {
    const char* name;
    const char* caption;
    Ref<Button> C_TurretRender::*button;
    Vector2 at;
  };
  // A row under the rig, which the soldier's weapon button ends.
  const Entry buttons[] = {
      {"MachineGunArsenalBtn", "ui_arsenal_machine_gun", &C_TurretRender::arsenalBtn, {-300, -170}},
      {"RocketArsenalBtn", "ui_arsenal_launcher", &C_TurretRender::arsenalBtn2, {-100, -170}},
      {"TurretArsenalBtn", "ui_arsenal_turret", &C_TurretRender::arsenalBtn3, {100, -170}}};
  for (const Entry& e : buttons) {
    Ref<Button> b = T::AddButton(g, e.name, UITextContent::GetI2(Str(e.caption)));
    T::Place(b->GetGameObject(), e.at, {190, 80});
    rig.Get()->*e.button = b;
  }
  return rig;
}

RoutePart TurretRig() {
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = HostInChildren<C_TurretRender>("C_TurretRender");
  p.forwards = {{"ShowArsenalWithTab"}, {"ShowPopupNewFeed"}};
  p.queries = {{"GetAccount"}, {"GetProfile"}};
  p.relays = {{"OnWeaponEquippedChanged"},
              {"OnWeaponChange", "OnWeaponChanged"},
              {"OnTurretChanged"},
              {"LayerCreate"},
              {"LayerDestroy"},
              {"ShowTurretInfos"}};
  return p;
}

}  // namespace

const std::vector<const RouteSpec*>& CharacterScreens::Routes() {
  static const RouteSpec routes[] = {SelectCharacter()};
  static const std::vector<const RouteSpec*> all = {&routes[0]};
  return all;
}

const RoutePart& CharacterScreens::SoldierPart() {
  static const RoutePart part = Soldier();
  return part;
}

const RoutePart& CharacterScreens::TurretRigPart() {
  static const RoutePart part = TurretRig();
  return part;
}

void CharacterScreens::Register() {
  RegisterSelectCharacterTemplate();
  for (const RouteSpec* r : Routes()) MenuRoutes::Add(r);
  E_LMainMenu::AddPart(&BuildSoldier);
  MenuRoutes::AddPart(&SoldierPart());
  E_LMainMenu::AddPart(&BuildTurretRig);
  MenuRoutes::AddPart(&TurretRigPart());
}
