/*
 * Supplies the item previews with model templates and builds those models in code. The app's
 * source forwards each request to the scene's asset manager through a switch on the item kind, and
 * answers false, null or nothing when there is no manager. The builder assembles a node tree per
 * kind and id; the templates are registered under names derived from both, so naming and building
 * have to stay in step. Active() ties the halves together: before handing out the app's source it
 * registers a factory for the configured models, because a package refers to its models by factory
 * name.
 */
#include "meta/preview/MenuModels.h"

#include <utility>

#include "battle/player/WeaponParts.h"
#include "battle/pool/ObjectPool.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "meta/preview/CharacterRender.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/Render3D.h"
#include "services/download/AssetsManager.h"

namespace {

// The weapon that comes with the app has its menu model among the packaged resources, in its
// class's folder, where the asset manager looks it up; it is placed there before the first look.
void EnsurePackagedWeapon(int32_t id) {
  // Ids other than 26 and 38 leave here, since their models arrive in packages and need no entry
  // among the resources.
  if (!IsPackagedMenuModel(MenuModelKind::Weapon, id)) return;
  // The key is the class folder joined directly to the model name, such as "Weapon26"; no
  // separator is added here.
  const std::string path = std::string(ConfigDataHelper::GetResourceFeatureWeaponFolder(id).ValueOr("")) +
                           MenuModelTemplates::Name(MenuModelKind::Weapon, id);
  // This runs on every lookup of a packaged weapon, so the check keeps the registration to one per
  // path. The closure captures only the id and builds the model when the template is asked for.
  if (!Templates::Contains(path))
    Templates::Register(path, [id] { return MenuModelTemplates::Build(MenuModelKind::Weapon, id); });
}

// The app's source: the asset manager of the scene (nothing while there is none).
class AssetsMenuModels final : public MenuModelSource {
 public:
  // These checks are static calls, so unlike the methods below this one has no test for a manager
  // instance. The soldiers share one package, which is why the character case drops the id.
  bool HavePackage(MenuModelKind kind, int32_t id) override {
    switch (kind) {
      case MenuModelKind::Weapon:
        return AssetsManager::HaveFmWeapon(id);
      case MenuModelKind::Armor:
        return AssetsManager::HaveFmArmor(id);
      case MenuModelKind::Turret:
        return AssetsManager::HaveFmTurret(id);
      case MenuModelKind::Scope:
        return AssetsManager::HaveFmScope(id);
      case MenuModelKind::Character:
        return AssetsManager::HaveFmCharacter();
      case MenuModelKind::Supporter:
        return AssetsManager::HaveFmSupporter(id);
      // Here the default stands for ammunition. A kind added to the enum without its own case
      // would be treated as ammunition in this switch and in the download and listener switches
      // below.
      default:
        return AssetsManager::HaveFmAmmo(id);
    }
  }
  // Without a manager nothing can be queued, so the answer is false rather than an error. Scopes
  // and characters are asked about without an id, as one package each.
  bool HaveDownload(MenuModelKind kind, int32_t id) override {
    Ref<AssetsManager> a = AssetsManager::Instance();
    if (!a) return false;
    switch (kind) {
      case MenuModelKind::Weapon:
        return a->HaveFmWeaponDownload(id);
      case MenuModelKind::Armor:
        return a->HaveFmArmorDownload(id);
      case MenuModelKind::Turret:
        return a->HaveFmTurretDownload(id);
      case MenuModelKind::Scope:
        return a->HaveFmScopeDownload();
      case MenuModelKind::Character:
        return a->HaveFmCharacterDownload();
      case MenuModelKind::Supporter:
        return a->HaveFmSupporterDownload(id);
      default:
        return a->HaveFmAmmoDownload(id);
    }
  }
  // The result tells whether the request was started, not whether the package has arrived;
  // progress reaches the caller through the listeners.
  bool Download(MenuModelKind kind, int32_t id) override {
    Ref<AssetsManager> a = AssetsManager::Instance();
    if (!a) return false;
    switch (kind) {
      case MenuModelKind::Weapon:
        return a->DownloadAssetBundleFmWeaponById(id);
      case MenuModelKind::Armor:
        // For armour, scopes and characters true means only that the request was handed to the
        // manager; the other kinds pass on the manager's own answer.
        a->DownloadAssetBundleFmArmorById(id);
        return true;
      case MenuModelKind::Turret:
        return a->DownloadAssetBundleFmTurretById(id);
      case MenuModelKind::Scope:
        a->DownloadAssetBundleFmScope();
        return true;
      case MenuModelKind::Character:
        a->DownloadAssetBundleFmCharacter();
        return true;
      case MenuModelKind::Supporter:
        return a->DownloadAssetBundleFmSupporterById(id);
      default:
        return a->DownloadAssetBundleFmAmmoById(id);
    }
  }
  // With no manager the listener is dropped and will hear nothing, so a caller cannot count on a
  // first progress value.
  void AddListener(MenuModelKind kind, int32_t id, Listener l) override {
    Ref<AssetsManager> a = AssetsManager::Instance();
    if (!a) return;
    switch (kind) {
      case MenuModelKind::Weapon:
        a->AddWeaponListener(id, std::move(l));
        break;
      case MenuModelKind::Armor:
        a->AddArmorListener(id, std::move(l));
        break;
      case MenuModelKind::Turret:
        a->AddTurretListener(id, std::move(l));
        break;
      case MenuModelKind::Scope:
        a->AddScopeListener(id, std::move(l));
        break;
      case MenuModelKind::Character:
        // The soldiers' package has no item id to listen by, so it is addressed by its bundle
        // name; RemoveListener has to use the same name.
        a->AddBundleListener(AssetBundleName::FMCharacter, std::move(l));
        break;
      case MenuModelKind::Supporter:
        a->AddSupporterListener(id, std::move(l));
        break;
      default:
        a->AddAmmoListener(id, std::move(l));
        break;
    }
  }
  // Mirrors AddListener case by case: a listener has to be removed with the same kind and id it
  // was added with, as those choose the manager's list. Changing one switch means changing the
  // other.
  void RemoveListener(MenuModelKind kind, int32_t id, const Listener& l) override {
    Ref<AssetsManager> a = AssetsManager::Instance();
    if (!a) return;
    switch (kind) {
      case MenuModelKind::Weapon:
        a->RemoveWeaponListener(id, l);
        break;
      case MenuModelKind::Armor:
        a->RemoveArmorListener(id, l);
        break;
      case MenuModelKind::Turret:
        a->RemoveTurretListener(id, l);
        break;
      case MenuModelKind::Scope:
        a->RemoveScopeListener(id, l);
        break;
      case MenuModelKind::Character:
        a->RemoveBundleListener(AssetBundleName::FMCharacter, l);
        break;
      case MenuModelKind::Supporter:
        a->RemoveSupporterListener(id, l);
        break;
      default:
        a->RemoveAmmoListener(id, l);
        break;
    }
  }
  // Does not consult IsPackagedMenuModel: weapon, turret and ammunition ids go to the manager as
  // they are. Armour, scopes, characters and supporters get null. The ammunition type matters for
  // ammunition only.
  Ref<GameObject> Packaged(MenuModelKind kind, int32_t id, int32_t ammoType) override {
    Ref<AssetsManager> a = AssetsManager::Instance();
    if (!a) return nullptr;
    switch (kind) {
      case MenuModelKind::Weapon:
        // Has to come before the lookup, which finds the weapon by the path registered here.
        EnsurePackagedWeapon(id);
        return a->GetPrefabFmWeaponById(id);
      case MenuModelKind::Turret:
        return a->GetPrefabFmTurretById(id);
      case MenuModelKind::Ammo:
        // The ammunition lookup reports a missing entry by throwing, and only that error is turned
        // into null; other exceptions still reach the caller.
        try {
          return a->GetPrefabFmAmmoById(id, ammoType);
        } catch (const KeyNotFoundError&) {
          return nullptr;  // a kind the ammunition package lacks shows nothing
        }
      default:
        return nullptr;
    }
  }
  // Weapons are fetched asynchronously, while the other kinds call the delivery before this method
  // returns. A caller therefore needs its state ready before the call, and must cope with an
  // answer that comes inside it as well as one that comes later.
  void FromPackage(MenuModelKind kind, int32_t id, Delivery delivery) override {
    Ref<AssetsManager> a = AssetsManager::Instance();
    // The caller is still answered, with null, so a preview waiting for its model is not left
    // hanging.
    if (!a) return delivery(nullptr);
    switch (kind) {
      case MenuModelKind::Weapon:
        a->GetBundlePrefabFmWeaponByIdAsync(id, std::move(delivery));
        break;
      case MenuModelKind::Armor:
        delivery(a->GetBundlePrefabFmArmorById(id));
        break;
      case MenuModelKind::Turret:
        delivery(a->GetBundlePrefabFmTurretById(id));
        break;
      case MenuModelKind::Supporter:
        delivery(a->GetBundlePrefabFmSupporterById(id));
        break;
      // Scopes, characters and ammunition are not served this way: soldiers come through
      // Character() and ammunition through Packaged().
      default:
        delivery(nullptr);
        break;
    }
  }
};

// These words become part of the template and factory names, so changing one breaks the match with
// packages that name the old factory. Note the short form for characters, which gives "Char1".
const char* Prefix(MenuModelKind kind) {
  switch (kind) {
    case MenuModelKind::Weapon:
      return "Weapon";
    case MenuModelKind::Armor:
      return "Armor";
    case MenuModelKind::Turret:
      return "Turret";
    case MenuModelKind::Scope:
      return "Scope";
    case MenuModelKind::Character:
      return "Char";
    case MenuModelKind::Supporter:
      return "Supporter";
    default:
      return "Ammo";
  }
}

// The part nodes of a weapon model, by the names the part screens look them up with.
const std::pair<const char*, Ref<Transform> C_TPSAccessoryPath::*> kPartNodes[] = {
    {"DN", &C_TPSAccessoryPath::DN},         {"D", &C_TPSAccessoryPath::D},
    {"TS", &C_TPSAccessoryPath::TS},         {"BS", &C_TPSAccessoryPath::BS},
    {"ON", &C_TPSAccessoryPath::ON},         {"BD", &C_TPSAccessoryPath::BD},
    {"TN", &C_TPSAccessoryPath::TN},         {"GT", &C_TPSAccessoryPath::GT},
    {"Rocket", &C_TPSAccessoryPath::Rocket}, {"Poison", &C_TPSAccessoryPath::Poison},
    {"Fire", &C_TPSAccessoryPath::Fire},     {"Full", &C_TPSAccessoryPath::Full}};

// The accessory mounts of a weapon model, one per accessory type, and the close-up the equip screen
// gives each: the model moves so that the mount comes before the camera, enlarged.
struct AccessoryMount {
  // Becomes the name of the scene node, so it is data that lookups by name can depend on, spelling
  // included.
  const char* name;
  // Pointers to members let one loop fill a different field for each row: this one the mount's
  // transform, the next two the close-up's position and scale.
  Ref<Transform> C_TPSAccessoryPath::*node;
  Vector3 ViewItemController::*view;
  Vector3 ViewItemController::*viewScale;
  // The mount's place relative to the centre node "TT". The close-up position is derived from it,
  // so the two cannot drift apart when a row is edited.
  Vector3 at;
};
const AccessoryMount kAccessoryMounts[] = {{"suppessor",
                                            &C_TPSAccessoryPath::suppessor,
                                            &ViewItemController::SuppessorViewPositon,
                                            &ViewItemController::SuppessorViewScale,
                                            {0.6f, 0.02f, 0}},
                                           {"flashLight",
                                            &C_TPSAccessoryPath::flashLight,
                                            &ViewItemController::flashLightViewPositon,
                                            &ViewItemController::flashLightViewScale,
                                            {0.3f, -0.04f, 0.05f}},
                                           {"magazine",
                                            &C_TPSAccessoryPath::magazine,
                                            &ViewItemController::MagazineViewPositon,
                                            &ViewItemController::MagazineViewScale,
                                            {0.05f, -0.15f, 0}},
                                           {"charm",
                                            &C_TPSAccessoryPath::charm,
                                            &ViewItemController::CharmViewPositon,
                                            &ViewItemController::CharmViewScale,
                                            {-0.25f, -0.05f, 0.04f}},
                                           {"specialAccessories",
                                            &C_TPSAccessoryPath::specialAccessories,
                                            &ViewItemController::SpecialAccessoriesViewPositon,
                                            &ViewItemController::SpecialAccessoriesViewScale,
                                            {0.1f, 0.1f, 0}}};

// Needs path.TT to exist already, since the mounts are created beneath it. The close-up position
// is the negated mount position: the first row's (0.6, 0.02, 0) gives (-0.6, -0.02, 0), which
// brings that mount to the origin when the model is shifted by it. All mounts share the scale 1.6.
void AddAccessoryMounts(const Ref<GameObject>& root, C_TPSAccessoryPath& path) {
  Ref<ViewItemController> view = root->AddComponent<ViewItemController>();
  for (const AccessoryMount& m : kAccessoryMounts) {
    Ref<GameObject> node = GameObject::Create(m.name, path.TT);
    node->GetTransform()->SetLocalPosition(m.at);
    // Member access binds tighter than the pointer-to-member operator, so m.node is read first and
    // then applied to path.
    path.*m.node = node->GetTransform();
    (*view).*m.view = Vector3{-m.at.x, -m.at.y, -m.at.z};
    (*view).*m.viewScale = Vector3{1.6f, 1.6f, 1.6f};
  }
}

// The part holders of a weapon model: a node per level of each part the menus show or hide,
// under "Parts"; which pose set the soldier takes for the weapon is the model's own data.
void AddPartHolders(const Ref<GameObject>& root, int32_t id) {
  using T = Korvane::ConfigData::Enums::AccessoryType;
  // The holders take plain integers, so the enum values are converted one by one.
  std::vector<int32_t> slots;
  for (T slot : {T::Muzzle, T::Ammo, T::Body, T::Grip, T::Scope, T::Magazine, T::Rocket})
    slots.push_back(static_cast<int32_t>(slot));
  // The animator index is the id's parity: weapon 26 gets 0 and weapon 27 gets 1. That is the
  // index range of the two pose sets BuildSoldier adds, so a third pose would stay unused until
  // this rule changes.
  WeaponParts::AddHolders(root, slots, 3)->AnimatorIndex = id % 2;
}

// The menu's soldier: the weapon root in his hands and an animator whose idle clip carries the
// random view, with one pose set per weapon animation index.
Ref<GameObject> BuildSoldier(const std::string& name) {
  // The controller is created first because both the animator and the pose overrides refer to it.
  Ref<GameObject> root = GameObject::Create(name);
  auto controller = std::make_shared<AnimatorController>(name);
  // The integer parameter belongs to the base controller, which the pose overrides are built on.
  controller->AddInt("View");
  controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<AnimationClip>("Idle", 3.0f, WrapMode::Loop));
  Ref<Animator> animator = root->AddComponent<Animator>(controller);
  Ref<MenuCharacterEvent> event = root->AddComponent<MenuCharacterEvent>();
  event->weaponRoot = GameObject::Create("WeaponRoot", root->GetTransform())->GetTransform();
  event->anim = animator;
  // Three chances that add up to 1, so a change to one of them has to be balanced in the others.
  event->probabilities = NewArray<float>({0.5f, 0.3f, 0.2f});
  for (const char* pose : {"Rifle", "Sniper"}) {
    // An override keeps the states of the shared controller and swaps only the clip of "Idle",
    // giving "IdleRifle" at index 0 and "IdleSniper" at index 1. The order of the pose names is
    // therefore part of the contract.
    auto over = std::make_shared<AnimatorOverrideController>(controller, pose);
    over->Set("Idle", std::make_shared<AnimationClip>(std::string("Idle") + pose, 3.0f, WrapMode::Loop));
    event->overrideController.push_back(over);
  }
  return root;
}

}  // namespace

