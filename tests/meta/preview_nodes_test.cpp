// The named points and part data of the preview models: one node per part level, the mounts of a
// turret, the accessory mounts of a model, and the level poses of its soldiers and missiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/loop/Engine.h"
#include "framework/VMF_FileHelper.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/PreviewNodes.h"
#include "services/download/AssetsManager.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

// Level 7 with three nodes shows index 2: a level past the end of the list falls back to the last
// node. Each case checks all three nodes, so the node shown by the case before must have been
// switched off again.
TEST(PreviewNodes, APartShowsTheNodeOfItsLevelAndTheLastOneAboveIt) {
  Engine engine;
  WeaponPart part;
  for (int i = 0; i < 3; ++i) part.Parts.push_back(GameObject::Create("level"));
  struct Case {
    int level;
    int shown;
  } cases[] = {{0, 0}, {1, 1}, {7, 2}};
  for (const Case& c : cases) {
    part.EnablePart(c.level);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(part.Parts[i]->ActiveSelf(), i == c.shown) << c.level;
  }
  part.DisableAll();
  for (const auto& node : part.Parts) EXPECT_FALSE(node->ActiveSelf());
  WeaponPart empty;
  empty.EnablePart(1);  // nothing to show, nothing thrown
}

TEST(PreviewNodes, TurretMountsAreFoundByName) {
  Engine engine;
  Ref<GameObject> turret = GameObject::Create("turret");
  Ref<WeaponPosition> mounts = turret->AddComponent<WeaponPosition>();
  // The look-up runs before the list is assigned, so a missing list has to give an empty reference
  // and not a failure.
  EXPECT_FALSE(mounts->GetWeaponTransform(3)) << "no list";
  mounts->positions = NewList<Ref<Transform>>();
  // Weapon and turret mounts share one list and differ by name: the id is joined to "Weapon" in
  // one look-up and to "Turret" in the other.
  for (const char* name : {"Weapon3", "Weapon12", "Turret2"})
    mounts->positions->push_back(GameObject::Create(name, turret->GetTransform())->GetTransform());
  EXPECT_EQ(mounts->GetWeaponTransform(12)->Name(), "Weapon12");
  // "Weapon12" begins with "Weapon1", so a look-up that matched by prefix would return it for id
  // 1. The empty result shows that the whole name has to match.
  EXPECT_FALSE(mounts->GetWeaponTransform(1));
  EXPECT_EQ(mounts->GetWeaponTransformByTurret(2)->Name(), "Turret2");
}

TEST(PreviewNodes, AccessoryMountsByTypeAndTheLevelPoses) {
  Engine engine;
  Ref<GameObject> model = GameObject::Create("model");
  Ref<C_TPSAccessoryPath> path = model->AddComponent<C_TPSAccessoryPath>();
  path->magazine = GameObject::Create("magazine", model->GetTransform())->GetTransform();
  AccessoryCellDto magazine, ticket;
  magazine.Type = AccessoryTabType::Magazine;
  ticket.Type = AccessoryTabType::Ticket;
  EXPECT_EQ(path->GetAccessoryParent(magazine).Get(), path->magazine.Get());
  // The model has a magazine mount but none for this type, so the answer is an empty reference
  // that a caller has to test.
  EXPECT_FALSE(path->GetAccessoryParent(ticket));
  path->ChangeAtor(4);
  EXPECT_FALSE(path->isBzkPose) << "a model without soldiers changes nothing";

  Ref<SupporterFMLevel> supporter = model->AddComponent<SupporterFMLevel>();
  supporter->SetBzkPose();
  EXPECT_FALSE(supporter->setBzkPose) << "no animated parts: not remembered";
  // The order in this list matters: with true, entry 0 is hidden and entry 1 is shown.
  supporter->missles = {GameObject::Create("missiles"), GameObject::Create("rockets")};
  supporter->SetHelicopterLevel(true);
  EXPECT_FALSE(supporter->missles[0]->ActiveSelf());
  EXPECT_TRUE(supporter->missles[1]->ActiveSelf());
  // Entry 0 is still hidden from the call before, so its staying hidden tells that a list of one
  // entry is left alone.
  supporter->missles.pop_back();
  supporter->SetHelicopterLevel(false);
  EXPECT_FALSE(supporter->missles[0]->ActiveSelf()) << "fewer than two: ignored";
}

