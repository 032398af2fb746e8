// The weapon parts screen booted in the menus on the packaged configuration, offline, through the
// real data manager and the on-device database: each answer to a part upgrade from the panel, the
// upgrade popup's success refreshing the screen below it, the scope switch, the purchase and the
// equip, a part's requirement, the back steps and the ammunition counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Render.h"
#include "framework/VMF_FileHelper.h"
#include "meta/items/UpgradePopup.h"
#include "meta/items/WeaponParts.h"
#include "meta/preview/Render3D.h"
#include "meta/screens/ArsenalScreens.h"
#include "meta/shop/BuyAmmo.h"
#include "services/RequestResponeHandler.h"
#include "services/app/AdmobManager.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/SkillInfo.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Recording;
using ui_test::Spy;

// Recorded messages keep their arguments as text, so the enum's number is turned into the same
// decimal text before the two are compared.
std::string KindOf(PopupConfirmEnum kind) { return std::to_string(static_cast<int>(kind)); }

// Boots the menus with a weapon the account owns and rewrites that weapon's configuration into a
// small table of known prices, so the tests can state exact amounts. Tests change the account
// through Own or a loop over BothAccounts, open the screen with Open, press its buttons and then
// compare the screen with Record and Cached. The account edits come before Open, because the
// screen builds its panels from what the account holds at that moment.
class PartsScreen : public ::testing::Test {
 protected:
  // The order matters: the model source and the ammunition popup are registered before the menus
  // boot, the weapon id can be read only from a booted account, and Base and Own come last because
  // they write through the loaded configuration and weaponId_. A failed assertion here keeps the
  // test body from running.
  void SetUp() override {
    MenuModelSource::Install(models_);
    BuyAmmoScreens::Register();
    BootArsenalHidden(d);
    weaponId_ = FirstOwnedWeaponId(d);
    // The record belongs to the configuration the menus themselves read, so it goes through keep_
    // before the lines below start overwriting its fields.
    weapon_ = keep_.Keep(ConfigDataHelper::GetWeaponById(weaponId_));
    ASSERT_TRUE(weapon_);
    // The scripted source needs to know this weapon's model, and the id is known only after the
    // boot. The download test takes the model away again with Forget.
    models_->Add(MenuModelKind::Weapon, weaponId_, true);
    // A muzzle and a scope of three levels each and a grip whose second level needs the muzzle
    // at 2; with three parts a level costs ceil(0.2 x 1000 / 3) gold or ceil(0.2 x 600 / 3) cash.
    weapon_->UpgradeGoldPrice = 1000;
    weapon_->UpgradeCashPrice = 600;
    weapon_->Rate = 0.25f;
    // Without ammunition kinds the weapon has no ammunition part, which the marker test relies on
    // when it expects no "D" marker. The ammunition panel tests put their own list here before
    // opening the screen.
    weapon_->AmmoInfos = nullptr;
    auto grip = Levels();
    (*grip)[1]->UpgradeInfo->LevelRequires = NewMap<CE::AccessoryType, int32_t>();
    (*grip)[1]->UpgradeInfo->LevelRequires->Add(CE::AccessoryType::Muzzle, 2);
    // Two numberings meet in these tests. This list is addressed by position: 0 muzzle, 1 scope, 2
    // grip. The account's AccessoryLevel, UpgradeTime and Ads lists have twelve fixed slots:
    // muzzle 0, grip 3, scope 4. Changing the order here would make the tests edit the wrong
    // part's configuration.
    weapon_->AccessoryInfos = NewList<Ref<CM::Accessory>>({New<CM::Accessory>(CE::AccessoryType::Muzzle, Levels()),
                                                           New<CM::Accessory>(CE::AccessoryType::Scope, Levels()),
                                                           New<CM::Accessory>(CE::AccessoryType::Grip, grip)});
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    // The row's key is the number of levels a part has, so it must match what Levels builds. The
    // shares add up to 1 and are split over the three parts: the second level costs 0.3 x 1000 / 3
    // = 100 gold, which is the price many tests expect once the muzzle has reached level 1.
    SetRow(prices->LevelUpradeTree, 3, {0.2f, 0.3f, 0.5f});
    SetRow(prices->CashUpradeMax, 3, {90, 90, 90});
    Base(100);
    Own(100000, 100000);
  }
  // The model source and the reachability are set through static calls and would outlast the
  // fixture, so both are put back for the tests that follow.
  void TearDown() override {
    MenuModelSource::Install(nullptr);
    Network::SetInternetReachability(reachability_);
  }

  // Builds new entries on each call, so parts do not share them and a test can give one part's
  // level a requirement, a wait or a stat without touching the others. The attributes are real
  // objects rather than null because the stat test writes into them.
  static List<Ref<CM::AccessoryUpgradeInfo>> Levels() {
    auto list = NewList<Ref<CM::AccessoryUpgradeInfo>>();
    for (int i = 0; i < 3; ++i)
      list->push_back(New<CM::AccessoryUpgradeInfo>(New<CM::GunAttribute>(), New<CM::UpgradeInfo>()));
    return list;
  }
  // The base cash rate of every level of a three-level part.
  static void Base(int32_t base) {
    // With 100 the cash button buys at once; with 40 it opens the upgrade popup instead. The same
    // value stands for the three levels, so the muzzle's current level does not matter to that
    // choice.
    SetRow(ConfigDataHelper::GetGunPriceSystem()->CashUpradeBase, 3, {base, base, base});
  }
  // Every part at level 0, this purse, and this scope owned and equipped.
  void Own(int32_t gold, int32_t cash, int32_t scope = 0, int32_t equipped = 0) {
    // Both copies of the account get the same state, as the screen shows one and the on-device
    // server charges the other. If the account does not own the weapon, only the purse changes.
    // AmmoAmount is left as it was, so tests that count rounds set it themselves.
    for (auto* a : BothAccounts(d)) {
      a->AccountInfo->Gold = gold;
      a->AccountInfo->Cash = cash;
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          // New lists replace the old ones, which clears levels, rates and ad counters left by an
          // earlier case of the same test.
          w->AccessoryLevel = Twelve<int32_t>(0);
          (*w->AccessoryLevel)[4] = scope;
          w->ScopeLevel = equipped;
          w->UpgradeRate = Twelve<float>(0);
          w->Ads = Twelve<int32_t>(0);
          // A start one day back means that a wait of an hour or less has already run out, so a
          // test that wants a running wait has to set the slot's time itself.
          w->UpgradeTime = Twelve<DateTime>(DateTime::UtcNow().AddDays(-1));
        }
    }
  }
  ArsenalAccount Cached() { return CachedAccount(d); }
  // Looked up anew at each call, so a comparison after an answer uses the record the account holds
  // now and not one fetched before the request.
  Ref<CM::WeaponInfo> Record() { return OwnedWeapon(d, weaponId_); }
  // Shows the weapon through the menu command and lets the menus come to rest before reading the
  // layer. A fatal assertion cannot be used in a function that returns a value, so a missing layer
  // is noted as a failure and null is returned; callers therefore assert on the result before
  // using it.
  Ref<C_LArsenalAccessory> Open() {
    d.Command("ShowArsenalAccessory", weapon_);
    d.Settle();
    Ref<E_LArsenalAccessory> layer = d.Layer<E_LArsenalAccessory>();
    EXPECT_TRUE(layer && layer->C_LArsenalAccessory) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalAccessory : nullptr;
  }
  static Ref<Button> Marker(const Ref<C_LArsenalAccessory>& s, const std::string& name) {
    // The screen destroys the markers of parts the weapon cannot upgrade, so entries may be null
    // or destroyed and are skipped before their name is read. The names here are the part names
    // such as "Grip", while GetTargetIndicatorPrefabByName takes node names such as "BS" for the
    // same marker.
    for (const Ref<GameObject>& m : s->targetIndicatorPrefabs)
      if (m && !m->IsDestroyed() && m->Name() == name) return m->GetComponent<Button>();
    ADD_FAILURE() << "no marker " << name;
    return nullptr;
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  // Reads the button's own flag and not that of its parents, so a button inside a hidden group can
  // still count as shown. Tests check the group separately where that matters.
  static bool Shown(const Ref<Button>& b) { return b->GetGameObject()->ActiveSelf(); }

  // Initialised when the fixture is constructed, before SetUp or a test changes the reachability,
  // so TearDown has the value from outside the test.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  // Declared after the menus: the store hooks into their engine's frames.
  std::shared_ptr<ScriptedModels> models_ = std::make_shared<ScriptedModels>();
  // Members are destroyed in reverse order, so the kept configuration is released while the menus
  // declared above still exist.
  ConfigKeeper keep_;
  int32_t weaponId_ = 0;
  Ref<CM::Weapon> weapon_;
};