// Virtual with a default, so an installed source that overrides only the pure virtual methods
// still takes its backgrounds from the asset manager. Null means there is no manager or no such
// model.
Ref<GameObject> MenuModelSource::Background(int32_t id) {
  Ref<AssetsManager> a = AssetsManager::Instance();
  if (!a) return nullptr;
  // The first background comes with the app; the others come in their packages.
  return id == 1 ? a->GetPrefabBackgroundById(1) : a->GetBundlePrefabBackgroundById(id);
}

// Looks the soldier up by full template name rather than by id, and gives null when there is no
// manager.
Ref<GameObject> MenuModelSource::Character(const std::string& name) {
  Ref<AssetsManager> a = AssetsManager::Instance();
  return a ? a->GetBundlePrefabFmCharacterById(name) : nullptr;
}

// An installed source wins and returns before any factory is registered. Otherwise one shared
// instance is created on first use and kept, while the registration is attempted on every call, so
// a configuration loaded or replaced later is picked up at the next preview.
std::shared_ptr<MenuModelSource> MenuModelSource::Active() {
  if (std::shared_ptr<MenuModelSource> installed = Current()) return installed;
  static const std::shared_ptr<MenuModelSource> assets = std::make_shared<AssetsMenuModels>();
  // The packages a preview is about to open bind their templates to the configured models' code.
  MenuModelTemplates::RegisterPackageFactories();
  return assets;
}

