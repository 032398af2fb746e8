// The main menu's soldier as scene state: the equipped primary in his hands at its menu pose with
// its part levels and his pose set, the scope and weapon packages downloaded first, another
// player's weapon while a profile is open, late templates dropped; and the character selection
// scene, where a tap swaps a soldier into the centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Input.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "meta/arsenal/SelectCharacter.h"
#include "meta/preview/CharacterRender.h"
#include "meta/preview/PreviewNodes.h"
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

// Builds two menu scenes by hand and steps them on a real engine. The first half feeds a
// C_CharacterRender from an account answer and a scripted model source, then checks which weapon
// hangs under the weapon root, whether the soldier is shown and which downloads began. Messages on
// its SocketO later change, view or drop weapons, and frames are stepped so that queued handlers
// and loads can run. The second half taps soldiers through a camera and records the requests the
// selection screen sends. In both, fields and handlers are set while the layer is inactive.
class ProfileLayer : public E_VMF_UI_Layer {};

// Omitted levels become an empty list, not a null one. The scope's level travels in its own field,
// apart from the list of part levels.
Ref<CM::WeaponInfo> CharacterWeapon(int32_t id, bool equipped = true, List<int32_t> levels = nullptr,
                                    int32_t scope = 0) {
  auto w = New<CM::WeaponInfo>();
  w->WeaponID = id;
  w->WeaponState = equipped ? CE::WeaponState::Equipped : CE::WeaponState::None;
  w->AccessoryLevel = levels ? levels : NewList<int32_t>();
  w->UpgradeTime = NewList<DateTime>({DateTime()});
  w->ScopeLevel = scope;
  return w;
}

struct ArsenalOpened {
  std::vector<int32_t> ids;
  void Open(int32_t id) { ids.push_back(id); }
};

// The answer hands out `data` as it is when asked, so a test changes the soldier's weapons by
// replacing WeaponInfos before it calls Preview.
struct AccountOwner {
  Ref<RS::GetAccountResponseData> data;
  C_CharacterRender::AccountAnswer Answer() {
    return New<Core::HttpResponse<Ref<RS::GetAccountResponseData>>>(Code::OK, Str(""), data);
  }
};

// The level node of a part slot that is shown, or -1 (none shown).
int ShownLevel(const Ref<Transform>& weapon, int32_t slot) {
  // The weapon must carry WeaponParts, since the component is used without a check; the model 61
  // has none. The result is the index of the first active node, and -1 also covers a slot the
  // weapon does not have.
  Ref<WeaponParts> parts = weapon->GetGameObject()->GetComponent<WeaponParts>();
  for (const Ref<WeaponPart>& p : parts->Parts) {
    if (p->Slot != slot) continue;
    for (size_t i = 0; i < p->Parts.size(); ++i)
      if (p->Parts[i]->ActiveSelf()) return static_cast<int>(i);
  }
  return -1;
}

