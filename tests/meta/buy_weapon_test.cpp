// The weapon and turret buy popup in the menus on the on-device database, its models from a
// scripted package store: the model and its framing per item, a model downloaded first or not
// at all when offline, the buttons (the opener's caption and close action, equip on the
// database), and the light under the main menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/BuildPaths.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/render/Render.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/shop/BuyWeapon.h"
#include "meta/shop/CashShop.h"
#include "services/download/AssetBundleLoading.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ScriptedModels.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/DownloadAssetBundle.h"
#include "ui/shell/ScreenSets.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;

// Counts how often the popup runs the close action it was opened with. It is held by shared
// pointer and bound through Hit, so the test can read the count after the popup has gone.
struct Closes {
  int count = 0;
  void Hit() { ++count; }
};

// Boots the whole menu on the on-device database for each test, with the scripted store answering
// for models. A test adds the models it needs, opens the popup by command, settles, and only then
// fetches the popup to look at it.
class BuyWeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Goes in before the boot, so no screen can look for a model before the scripted store is
    // there.
    MenuModelSource::Install(models);
    BuyWeaponScreens::Register();
    d.Boot();
    d.Settle();
    // Starts each test with the layers hidden, so checks on the top layer speak of what the test
    // itself opened. It also leaves the main menu as the layer closed last, which matters to a
    // test that wants to show it again.
    d.Command("HideAllLayer");
    d.Settle();
  }
  // Both settings are made through static calls and would otherwise carry over into the next test.
  // The body runs before the members are destroyed, so the saved reachability is still readable
  // here.
  ~BuyWeaponTest() override {
    Network::SetInternetReachability(reachability);
    MenuModelSource::Install(nullptr);
  }

  // A bare weapon with just an id and a name, not one from the configuration. The id has to match
  // the one given to the scripted store, and the name is what the popup's title is compared with,
  // for example "Weapon 26".
  static Ref<CM::Weapon> WeaponOf(int32_t id) {
    auto w = New<CM::Weapon>();
    w->Id = id;
    w->Name = Str("Weapon " + std::to_string(id));
    return w;
  }
  static Ref<CM::Turret> TurretOf(int32_t id) {
    auto t = New<CM::Turret>();
    t->Id = id;
    t->Name = Str("Turret " + std::to_string(id));
    return t;
  }

  // Closes the popup as its own buttons do: the layer stack refuses the same layer twice in a row
  // unless the first was closed so.
  void Close() {
    // With no popup open this only settles, so a loop may call Close before its first case.
    if (Ref<C_LPopupBuyWeapon> open = Popup()) open->SocketO->HideThis->Publish();
    d.Settle();
  }

  // Null when the popup is not open. Fetch it again after each opening, since a reference from
  // before a close need not be the popup now shown.
  Ref<C_LPopupBuyWeapon> Popup() {
    Ref<E_LPopupBuyWeapon> layer = d.Layer<E_LPopupBuyWeapon>();
    return layer ? layer->GetComponent<C_LPopupBuyWeapon>() : nullptr;
  }
  // Read in three dimensions because the framing also moves the image in depth: weapon 35 stands
  // at z -27.
  static Vector3 At(const Ref<RawImage>& image) {
    return RectTransform::Of(image->GetTransform().Get())->AnchoredPosition3D();
  }
  static Vector2 SizeOf(const Ref<RawImage>& image) {
    return RectTransform::Of(image->GetTransform().Get())->SizeDelta();
  }

  // Taken while the fixture is built, before a test body can change it, so the destructor puts
  // back the value found.
  NetworkReachability reachability = Network::InternetReachability();
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  std::shared_ptr<ScriptedModels> models = std::make_shared<ScriptedModels>();
};

