// The soldier screens in the menus, booted on the packaged configuration offline: the router opens
// the real character choice, which moves on to the nickname screen, and the main menu carries the
// soldier preview, wired to the router's account, weapon notices and arsenal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Network.h"
#include "meta/CharacterRender.h"
#include "meta/CharacterScreens.h"
#include "meta/SelectCharacter.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/MainMenu.h"
#include "ui/testing/MenuDriver.h"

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
  ~CharacterScreensTest() override { Network::SetInternetReachability(reachability_); }
  void SetUp() override {
    CharacterScreens::Register();
    d.Boot();
    d.Settle();
  }
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{ui_test::Packaged()};
};

TEST_F(CharacterScreensTest, TheChoiceShowsTheVersionAndMovesOnToTheNicknameScreenAtOnce) {
  Recording stored(Message(SetOf(d.Router().SocketI), "UpdateCharacterType"));
  d.Command("ShowSelectCharacter");
  Ref<E_LSelectCharacter> layer = d.Layer<E_LSelectCharacter>();
  ASSERT_TRUE(layer && layer->SelectCharacter);
  EXPECT_EQ(d.Top(), "E_LSelectCharacter");
  // The label goes with the closed screen; the test keeps it to read its text.
  std::shared_ptr<Text> version = layer->SelectCharacter->Version.Shared();
  ASSERT_TRUE(version);
  d.engine().Step();
  EXPECT_EQ(version->GetText().ValueOr(""), "Version " + d.Router().SocketI->GetCurrentGameVersion->Call().ValueOr(""));
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LCreateNameRegion"}));
  EXPECT_FALSE(d.Layer<E_LSelectCharacter>());
  EXPECT_TRUE(stored.Calls().empty()) << "nothing is stored without the confirm";
}

TEST_F(CharacterScreensTest, TheConfirmStoresTheCentreSoldierThroughTheRouterAndCloses) {
  Recording stored(Message(SetOf(d.Router().SocketI), "UpdateCharacterType"));
  d.Command("ShowSelectCharacter");
  Ref<E_LSelectCharacter> layer = d.Layer<E_LSelectCharacter>();
  ASSERT_TRUE(layer && layer->SelectCharacter && layer->SelectCharacter->centerCharacter);
  layer->SelectCharacter->SelectCharacter();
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
    MenuModelSource::Install(models_);
    MenuModelTemplates::Register(MenuModelKind::Character, 1);
    List<int32_t> primaries = ConfigDataHelper::GetPrimaries();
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

  Ref<C_CharacterRender> Render() {
    Ref<E_LMainMenu> menu = d.Layer<E_LMainMenu>();
    return menu ? menu->GetGameObject()->GetComponentInChildren<C_CharacterRender>(true) : nullptr;
  }
  Ref<services_detail::RS::GetAccountResponseData> Account() {
    auto answer = d.Router().SocketI->GetAccount->Call();
    return answer ? answer->Data : nullptr;
  }
  // The first equipped weapon of the list that is a primary, as the soldier picks it.
  static int32_t EquippedPrimary(const List<Ref<CM::WeaponInfo>>& weapons) {
    List<int32_t> primaries = ConfigDataHelper::GetPrimaries();
    for (const Ref<CM::WeaponInfo>& w : *weapons)
      if (w->WeaponState == CE::WeaponState::Equipped &&
          std::find(primaries->begin(), primaries->end(), w->WeaponID) != primaries->end())
        return w->WeaponID;
    return -1;
  }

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
  EXPECT_EQ(render->_currentWeaponObj->Parent(), render->weaponRoot);

  Recording arsenal(Message(SetOf(d.Router().SocketO), "ShowArsenal"));
  render->arsenalBtn->onClick.Invoke();
  EXPECT_EQ(arsenal.Calls(),
            (std::vector<Names>{{std::to_string(Config::PlayerData->GetEquippedSniperWeapon(account))}}));
}

TEST_F(MainMenuSoldierTest, TheRoutersWeaponNoticesReachHimWhileTheMenuIsOpen) {
  Ref<C_CharacterRender> render = Render();
  Ref<services_detail::RS::GetAccountResponseData> account = Account();
  ASSERT_TRUE(render && render->weaponInfoCache && account && account->WeaponInfos);
  const int32_t before = render->weaponInfoCache->WeaponID;
  // Another primary equipped in place of the shown one.
  int32_t other = -1;
  for (int32_t id : *ConfigDataHelper::GetPrimaries())
    if (id != before) other = id;
  auto equippedOther = New<CM::WeaponInfo>();
  equippedOther->WeaponID = other;
  equippedOther->WeaponState = CE::WeaponState::Equipped;
  equippedOther->AccessoryLevel = NewList<int32_t>();
  equippedOther->UpgradeTime = NewList<DateTime>({DateTime()});
  d.Router().SocketO->OnWeaponChanged->Publish(NewList<Ref<CM::WeaponInfo>>({equippedOther}));
  d.Settle();
  ASSERT_TRUE(render->weaponInfoCache);
  EXPECT_EQ(render->weaponInfoCache->WeaponID, other);

  // Another player's weapon while a profile shows it.
  auto viewed = New<CM::WeaponInfo>(*equippedOther);
  viewed->WeaponID = before;
  d.Router().SocketO->ShowCharacterInfo->Publish(viewed);
  d.Settle();
  ASSERT_TRUE(render->_viewWeaponObj);
  EXPECT_EQ(render->weaponInfoCache->WeaponID, before);

  // Closed, the menu's soldier hears nothing more (the test keeps him to look).
  std::shared_ptr<C_CharacterRender> kept = render.Shared();
  d.Command("OnHideMainMenu");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LMainMenu>());
  auto otherAgain = New<CM::WeaponInfo>(*equippedOther);
  d.Router().SocketO->OnWeaponChanged->Publish(NewList<Ref<CM::WeaponInfo>>({otherAgain}));
  d.Settle();
  ASSERT_TRUE(kept->weaponInfoCache);
  EXPECT_EQ(kept->weaponInfoCache->WeaponID, before);
}

}  // namespace
}  // namespace meta_test