// Installs a model source, a configuration and deterministic workers for the whole process and
// takes them away again in the destructor. A test adjusts the account first and then calls
// Preview.
class CharacterPreviewTest : public ::testing::Test {
 protected:
  CharacterPreviewTest() {
    Workers::SetDeterministic(true);
    MenuModelSource::Install(models_);
    GameObject::Create("TimeManager")->AddComponent<TimeManager>();  // runs the queued change handlers
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    // Only these ids count as primaries. Weapon 38, which a later test equips, is left out on
    // purpose of the list and so never reaches the soldier's hands.
    config->WeaponTypeConfig->Primaries = NewList<int32_t>({26, 12, 30, 61, 40});
    config->Weapons = NewList<Ref<CM::Weapon>>();
    for (int32_t id : {26, 12, 30, 61, 40}) {
      auto w = New<CM::Weapon>();
      w->Id = id;
      config->Weapons->push_back(w);
    }
    ConfigDataHelper::data = config;
    MenuModelTemplates::Register(MenuModelKind::Character, 1);
    models_->Add(MenuModelKind::Weapon, 26, false);
    models_->Add(MenuModelKind::Weapon, 12, true);
    models_->MarkOnDevice(MenuModelKind::Scope, 12);
    models_->Add(MenuModelKind::Weapon, 30, true);
    models_->MarkOnDevice(MenuModelKind::Scope, 30);
    models_->Add(MenuModelKind::Weapon, 40, false);  // neither its scope nor its weapon package is there
    // A weapon model without part holders.
    if (!Templates::Contains("Weapon61"))
      Templates::Register("Weapon61", [] {
        // Registered only if absent, because the template registry is shared by the tests of the
        // process. The model has a menu pose but no WeaponParts.
        Ref<GameObject> g = GameObject::Create("Weapon61");
        g->AddComponent<ObjectPool_Item>();
        return g;
      });
    // With both packages on the device, 61 is built without waiting for a download.
    models_->MarkOnDevice(MenuModelKind::Weapon, 61);
    models_->MarkOnDevice(MenuModelKind::Scope, 61);
    owner_->data = New<RS::GetAccountResponseData>();
    // Two primaries that are not equipped come before 26, so a preview that took the first primary
    // without looking at its state would show 40.
    owner_->data->WeaponInfos =
        NewList<Ref<CM::WeaponInfo>>({CharacterWeapon(40, false), CharacterWeapon(12, false),
                                      CharacterWeapon(26, true, NewList<int32_t>({2, 1, 0, 1, 0}), 1)});
  }
  ~CharacterPreviewTest() override {
    // The previews are closed while the model source and the configuration are still in place.
    // Their lifecycle is called by hand here, just as it is in Preview.
    for (const Ref<C_CharacterRender>& r : previews_) r->OnComponentDestroy();
    MenuModelSource::Install(nullptr);
    ConfigDataHelper::data = nullptr;
    Workers::SetDeterministic(false);
  }

  // Returns a preview that has run for `frames` frames. The default of three is enough for a
  // soldier whose weapon needs no download, while smaller numbers stop him partway through
  // loading.
  Ref<C_CharacterRender> Preview(int frames = 3) {
    Ref<GameObject> menu = GameObject::Create("E_LMainMenu");
    // Kept inactive until the fields are filled and the account handler is registered, so nothing
    // starts on a half-built screen.
    menu->SetActive(false);
    Ref<C_CharacterRender> r = menu->AddComponent<C_CharacterRender>();
    r->CharacterGroup = GameObject::Create("CharacterGroup", menu->GetTransform())->GetTransform();
    r->assetBundleLoading = GameObject::Create("bar", menu->GetTransform())->AddComponent<AssetBundleLoading>();
    r->assetBundleLoading->GetGameObject()->SetActive(false);
    r->arsenalBtn = GameObject::Create("arsenal", menu->GetTransform())->AddComponent<Button>();
    r->SocketI->GetAccount->Register(Bind<&AccountOwner::Answer>(owner_));
    menu->SetActive(true);
    // The order matters: the component wakes, its sockets are linked, and only then does creation
    // ask for the account.
    r->OnComponentAwake();
    r->SocketLink();
    r->OnComponentCreate();
    for (int i = 0; i < frames; ++i) engine_.Step();
    previews_.push_back(r);
    return r;
  }
  static std::string NameOf(const Ref<Transform>& t) { return t ? t->GetGameObject()->Name() : "<none>"; }
  // Looks at the whole parent chain, so a weapon under a hidden soldier counts as hidden, and so
  // does a null reference.
  static bool Shown(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveInHierarchy(); }
  // The layers made here share one type, so the object's name is what sets a profile apart from a
  // backpack.
  static Ref<E_VMF_UI_Layer> Layer(const char* name) { return GameObject::Create(name)->AddComponent<ProfileLayer>(); }

  // Declared first, so the engine outlives the models, the account and the previews when the
  // fixture is destroyed.
  Engine engine_;
  std::shared_ptr<ScriptedModels> models_ = std::make_shared<ScriptedModels>();
  std::shared_ptr<AccountOwner> owner_ = std::make_shared<AccountOwner>();
  std::vector<Ref<C_CharacterRender>> previews_;
};