// The machine gun that comes with the app has its menu model among the packaged resources, with a
// mount per accessory type and a close-up that brings that mount before the camera.
TEST(PreviewNodes, ThePackagedMachineGunsModelHasAMountAndACloseUpPerAccessoryType) {
  Engine engine;
  GameObject::Create("assets")->AddComponent<AssetsManager>();
  const std::shared_ptr<MenuModelSource> source = MenuModelSource::Active();
  Ref<GameObject> prefab = source->Packaged(MenuModelKind::Weapon, 26, 0);
  ASSERT_TRUE(prefab);
  EXPECT_FALSE(source->Packaged(MenuModelKind::Weapon, 12, 0)) << "a packaged-only look-up finds no other weapon";
  // The close-ups move the model, so they run on an instance and the packaged prefab keeps its own
  // position.
  Ref<GameObject> model = EngineObject::Instantiate(prefab);
  Ref<C_TPSAccessoryPath> path = model->GetComponent<C_TPSAccessoryPath>();
  Ref<ViewItemController> view = model->GetComponent<ViewItemController>();
  ASSERT_TRUE(path && view);
  using CloseUp = void (ViewItemController::*)(const Ref<RectTransform>&);
  // Each row ties an accessory type to the close-up method for the same mount, so one loop checks
  // both. A new accessory type with a mount needs a row here to be covered.
  const std::pair<AccessoryTabType, CloseUp> rows[] = {
      {AccessoryTabType::Suppessor, &ViewItemController::SetViewSuppessorPosition},
      {AccessoryTabType::FlashLight, &ViewItemController::SetViewFlashLightPosition},
      {AccessoryTabType::Magazine, &ViewItemController::SetViewMagazinePosition},
      {AccessoryTabType::Charm, &ViewItemController::SetViewCharmPosition},
      {AccessoryTabType::SpecialAccessories, &ViewItemController::SetViewSpecialAccessoriesPosition}};
  for (const auto& [type, closeUp] : rows) {
    SCOPED_TRACE(static_cast<int>(type));
    Ref<Transform> mount = path->GetAccessoryNode(type);
    ASSERT_TRUE(mount);
    // The distance below adds just the model's and the mount's local positions, so the mount has
    // to hang directly under TT; a node in between would add an offset that the sum does not see.
    EXPECT_EQ(mount->Parent().Get(), path->TT.Get());
    ((*view).*closeUp)(nullptr);
    // The close-up puts the model at the negative of the mount's local position. A mount at (0.2,
    // 0, 1) needs the model at (-0.2, 0, -1), and the two add up to zero.
    EXPECT_LT(Vector3::Distance(model->GetTransform()->LocalPosition() + mount->LocalPosition(), Vector3{}), 1e-5f);
  }
}

// A downloaded weapon package holds no code: its templates name the program's code for the models
// the configuration lists, and the asset manager hands out the model built by it; a template
// naming a model the configuration does not list binds nothing.
TEST(PreviewNodes, ADownloadedPackagesWeaponModelIsBuiltByTheProgramsCode) {
  MenuDriver d{ui_test::Packaged()};
  // Booting comes first, since the gun list and the asset manager's instance are read from the
  // running menu afterwards.
  d.Boot();
  // The last machine gun without a packaged model wins; 0 remains when there is none, and the
  // assertion after the loop then stops the test.
  int32_t gun = 0;
  for (int32_t id : *ConfigDataHelper::GetMachineGun())
    if (!IsPackagedMenuModel(MenuModelKind::Weapon, id)) gun = id;
  ASSERT_GT(gun, 0) << "the configuration has a machine gun that comes in a package";
  constexpr int32_t kUnlisted = 9999;
  // The id must be absent from the configuration, or the refusals checked further down would mean
  // nothing.
  ASSERT_FALSE(ConfigDataHelper::GetWeaponById(kUnlisted));
  const std::string package = VMF_FileHelper::GetPath(Str(AssetsManager::WeaponPackage(gun)), true);
  // An output file stream does not create missing directories, and without them the write would
  // fail silently.
  std::filesystem::create_directories(std::filesystem::path(package).parent_path());
  // For gun 12 the text names the templates "Weapon12" and "Weapon9999" with the factories
  // "MenuModels.Weapon12" and "MenuModels.Weapon9999". The stream is a temporary, so the file is
  // closed at the end of the statement and complete when it is looked for next.
  std::ofstream(package) << R"({"templates": [{"name": "Weapon)" << gun << R"(", "factory": "MenuModels.Weapon)" << gun
                         << R"("}, {"name": "Weapon9999", "factory": "MenuModels.Weapon9999"}]})";
  ASSERT_TRUE(AssetsManager::HaveFmWeapon(gun));
  // The package carries just factory names, so the factories have to be registered before a model
  // is asked for.
  MenuModelTemplates::RegisterPackageFactories();
  EXPECT_FALSE(AssetFactories::HasTemplate(MenuModelTemplates::FactoryName(MenuModelKind::Weapon, kUnlisted)));
  Ref<AssetsManager> assets = AssetsManager::Instance();
  ASSERT_TRUE(assets);
  Ref<GameObject> model = assets->GetBundlePrefabFmWeaponById(gun);
  ASSERT_TRUE(model) << "the package's model";
  EXPECT_EQ(model->Name(), MenuModelTemplates::Name(MenuModelKind::Weapon, gun));
  Ref<C_TPSAccessoryPath> path = model->GetComponent<C_TPSAccessoryPath>();
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->GetAccessoryNode(AccessoryTabType::Suppessor)) << "built with its accessory mounts";
  // The package is in place and does list this template, so the empty result comes from the
  // factory that was not registered for it.
  EXPECT_FALSE(assets->GetBundlePrefabFmWeaponById(AssetsManager::WeaponPackage(gun), "Weapon9999"));
}

}  // namespace
}  // namespace meta_test
