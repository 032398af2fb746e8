// The soldier screens in the menus, booted on the packaged configuration offline: the router opens
// the real character choice, which moves on to the nickname screen, and the main menu carries the
// soldier preview and the turret rig, wired to the router's account, weapon and turret notices,
// another player's set and the arsenal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "meta/accessories/Backpack.h"
#include "meta/arsenal/CharacterScreens.h"
#include "meta/arsenal/SelectCharacter.h"
#include "meta/preview/CharacterRender.h"
#include "meta/preview/TurretRender.h"
#include "services/download/AssetsManager.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/screens/hub/MainMenu.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using Names = std::vector<std::string>;
using ui_test::Message;
using ui_test::Recording;

// The driver takes the device offline; the tests after these find the network as it was.
class CharacterScreensTest : public ::testing::Test {
 protected:
  // This body runs before the members are destroyed, so the driver still exists when the saved
  // setting is put back.
  ~CharacterScreensTest() override { Network::SetInternetReachability(reachability_); }
  void SetUp() override {
    // The screens and the scripted nickname screen are registered ahead of the boot, so they are
    // known to the router from its first moment.
    CharacterScreens::Register();
    ui_test::PastTheMenuTutorial();
    ui_test::FakeScreens::Register();  // the nickname screen the choice leads to
    d.Boot();
    d.Settle();
    // With the gift gone the main menu is the only layer left, which the tests below rely on when
    // they compare the whole stack.
    ui_test::CloseTheDailyGift(d);
  }
  // Members are initialised in the order they are declared, so this reads the network before the
  // driver below takes the device offline. Declared after the driver, it would save the offline
  // setting and the destructor would put that back.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{ui_test::Packaged()};
};

TEST_F(CharacterScreensTest, TheChoiceShowsTheVersionAndMovesOnToTheNicknameScreenAtOnce) {
  // The recording starts before the screen opens, so a store made while opening would be caught as
  // well.
  Recording stored(Message(SetOf(d.Router().SocketI), "UpdateCharacterType"));
  d.Command("ShowSelectCharacter");
  Ref<E_LSelectCharacter> layer = d.Layer<E_LSelectCharacter>();
  ASSERT_TRUE(layer && layer->SelectCharacter);
  EXPECT_EQ(d.Top(), "E_LSelectCharacter");
  // The label goes with the closed screen; the test keeps it to read its text.
  std::shared_ptr<Text> version = layer->SelectCharacter->Version.Shared();
  ASSERT_TRUE(version);
  // One step with no press is enough: the choice is on top before it and closed after it.
  d.engine().Step();
  // The expected text asks the router for the version in use, so a change of version does not
  // break the test.
  EXPECT_EQ(version->GetText().ValueOr(""), "Version " + d.Router().SocketI->GetCurrentGameVersion->Call().ValueOr(""));
  // The names run from the bottom of the stack to the top. The choice is missing between the two,
  // so it was closed and not merely covered.
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LCreateNameRegion"}));
  EXPECT_FALSE(d.Layer<E_LSelectCharacter>());
  EXPECT_TRUE(stored.Calls().empty()) << "nothing is stored without the confirm";
}

TEST_F(CharacterScreensTest, TheConfirmStoresTheCentreSoldierThroughTheRouterAndCloses) {
  Recording stored(Message(SetOf(d.Router().SocketI), "UpdateCharacterType"));
  d.Command("ShowSelectCharacter");
  Ref<E_LSelectCharacter> layer = d.Layer<E_LSelectCharacter>();
  ASSERT_TRUE(layer && layer->SelectCharacter && layer->SelectCharacter->centerCharacter);
  // The confirm is called before any engine step runs here. A step would move the choice on by
  // itself, as in the test above, and the confirm would then come from a closed screen.
  layer->SelectCharacter->SelectCharacter();
  // The outer list holds the calls and each inner one the arguments of a call: one store, with the
  // single argument Char1.
  EXPECT_EQ(stored.Calls(), (std::vector<Names>{{"Char1"}}));
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LCreateNameRegion"}));
  // The closed screen's messages no longer reach the router.
  layer->SelectCharacter->SelectCharacter();
  EXPECT_EQ(stored.Calls().size(), 1u);
}

