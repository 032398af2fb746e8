// The main menu's turret rig as scene state: the equipped turret under the rig's turret root with
// the machine gun on its mount and the launcher beside it, another player's set while a profile is
// open (the own models hidden, not destroyed) and the own set back when it closes; a launcher that
// comes only after its download is built only while its side is still shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/player/WeaponParts.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"
#include "framework/TimeManager.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/TurretRender.h"
#include "services/ApiEnvelopes.h"
#include "tests/meta/ScriptedModels.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
namespace RS = services_detail::RS;
namespace Core = Korvane::API::SharedData::Models::Core;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
using VelmorFW::EventDriven::Bind;

class RigProfileLayer : public E_VMF_UI_Layer {};

// With false the weapon is owned but not equipped, and the rig must pass over it.
Ref<CM::WeaponInfo> RigWeapon(int32_t id, bool equipped = true) {
  auto w = New<CM::WeaponInfo>();
  w->WeaponID = id;
  w->WeaponState = equipped ? CE::WeaponState::Equipped : CE::WeaponState::None;
  return w;
}

Ref<CM::TurretInfo> Turret(int32_t id, bool equipped = true) {
  auto t = New<CM::TurretInfo>();
  t->TurretID = id;
  t->TurretState = equipped ? CE::TurretState::Equipped : CE::TurretState::None;
  return t;
}

// Answers the account request with whatever data holds at that moment. A test that wants another
// account therefore changes data before it calls Rig().
struct RigAccountOwner {
  Ref<RS::GetAccountResponseData> data;
  C_TurretRender::AccountAnswer Answer() {
    return New<Core::HttpResponse<Ref<RS::GetAccountResponseData>>>(Code::OK, Str(""), data);
  }
};

class TurretRigTest : public ::testing::Test {
 protected:
  TurretRigTest() {
    // The tests count engine steps, so background work has to run in a repeatable way. The
    // destructor switches this off again.
    Workers::SetDeterministic(true);
    MenuModelSource::Install(models_);
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    // These two lists decide the slot of a weapon: 26 and 12 are machine guns, 38 and 40 are
    // launchers. An id in neither list would be no use to these tests.
    config->WeaponTypeConfig->ShoreHoldPrimaries = NewList<int32_t>({26, 12});
    config->WeaponTypeConfig->ShoreHoldSecondaries = NewList<int32_t>({38, 40});
    ConfigDataHelper::data = config;
    models_->Add(MenuModelKind::Turret, 1, false);
    models_->Add(MenuModelKind::Turret, 3, true);
    models_->Add(MenuModelKind::Weapon, 26, false);
    models_->Add(MenuModelKind::Weapon, 12, true);
    models_->Add(MenuModelKind::Weapon, 38, false);
    // Launcher 38 counts as packaged and needs no download, unlike 40, which is used where a model
    // has to come late.
    models_->MarkPackaged(MenuModelKind::Weapon, 38);
    models_->Add(MenuModelKind::Weapon, 40, false);  // its package must be downloaded
    for (int id : {1, 3}) {
      std::string name = "MenuBackground" + std::to_string(id);
      // The template registry outlives a test, so a background registered by an earlier test is
      // kept and not registered twice.
      if (Templates::Contains(name)) continue;
      // The name is captured by value, because the factory runs long after this pass of the loop
      // has ended.
      Templates::Register(name, [name] {
        Ref<GameObject> g = GameObject::Create(name);
        g->AddComponent<MenuBackgroundEvent>()->default3DView =
            GameObject::Create("view", g->GetTransform())->GetTransform();
        return g;
      });
    }
    owner_->data = New<RS::GetAccountResponseData>();
    // Weapon 12 stands first but is not equipped, and stands again, equipped, after 26. Picking 26
    // thus proves both that unequipped entries are skipped and that the first equipped one wins.
    owner_->data->WeaponInfos =
        NewList<Ref<CM::WeaponInfo>>({RigWeapon(12, false), RigWeapon(26), RigWeapon(38), RigWeapon(12)});
    // Turret 3 comes first but is not equipped, so the rig has to choose turret 1.
    owner_->data->TurretInfos = NewList<Ref<CM::TurretInfo>>({Turret(3, false), Turret(1)});
  }
  ~TurretRigTest() override {
    // The rigs are closed while the model source and the configuration are still in place; both
    // are taken away afterwards.
    for (const Ref<C_TurretRender>& r : rigs_) r->OnComponentDestroy();
    MenuModelSource::Install(nullptr);
    ConfigDataHelper::data = nullptr;
    Workers::SetDeterministic(false);
  }