// Each case starts from a fresh purse and level, selects the muzzle, taps the pay button twice and
// checks the level, both currencies, the dialog and the effect. A refusal must leave the account
// as it was and show one dialog; a success must charge once, for example 100000 - 67 = 99933 gold,
// and play the effect.
TEST_F(PartsScreen, EachAnswerToAPartUpgradeFromThePanelIsShownAndChargedOnce) {
  struct Case {
    const char* name;
    bool byCash;
    int32_t levelUnlock, gold, cash;
    int32_t level;  // the muzzle's level after the taps
    int32_t goldSpent, cashSpent;
    std::string dialog;  // the confirm dialog's kind, "" for none
  };
  const Case cases[] = {
      {"gold", false, 0, 100000, 100000, 1, 67, 0, ""},
      {"a sure cash rate buys at once", true, 0, 100000, 100000, 1, 0, 40, ""},
      {"short of gold", false, 0, 10, 100000, 0, 0, 0, KindOf(PopupConfirmEnum::MoreGold)},
      {"short of cash", true, 0, 100000, 10, 0, 0, 0, KindOf(PopupConfirmEnum::MoreCash)},
      {"a level above the player's", false, 99, 100000, 100000, 0, 0, 0, KindOf(PopupConfirmEnum::ItemLocked)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop sets the unlock level on each of the muzzle's levels before the screen opens. With
    // 99 the player's level is too low, whatever the purse holds.
    for (const Ref<CM::AccessoryUpgradeInfo>& e : *(*weapon_->AccessoryInfos)[0]->AccessoryUpgradeInfos)
      e->UpgradeInfo->LevelUnlock = c.levelUnlock;
    Own(c.gold, c.cash);
    Ref<C_LArsenalAccessory> screen = Open();
    ASSERT_TRUE(screen);
    Marker(screen, "Muzzle")->onClick.Invoke();
    EXPECT_TRUE(screen->upgradeGroup->ActiveSelf());
    EXPECT_FALSE(screen->buttonGroup->ActiveSelf());
    // Both buttons stand with their prices even in the cases that will be refused: a short purse
    // or a locked level is answered when the button is pressed, not by hiding it.
    ASSERT_TRUE(Shown(screen->goldButton));
    ASSERT_TRUE(Shown(screen->cashButton));
    EXPECT_EQ(TextOf(screen->goldText), "67");
    EXPECT_EQ(TextOf(screen->cashText), "40");
    // The recorders attach to this screen's own socket, so they are created after Open and again
    // for each case.
    Recording dialogs(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    Spy upgradePopup(Message(SetOf(screen->SocketO), "ShowPopupUpgrade"));
    const Ref<Button> pay = c.byCash ? screen->cashButton : screen->goldButton;
    pay->onClick.Invoke();
    pay->onClick.Invoke();  // a second tap before the answer sends nothing
    d.Settle();
    // With the base rate at 100 a cash payment must not take the detour through the upgrade popup;
    // the next test covers a rate that does.
    EXPECT_EQ(upgradePopup.Count(), 0);
    EXPECT_EQ((*Record()->AccessoryLevel)[0], c.level);
    EXPECT_EQ(Cached()->AccountInfo->Gold, c.gold - c.goldSpent);
    EXPECT_EQ(Cached()->AccountInfo->Cash, c.cash - c.cashSpent);
    ASSERT_EQ(dialogs.Calls().size(), c.dialog.empty() ? 0u : 1u);
    if (!c.dialog.empty()) {
      EXPECT_EQ(dialogs.Calls()[0][0], c.dialog);
    }
    EXPECT_EQ(screen->effectUpgrade->ActiveSelf(), c.dialog.empty());
    if (c.dialog.empty()) {
      EXPECT_TRUE(screen->myAnimator->GetBool("ss"));
      EXPECT_FALSE(screen->upgradeGroup->ActiveSelf()) << "the panel hides while the effect plays";
      screen->TapGunListener();
      EXPECT_EQ(screen->accessoryType, CE::AccessoryType::Muzzle) << "no deselecting during the effect";
      // The reveal takes 0.8 s and the effect 2 s, so the panel returns at 2.8 s. At 2.7 s the old
      // price of 67 must still stand, and the next 0.2 s passes the end and shows 100.
      d.Advance(0.8f + 1.9f);  // the model's reveal, then the effect's own 2 s
      EXPECT_EQ(TextOf(screen->goldText), "67");
      d.Advance(0.2f);
      EXPECT_FALSE(screen->effectUpgrade->ActiveSelf());
      EXPECT_TRUE(screen->upgradeGroup->ActiveSelf());
      EXPECT_EQ(TextOf(screen->goldText), "100") << "the next level's price, from the account";
    }
    d.Command("HideArsenalAccessory");
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LArsenalAccessory>());
  }
}

// The screen itself must not buy at an uncertain rate but hand over to the popup. The test then
// plays the popup's success and checks that the screen underneath, which did not send the request,
// still moves to the next level's price.
TEST_F(PartsScreen, ACashRateBelowCertainGoesThroughThePopupWhoseSuccessRefreshesTheScreen) {
  Base(40);
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Marker(screen, "Muzzle")->onClick.Invoke();
  ASSERT_TRUE(Shown(screen->cashButton));
  screen->cashButton->onClick.Invoke();
  d.Settle();
  Ref<E_LPopupUpgrade> popup = d.Layer<E_LPopupUpgrade>();
  ASSERT_TRUE(popup && popup->C_LPopupUpgrade) << ::testing::PrintToString(d.StackNames());
  EXPECT_EQ((*Record()->AccessoryLevel)[0], 0) << "nothing bought by the screen";
  // A granted upgrade, as the popup hears it.
  (*Record()->AccessoryLevel)[0] = 1;
  // The success is handed to the popup directly, so the result does not depend on the chance that
  // a base of 40 gives. The record is raised first because the refresh reads the level from it:
  // 0.3 x 1000 / 3 = 100.
  popup->C_LPopupUpgrade->OnUpgraded(Korvane::API::SharedData::Enums::ReturnCode::OK, true,
                                     upgrade_popup::Kind::Weapon);
  d.Advance(3.1f);
  d.Advance(0.1f);
  EXPECT_EQ(TextOf(screen->goldText), "100") << "the screen below shows the next level";

  popup->C_LPopupUpgrade->CloseButtonClicked();
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPopupUpgrade>());
}

// Scopes 0 to 2 are owned and 0 is equipped. The test walks 0, 1, 2 and tries one step past either
// end, where the equipped scope must stay as it is. The arrows are hidden as soon as a step is
// tapped and come back about two seconds later, according to the scope then equipped.
TEST_F(PartsScreen, TheScopeSwitchEquipsTheNextOrPreviousOwnedScope) {
  Own(100000, 100000, 2, 0);
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Marker(screen, "Scope")->onClick.Invoke();
  EXPECT_TRUE(Shown(screen->nextButton));
  EXPECT_FALSE(Shown(screen->preButton)) << "scope 0 has nothing below";

  screen->PreScopeClicked();
  d.Settle();
  EXPECT_EQ(Record()->ScopeLevel, 0) << "nothing below 0 is sent";
  // Even a step that sends nothing hides the arrow at first, so the check on the record, not on
  // the buttons, is what shows that the tap had no effect.
  EXPECT_FALSE(Shown(screen->nextButton));

  screen->NextScopeClicked();
  EXPECT_FALSE(Shown(screen->nextButton));
  EXPECT_FALSE(Shown(screen->preButton));
  d.Settle();
  EXPECT_EQ(Record()->ScopeLevel, 1);
  d.Advance(2.1f);
  EXPECT_TRUE(Shown(screen->nextButton)) << "scope 2 is owned";
  EXPECT_TRUE(Shown(screen->preButton));

  d.Advance(0.6f);
  screen->NextScopeClicked();
  d.Settle();
  EXPECT_EQ(Record()->ScopeLevel, 2);
  d.Advance(2.1f);
  EXPECT_FALSE(Shown(screen->nextButton)) << "the best owned scope is equipped";
  d.Advance(0.6f);
  screen->NextScopeClicked();
  d.Settle();
  EXPECT_EQ(Record()->ScopeLevel, 2) << "nothing above the owned scope";
}