// For example turret 3 gives "MenuModels.Turret3". Registration and packages meet on this exact
// string.
std::string MenuModelTemplates::FactoryName(MenuModelKind kind, int32_t id) { return "MenuModels." + Name(kind, id); }

void MenuModelTemplates::RegisterPackageFactories() {
  // The code is registered with the engine: done once per configuration and engine (a new engine
  // lacks the first factory registered).
  static std::weak_ptr<Korvane::ConfigData::GameConfig> registeredFor;
  // The first factory name serves as a probe: if the engine no longer knows it, the whole set is
  // registered again.
  static std::string first;
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data.Load();
  // A missing configuration returns without recording anything, so a later call tries again. The
  // work is skipped only if both the configuration object is the same and the probe is still
  // known.
  if (!config || (registeredFor.lock() == config.Shared() && AssetFactories::HasTemplate(first))) return;
  // The record is a weak pointer, so remembering a configuration does not keep it alive after it
  // is replaced.
  registeredFor = config.Shared();
  // Cleared so that the probe is taken from the new configuration's models and not from the
  // previous one's.
  first.clear();
  auto registerAll = [](MenuModelKind kind, const List<int32_t>& ids) {
    // A list the configuration lacks is skipped, and the other kinds are still registered.
    if (!ids) return;
    for (int32_t id : *ids) {
      const std::string factory = FactoryName(kind, id);
      // After a configuration change many ids may already have their factory, and those are kept.
      // They stay valid because the closure holds only kind and id, nothing of the old
      // configuration.
      if (!AssetFactories::HasTemplate(factory))
        AssetFactories::RegisterTemplate(factory, [kind, id] { return Build(kind, id); });
      // Set even when the factory was already there, since the probe needs any name that is now
      // registered.
      if (first.empty()) first = factory;
    }
  };
  // The configuration holds weapon records rather than ids, so the ids are collected first,
  // skipping null records, and the same helper can serve all four kinds.
  List<int32_t> weapons = NewList<int32_t>();
  if (config->Weapons)
    for (const Ref<Korvane::ConfigData::Models::Weapon>& w : *config->Weapons)
      if (w) weapons->push_back(w->Id);
  registerAll(MenuModelKind::Weapon, weapons);
  registerAll(MenuModelKind::Armor, ConfigDataHelper::GetArmors());
  registerAll(MenuModelKind::Turret, ConfigDataHelper::GetAllTurretId());
  registerAll(MenuModelKind::Supporter, ConfigDataHelper::GetAllSupporterId());
}