  // Builds a rig and takes it through its start by hand: awake, socket link, create. The steps at
  // the end give the account answer and the templates time to arrive, so a test of an early close
  // passes fewer frames.
  Ref<C_TurretRender> Rig(int frames = 3) {
    Ref<GameObject> menu = GameObject::Create("E_LMainMenu");
    // The menu object stays inactive until the fields and roots are assigned, so nothing runs on a
    // half-built rig.
    menu->SetActive(false);
    Ref<C_TurretRender> r = menu->AddComponent<C_TurretRender>();
    r->CharacterGroup = GameObject::Create("CharacterGroup", menu->GetTransform())->GetTransform();
    r->modelInstance = GameObject::Create("rig", r->CharacterGroup);
    Ref<MenuTurretEvent> roots = r->modelInstance->AddComponent<MenuTurretEvent>();
    roots->turretRoot = GameObject::Create("turretRoot", r->modelInstance->GetTransform())->GetTransform();
    roots->machineGunRoot = GameObject::Create("machineGunRoot", r->modelInstance->GetTransform())->GetTransform();
    roots->bzkGunRoot = GameObject::Create("bzkGunRoot", r->modelInstance->GetTransform())->GetTransform();
    roots->defaultBZK = GameObject::Create("defaultBZK", r->modelInstance->GetTransform());
    r->E_OfflineMode = GameObject::Create("offline", menu->GetTransform());
    r->assetBundleLoading = GameObject::Create("bar", menu->GetTransform())->AddComponent<AssetBundleLoading>();
    // The answer is registered before the component starts, so the rig's request for the account
    // finds someone to reply.
    r->SocketI->GetAccount->Register(Bind<&RigAccountOwner::Answer>(owner_));
    menu->SetActive(true);
    r->OnComponentAwake();
    r->SocketLink();
    r->OnComponentCreate();
    for (int i = 0; i < frames; ++i) engine_.Step();
    // The destructor closes the rigs in this list. A test that closes one itself must take it out
    // first.
    rigs_.push_back(r);
    return r;
  }
  // Gives a readable text for an empty reference, so a failed comparison prints a message instead
  // of crashing the test.
  static std::string NameOf(const Ref<Transform>& t) { return t ? t->GetGameObject()->Name() : "<none>"; }
  // Looks at the whole chain of parents, so a model also counts as hidden when a node above it is
  // switched off.
  static bool Shown(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveInHierarchy(); }

  // The engine comes first among the members, so it outlives the references to its objects that
  // the members below hold.
  Engine engine_;
  std::shared_ptr<ScriptedModels> models_ = std::make_shared<ScriptedModels>();
  std::shared_ptr<RigAccountOwner> owner_ = std::make_shared<RigAccountOwner>();
  std::vector<Ref<C_TurretRender>> rigs_;
};

TEST_F(TurretRigTest, TheEquippedSetHangsUnderTheRigWithTheGunOnItsMount) {
  Ref<C_TurretRender> r = Rig();
  ASSERT_TRUE(r->currentTurretObj && r->currentMachineWeaponObj && r->currentBzkWeaponObj);
  EXPECT_EQ(r->currentTurretObj->Parent().Get(), r->turretRoot.Get());
  EXPECT_EQ(NameOf(r->currentTurretObj), "Turret1(Clone)");
  EXPECT_EQ(r->weaponID1, 26) << "the first equipped machine gun";
  // The gun's root moves and the gun stays under it: the turret's mount "Weapon26" holds
  // machineGunRoot, which holds the gun. Changing the turret therefore means hanging this root on
  // another mount.
  EXPECT_EQ(NameOf(r->machineGunRoot->Parent()), "Weapon26") << "the gun sits on the turret's mount for it";
  EXPECT_EQ(r->currentMachineWeaponObj->Parent().Get(), r->machineGunRoot.Get());
  EXPECT_EQ(r->currentBzkWeaponObj->Parent().Get(), r->bzkGunRoot.Get());
  EXPECT_FALSE(r->mod->defaultBZK->ActiveSelf()) << "a launcher is equipped";
  Ref<ObjectPool_Item> pose = r->currentTurretObj->GetGameObject()->GetComponent<ObjectPool_Item>();
  EXPECT_EQ(r->currentTurretObj->LocalPosition(), pose->PositionMainMenu);
  EXPECT_EQ(r->modelInstance->GetTransform()->Parent().Get(), r->currentMenuBackgroundEvent->default3DView.Get())
      << "the rig stands in the background's view";
  // The background is the first child of the group, ahead of its other children.
  EXPECT_EQ(r->CharacterGroup->GetChild(0).Get(), r->currentBackgroundObj.Get());
}