// The grip stands at level 1, so its next upgrade is the second entry, the one that asks for the
// muzzle at level 2. The muzzle is at 0, so the panel offers an OK button in place of prices, and
// that button selects the muzzle. At grip level 0 the requirement would not apply yet.
TEST_F(PartsScreen, ARequirementJumpsToTheMissingPartAndBackStepsOutOfTheSelectionFirst) {
  Own(100000, 100000);
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weaponId_) (*w->AccessoryLevel)[3] = 1;
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Marker(screen, "Grip")->onClick.Invoke();
  EXPECT_TRUE(Shown(screen->okButton));
  EXPECT_FALSE(Shown(screen->goldButton));
  EXPECT_FALSE(Shown(screen->cashButton));
  const std::string required = TextOf(screen->upgradeRequireTxt);
  EXPECT_NE(required.find("Level 2"), std::string::npos) << required;
  screen->okButton->onClick.Invoke();
  EXPECT_EQ(screen->accessoryType, CE::AccessoryType::Muzzle);
  EXPECT_TRUE(Shown(screen->goldButton));

  // Counts requests to close the screen. The first back press has a selected part to leave and
  // must not close anything; the second finds nothing selected and asks to hide.
  Spy hidden(Message(SetOf(screen->SocketO), "HideThis"));
  screen->OnBack();
  EXPECT_EQ(screen->accessoryType, CE::AccessoryType::Undefined);
  EXPECT_TRUE(screen->buttonGroup->ActiveSelf());
  EXPECT_FALSE(screen->upgradeGroup->ActiveSelf());
  EXPECT_EQ(hidden.Count(), 0);
  screen->OnBack();
  EXPECT_EQ(hidden.Count(), 1);
}

// The purchase answers two refusals without a server call, first the missing connection and then
// the short purse, so the loading counter stays at 0 until the equip. The counters run through the
// whole test, so the later expected values include the earlier steps.
TEST_F(PartsScreen, ThePurchaseIsCheckedLocallyAndTheEquipRefreshes) {
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Recording dialogs(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
  Spy offline(Message(SetOf(screen->SocketO), "ShowPopupOk"));
  Spy loading(Message(SetOf(screen->SocketO), "ShowLoading"));
  weapon_->GoldPrice = 1000;
  // One gold below the price of 1000, the closest purse that must still be refused.
  Own(999, 0);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  screen->HandlePurchaseWeapon(weaponId_, false);
  EXPECT_EQ(offline.Count(), 1) << "offline without the weapon's model package";
  EXPECT_TRUE(dialogs.Calls().empty());

  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  screen->HandlePurchaseWeapon(weaponId_, false);
  ASSERT_EQ(dialogs.Calls().size(), 1u);
  EXPECT_EQ(dialogs.Calls()[0][0], KindOf(PopupConfirmEnum::MoreGold));
  EXPECT_EQ(loading.Count(), 0) << "no call for funds known short";

  Network::SetInternetReachability(NetworkReachability::NotReachable);
  Spy purchased(Message(SetOf(screen->SocketO), "OnPurchaseWeaponSuccess"));
  // The equip works with no network because the on-device database answers it. It ends with the
  // weapon equipped and the screen holding the account's record, and it must not announce a
  // purchase.
  screen->HandleEquipWeapon(weaponId_);
  d.Settle();
  EXPECT_EQ(loading.Count(), 1);
  d.Advance(0.1f);
  EXPECT_EQ(Record()->WeaponState, CE::WeaponState::Equipped);
  EXPECT_EQ(screen->weaponInfo, Record()) << "the screen shows the record the equip left";
  EXPECT_EQ(purchased.Count(), 0);
}

TEST_F(PartsScreen, TheAmmunitionCountersShowTheThreeKindsOnly) {
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  // The dash marks a counter that InitAmmo did not write, which an empty text or a zero could not
  // show.
  for (const Ref<Text>& t : screen->Ammos) t->SetText(Str("-"));
  screen->weaponInfo->AmmoAmount = NewMap<int32_t, int32_t>();
  screen->InitAmmo();
  EXPECT_FALSE(Shown(screen->buyAmmoButton)) << "no rounds owned";
  EXPECT_EQ(TextOf(screen->Ammos[0]), "-") << "the counters keep their texts";

  // The rounds are stored under the number of their kind. Key 9 fills counter 0 and key 11 fills
  // counter 2; key 12 has no counter and must be ignored. The middle counter has no entry in the
  // map, so its dash stays.
  screen->weaponInfo->AmmoAmount->Add(9, 5);
  screen->weaponInfo->AmmoAmount->Add(11, 2);
  screen->weaponInfo->AmmoAmount->Add(12, 7);
  screen->InitAmmo();
  EXPECT_EQ(TextOf(screen->Ammos[0]), "5");
  EXPECT_EQ(TextOf(screen->Ammos[1]), "-");
  EXPECT_EQ(TextOf(screen->Ammos[2]), "2");
  // The fixture takes whichever weapon the account owns first, so the expected value is worked out
  // from the weapon's class instead of being fixed. Weapons of these two classes get no buy button
  // here, even with rounds owned.
  const bool sniperOrHunting =
      ConfigDataHelper::IsSniperPrimaryWeapon(weaponId_) || ConfigDataHelper::IsHuntingWeapon(weaponId_);
  EXPECT_EQ(Shown(screen->buyAmmoButton), !sniperOrHunting);

  // The weapon handed to the screen marks its skills, and the main mode's counters stand only for
  // a main-mode weapon, the skill lines only for the others.
  weapon_->SkillTypes = NewList<CE::SkillType>({CE::SkillType::Eye});
  screen->SetWeapon(weapon_);
  ASSERT_EQ(screen->C_SkillInfo->skillTypes.size(), 11u);
  EXPECT_FLOAT_EQ(screen->C_SkillInfo->skillTypes[1]->Alpha(), 1.0f) << "the eye shot";
  EXPECT_FLOAT_EQ(screen->C_SkillInfo->skillTypes[0]->Alpha(), C_SkillInfo::kFaded);
  const bool mainMode = ConfigDataHelper::IsShoreHoldWeapon(weaponId_);
  EXPECT_EQ(screen->Ammos[0]->Enabled(), mainMode);
  EXPECT_EQ(screen->C_SkillInfo->skillNameTxt[0]->Enabled(), !mainMode);
}

// A marker for a part the weapon lacks is destroyed, while the line belonging to it is only made
// inactive. Selection, in contrast, just switches markers off, so leaving the part can bring them
// back.
TEST_F(PartsScreen, MarkersStandOnlyForPartsTheWeaponCanUpgradeAndFollowTheSelection) {
  weapon_->UnlockFullUpgradeScale = 0;
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->weaponModel) << "the model came from its package";
  // The lookup gives an empty reference for a removed marker, so this asks whether the marker
  // exists and not whether it is visible.
  const auto alive = [&](const char* node) { return static_cast<bool>(screen->GetTargetIndicatorPrefabByName(node)); };
  EXPECT_TRUE(alive("DN"));
  EXPECT_TRUE(alive("ON"));
  EXPECT_TRUE(alive("BS"));
  EXPECT_FALSE(alive("D")) << "no ammunition part on this weapon";
  EXPECT_FALSE(alive("TN")) << "never a thermal marker";
  EXPECT_FALSE(alive("Full")) << "no full upgrade on this weapon";
  EXPECT_FALSE(screen->GetLinePrefabByName("D")->ActiveSelf());
  EXPECT_TRUE(screen->lineGroupPanelRect->ActiveSelf());

  // Selecting a part leaves its marker alone; the whole-gun view brings every marker back.
  Marker(screen, "Grip")->onClick.Invoke();
  EXPECT_TRUE(screen->GetTargetIndicatorPrefabByName("BS")->ActiveSelf());
  EXPECT_FALSE(screen->GetTargetIndicatorPrefabByName("DN")->ActiveSelf());
  EXPECT_FALSE(screen->lineGroupPanelRect->ActiveSelf());
  // The camera's current target must be the very path object of the selected part, and after
  // leaving the part the one for the whole gun.
  EXPECT_EQ(screen->camera.temp, screen->camera.currentAPath->BS) << "the camera flies to the grip";
  screen->TapGunListener();
  EXPECT_TRUE(screen->GetTargetIndicatorPrefabByName("DN")->ActiveSelf());
  EXPECT_EQ(screen->camera.temp, screen->camera.currentAPath->TT);

  // A removed marker stays removed when the screen shows the weapon again.
  d.Command("ShowArsenalAccessory", weapon_);
  d.Settle();
  EXPECT_FALSE(alive("D"));
  EXPECT_TRUE(alive("DN"));
}