// The soldier preview on the main menu, with every primary's menu model on the device.
class MainMenuSoldierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterScreens::Register();
    // The model source is shared by the whole process. It has to be in place before the boot,
    // because the soldier on the menu takes his weapon's model from it, and TearDown removes it so
    // that the next test does not get these models.
    MenuModelSource::Install(models_);
    MenuModelTemplates::Register(MenuModelKind::Character, 1);
    List<int32_t> primaries = ConfigDataHelper::GetPrimaries();
    // The weapon notice test switches from the shown primary to a different one, so a single
    // primary would not do.
    ASSERT_TRUE(primaries && primaries->size() >= 2);
    for (int32_t id : *primaries) {
      models_->Add(MenuModelKind::Weapon, id, true);
      models_->MarkOnDevice(MenuModelKind::Scope, id);
    }
    d.Boot();
    d.Settle();
  }
  void TearDown() override { MenuModelSource::Install(nullptr); }
  ~MainMenuSoldierTest() override { Network::SetInternetReachability(reachability_); }

  // The search takes in inactive objects too, so a hidden soldier is still found. The result is
  // null when the main menu is closed.
  Ref<C_CharacterRender> Render() {
    Ref<E_LMainMenu> menu = d.Layer<E_LMainMenu>();
    return menu ? menu->GetGameObject()->GetComponentInChildren<C_CharacterRender>(true) : nullptr;
  }
  // This reads the account through the router's own query, and gives null when there is no answer,
  // so callers check it before use.
  Ref<services_detail::RS::GetAccountResponseData> Account() {
    auto answer = d.Router().SocketI->GetAccount->Call();
    return answer ? answer->Data : nullptr;
  }
  // The first equipped weapon of the list that is a primary, as the soldier picks it.
  static int32_t EquippedPrimary(const List<Ref<CM::WeaponInfo>>& weapons) {
    List<int32_t> primaries = ConfigDataHelper::GetPrimaries();
    // List order decides between several equipped primaries. With an equipped sniper, an
    // unequipped primary 3 and an equipped primary 5, the result is 5. The list itself is not
    // checked for null, so the caller asserts it first.
    for (const Ref<CM::WeaponInfo>& w : *weapons)
      if (w->WeaponState == CE::WeaponState::Equipped &&
          std::find(primaries->begin(), primaries->end(), w->WeaponID) != primaries->end())
        return w->WeaponID;
    return -1;
  }

  // Read before the driver below is made, for the reason given in the first fixture.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{ui_test::Packaged()};
  std::shared_ptr<ScriptedModels> models_ = std::make_shared<ScriptedModels>();
};

TEST_F(MainMenuSoldierTest, HeHoldsTheEquippedPrimaryAndHisButtonOpensTheArsenalOnTheSniper) {
  Ref<C_CharacterRender> render = Render();
  Ref<services_detail::RS::GetAccountResponseData> account = Account();
  ASSERT_TRUE(render && account && account->WeaponInfos);
  const int32_t equipped = EquippedPrimary(account->WeaponInfos);
  ASSERT_NE(equipped, -1);
  ASSERT_TRUE(render->modelInstance && render->weaponInfoCache && render->_currentWeaponObj);
  EXPECT_TRUE(render->modelInstance->ActiveInHierarchy());
  EXPECT_EQ(render->weaponInfoCache->WeaponID, equipped);
  // The model must hang under the weapon root, since a weapon created elsewhere would pass the id
  // check and still not be in his hands.
  EXPECT_EQ(render->_currentWeaponObj->Parent(), render->weaponRoot);

  Recording arsenal(Message(SetOf(d.Router().SocketO), "ShowArsenal"));
  render->arsenalBtn->onClick.Invoke();
  // The button passes the equipped sniper's id, not the id of the primary he is holding.
  EXPECT_EQ(arsenal.Calls(),
            (std::vector<Names>{{std::to_string(Config::PlayerData->GetEquippedSniperWeapon(account))}}));
}

// The main menu with the soldier, and the backpack over it.
class MainMenuBackpackTest : public MainMenuSoldierTest {
 protected:
  void SetUp() override {
    // The base SetUp boots the menus, so the backpack has to be registered before it is called.
    BackpackScreens::Register();
    MainMenuSoldierTest::SetUp();
  }
};

// The camera in front of him draws the picture the backpack shows.
TEST_F(MainMenuBackpackTest, TheBackpackShowsThePictureOfTheCameraInFrontOfHim) {
  Ref<C_CharacterRender> render = Render();
  ASSERT_TRUE(render);
  Ref<Camera> camera;
  // The preview may hold several cameras, inactive ones included, so the tag picks the right one.
  // If more than one carried it, the last would be used.
  for (const Ref<Camera>& c : render->GetGameObject()->GetComponentsInChildren<Camera>(true))
    if (c->GetGameObject()->CompareTag(AssetsManager::kCharacterCameraTag)) camera = c;
  ASSERT_TRUE(camera) << "the soldier preview carries the character camera";

  d.Command("ShowBackpack");
  d.Settle();
  Ref<E_LBackpack> layer = d.Layer<E_LBackpack>();
  ASSERT_TRUE(layer && layer->C_LBackpack && layer->C_LBackpack->CharacterImage);
  Ref<RawImage> image = layer->C_LBackpack->CharacterImage;
  ASSERT_TRUE(camera->TargetTexture() && image->texture);
  // The image and the camera are matched by the name and width of their textures. The last check
  // below compares the texture objects themselves.
  EXPECT_EQ(image->texture->name, camera->TargetTexture()->Name());
  EXPECT_EQ(image->texture->width, camera->TargetTexture()->Width());
  EXPECT_TRUE(image->Enabled());
  EXPECT_EQ(AssetsManager::Instance()->GetTexture(), camera->TargetTexture()) << "one shared picture";
}