TEST_F(CharacterPreviewTest, TheSoldierHoldsTheEquippedPrimaryAtItsMenuPoseWithItsPartLevels) {
  Ref<C_CharacterRender> r = Preview();
  ASSERT_TRUE(r->modelInstance && r->_currentWeaponObj);
  EXPECT_EQ(r->modelInstance->GetTransform()->Parent().Get(), r->CharacterGroup.Get());
  EXPECT_TRUE(r->modelInstance->ActiveSelf());
  EXPECT_EQ(NameOf(r->_currentWeaponObj), "Weapon26(Clone)") << "the first equipped primary";
  EXPECT_EQ(r->_currentWeaponObj->Parent().Get(), r->weaponRoot.Get());
  Ref<ObjectPool_Item> pose = r->_currentWeaponObj->GetGameObject()->GetComponent<ObjectPool_Item>();
  EXPECT_EQ(r->_currentWeaponObj->LocalPosition(), pose->PositionMainMenu);
  EXPECT_TRUE(Shown(r->_currentWeaponObj));
  using T = CE::AccessoryType;
  // The weapon was given the levels {2, 1, 0, 1, 0} and the scope level 1. The muzzle shows node
  // 2, the scope takes its node from the separate field, and -1 means that no node of the slot is
  // active.
  EXPECT_EQ(ShownLevel(r->_currentWeaponObj, static_cast<int32_t>(T::Muzzle)), 2);
  EXPECT_EQ(ShownLevel(r->_currentWeaponObj, static_cast<int32_t>(T::Grip)), 1);
  EXPECT_EQ(ShownLevel(r->_currentWeaponObj, static_cast<int32_t>(T::Scope)), 1) << "the scope shows the scope level";
  EXPECT_EQ(ShownLevel(r->_currentWeaponObj, static_cast<int32_t>(T::Ammo)), -1);
  EXPECT_EQ(ShownLevel(r->_currentWeaponObj, static_cast<int32_t>(T::Rocket)), -1);
  EXPECT_EQ(ShownLevel(r->_currentWeaponObj, static_cast<int32_t>(T::Magazine)), 0) << "beyond the levels: as modelled";
  // The weapon's pose set, whose idle clip now draws a view at 2.3 s.
  Ref<Animator> anim = r->mod->anim;
  EXPECT_EQ(anim->RuntimeController(), r->mod->overrideController[0]);
  // All the weight is on entry 1, which makes the random draw of the view certain.
  r->mod->probabilities = NewArray<float>({0.0f, 1.0f});
  // Just past the 2.3 s at which the clip draws.
  engine_.RunFor(2.4f);
  EXPECT_EQ(anim->GetInteger("View"), 1);
}

TEST_F(CharacterPreviewTest, AWeaponWithoutItsPackagesIsBuiltAfterTheScopeAndWeaponDownloads) {
  owner_->data->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({CharacterWeapon(40)});
  // Two frames are enough to create the soldier but not his weapon, so the state between the two
  // can be checked.
  Ref<C_CharacterRender> r = Preview(2);
  ASSERT_TRUE(r->modelInstance);
  EXPECT_FALSE(r->_currentWeaponObj);
  EXPECT_FALSE(r->modelInstance->ActiveSelf()) << "only a loaded weapon shows him";
  EXPECT_EQ(models_->StartedDownloads(), 1) << "the scope package first";
  engine_.RunFrames(2);
  EXPECT_TRUE(r->assetBundleLoading->GetGameObject()->ActiveSelf());
  // Enough frames for the scope package to end, the weapon's to start and end, and the weapon to
  // be built.
  engine_.RunFrames(12);
  EXPECT_EQ(models_->StartedDownloads(), 2) << "then the weapon's";
  ASSERT_TRUE(r->_currentWeaponObj);
  EXPECT_EQ(NameOf(r->_currentWeaponObj), "Weapon40(Clone)");
  EXPECT_TRUE(r->modelInstance->ActiveSelf());
  EXPECT_FALSE(r->assetBundleLoading->GetGameObject()->ActiveSelf());
}