TEST_F(BuyWeaponTest, TheModelIsShownUnderItsRootAndFramedForItsItem) {
  struct Case {
    const char* what;
    bool turret;
    int32_t id;
    bool onDevice, silencer;
    Vector3 at;
    Vector2 size;
  };
  // The packaged items, weapon 26 and turret 1, are added as not on the device and must still show
  // a model without the offline mark. The other three are added as on the device, so no case here
  // waits for a download.
  const Case cases[] = {
      {"the packaged weapon", false, 26, false, false, {1.41f, -15, 0}, {1200, 600}},
      {"a weapon framed larger", false, 35, true, false, {1.41f, -118, -27}, {1777, 930}},
      {"a weapon shown with its silencer", false, 79, true, true, {80, -40, 0}, {1200, 600}},
      {"the packaged turret", true, 1, false, false, {-2, -34.226f, 0}, {1048.547f, 524.5983f}},
      {"a turret framed lower", true, 4, true, false, {-2, -49, 0}, {1048.547f, 524.5983f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    models->Add(c.turret ? MenuModelKind::Turret : MenuModelKind::Weapon, c.id, c.onDevice, c.silencer);
    // Needed from the second case on: each case opens the same layer, which the stack would refuse
    // while the last one was not closed by its own event.
    Close();
    if (c.turret)
      d.Command("ShowPopBuyTurret", TurretOf(c.id), Str("ui_ok"), Action());
    else
      d.Command("ShowPopupBuyWeapon", WeaponOf(c.id), Str("EQUIP"), Action());
    d.Settle();
    d.Advance(0.2f);
    Ref<C_LPopupBuyWeapon> popup = Popup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->Model()) << "the model is placed";
    EXPECT_EQ(popup->Model()->GetTransform()->ParentPtr(),
              (c.turret ? popup->weaponRootTurret : popup->weaponRootWeapon).Get());
    EXPECT_EQ(popup->groupRenderTurret->ActiveSelf(), c.turret);
    EXPECT_EQ(popup->groupRenderWeapon->ActiveSelf(), !c.turret);
    EXPECT_FALSE(popup->E_OfflineMode->ActiveSelf());
    EXPECT_TRUE(popup->EffectShown());
    EXPECT_TRUE(popup->rightEffect->ActiveSelf());
    EXPECT_EQ(popup->itemNameTxt->GetText().ValueOr(""), (c.turret ? "Turret " : "Weapon ") + std::to_string(c.id));
    const Vector3 at = At(popup->iconRender);
    EXPECT_NEAR(at.x, c.at.x, 1e-3);
    EXPECT_NEAR(at.y, c.at.y, 1e-3);
    EXPECT_NEAR(at.z, c.at.z, 1e-3);
    EXPECT_NEAR(SizeOf(popup->iconRender).x, c.size.x, 1e-3);
    EXPECT_NEAR(SizeOf(popup->iconRender).y, c.size.y, 1e-3);
    ASSERT_TRUE(popup->renderTexture);
    // Checked as a ratio, so the texture may be of any width: one 1200 wide must be 600 high.
    EXPECT_EQ(popup->renderTexture->Height(), popup->renderTexture->Width() / 2);
  }
}

TEST_F(BuyWeaponTest, AModelNotOnTheDeviceIsDownloadedOnceOrMarkedOfflineWithoutANetwork) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  models->Add(MenuModelKind::Weapon, 44, false);
  d.Command("ShowPopupBuyWeapon", WeaponOf(44), Str("EQUIP"), Action());
  // A single step, not a settle, so the popup is looked at while its package is still on the way.
  // Settling here could run past that moment.
  d.engine().Step();
  Ref<C_LPopupBuyWeapon> popup = Popup();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->Model()) << "not before its package is there";
  EXPECT_FALSE(popup->E_OfflineMode->ActiveSelf());
  // Opened again while the package is coming: no second download.
  Close();
  d.Command("ShowPopupBuyWeapon", WeaponOf(44), Str("EQUIP"), Action());
  d.Settle();
  d.Advance(0.5f);
  // The count covers both openings, so 1 means the second one waited for the download already
  // running.
  EXPECT_EQ(models->StartedDownloads(), 1);
  popup = Popup();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->Model()) << "shown once the download reports 1";
  EXPECT_FALSE(popup->assetBundleLoading->GetGameObject()->ActiveSelf());

  Network::SetInternetReachability(NetworkReachability::NotReachable);
  // A new id, because 44 has been downloaded by now and would no longer need the network.
  models->Add(MenuModelKind::Weapon, 46, false);
  Close();
  d.Command("ShowPopupBuyWeapon", WeaponOf(46), Str("EQUIP"), Action());
  d.Settle();
  popup = Popup();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->E_OfflineMode->ActiveSelf());
  EXPECT_FALSE(popup->Model());
  ASSERT_TRUE(d.Press("layer:E_LPopupBuyWeapon/btn_Close")) << "the buttons still work";
  d.Settle();
  EXPECT_NE(d.Top(), "E_LPopupBuyWeapon");
}