// The turret's firing sound plays on the effects channel: its sound is switched on and sent to the
// sound manager's effects group.
TEST_F(TurretRigTest, TheTurretsFiringSoundGoesToTheEffectsChannel) {
  Ref<GameObject> manager = GameObject::Create("SoundManager");
  Ref<SoundManager> sound = manager->AddComponent<SoundManager>();
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Mixer");
  sound->soundMixerMaster = mixer->AddGroup("Sound");
  // The sound manager has to be reachable through its static instance before the rig is built,
  // because the turret's sound is routed while the turret is set up.
  ASSERT_EQ(SoundManager::Instance.Get(), sound.Get());
  Ref<C_TurretRender> r = Rig();
  ASSERT_TRUE(r->currentTurretObj);
  // The argument true includes inactive children in the search, so the sound is found even if its
  // node is switched off.
  Ref<WeaponAnimationEvent> firing =
      r->currentTurretObj->GetGameObject()->GetComponentInChildren<WeaponAnimationEvent>(true);
  ASSERT_TRUE(firing && firing->WeaponAudioSource);
  EXPECT_TRUE(firing->Enabled());
  EXPECT_EQ(firing->WeaponAudioSource->OutputAudioMixerGroup(), sound->soundMixerMaster);
  // The manager was made for this test alone and is removed so that it does not serve the next
  // one.
  GameObject::Destroy(manager);
}

// The data manager announces a changed weapon list from its request workers: the rig takes the list
// on the main loop, where it reads it, and builds the guns from it there.
TEST_F(TurretRigTest, AChangedWeaponListIsTakenOnTheMainLoop) {
  // The main loop's queue is drained by the time manager each frame.
  Ref<GameObject> clock = GameObject::Create("TimeManager");
  clock->AddComponent<TimeManager>();
  Ref<C_TurretRender> r = Rig();
  ASSERT_TRUE(r->AccountInfo);
  ASSERT_EQ(r->weaponID1, 26);
  // Holds on to the list object itself. Comparing pointers afterwards tells whether the account
  // was given another list, whatever the lists contain.
  const List<Ref<CM::WeaponInfo>> before = r->AccountInfo->WeaponInfos;
  // No engine step lies between this call and the check after it, so the account must be unchanged
  // until the main loop has run.
  r->OnWeaponChange(NewList<Ref<CM::WeaponInfo>>({RigWeapon(12), RigWeapon(38)}));
  EXPECT_EQ(r->AccountInfo->WeaponInfos.Get(), before.Get()) << "not written on the announcing thread";
  // The steps cover taking the list from the queue and then waiting for the template of weapon 12,
  // which comes from a package on the device.
  for (int i = 0; i < 3; ++i) engine_.Step();
  EXPECT_EQ(r->weaponID1, 12);
  EXPECT_EQ(NameOf(r->currentMachineWeaponObj), "Weapon12(Clone)");
  GameObject::Destroy(clock);
}