// Ammunition is packaged whatever its id. Scopes go by weapon id, which is why they repeat the ids
// 26 and 38 of the weapons; the two pairs should be changed together.
bool IsPackagedMenuModel(MenuModelKind kind, int32_t id) {
  return (kind == MenuModelKind::Weapon && (id == 26 || id == 38)) || (kind == MenuModelKind::Turret && id == 1) ||
         kind == MenuModelKind::Ammo || (kind == MenuModelKind::Scope && (id == 26 || id == 38));
}

// The type is appended for ammunition only: weapon 12 with type 9 is still "Weapon12", while
// ammunition 12 with type 9 is "Ammo12_9".
std::string MenuModelTemplates::Name(MenuModelKind kind, int32_t id, int32_t ammoType) {
  std::string name = Prefix(kind) + std::to_string(id);
  if (kind == MenuModelKind::Ammo) name += "_" + std::to_string(ammoType);
  return name;
}

// Creates a new tree on each call and registers nothing; Register and the package factories call
// it when a template is needed. The silencer flag has an effect on weapons only.
Ref<GameObject> MenuModelTemplates::Build(MenuModelKind kind, int32_t id, bool silencer) {
  // Soldiers leave here, so they have none of the parts added below: no pool item, no centre node,
  // no placement numbers.
  if (kind == MenuModelKind::Character) return BuildSoldier(Name(kind, id));
  Ref<GameObject> root = GameObject::Create(Name(kind, id));
  // The body a preview's camera sees; its box stands in for the model's mesh.
  root->AddComponent<MeshRenderer>();
  Ref<ObjectPool_Item> item = root->AddComponent<ObjectPool_Item>();
  // Each model sits a little differently in each view; the numbers are the model's own data.
  float k = static_cast<float>(id % 10) * 0.01f;
  // The offset k comes from the last digit of the id, between 0 and 0.09. Weapon 26 has k = 0.06,
  // so it sits at y 0.06 in the main menu, at x 0.16 in the arsenal and at x -0.26 there with a
  // silencer.
  item->PositionMainMenu = Vector3{0, k, 0};
  item->RotationMainMenu = Vector3{0, 180, 0};
  item->PositionArsenal = Vector3{0.1f + k, 0, 0};
  item->RotationArsenal = Vector3{0, 90, 0};
  item->ScaleArsenal = Vector3{1.5f, 1.5f, 1.5f};
  item->PositionArsenalSilencer = Vector3{-0.2f - k, 0, 0};
  item->RotationArsenalSilencer = Vector3{0, 90, 0};
  item->ScaleArsenalSilencer = Vector3{1.2f, 1.2f, 1.2f};
  item->PositionAccessory = Vector3{0, 0, 0.5f};
  item->PositionAccessorySilencer = Vector3{-0.1f, 0, 0.5f};

  Ref<C_TPSAccessoryPath> path = root->AddComponent<C_TPSAccessoryPath>();
  // The centre node has to be made before the part nodes, which are parented to it below.
  path->TT = GameObject::Create("TT", root->GetTransform())->GetTransform();
  // Where the detail screens' upgrade markers float: above the model for upgrade all, in front of
  // it for one step.
  const bool whole = kind == MenuModelKind::Turret || kind == MenuModelKind::Armor || kind == MenuModelKind::Supporter;
  // Ammunition and scopes get no upgrade markers.
  if (whole || kind == MenuModelKind::Weapon) {
    path->StepByStep = GameObject::Create("StepByStep", path->TT)->GetTransform();
    path->StepByStep->SetLocalPosition(Vector3{0, 0.1f, 0.3f});
  }
  // Weapons are left out because their "Full" node is made by the part loop below; adding them
  // here would give them two.
  if (whole) {
    path->Full = GameObject::Create("Full", path->TT)->GetTransform();
    path->Full->SetLocalPosition(Vector3{0, 0.5f, 0});
  }
  if (kind == MenuModelKind::Weapon) {
    float x = 0;
    // The table supplies both the node's name and the field that keeps it, so a part added to the
    // table needs no further code here.
    for (const auto& [name, member] : kPartNodes) {
      Ref<GameObject> node = GameObject::Create(name, path->TT);
      // x grows before it is used, so the first node, "DN", stands at 0.1 and each next one 0.1
      // further along; no part node coincides with the centre.
      node->GetTransform()->SetLocalPosition(Vector3{x += 0.1f, 0, 0});
      // PartsCamera::PathMove reads the field of view and camera position from this component, in
      // preference to its own table.
      node->AddComponent<WeaponAccessoryViewer>();
      (*path).*member = node->GetTransform();
    }
    // Without the flag the field is left untouched, so code reading the pool item should expect
    // that there may be no silencer object.
    if (silencer) item->silencerObj = GameObject::Create("Silencer", path->TT);
    AddAccessoryMounts(root, *path);
    AddPartHolders(root, id);
  } else if (kind == MenuModelKind::Supporter) {
    // A helicopter's two weapon forms: plain missiles and rockets, the first shown.
    Ref<SupporterFMLevel> level = root->AddComponent<SupporterFMLevel>();
    // The order matters: the plain missile comes first and stays active, and the last entry, the
    // rocket, is switched off.
    level->missles.push_back(GameObject::Create("Missile", path->TT));
    level->missles.push_back(GameObject::Create("Rocket", path->TT));
    level->missles.back()->SetActive(false);
  } else if (kind == MenuModelKind::Turret) {
    // The list has to be created before the loop pushes into it.
    Ref<WeaponPosition> mounts = root->AddComponent<WeaponPosition>();
    mounts->positions = NewList<Ref<Transform>>();
    // Every menu turret takes the machine guns of the catalogue on one mount each.
    for (int32_t weapon : {26, 12, 27, 30, 31}) {
      // The mount is named like the weapon's own template, "Weapon26" for id 26, and hangs from
      // the root rather than from the centre node.
      Ref<GameObject> mount = GameObject::Create("Weapon" + std::to_string(weapon), root->GetTransform());
      // The mounts all share one spot, so whichever gun is shown sits in the same place on the
      // turret.
      mount->GetTransform()->SetLocalPosition(Vector3{0, 1.0f, 0.2f});
      mounts->positions->push_back(mount->GetTransform());
    }
    // The turret's firing sound, off until the screen showing the turret routes and enables it.
    Ref<GameObject> sound = GameObject::Create("WeaponSound", root->GetTransform());
    // The sound gets a node of its own, so the event component and its audio source sit together,
    // apart from the turret's body.
    Ref<WeaponAnimationEvent> firing = sound->AddComponent<WeaponAnimationEvent>();
    firing->WeaponAudioSource = sound->AddComponent<AudioSource>();
    firing->SetEnabled(false);
  }
  return root;
}

// The name is the only key, and the silencer flag is not part of it: the first registration of a
// name settles how it is built, and later calls return that prototype. A repeated call is
// therefore cheap and does not replace a template in use.
Ref<GameObject> MenuModelTemplates::Register(MenuModelKind kind, int32_t id, bool silencer, int32_t ammoType) {
  std::string name = Name(kind, id, ammoType);
  if (!Templates::Contains(name)) Templates::Register(name, [kind, id, silencer] { return Build(kind, id, silencer); });
  return Templates::Get(name);
}