TEST_F(MainMenuSoldierTest, TheRoutersWeaponNoticesReachHimWhileTheMenuIsOpen) {
  Ref<C_CharacterRender> render = Render();
  Ref<services_detail::RS::GetAccountResponseData> account = Account();
  ASSERT_TRUE(render && render->weaponInfoCache && account && account->WeaponInfos);
  const int32_t before = render->weaponInfoCache->WeaponID;
  // Another primary equipped in place of the shown one.
  int32_t other = -1;
  // The loop keeps the last primary that is not the shown one: with 1, 5 and 9 configured and 5
  // shown, it gives 9.
  for (int32_t id : *ConfigDataHelper::GetPrimaries())
    if (id != before) other = id;
  auto equippedOther = New<CM::WeaponInfo>();
  equippedOther->WeaponID = other;
  equippedOther->WeaponState = CE::WeaponState::Equipped;
  equippedOther->AccessoryLevel = NewList<int32_t>();
  equippedOther->UpgradeTime = NewList<DateTime>({DateTime()});
  // The notice goes out on the router and not to the soldier directly, so the test covers the link
  // between them too.
  d.Router().SocketO->OnWeaponChanged->Publish(NewList<Ref<CM::WeaponInfo>>({equippedOther}));
  d.Settle();
  ASSERT_TRUE(render->weaponInfoCache);
  EXPECT_EQ(render->weaponInfoCache->WeaponID, other);

  // Another player's weapon while a profile shows it.
  auto viewed = New<CM::WeaponInfo>(*equippedOther);
  // The viewed weapon takes the id shown at the start, while the cache now holds the other one.
  // The cache therefore has to change again for the check to pass.
  viewed->WeaponID = before;
  d.Router().SocketO->ShowCharacterInfo->Publish(viewed);
  d.Settle();
  ASSERT_TRUE(render->_viewWeaponObj);
  EXPECT_EQ(render->weaponInfoCache->WeaponID, before);

  // Closed, the menu's soldier hears nothing more (the test keeps him to look).
  std::shared_ptr<C_CharacterRender> kept = render.Shared();
  // Closing the menu must cut the soldier's links. The kept pointer holds him in memory, so a link
  // left behind would show up as a changed cache.
  d.Command("OnHideMainMenu");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LMainMenu>());
  // This copy still has the other primary's id, because the viewed weapon was a separate copy. A
  // soldier who still listened would switch to it.
  auto otherAgain = New<CM::WeaponInfo>(*equippedOther);
  d.Router().SocketO->OnWeaponChanged->Publish(NewList<Ref<CM::WeaponInfo>>({otherAgain}));
  d.Settle();
  ASSERT_TRUE(kept->weaponInfoCache);
  EXPECT_EQ(kept->weaponInfoCache->WeaponID, before);
}

// The turret rig on the main menu, with every turret's and gun's menu model on the device.
class MainMenuTurretRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterScreens::Register();
    MenuModelSource::Install(models_);
    for (const Ref<CM::Turret>& t : *ConfigDataHelper::GetAllTurret()) models_->Add(MenuModelKind::Turret, t->Id, true);
    // Both kinds of gun a turret can be shown with are added as weapon models, beside the turrets
    // themselves.
    for (List<int32_t> guns : {ConfigDataHelper::GetMachineGuns(), ConfigDataHelper::GetRocketLaunchers()})
      for (int32_t id : *guns) models_->Add(MenuModelKind::Weapon, id, true);
    // The rig's background is built from this template when it is asked for. Its default3DView
    // points to a child object, so the view has a real transform to use. It is registered before
    // the boot because the menu shows the rig as soon as it opens.
    Templates::Register("MenuBackground1", [] {
      Ref<GameObject> g = GameObject::Create("MenuBackground1");
      g->AddComponent<MenuBackgroundEvent>()->default3DView =
          GameObject::Create("view", g->GetTransform())->GetTransform();
      return g;
    });
    d.Boot();
    d.Settle();
  }
  void TearDown() override { MenuModelSource::Install(nullptr); }
  ~MainMenuTurretRigTest() override { Network::SetInternetReachability(reachability_); }

  // Like the soldier's lookup, this finds an inactive rig too and gives null once the menu is
  // closed.
  Ref<C_TurretRender> Rig() {
    Ref<E_LMainMenu> menu = d.Layer<E_LMainMenu>();
    return menu ? menu->GetGameObject()->GetComponentInChildren<C_TurretRender>(true) : nullptr;
  }
  Ref<services_detail::RS::GetAccountResponseData> Account() {
    auto answer = d.Router().SocketI->GetAccount->Call();
    return answer ? answer->Data : nullptr;
  }

  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{ui_test::Packaged()};
  std::shared_ptr<ScriptedModels> models_ = std::make_shared<ScriptedModels>();
};