// Opening the screen without the model starts one download and keeps the markers hidden. Showing
// the weapon again while it runs must not start a second one. When the package arrives, the model
// is placed and the markers appear without another command.
TEST_F(PartsScreen, AModelNotOnTheDeviceIsFetchedOnceAndStandsAtThePartsViewsPose) {
  weapon_->UnlockFullUpgradeScale = 0;
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  models_->Forget(MenuModelKind::Weapon, weaponId_);
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(models_->StartedDownloads(), 1);
  EXPECT_FALSE(screen->weaponModel);
  EXPECT_FALSE(screen->GetTargetIndicatorPrefabByName("DN")->ActiveSelf()) << "no markers before the model";
  d.Command("ShowArsenalAccessory", weapon_);
  d.Settle();
  EXPECT_EQ(models_->StartedDownloads(), 1) << "a running download is not started again";
  d.Advance(0.2f);
  ASSERT_TRUE(screen->weaponModel) << "the model came with its package";
  EXPECT_TRUE(screen->GetTargetIndicatorPrefabByName("DN")->ActiveSelf());
  EXPECT_EQ(screen->arsenalWeaponInfo->weaponObj, screen->weaponModel);
  // The model carries its own pose for this view. It is compared in local terms because the model
  // hangs under the camera rig's root, which moves as the rig turns.
  Ref<ObjectPool_Item> pose = screen->weaponModel->GetComponent<ObjectPool_Item>();
  ASSERT_TRUE(pose);
  const Ref<Transform>& t = screen->weaponModel->GetTransform();
  EXPECT_EQ(t->Parent(), screen->camera.weaponRoot);
  EXPECT_EQ(t->LocalPosition(), pose->GetPositionAccessory());
  EXPECT_EQ(t->LocalScale(), pose->GetScaleAccessory());
}

// The pad must tell a drag from a tap. Down, drag by 40 and up turns the rig and keeps the part
// selected; down and up without a drag leaves the part. The test then checks the light against the
// quality setting and the preview texture's end.
TEST_F(PartsScreen, ATapOnThePreviewStepsOutOfThePartADragTurnsTheRigAndTheLightFollowsTheQuality) {
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen && screen->rotatePad);
  EXPECT_TRUE(screen->renderTexture) << "the preview renders into its own texture";
  EXPECT_EQ(screen->camera.cameraRender->TargetTexture(), screen->renderTexture);
  UISimpleTouchPad& pad = *screen->rotatePad;
  PointerEventData finger;
  finger.position = {500, 500};
  Marker(screen, "Muzzle")->onClick.Invoke();
  pad.OnPointerDown(finger);
  pad.OnBeginDrag(finger);
  finger.position = {540, 500};
  pad.OnDrag(finger);
  EXPECT_NE(screen->camera._xRotation, 0.0f) << "the drag turns the rig";
  EXPECT_FALSE(screen->camera.isLookAt);
  pad.OnPointerUp(finger);
  EXPECT_EQ(screen->accessoryType, CE::AccessoryType::Muzzle) << "a drag is no tap";
  EXPECT_TRUE(screen->camera.isLookAt) << "its end looks at the part again";
  pad.OnPointerDown(finger);
  pad.OnPointerUp(finger);
  EXPECT_EQ(screen->accessoryType, CE::AccessoryType::Undefined) << "a tap steps out of the part";
  EXPECT_TRUE(screen->buttonGroup->ActiveSelf());

  const int level = QualitySettings::GetQualityLevel();
  // The order switches the light off, on and leaves it on, so a change is seen in passing from 0
  // to 2, and level 1 is shown to keep the light too.
  for (int q : {0, 2, 1}) {
    Config::SetQualityLevel(q);
    EXPECT_EQ(screen->LightObj->ActiveSelf(), q != 0) << "quality " << q;
  }
  Config::SetQualityLevel(level);
  // A second owner keeps the texture object alive after the screen closes, so the test can still
  // ask whether its content was released.
  const std::shared_ptr<RenderTexture> texture = screen->renderTexture;
  d.Command("HideArsenalAccessory");
  d.Settle();
  EXPECT_FALSE(texture->IsCreated()) << "the texture goes with the screen";
}

TEST_F(PartsScreen, TheModelShowsAPartAtItsLevelOnSelectionAndRevealsTheLevelAnUpgradeReaches) {
  Own(100000, 100000);
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weaponId_) (*w->AccessoryLevel)[0] = 1;
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen && screen->weaponModel);
  Ref<WeaponParts> parts = screen->weaponModel->GetComponent<WeaponParts>();
  ASSERT_TRUE(parts);
  Ref<WeaponPart> muzzle;
  for (const Ref<WeaponPart>& p : parts->Parts)
    if (p->Slot == static_cast<int32_t>(CE::AccessoryType::Muzzle)) muzzle = p;
  ASSERT_TRUE(muzzle && muzzle->Parts.size() == 3);
  // Gives the index of the visible variant, which matches the part's level in this test, or -1 if
  // none is visible. With several visible the highest index wins.
  const auto shownLevel = [&] {
    int shown = -1;
    for (size_t i = 0; i < muzzle->Parts.size(); ++i)
      if (muzzle->Parts[i]->ActiveSelf()) shown = static_cast<int>(i);
    return shown;
  };
  EXPECT_EQ(shownLevel(), 1);

  // A preview left on the model gives way to the part's own level on selection and on leaving it.
  muzzle->EnablePart(2);
  Marker(screen, "Muzzle")->onClick.Invoke();
  d.Advance(0.05f);
  EXPECT_EQ(shownLevel(), 1) << "selected from the whole gun";
  muzzle->EnablePart(2);
  screen->TapGunListener();
  d.Advance(0.05f);
  EXPECT_EQ(shownLevel(), 1) << "back to the whole gun";

  // An upgrade's success reveals the level reached before the effect's own 2 s run.
  Marker(screen, "Muzzle")->onClick.Invoke();
  // The upgrade goes from level 1 to 2. The account changes at once, the model follows after the
  // 0.8 s reveal, and the effect's 2 s then run to 2.8 s: still active at 2.7 s, gone at 2.9 s.
  screen->goldButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ((*Record()->AccessoryLevel)[0], 2);
  EXPECT_EQ(shownLevel(), 1) << "the reveal starts on the old level";
  d.Advance(0.8f);
  EXPECT_EQ(shownLevel(), 2);
  d.Advance(1.9f);
  EXPECT_TRUE(screen->effectUpgrade->ActiveSelf()) << "the effect's 2 s count after the reveal";
  d.Advance(0.2f);
  EXPECT_FALSE(screen->effectUpgrade->ActiveSelf());
  EXPECT_EQ(shownLevel(), 2);
}