TEST_F(TurretRigTest, AnotherPlayersSetReplacesTheOwnWhileTheProfileIsOpenAndClosingRestoresIt) {
  Ref<C_TurretRender> r = Rig();
  Ref<Transform> ownTurret = r->currentTurretObj, ownGun = r->currentMachineWeaponObj, ownBzk = r->currentBzkWeaponObj;
  Ref<E_VMF_UI_Layer> profile = GameObject::Create("E_LProfile")->AddComponent<RigProfileLayer>();
  // The profile layer is announced before the set is shown, in the order in which the rig learns
  // that a profile is open and whose models to show.
  r->SocketO->LayerCreate->Call(profile);
  // Each part of the other set differs from the own one: turret 3 for 1, gun 12 for 26, launcher
  // 40 for 38. Launcher 40 is still to be downloaded, so three steps are too few for it.
  r->SocketO->ShowTurretInfos->Call(Turret(3), RigWeapon(12), RigWeapon(40), 1);
  for (int i = 0; i < 3; ++i) engine_.Step();
  EXPECT_FALSE(Shown(ownTurret));
  EXPECT_FALSE(Shown(ownGun));
  EXPECT_FALSE(Shown(ownBzk));
  EXPECT_TRUE(ownTurret) << "hidden, not destroyed";
  ASSERT_TRUE(r->viewTurretObj && r->viewMachineWeaponObj);
  EXPECT_EQ(NameOf(r->viewTurretObj), "Turret3(Clone)");
  EXPECT_EQ(NameOf(r->viewMachineWeaponObj), "Weapon12(Clone)");
  // There is one machineGunRoot for both sets, and it moves to the mount of whichever turret is
  // shown.
  EXPECT_EQ(NameOf(r->machineGunRoot->Parent()), "Weapon12") << "the viewed gun on the viewed turret's mount";
  EXPECT_FALSE(r->viewBzkWeaponObj) << "its launcher is still downloading";

  r->SocketO->LayerDestroy->Call(profile);
  // This is checked without an engine step after the close, so the own models have to be shown
  // again at once and not rebuilt.
  EXPECT_TRUE(Shown(ownTurret));
  EXPECT_TRUE(Shown(ownGun));
  EXPECT_TRUE(Shown(ownBzk));
  EXPECT_EQ(NameOf(r->machineGunRoot->Parent()), "Weapon26");
  engine_.RunFrames(10);  // the viewed launcher's download ends after the profile closed
  EXPECT_FALSE(r->viewTurretObj);
  EXPECT_FALSE(r->viewMachineWeaponObj);
  EXPECT_FALSE(r->viewBzkWeaponObj) << "a late download builds nothing for a closed profile";
  // Hidden children count as well, so the one child left in each root is the own model and the
  // viewed ones are really gone.
  EXPECT_EQ(r->bzkGunRoot->ChildCount(), 1);
  EXPECT_EQ(r->turretRoot->ChildCount(), 1);
}

TEST_F(TurretRigTest, WithoutALauncherThePlaceholderShows) {
  // The list is replaced before Rig(), since the account is answered from it during the start.
  owner_->data->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({RigWeapon(26)});
  Ref<C_TurretRender> r = Rig();
  EXPECT_TRUE(r->mod->defaultBZK->ActiveSelf());
  EXPECT_EQ(r->bzkGunRoot->ChildCount(), 0);
  // With no launcher equipped the id stays 0, and no model is built beside the placeholder.
  EXPECT_EQ(r->weaponID2, 0);
}

TEST_F(TurretRigTest, ARigClosedBeforeItsTemplatesArriveBuildsNothing) {
  owner_->data->TurretInfos = NewList<Ref<CM::TurretInfo>>({Turret(3)});  // from its package, a frame later
  owner_->data->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({RigWeapon(12), RigWeapon(40)});
  // One step is enough to start the requests but not to finish them, so the rig closes with its
  // work still under way.
  Ref<C_TurretRender> r = Rig(1);
  // Takes the rig off the list because it is closed by hand here; otherwise the destructor would
  // close it a second time.
  rigs_.clear();
  r->OnComponentDestroy();
  GameObject::Destroy(r->GetGameObject());
  engine_.RunFrames(10);  // the account, the templates and the launcher's download all come late
  // Instances carry the suffix "(Clone)", so these searches look for built models and not for
  // their templates.
  EXPECT_FALSE(GameObject::Find("Turret3(Clone)"));
  EXPECT_FALSE(GameObject::Find("Weapon12(Clone)"));
  EXPECT_FALSE(GameObject::Find("Weapon40(Clone)"));
}

}  // namespace
}  // namespace meta_test