TEST_F(MainMenuTurretRigTest, TheMenuShowsTheEquippedTurretAndItsButtonOpensTheArsenalOnTheTurretTab) {
  Ref<C_TurretRender> rig = Rig();
  Ref<services_detail::RS::GetAccountResponseData> account = Account();
  ASSERT_TRUE(rig && account && account->TurretInfos);
  // Zero means that none has been found yet, so the first equipped turret wins: with 3 unequipped
  // and 5 and 7 equipped, the result is 5.
  int32_t equipped = 0;
  for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
    if (!equipped && t->TurretState == CE::TurretState::Equipped) equipped = t->TurretID;
  ASSERT_NE(equipped, 0);
  EXPECT_EQ(rig->turretID, equipped);
  ASSERT_TRUE(rig->currentTurretObj && rig->currentBackgroundObj);
  // An instantiated object takes its template's name with "(Clone)" added, so the name shows which
  // turret's model was created.
  EXPECT_EQ(rig->currentTurretObj->GetGameObject()->Name(),
            MenuModelTemplates::Name(MenuModelKind::Turret, equipped) + "(Clone)");
  EXPECT_EQ(rig->currentTurretObj->Parent(), rig->turretRoot);
  EXPECT_TRUE(rig->modelInstance->ActiveInHierarchy());

  Recording arsenal(Message(SetOf(d.Router().SocketO), "ShowArsenalWithTab"));
  d.engine().RunFor(1.1f);  // a tap in the menu's first second is taken for a stray one
  rig->arsenalBtn3->onClick.Invoke();
  // The count is asserted first because the next line reads the first call, which would not exist
  // if the tap had been ignored.
  ASSERT_EQ(arsenal.Calls().size(), 1u);
  EXPECT_EQ(arsenal.Calls()[0][0], std::to_string(Config::PlayerData->GetEquippedShoreHoldTurret(account)));
}

TEST_F(MainMenuTurretRigTest, AnotherPlayersTurretComesThroughTheRouterWhileTheMenuIsOpen) {
  Ref<C_TurretRender> rig = Rig();
  ASSERT_TRUE(rig && rig->currentTurretObj);
  // The own id is saved now, as the notice below changes what the rig holds.
  const int32_t own = rig->turretID;
  List<Ref<CM::Turret>> turrets = ConfigDataHelper::GetAllTurret();
  int32_t other = 0;
  for (const Ref<CM::Turret>& t : *turrets)
    if (t->Id != rig->turretID) other = t->Id;
  ASSERT_NE(other, 0);
  auto viewed = New<CM::TurretInfo>();
  viewed->TurretID = other;
  viewed->TurretState = CE::TurretState::Equipped;
  // The notice carries a turret with no weapons: both weapon references are null.
  d.Router().SocketO->ShowTurretInfos->Publish(viewed, Ref<CM::WeaponInfo>(), Ref<CM::WeaponInfo>(), 1);
  d.Settle();
  // The viewed turret has an object of its own beside the player's, which is kept and only
  // switched off.
  ASSERT_TRUE(rig->viewTurretObj);
  EXPECT_EQ(rig->viewTurretObj->GetGameObject()->Name(),
            MenuModelTemplates::Name(MenuModelKind::Turret, other) + "(Clone)");
  EXPECT_FALSE(rig->currentTurretObj->GetGameObject()->ActiveSelf()) << "the own turret is hidden meanwhile";

  // Closed, the menu's rig hears nothing more (the test keeps it to look).
  std::shared_ptr<C_TurretRender> kept = rig.Shared();
  d.Command("OnHideMainMenu");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LMainMenu>());
  auto again = New<CM::TurretInfo>(*viewed);
  // The own id differs from the one the rig holds, so a rig that still listened would change its
  // turretID.
  again->TurretID = own;
  d.Router().SocketO->ShowTurretInfos->Publish(again, Ref<CM::WeaponInfo>(), Ref<CM::WeaponInfo>(), 1);
  d.Settle();
  // This shows two things: the first notice did set turretID to the viewed turret, and the one
  // sent after closing did not reach the rig.
  EXPECT_EQ(kept->turretID, other);
}

}  // namespace
}  // namespace meta_test