// Tapping a stat button selects the next part with a level that changes the stat, and starts over
// after the last. The muzzle's 5 damage sits on its second level and the grip's 3 on its first.
// With both parts at level 0 the row previews the next level alone, so the muzzle shows no gain
// and the grip shows +3.
TEST_F(PartsScreen, AStatButtonWalksThroughThePartsThatChangeItsStat) {
  // The muzzle and the grip add damage; nothing adds velocity.
  (*(*weapon_->AccessoryInfos)[0]->AccessoryUpgradeInfos)[1]->GunAttribute->Damage = 5;
  (*(*weapon_->AccessoryInfos)[2]->AccessoryUpgradeInfos)[0]->GunAttribute->Damage = 3;
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  const auto tap = [&](int button) {
    screen->buttonGroups[static_cast<size_t>(button)]->onClick.Invoke();
    return screen->accessoryType;
  };
  const auto damage = [&] { return TextOf(screen->arsenalWeaponInfo->damageInfo.currentValue); };
  ASSERT_EQ(screen->arsenalWeaponInfo->damageInfo.currentValue->GetTransform()->Parent(),
            screen->buttonGroups[0]->GetTransform())
      << "the button stands on its stat's row";
  EXPECT_EQ(tap(0), CE::AccessoryType::Muzzle);
  EXPECT_EQ(damage().find("<color"), std::string::npos) << "the muzzle's first level adds no damage: " << damage();
  EXPECT_EQ(tap(0), CE::AccessoryType::Grip);
  EXPECT_NE(damage().find("+3</color>"), std::string::npos) << "the grip's next level on the row: " << damage();
  EXPECT_EQ(tap(0), CE::AccessoryType::Muzzle) << "back to the first after the last";
  screen->TapGunListener();
  EXPECT_EQ(damage().find("<color"), std::string::npos) << "the whole gun previews nothing: " << damage();
  EXPECT_EQ(tap(9), CE::AccessoryType::Undefined) << "no part changes the velocity";
  EXPECT_TRUE(screen->GetListAccessory(10).empty());

  // The list is kept for the screen's life: a part that changes later is not added.
  (*(*weapon_->AccessoryInfos)[1]->AccessoryUpgradeInfos)[0]->GunAttribute->Damage = 1;
  // The walk goes on from the muzzle it showed last, even though the whole gun was viewed in
  // between. The scope stands between muzzle and grip in the weapon's list, so a rebuilt list
  // would have selected it here.
  EXPECT_EQ(tap(0), CE::AccessoryType::Grip);
  EXPECT_EQ(tap(0), CE::AccessoryType::Muzzle);
}

// Follows one wait from its start to its paid end: the panel shows the time left, a gold price and
// the video button but no cash button, and paying removes the wait without raising the muzzle. The
// offer that follows is therefore still the step from level 1 to 2.
TEST_F(PartsScreen, AnUnlockWaitOffersItsFinishNowPriceWhichEndsTheWaitOnce) {
  // The muzzle's first level is followed by an hour's wait, started just now.
  auto unlock = New<CM::UnlockInfo>();
  unlock->VideoNumber = 1;
  unlock->VideoMin = 1;
  (*(*weapon_->AccessoryInfos)[0]->AccessoryUpgradeInfos)[0]->UpgradeInfo->UnlockInfo = unlock;
  // One video at 60 minutes each gives the wait of one hour that the count-down is checked
  // against.
  ConfigDataHelper::GetGunPriceSystem()->Time1Video = 60;
  // The on-device server answers on the device clock: a fixed clock an earlier test set would
  // start the wait long ago for it.
  RequestResponeHandler::SetTime();
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weaponId_) {
        (*w->AccessoryLevel)[0] = 1;
        (*w->UpgradeTime)[0] = RequestResponeHandler::UtcNow();
      }
  // The phone's ad service is a scripted stand-in; the manager is the real one.
  Ref<AdmobManager> manager = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  manager->service = std::make_shared<ScriptedAdService>();
  // Keeps the manager alive if the menus load another scene, since the screen looks for it later.
  EngineObject::DontDestroyOnLoad(manager->GetGameObject());
  d.Advance(0.1f);
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Marker(screen, "Muzzle")->onClick.Invoke();
  ASSERT_EQ(screen->panel.outcome, part_panel::Outcome::UnlockWait);
  EXPECT_TRUE(Shown(screen->goldButton));
  EXPECT_TRUE(Shown(screen->adsButton));
  EXPECT_FALSE(Shown(screen->cashButton));
  // Taken from the panel because it depends on the packaged feature settings. The test checks that
  // the same number is shown on the button and charged by the database.
  const int32_t price = screen->panel.goldPrice;
  ASSERT_GT(price, 0);
  const std::string left = TextOf(screen->nextValueText);
  // The full hour may still be showing or the first second may have passed; below an hour the text
  // drops its hours field.
  EXPECT_TRUE(left == "01:00:00" || left.rfind("59:", 0) == 0) << left;
  EXPECT_EQ(TextOf(screen->goldText), std::to_string(price));

  // Without a loaded video the wait asks for one as it opens and says so; the button asks again.
  d.Advance(0.05f);
  EXPECT_TRUE(screen->loadingObj->ActiveSelf());
  EXPECT_EQ(TextOf(screen->upgradeText), ButtonContent::Loading().ValueOr(""));
  // A failed load is reported by hand. The first ends the request made on opening, so the tap
  // below can start a new one; the second, with no request after it, leaves the label that offers
  // a reload.
  AdmobManager::Instance()->OnVideoFailedToLoad.Publish();
  d.Advance(0.05f);
  screen->adsButton->onClick.Invoke();
  d.Advance(0.05f);
  EXPECT_TRUE(screen->loadingObj->ActiveSelf());
  EXPECT_EQ(TextOf(screen->upgradeText), ButtonContent::Loading().ValueOr(""));
  AdmobManager::Instance()->OnVideoFailedToLoad.Publish();
  d.Advance(0.05f);
  EXPECT_FALSE(screen->loadingObj->ActiveSelf());
  EXPECT_EQ(TextOf(screen->upgradeText), ButtonContent::Reload().ValueOr(""));

  Spy loading(Message(SetOf(screen->SocketO), "ShowLoading"));
  screen->goldButton->onClick.Invoke();
  screen->goldButton->onClick.Invoke();
  d.Settle();
  EXPECT_EQ(loading.Count(), 1) << "one call for two taps";
  EXPECT_EQ(C_LocalDatabaseManager::NeedAccount()->AccountInfo->Gold, 100000 - price)
      << "the on-device server charged the price shown";
  EXPECT_TRUE(screen->effectUpgrade->ActiveSelf());
  // The end of a wait changes no part on the model, so the 2 s effect has no 0.8 s reveal before
  // it and 2.1 s is enough.
  d.Advance(2.1f);
  EXPECT_EQ(screen->panel.outcome, part_panel::Outcome::UpgradeOffer) << "the wait is over";
  EXPECT_EQ(TextOf(screen->nextValueText), "") << "no count-down without a wait";
  EXPECT_EQ(TextOf(screen->goldText), "100");
}