TEST_F(BuyWeaponTest, TheCloseButtonShowsTheOpenersCaptionAndRunsItsActionOnce) {
  struct Case {
    const char* key;
    std::string caption;
  };
  // The opener passes a text key: "ui_ok" is looked up and gives "OK", while "EQUIP" comes out as
  // it was given.
  const Case cases[] = {{"", "CLOSE"}, {"EQUIP", "EQUIP"}, {"ui_ok", "OK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh counter for each case, so a count of 1 belongs to this opening alone.
    auto closes = std::make_shared<Closes>();
    d.Command("ShowPopupBuyWeapon", WeaponOf(26), Str(c.key), Action(Bind<&Closes::Hit>(closes)));
    d.Settle();
    Ref<C_LPopupBuyWeapon> popup = Popup();
    ASSERT_TRUE(popup);
    std::string upper = c.caption;
    // The cast to unsigned char keeps toupper defined for characters that are negative as plain
    // char.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(popup->buttontext->GetText().ValueOr(""), upper);
    EXPECT_FALSE(popup->EquipButtton->GetGameObject()->ActiveInHierarchy())
        << "away from the mail box and the daily gift the close is the popup's one button";
    // Closing by the popup's own button also lets the next case open the same layer without a call
    // to Close.
    ASSERT_TRUE(d.Press("layer:E_LPopupBuyWeapon/btn_Close"));
    d.Settle();
    EXPECT_EQ(closes->count, 1);
    EXPECT_NE(d.Top(), "E_LPopupBuyWeapon");
  }
}

TEST_F(BuyWeaponTest, EquipEquipsTheShownWeaponOnTheDatabaseAndCloses) {
  // A configured weapon the account owns and has not equipped.
  Ref<CM::Weapon> weapon;
  // Takes the first configured weapon that has no entry in the account. The entry added below is
  // then the only one for its id, and its state starts from None.
  for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
    if (w && !weapon) {
      bool held = false;
      for (const Ref<CM::WeaponInfo>& i : *C_LocalDatabaseManager::NeedAccount()->WeaponInfos)
        held = held || (i && i->WeaponID == w->Id);
      if (!held) weapon = w;
    }
  ASSERT_TRUE(weapon);
  auto owned = New<CM::WeaponInfo>();
  owned->WeaponID = weapon->Id;
  owned->WeaponState = Korvane::ConfigData::Enums::WeaponState::None;
  // Stored before the popup opens, so the database already holds the weapon when equip is pressed.
  C_LocalDatabaseManager::NeedAccount()->WeaponInfos->push_back(owned);
  models->Add(MenuModelKind::Weapon, weapon->Id, true);
  // A weapon a mail gave is equipped from the popup over the mail box, through equip alone.
  d.Command("ShowMailBox", 0);
  d.Settle();
  d.Command("ShowPopupBuyWeapon", weapon, Str("ui_close"), Action());
  d.Settle();
  EXPECT_FALSE(d.Press("layer:E_LPopupBuyWeapon/btn_Close"));
  ASSERT_TRUE(d.Press("layer:E_LPopupBuyWeapon/btn_Equip"));
  d.Settle();
  EXPECT_NE(d.Top(), "E_LPopupBuyWeapon");
  EXPECT_FALSE(d.Layer<E_DownloadAssetBundle>()) << "offline: no package check";
  Ref<CM::WeaponInfo> now;
  // Looked up again in the account instead of reading the entry added above, so the check holds
  // even if equipping replaced that entry.
  for (const Ref<CM::WeaponInfo>& w : *C_LocalDatabaseManager::NeedAccount()->WeaponInfos)
    if (w && w->WeaponID == weapon->Id) now = w;
  ASSERT_TRUE(now);
  EXPECT_EQ(now->WeaponState, Korvane::ConfigData::Enums::WeaponState::Equipped);
}

TEST_F(BuyWeaponTest, OverTheMainMenuTheWeaponLightIsOnAtIntensityOne) {
  // The stack shows no layer twice in a row: the set-up closed the main menu last.
  d.Command("ShowPopupBuyWeapon", WeaponOf(26), Str("EQUIP"), Action());
  d.Settle();
  Close();
  // Allowed again because the popup, not the main menu, is now the layer closed last.
  d.Command("ShowMainMenu");
  d.Settle();
  ASSERT_TRUE(d.Layer<E_LMainMenu>());
  d.Command("ShowPopupBuyWeapon", WeaponOf(26), Str("EQUIP"), Action());
  d.Settle();
  Ref<C_LPopupBuyWeapon> popup = Popup();
  ASSERT_TRUE(popup);
  // Moved away from 1 first, so the intensity found afterwards can only come from the call below.
  popup->DirectionalLightWeapon->SetIntensity(0.2f);
  popup->PullPopupEveryWhere();
  EXPECT_TRUE(popup->DirectionalLightWeapon->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(popup->DirectionalLightWeapon->Intensity(), 1.0f);
}

// Over the shop the model's light stands as over the arsenal: the weapon's on and turned down to
// the model, or the turret's on.
TEST_F(BuyWeaponTest, OverTheShopTheShownItemsLightIsOn) {
  OlderShopScreens::Register();
  d.Router().Show(OlderShopScreens::Route());
  d.Settle();
  ASSERT_TRUE(d.Layer<E_LShopCash>()) << ::testing::PrintToString(d.StackNames());
  for (bool turret : {false, true}) {
    SCOPED_TRACE(turret ? "turret" : "weapon");
    if (turret)
      d.Command("ShowPopBuyTurret", TurretOf(1), Str("ui_ok"), Action());
    else
      d.Command("ShowPopupBuyWeapon", WeaponOf(26), Str("EQUIP"), Action());
    d.Settle();
    Ref<C_LPopupBuyWeapon> popup = Popup();
    ASSERT_TRUE(popup);
    // Opening the popup may already have set the lights. Both are switched off and turned back to
    // zero, so what is found next is the work of the one call that follows.
    for (const Ref<Light>& light : {popup->DirectionalLightWeapon, popup->DirectionalLightTurret}) {
      light->GetGameObject()->SetActive(false);
      light->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    }
    popup->PullPopupEveryWhere();
    if (turret) {
      EXPECT_TRUE(popup->DirectionalLightTurret->GetGameObject()->ActiveSelf());
    } else {
      EXPECT_TRUE(popup->DirectionalLightWeapon->GetGameObject()->ActiveSelf());
      // The weapon's light must have gone from no rotation to 25 degrees about x. For the turret
      // only the switching on is checked.
      EXPECT_EQ(popup->DirectionalLightWeapon->GetTransform()->LocalEulerAngles(), (Vector3{25, 0, 0}));
    }
    // The turret's turn shows the same layer again, so the weapon's popup has to be closed by its
    // own event first.
    Close();
  }
}

}  // namespace
}  // namespace meta_test