TEST_F(CharacterPreviewTest, TheSoldierStaysHiddenWithoutAPrimaryOrWithAModelWithoutParts) {
  // `weaponMade` is expected twice: for the weapon object's existence and for the soldier's
  // visibility, which follows it.
  struct Case {
    const char* name;
    List<Ref<CM::WeaponInfo>> weapons;
    bool weaponMade;
  } cases[] = {
      {"no equipped primary", NewList<Ref<CM::WeaponInfo>>({CharacterWeapon(26, false), CharacterWeapon(38)}), false},
      {"a model without part holders", NewList<Ref<CM::WeaponInfo>>({CharacterWeapon(61)}), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner_->data->WeaponInfos = c.weapons;
    Ref<C_CharacterRender> r = Preview();
    ASSERT_TRUE(r->modelInstance);
    EXPECT_EQ(static_cast<bool>(r->_currentWeaponObj), c.weaponMade);
    // Holds in both cases: without a weapon the reference is null, and a weapon without part
    // holders stays inactive in the hands of a visible soldier.
    EXPECT_FALSE(Shown(r->_currentWeaponObj));
    EXPECT_EQ(r->modelInstance->ActiveSelf(), c.weaponMade) << "a created weapon shows the soldier, not itself";
  }
}

TEST_F(CharacterPreviewTest, SwitchingWeaponsWithLateTemplatesLeavesOnlyTheLastInHisHands) {
  owner_->data->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({CharacterWeapon(12)});
  // Template requests now wait in the source until ReleaseHeld, so several weapon changes can
  // overtake the first load.
  models_->hold = true;
  Ref<C_CharacterRender> r = Preview();
  r->SocketO->OnWeaponChange->Call(NewList<Ref<CM::WeaponInfo>>({CharacterWeapon(30)}));
  // The change handlers are queued, so a frame between the two calls lets each change make its own
  // request.
  engine_.Step();
  r->SocketO->OnWeaponChange->Call(NewList<Ref<CM::WeaponInfo>>({CharacterWeapon(12)}));
  engine_.Step();
  // One request each for 12, 30 and 12 again.
  EXPECT_EQ(models_->HeldCount(), 3u);
  models_->ReleaseHeld();
  // The first and last requests are for the same weapon, so the name alone could not reveal a
  // leftover from the first one. The single child shows that both outdated answers were dropped.
  ASSERT_EQ(r->weaponRoot->ChildCount(), 1);
  EXPECT_EQ(NameOf(r->_currentWeaponObj), "Weapon12(Clone)");

  // A viewed weapon that arrives after its profile closed is dropped too.
  Ref<E_VMF_UI_Layer> profile = Layer("E_LProfile");
  r->SocketO->LayerCreate->Call(profile);
  r->SocketO->ShowCharacterInfo->Call(CharacterWeapon(30));
  // The profile closes before the weapon's template is released, so the answer finds no open
  // profile to show it in.
  r->SocketO->LayerDestroy->Call(profile);
  models_->ReleaseHeld();
  engine_.Step();
  EXPECT_FALSE(r->_viewWeaponObj);
  EXPECT_EQ(r->weaponRoot->ChildCount(), 1);
  EXPECT_TRUE(Shown(r->_currentWeaponObj));
}

TEST_F(CharacterPreviewTest, AnotherPlayersWeaponReplacesTheOwnWhileTheProfileIsOpen) {
  Ref<C_CharacterRender> r = Preview();
  Ref<Transform> own = r->_currentWeaponObj;
  Ref<E_VMF_UI_Layer> backpack = Layer("E_LBackpack"), profile = Layer("E_LProfile");
  r->SocketO->LayerCreate->Call(backpack);
  // The backpack moves the soldier aside. The profile opened over it brings him back to the
  // origin, although the backpack has not been closed.
  EXPECT_EQ(r->modelInstance->GetTransform()->LocalPosition(), (Vector3{-1.2f, 0, 0}));
  r->SocketO->LayerCreate->Call(profile);
  EXPECT_EQ(r->modelInstance->GetTransform()->LocalPosition(), Vector3{});
  r->SocketO->ShowCharacterInfo->Call(CharacterWeapon(12));
  engine_.RunFrames(2);
  EXPECT_FALSE(Shown(own));
  // Keeping the own weapon lets it return when the profile closes, without another load.
  EXPECT_TRUE(own) << "hidden, not destroyed";
  ASSERT_TRUE(r->_viewWeaponObj);
  EXPECT_EQ(NameOf(r->_viewWeaponObj), "Weapon12(Clone)");
  EXPECT_TRUE(Shown(r->_viewWeaponObj));

  r->SocketO->LayerDestroy->Call(profile);
  engine_.Step();
  EXPECT_TRUE(Shown(own));
  EXPECT_FALSE(r->_viewWeaponObj);
  // The viewed weapon is gone from the root, not merely hidden; the own one is the only child
  // left.
  EXPECT_EQ(r->weaponRoot->ChildCount(), 1);
}

TEST_F(CharacterPreviewTest, TheArsenalButtonOpensTheArsenalOnTheEquippedPrimary) {
  // PlayerData is static, so it is set for this test alone and cleared at its end.
  Config::PlayerData = New<ExtendedPlayerData>();
  Ref<C_CharacterRender> r = Preview();
  auto opened = std::make_shared<ArsenalOpened>();
  r->SocketO->ShowArsenal->AddListener(Bind<&ArsenalOpened::Open>(opened));
  r->arsenalBtn->onClick.Invoke();
  EXPECT_EQ(opened->ids, (std::vector<int32_t>{26}));
  Config::PlayerData = nullptr;
}

TEST_F(CharacterPreviewTest, APreviewClosedBeforeItsAnswersComeBuildsNothing) {
  owner_->data->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({CharacterWeapon(40)});
  Ref<C_CharacterRender> r = Preview(1);
  // The test closes this preview itself. Taking it off the list keeps the fixture's destructor
  // from calling OnComponentDestroy on it a second time.
  previews_.clear();
  r->OnComponentDestroy();
  GameObject::Destroy(r->GetGameObject());
  engine_.RunFrames(20);  // both downloads end after the preview is gone
  // Searched by name across the scene, because a late weapon would not have to hang under the
  // destroyed preview.
  EXPECT_FALSE(GameObject::Find("Weapon40(Clone)"));
}

// ---- the selection scene

struct ScreenRequests {
  // Shows and hides go into one list, so their order can be checked along with their number.
  std::vector<std::string> seen;
  std::vector<std::string> types;
  void Show() { seen.push_back("show name and region"); }
  void Hide() { seen.push_back("hide"); }
  Str Version() { return Str("1.4.2"); }
  // Gives no answer object back, yet the confirm test still expects the screen to ask for the next
  // one and hide itself.
  SocketI_UIManager::CodeAnswer Store(Str type) {
    types.push_back(type.ValueOr(""));
    return nullptr;
  }
};

// Stands three soldiers before a camera with the middle one as the centre, and lets the screen
// finish its creation before a test begins.
class SelectCharacterTest : public ::testing::Test {
 protected:
  SelectCharacterTest() {
    Ref<GameObject> cam = GameObject::Create("ModelCamera");
    cam->GetTransform()->SetPosition(Vector3{0, 1, -10});
    camera_ = cam->AddComponent<Camera>();
    for (float x : {-3.0f, 0.0f, 3.0f}) {
      // The x position names the soldier: "Character-3", "Character0" and "Character3". The
      // confirm test expects the last of these as the stored type.
      Ref<GameObject> soldier = GameObject::Create("Character" + std::to_string(static_cast<int>(x)));
      soldier->GetTransform()->SetPosition(Vector3{x, 1, 0});
      // The turns are 150, 180 and 210 degrees, so a swap that moved the soldiers without
      // exchanging their rotations would be noticed.
      soldier->GetTransform()->SetEulerAngles(Vector3{0, 180 + x * 10, 0});
      // The collider is what a tap can hit.
      soldier->AddComponent<BoxCollider>()->SetSize(Vector3{1, 2, 1});
      soldiers_.push_back(soldier->GetTransform());
    }
    Ref<GameObject> layer = GameObject::Create("E_LSelectCharacter");
    layer->SetActive(false);
    screen_ = layer->AddComponent<C_SelectCharacter>();
    screen_->Version = GameObject::Create("Version", layer->GetTransform())->AddComponent<Text>();
    screen_->SelectCharacterButton = GameObject::Create("Select", layer->GetTransform())->AddComponent<Button>();
    screen_->ModelCamera = camera_;
    screen_->centerCharacter = soldiers_[1];
    screen_->SocketO->RequestShow_CreateNameRegion->AddListener(Bind<&ScreenRequests::Show>(requests_));
    screen_->SocketO->RequestHide_SelectCharacter->AddListener(Bind<&ScreenRequests::Hide>(requests_));
    screen_->SocketI->GetGameVersion->Register(Bind<&ScreenRequests::Version>(requests_));
    screen_->SocketI->UpdateCharacterType->Register(Bind<&ScreenRequests::Store>(requests_));
    entity_ = layer->AddComponent<E_LSelectCharacter>();
    entity_->Components = NewArray<Ref<VMF_UIComponent>>({screen_});
    // Activation comes after the last handler is registered, since creation reads the version and
    // sends its requests at once.
    layer->SetActive(true);
    engine_.Step();
  }
  // The scripted touches are static and would otherwise reach the next test.
  ~SelectCharacterTest() override { InputScript::Reset(); }

  // Projects the soldier to the screen and holds a touch there for exactly one frame. The touches
  // are cleared afterwards, so later frames do not see the same tap begin again.
  void Tap(const Ref<Transform>& soldier) {
    Vector3 p = camera_->WorldToScreenPoint(soldier->Position());
    InputScript::SetTouches({Touch{0, Vector2{p.x, p.y}, Vector2{}, TouchPhase::Began}});
    engine_.Step();
    InputScript::SetTouches({});
  }

  Engine engine_;
  Ref<Camera> camera_;
  std::vector<Ref<Transform>> soldiers_;
  Ref<C_SelectCharacter> screen_;
  Ref<E_LSelectCharacter> entity_;
  std::shared_ptr<ScreenRequests> requests_ = std::make_shared<ScreenRequests>();
};

TEST_F(SelectCharacterTest, CreationShowsTheVersionAndAsksToMoveOn) {
  EXPECT_EQ(entity_->SelectCharacter.Get(), screen_.Get());
  EXPECT_EQ(screen_->Version->GetText(), "Version 1.4.2");
  EXPECT_EQ(requests_->seen, (std::vector<std::string>{"show name and region", "hide"}));
}

TEST_F(SelectCharacterTest, ATapSwapsTheSoldierIntoTheCentreAndConfirmSendsHisName) {
  Ref<Transform> centre = soldiers_[1], side = soldiers_[2];
  // Copied before the tap, because the swap changes the transforms they are read from.
  Vector3 centrePlace = centre->Position(), sidePlace = side->Position();
  Quaternion centreTurn = centre->Rotation(), sideTurn = side->Rotation();
  Tap(centre);
  EXPECT_FALSE(screen_->isTranslating) << "a tap on the centre soldier starts nothing";
  Tap(side);
  EXPECT_TRUE(screen_->isTranslating);
  Tap(soldiers_[0]);  // ignored while the swap runs
  // Longer than the swap takes, so the end state can be compared.
  engine_.RunFor(1.2f);
  EXPECT_FALSE(screen_->isTranslating);
  EXPECT_EQ(screen_->centerCharacter.Get(), side.Get());
  EXPECT_LT(Vector3::Distance(side->Position(), centrePlace), 1e-4f);
  EXPECT_LT(Vector3::Distance(centre->Position(), sidePlace), 1e-4f);
  // The soldier tapped during the swap has kept his exact place.
  EXPECT_EQ(soldiers_[0]->Position(), (Vector3{-3, 1, 0}));
  EXPECT_LT(Quaternion::Angle(side->Rotation(), centreTurn), 0.01f);
  EXPECT_LT(Quaternion::Angle(centre->Rotation(), sideTurn), 0.01f);

  // Creation has already recorded the same two entries, so they are cleared to leave only those
  // sent by the confirm.
  requests_->seen.clear();
  screen_->SelectCharacterButton->onClick.Invoke();
  EXPECT_EQ(requests_->types, (std::vector<std::string>{"Character3"}));
  EXPECT_EQ(requests_->seen, (std::vector<std::string>{"show name and region", "hide"}));
}

TEST_F(SelectCharacterTest, AModelCameraCopyReportsItsOwnCentre) {
  Ref<GameObject> prefab = GameObject::Create("ModelCameraPrefab");
  // The template stays inactive; only the copy is switched on.
  prefab->SetActive(false);
  Ref<C_ModelCamera> component = prefab->AddComponent<C_ModelCamera>();
  component->CenterCharacter = GameObject::Create("Centre", prefab->GetTransform())->GetTransform();
  prefab->AddComponent<E_ModelCamera>()->Components = NewArray<Ref<VMF_Component>>({component});
  Ref<E_ModelCamera> copy = C_SelectCharacter::InitEntity(prefab);
  ASSERT_TRUE(copy);
  copy->GetGameObject()->SetActive(true);
  Ref<Transform> centre = C_SelectCharacter::GetCenterCharacter(copy);
  ASSERT_TRUE(centre);
  // A reference copied as it was would still point to the centre under the template, whose parent
  // is the prefab.
  EXPECT_EQ(centre->Parent().Get(), copy->GetTransform().Get()) << "the copy's centre, not the template's";
}

}  // namespace
}  // namespace meta_test