TEST_F(PartsScreen, AWaitShowsTheTimeOneVideoTakesOffAndOneRunOutUnderItsAdCounterStillOffersItsPrice) {
  auto unlock = New<CM::UnlockInfo>();
  unlock->VideoNumber = 1;
  unlock->VideoMin = 1;
  (*(*weapon_->AccessoryInfos)[0]->AccessoryUpgradeInfos)[0]->UpgradeInfo->UnlockInfo = unlock;
  ConfigDataHelper::GetGunPriceSystem()->Time1Video = 60;
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  ASSERT_TRUE(feature);
  // A copy of the values and not of the reference, so the shared feature settings changed below
  // can be written back when the cases are done.
  const CM::FeatureConfig kept = *feature;
  feature->ReduceTimePercent = 0.5f;
  feature->TimeR = 60;
  // A loaded video: nothing is asked for, and the button's label tells what one video takes off.
  Ref<AdmobManager> manager = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  auto service = std::make_shared<ScriptedAdService>();
  manager->service = service;
  EngineObject::DontDestroyOnLoad(manager->GetGameObject());
  service->SetRewardedAvailable(true);
  ConfigDataHelper::IsCaculateTime = true;
  struct Case {
    const char* name;
    double startedSecondsAgo;
    int32_t ads;
    bool counting;
  };
  // The wait lasts 3600 s. In the second case it began 7200 s ago and is long over, but an ad
  // counter of 1 still holds the part in the waiting state. The price and the video button remain,
  // while both count-down texts must be empty.
  const Case cases[] = {
      {"an hour left", 0, 0, true},
      {"run out, held by its ad counter", 7200, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* a : BothAccounts(d))
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          (*w->AccessoryLevel)[0] = 1;
          (*w->UpgradeTime)[0] = RequestResponeHandler::UtcNow().AddSeconds(-c.startedSecondsAgo);
          (*w->Ads)[0] = c.ads;
        }
    Ref<C_LArsenalAccessory> screen = Open();
    ASSERT_TRUE(screen);
    Marker(screen, "Muzzle")->onClick.Invoke();
    d.Advance(0.05f);
    ASSERT_EQ(screen->panel.outcome, part_panel::Outcome::UnlockWait);
    EXPECT_TRUE(Shown(screen->goldButton));
    EXPECT_TRUE(Shown(screen->adsButton));
    EXPECT_TRUE(screen->anvilObj->ActiveSelf());
    EXPECT_FALSE(screen->loadingObj->ActiveSelf()) << "a loaded video is not asked for";
    const std::string cut = TextOf(screen->upgradeText);
    if (c.counting) {
      // One video takes half of the remaining 60 minutes, so 30. If a moment has already passed
      // the remainder is just below the hour, and the minutes round down to 29.
      EXPECT_TRUE(cut == "-30m" || cut == "-29m") << cut;
      EXPECT_EQ(TextOf(screen->currentValueText), PopupContent::ALock().ValueOr(""));
      EXPECT_NE(TextOf(screen->nextValueText), "");
    } else {
      EXPECT_EQ(TextOf(screen->currentValueText), "");
      EXPECT_EQ(TextOf(screen->nextValueText), "");
    }
    d.Command("HideArsenalAccessory");
    d.Settle();
  }
  *feature = kept;
}

TEST_F(PartsScreen, AnotherPlayersMaxedPartOffersNoUpgradePopup) {
  for (bool other : {false, true}) {
    SCOPED_TRACE(other ? "another player's" : "the player's own");
    Ref<C_LArsenalAccessory> screen = Open();
    ASSERT_TRUE(screen);
    // The copied record gets its own level list before it is changed, because the list is held by
    // reference and the account's muzzle would otherwise rise to 3 as well.
    auto record = New<CM::WeaponInfo>(*Record());
    record->AccessoryLevel = Twelve<int32_t>(0);
    (*record->AccessoryLevel)[0] = 3;
    if (other) {
      screen->SetWeaponInfo(record);
    } else {
      for (auto* a : BothAccounts(d))
        for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
          if (w->WeaponID == weaponId_) (*w->AccessoryLevel)[0] = 3;
    }
    // Showing the weapon again makes the screen read the level just set, either from the account
    // or from the other player's record given to it.
    screen->SetWeapon(weapon_);
    Marker(screen, "Muzzle")->onClick.Invoke();
    ASSERT_EQ(screen->panel.outcome, part_panel::Outcome::NoFurtherUpgrade);
    EXPECT_EQ(Shown(screen->viewUpgradeButton), !other);
    d.Command("HideArsenalAccessory");
    d.Settle();
    Own(100000, 100000);
  }
}

TEST_F(PartsScreen, AskedToBuyAmmunitionTheButtonPressesItselfAndThePopupsPurchaseRefreshesTheScreen) {
  // A weapon whose class buys ammunition on this screen, owned with three rockets.
  Ref<CM::Weapon> weapon;
  // Any weapon outside the two classes without a buy button will do; with no break in the loop the
  // last match is used.
  for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
    if (!ConfigDataHelper::IsSniperPrimaryWeapon(w->Id) && !ConfigDataHelper::IsHuntingWeapon(w->Id)) weapon = w;
  ASSERT_TRUE(weapon);
  models_->Add(MenuModelKind::Weapon, weapon->Id, true);
  for (auto* a : BothAccounts(d)) {
    Ref<CM::WeaponInfo> owned;
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weapon->Id) owned = w;
    if (!owned) {
      // If the weapon is not owned, its record is copied from the first owned one and given the
      // new id. The ammunition map is replaced below, so the rounds set there do not reach the
      // weapon it was copied from.
      owned = New<CM::WeaponInfo>(*(*a->WeaponInfos)[0]);
      owned->WeaponID = weapon->Id;
      a->WeaponInfos->push_back(owned);
    }
    owned->AmmoAmount = NewMap<int32_t, int32_t>();
    owned->AmmoAmount->Add(9, 3);
  }
  d.Command("ShowArsenalAccessoryAndBuyAmmo", weapon, true);
  // Time moves in small steps here instead of settling, because the delay itself is tested: at 0.2
  // s the popup must be absent, at 0.3 s it must be open.
  d.Advance(0.2f);
  EXPECT_FALSE(d.Layer<E_LPopupBuyAmmo>()) << "the press waits a quarter of a second";
  d.Advance(0.1f);
  Ref<E_LPopupBuyAmmo> popup = d.Layer<E_LPopupBuyAmmo>();
  ASSERT_TRUE(popup) << ::testing::PrintToString(d.StackNames());
  Ref<C_LArsenalAccessory> screen = d.Layer<E_LArsenalAccessory>()->C_LArsenalAccessory;
  EXPECT_EQ(TextOf(screen->Ammos[0]), "3");

  // The popup's weapon change reaches the screen below it, which shows the rounds now owned.
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weapon->Id) {
        w->AmmoAmount->Remove(9);
        w->AmmoAmount->Add(9, 8);
      }
  // The message carries no weapon, so the new count of 8 can only come from the screen reading the
  // account again.
  popup->GetComponent<C_LPopupBuyAmmo>()->SocketO->OnWeaponChange->Publish(nullptr);
  d.Advance(0.1f);
  EXPECT_EQ(TextOf(screen->Ammos[0]), "8");
}

TEST_F(PartsScreen, TheGuidedTutorialsStepsRearrangeTheScreenAndPutItBack) {
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  // A later sibling is drawn over an earlier one, so comparing positions under the same parent
  // tells which element covers which during the tutorial steps.
  const auto index = [](const Ref<GameObject>& g) { return g->GetTransform()->GetSiblingIndex(); };
  const Ref<GameObject> preview = screen->iconRender->GetGameObject();
  d.Router().SocketO->TutEvent->Publish(2);
  EXPECT_TRUE(screen->PanelTUT->ActiveSelf());
  EXPECT_EQ(index(preview), index(screen->PanelTUT) + 1) << "the preview over the tutorial panel";
  EXPECT_EQ(screen->Full->GetTransform()->Parent(), preview->GetTransform());

  d.Router().SocketO->TutEvent->Publish(3);
  EXPECT_EQ(index(preview) + 1, index(screen->infoGroup)) << "the preview under the stat panel";
  EXPECT_EQ(index(screen->upgradeGroup), index(screen->PanelTUT) + 1);

  d.Router().SocketO->TutEvent->Publish(4);
  EXPECT_FLOAT_EQ(screen->TopbarTUT->GetTransform()->LocalPosition().x, 105.902f);

  d.Router().SocketO->TutEvent->Publish(7);
  EXPECT_FALSE(screen->PanelTUT->ActiveSelf());
  // The last step must return the borrowed element to its own parent, as step 2 had moved it under
  // the preview.
  EXPECT_EQ(screen->Full->GetTransform()->Parent(), screen->BaseParent->GetTransform());
}

// The minute's wait began 59.5 s ago, so half a second is left when the muzzle is selected.
// Nothing is tapped afterwards: the screen has to notice the end and replace the wait with the
// offer for 100 gold by itself.
TEST_F(PartsScreen, AWaitThatRunsOutRebuildsThePanelASecondLater) {
  auto unlock = New<CM::UnlockInfo>();
  unlock->VideoNumber = 1;
  unlock->VideoMin = 1;
  (*(*weapon_->AccessoryInfos)[0]->AccessoryUpgradeInfos)[0]->UpgradeInfo->UnlockInfo = unlock;
  ConfigDataHelper::GetGunPriceSystem()->Time1Video = 1;  // a minute's wait
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weaponId_) {
        (*w->AccessoryLevel)[0] = 1;
        (*w->UpgradeTime)[0] = RequestResponeHandler::UtcNow().AddSeconds(-59.5);
      }
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Marker(screen, "Muzzle")->onClick.Invoke();
  ASSERT_EQ(screen->panel.outcome, part_panel::Outcome::UnlockWait);
  // The server's clock, not the game's, ends the wait: let it pass.
  for (int i = 0; i < 50 && screen->panel.outcome == part_panel::Outcome::UnlockWait; ++i) {
    // Real time has to pass for the server's clock, and the Advance after it lets the screen
    // react. Fifty rounds of 0.1 s limit the loop to about 5 s if the panel never changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    d.Advance(0.1f);
  }
  EXPECT_EQ(screen->panel.outcome, part_panel::Outcome::UpgradeOffer);
  EXPECT_EQ(TextOf(screen->goldText), "100");
}

// While the event runs the screen shows its count-down and a discount of 0.25. At the end it must
// drop both unprompted. The loop waits up to about 6 s of real time for an event of two.
TEST_F(PartsScreen, AWeaponOnDiscountCountsDownToTheEventsEndAndThenShowsItsPriceAgain) {
  // The weapon is not owned and sells for gold; its discount ends two seconds from now.
  weapon_->GoldPrice = 500;
  ASSERT_TRUE(OnDiscountEndingSoon(d, weaponId_));
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_FLOAT_EQ(screen->arsenalWeaponInfo->GetDiscountWeaponEvent(), 0.25f);
  EXPECT_TRUE(screen->eventObject->ActiveSelf());
  d.Advance(0.1f);
  EXPECT_NE(TextOf(screen->countDownText), "") << "the time left is shown";
  // The server's clock ends the event: let it pass.
  for (int i = 0; i < 60 && screen->eventObject->ActiveSelf(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    d.Advance(0.1f);
  }
  EXPECT_FALSE(screen->eventObject->ActiveSelf()) << "the ended event is gone";
  EXPECT_FLOAT_EQ(screen->arsenalWeaponInfo->GetDiscountWeaponEvent(), 0) << "the weapon was shown again";
  {
    // The event list belongs to the data manager's store, so it is replaced under the store's
    // lock. An empty list leaves no event behind for later code.
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListWeaponEvent = NewList<Ref<CM::EventData>>();
  }
}

// A package is offered when three things hold: the manifest names it, the device is online and the
// model is not already there. The cases break one condition at a time, and the second half repeats
// the check as it follows from an equip's answer.
TEST_F(PartsScreen, AnEquipOffersTheFirstPersonPackageOnlyWhenTheManifestListsOneTheDeviceLacks) {
  List<Ref<CM::MetaFile>> manifest = ConfigDataHelper::GetMetaFiles();
  ASSERT_TRUE(manifest);
  const std::string own = "fp_weapon" + std::to_string(weaponId_);
  auto listed = [&](const std::string& name) {
    return std::any_of(manifest->begin(), manifest->end(), [&](const auto& f) { return f && f->Name == Str(name); });
  };
  std::vector<std::string> added;
  // Names the packaged manifest already has are left alone and only the added ones are remembered,
  // so the clean-up at the end cannot remove an original entry. Weapon 778 is left out on purpose
  // as the unlisted case.
  for (const std::string& name : {own, std::string("fp_weapon26"), std::string("fp_weapon777")})
    if (!listed(name)) {
      auto entry = New<CM::MetaFile>();
      entry->Name = Str(name);
      entry->Version = 3;
      manifest->push_back(entry);
      added.push_back(name);
    }
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  struct Case {
    const char* name;
    int32_t weaponId;
    bool online;
    bool offered;
  };
  const Case cases[] = {
      {"listed and not on the device", 777, true, true},
      {"offline nothing is offered", 777, false, false},
      {"a built-in first-person model", 26, true, false},
      {"not in the manifest", 778, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording offers(Message(SetOf(screen->SocketO), "ShowDownloadAssetBundleStatus"));
    Network::SetInternetReachability(c.online ? NetworkReachability::ViaLocalNetwork
                                              : NetworkReachability::NotReachable);
    screen->CheckAssetBundle(c.weaponId, false);
    ASSERT_EQ(offers.Calls().size(), c.offered ? 1u : 0u);
    if (c.offered) {
      // The offer carries the package name and, as text, the second argument of the check. The
      // equip part below expects "true" in the same place.
      EXPECT_EQ(offers.Calls()[0][0], "fp_weapon" + std::to_string(c.weaponId));
      EXPECT_EQ(offers.Calls()[0][1], "false");
    }
  }

  // An equip's answer checks the shown weapon's package, with the equip's status; a refused one
  // checks nothing.
  using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  for (auto code : {ReturnCode::OK, ReturnCode::LockedItem}) {
    Recording offers(Message(SetOf(screen->SocketO), "ShowDownloadAssetBundleStatus"));
    // The answer holds no data, so the package that is checked must come from the weapon on the
    // screen. An accepted equip offers it unless the device already has the file; a locked item
    // offers nothing.
    screen->OnEquipWeaponAnswer(
        New<Korvane::API::SharedData::Models::Core::HttpResponse<
            Ref<Korvane::API::SharedData::Models::ResponseData::EquipWeaponResponseData>>>(code, Str(""), nullptr));
    if (code != ReturnCode::OK || VMF_FileHelper::Exists(Str(own), true)) {
      EXPECT_TRUE(offers.Calls().empty());
      continue;
    }
    ASSERT_EQ(offers.Calls().size(), 1u);
    EXPECT_EQ(offers.Calls()[0][0], own);
    EXPECT_EQ(offers.Calls()[0][1], "true");
  }
  d.Settle();
  // The manifest is the configuration's own list, so the added entries have to be taken out again.
  std::erase_if(*manifest, [&](const Ref<CM::MetaFile>& f) {
    return f && std::find(added.begin(), added.end(), f->Name.ValueOr("")) != added.end();
  });
}

// View mode is entered with a part selected. A single back press must end both, sending ViewWeapon
// with true on entry and false on leaving, and must not close the screen. The press after it does.
TEST_F(PartsScreen, ABackPressInViewModeLeavesItAndDeselectsThePartThenTheNextHidesTheScreen) {
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Recording viewed(Message(SetOf(screen->SocketO), "ViewWeapon"));
  Spy hidden(Message(SetOf(screen->SocketO), "HideThis"));
  Marker(screen, "Muzzle")->onClick.Invoke();
  screen->viewButton->onClick.Invoke();
  EXPECT_TRUE(screen->camera.isView);
  screen->OnBack();
  EXPECT_FALSE(screen->camera.isView);
  EXPECT_EQ(screen->accessoryType, CE::AccessoryType::Undefined);
  ASSERT_EQ(viewed.Calls().size(), 2u);
  EXPECT_EQ(viewed.Calls()[0][0], "true");
  EXPECT_EQ(viewed.Calls()[1][0], "false");
  EXPECT_EQ(hidden.Count(), 0);
  screen->OnBack();
  EXPECT_EQ(hidden.Count(), 1);
}

// Rockets in packs of 10 for 7 gold or 3 cash, unlocked at `levelUnlock`.
Ref<CM::Ammo> Rockets(int32_t levelUnlock) {
  auto a = New<CM::Ammo>();
  // Rounds of this kind are counted under key 9 of the record's AmmoAmount, the key the ammunition
  // tests fill and read.
  a->AmmoType = CE::AmmoType::Rocket;
  a->Name = Str("Rockets");
  a->BuyInfo = New<CM::BuyInfo>();
  a->BuyInfo->Amount = 10;
  a->BuyInfo->GoldPrice = 7;
  a->BuyInfo->CashPrice = 3;
  a->BuyInfo->LevelUnlock = levelUnlock;
  return a;
}

// The panel is built when the screen opens, so the account is changed while it is closed and the
// screen opened again. An empty map hides the whole group even though the weapon has a kind to
// sell; three rounds bring it up.
TEST_F(PartsScreen, TheAmmunitionPanelOffersTheWeaponsKindsOnlyWhenRoundsAreOwned) {
  weapon_->AmmoInfos = NewList<Ref<CM::Ammo>>({Rockets(0)});
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weaponId_) w->AmmoAmount = NewMap<int32_t, int32_t>();
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Ref<C_LArsenalAccessoryAmmo> panel = d.Layer<E_LArsenalAccessory>()->C_LArsenalAccessoryAmmo;
  EXPECT_FALSE(panel->buyAmmoGroupObj->ActiveSelf()) << "no rounds owned";
  d.Command("HideArsenalAccessory");
  d.Settle();

  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weaponId_) {
        w->AmmoAmount = NewMap<int32_t, int32_t>();
        w->AmmoAmount->Add(9, 3);
      }
  screen = Open();
  ASSERT_TRUE(screen);
  panel = d.Layer<E_LArsenalAccessory>()->C_LArsenalAccessoryAmmo;
  EXPECT_TRUE(panel->buyAmmoGroupObj->ActiveSelf());
  // The panel has three fixed rows. One kind fills the first, and the other two must be switched
  // off instead of showing old contents.
  ASSERT_EQ(panel->PurchaseAmmoInfos.size(), 3u);
  const Ref<PurchaseAmmoInfo> row = panel->PurchaseAmmoInfos[0];
  EXPECT_TRUE(row->GetGameObject()->ActiveSelf());
  EXPECT_EQ(TextOf(row->nameTxt), "Rockets");
  EXPECT_EQ(TextOf(row->ammoTxt), "3");
  EXPECT_EQ(TextOf(row->getValueTxt), "10");
  EXPECT_FALSE(panel->PurchaseAmmoInfos[1]->GetGameObject()->ActiveSelf()) << "the weapon has one kind";
  EXPECT_FALSE(panel->PurchaseAmmoInfos[2]->GetGameObject()->ActiveSelf());
}

TEST_F(PartsScreen, AnAmmunitionPurchaseFromThePanelReachesTheServerOnceOrShowsItsRefusal) {
  struct Case {
    const char* name;
    bool byCash;
    int32_t levelUnlock, gold, cash;
    std::string dialog;  // the confirm dialog's kind, "" for a purchase
  };
  // The refused purses are one below the price: 2 cash against 3 and 6 gold against 7. The locked
  // case has enough of both, so the level alone can refuse it.
  const Case cases[] = {
      {"gold", false, 0, 100, 100, ""},
      {"cash", true, 0, 100, 100, ""},
      {"locked", false, 99, 100, 100, KindOf(PopupConfirmEnum::ItemLocked)},
      {"short of cash", true, 0, 100, 2, KindOf(PopupConfirmEnum::MoreCash)},
      {"short of gold", false, 0, 6, 100, KindOf(PopupConfirmEnum::MoreGold)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    weapon_->AmmoInfos = NewList<Ref<CM::Ammo>>({Rockets(c.levelUnlock)});
    Own(c.gold, c.cash);
    for (auto* a : BothAccounts(d))
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          w->AmmoAmount = NewMap<int32_t, int32_t>();
          w->AmmoAmount->Add(9, 3);
        }
    Ref<C_LArsenalAccessory> screen = Open();
    ASSERT_TRUE(screen);
    Ref<C_LArsenalAccessoryAmmo> panel = d.Layer<E_LArsenalAccessory>()->C_LArsenalAccessoryAmmo;
    const Ref<PurchaseAmmoInfo> row = panel->PurchaseAmmoInfos[0];
    Recording dialogs(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    Recording notices(Message(SetOf(screen->SocketO), "ShowPopupOk"));
    Recording loading(Message(SetOf(screen->SocketO), "ShowLoading"));
    Recording loaded(Message(SetOf(screen->SocketO), "HideLoading"));
    const bool bought = c.dialog.empty();
    // A purchase's weapon change reaches the screen, which redraws from the account (its own
    // counter shows it below); after a refusal none is published.
    std::optional<Recording> changes;
    if (!bought) changes.emplace(Message(SetOf(screen->SocketO), "OnWeaponChange"));
    const Ref<Button> pay = (c.byCash ? row->ammoCashButton : row->ammoGoldButton)->myButton;
    pay->onClick.Invoke();
    pay->onClick.Invoke();  // a second tap before the answer sends nothing
    d.Settle();
    // Also one in the refused cases: here the refusal comes with the server's answer, unlike the
    // weapon purchase, which turns down a short purse before calling. One call for two taps shows
    // that the second was dropped.
    EXPECT_EQ(loading.Calls().size(), 1u);
    EXPECT_EQ(loaded.Calls().size(), 1u);
    // A pack of 10 on top of the 3 owned gives 13. Two accepted taps would have given 23.
    EXPECT_EQ(Record()->AmmoAmount->Get(9), bought ? 13 : 3) << "one pack per purchase";
    for (auto* a : BothAccounts(d)) {
      EXPECT_EQ(a->AccountInfo->Gold, c.gold - (bought && !c.byCash ? 7 : 0));
      EXPECT_EQ(a->AccountInfo->Cash, c.cash - (bought && c.byCash ? 3 : 0));
    }
    ASSERT_EQ(dialogs.Calls().size(), bought ? 0u : 1u);
    if (!bought) {
      EXPECT_EQ(dialogs.Calls()[0][0], c.dialog);
    }
    EXPECT_EQ(notices.Calls().size(), bought ? 1u : 0u);
    EXPECT_EQ(TextOf(row->ammoTxt), bought ? "13" : "3");
    if (changes) {
      EXPECT_EQ(changes->Calls().size(), 0u);
    }
    // The screen's refresh is queued for its next updates.
    d.Advance(0.1f);
    EXPECT_EQ(TextOf(screen->Ammos[0]), bought ? "13" : "3") << "the screen's own counter";
    // Hides the whole stack and not just this screen, so a dialog or notice from this case cannot
    // lie over the next one.
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// The panel passes its messages on to the screen while both are open. The test sends two of them
// before and after closing: the first round proves that the link exists, the second that closing
// removed it, since the counts must stay at 1.
TEST_F(PartsScreen, ClosingThePartsScreenUndoesThePanelsLinks) {
  Ref<C_LArsenalAccessory> screen = Open();
  ASSERT_TRUE(screen);
  Ref<C_LArsenalAccessoryAmmo> panel = d.Layer<E_LArsenalAccessory>()->C_LArsenalAccessoryAmmo;
  // The handles are taken while the panel exists and kept, so the same messages can still be sent
  // when the layer is gone.
  const MessageHandle panelLoading = Message(SetOf(panel->SocketO), "ShowLoading");
  const MessageHandle panelChange = Message(SetOf(panel->SocketO), "OnWeaponChange");
  Recording loading(Message(SetOf(screen->SocketO), "ShowLoading"));
  Recording change(Message(SetOf(screen->SocketO), "OnWeaponChange"));
  panelLoading.row->ops->invokeDefault(panelLoading.message.get());
  panelChange.row->ops->invokeDefault(panelChange.message.get());
  EXPECT_EQ(loading.Calls().size(), 1u);
  EXPECT_EQ(change.Calls().size(), 1u);

  d.Command("HideArsenalAccessory");
  d.Settle();
  ASSERT_FALSE(d.Layer<E_LArsenalAccessory>());
  panelLoading.row->ops->invokeDefault(panelLoading.message.get());
  panelChange.row->ops->invokeDefault(panelChange.message.get());
  EXPECT_EQ(loading.Calls().size(), 1u);
  EXPECT_EQ(change.Calls().size(), 1u);
}

}  // namespace
}  // namespace meta_test
