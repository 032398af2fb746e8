// The weapon detail screen booted in the menus on the packaged configuration, offline, through the
// real data manager and the on-device database: a timed cash step shows the old level and its
// count-down with the finish-now price; an ad time cut comes only from a video this screen asked
// for, once; a step refused for lack of materials buys them and is asked again; covering layers;
// the preview's camera, drag, follow, markers and tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/io/Network.h"
#include "engine/math/Math.h"
#include "engine/net/Gzip.h"
#include "engine/render/Camera.h"
#include "meta/items/ArsenalWeapon.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/Render3D.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/LayerName.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Recording;
using ui_test::Spy;

class WeaponScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    weaponId_ = FirstOwnedWeaponId(d);
    weapon_ = keep_.Keep(ConfigDataHelper::GetWeaponById(weaponId_));
    ASSERT_TRUE(weapon_);
    // Three hour-long steps; the first costs 200 gold or 100 cash.
    weapon_->UpgradeGoldPrice = 1000;
    weapon_->UpgradeCashPrice = 500;
    weapon_->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>();
    for (int i = 0; i < 3; ++i) {
      auto step = New<CM::UpgradeInfo>();
      step->Time = 3600;
      step->Time1Video = 300;
      weapon_->LevelUpgradeInfos->push_back(New<CM::WeaponUpgradeLevelInfo>(New<CM::GunAttribute>(), nullptr, step));
    }
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    prices->DownTimePercent = 0.5f;
    SetRow(prices->LevelUpradeTree, 3, {0.2f, 0.3f, 0.5f});
    for (auto* a : BothAccounts(d)) {
      a->AccountInfo->Gold = 100000;
      a->AccountInfo->Cash = 100000;
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          w->Level = 0;
          w->UpgradeTime = NewList<DateTime>({DateTime::UtcNow().AddDays(-1)});
        }
    }
  }
  ~WeaponScreen() override {
    C_ApiManager::SetServerOverride("");
    Config::FreeAdRemain = 0;
    Network::SetInternetReachability(reachability_);
  }

  ArsenalAccount Account() { return CachedAccount(d); }
  Ref<CM::WeaponInfo> Record() { return OwnedWeapon(d, weaponId_); }
  Ref<C_LArsenalWeapon> Open() {
    d.Command("ShowArsenalWeapon", weapon_);
    d.Settle();
    Ref<E_LArsenalWeapon> layer = d.Layer<E_LArsenalWeapon>();
    EXPECT_TRUE(layer && layer->C_LArsenalWeapon);
    return layer ? layer->C_LArsenalWeapon : nullptr;
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }

  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  ConfigKeeper keep_;
  int32_t weaponId_ = 0;
  Ref<CM::Weapon> weapon_;
};

TEST_F(WeaponScreen, ATimedCashStepShowsTheOldLevelItsCountdownAndTheFinishNowPrice) {
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 0");
  EXPECT_EQ(TextOf(screen->goldText), "200");
  EXPECT_EQ(TextOf(screen->cashText), "100");
  EXPECT_TRUE(screen->cashButton1Img->ActiveSelf()) << "a cash step is timed";

  screen->cashButton->onClick.Invoke();
  screen->cashButton->onClick.Invoke();  // a second tap before the answer sends nothing
  d.Settle();
  ASSERT_EQ(Record()->Level, 1);
  EXPECT_EQ(Account()->AccountInfo->Cash, 100000 - 100) << "charged once";
  d.Advance(0.1f);
  EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 0") << "the old level until the step ends";
  EXPECT_TRUE(screen->upgradeStep->ActiveSelf());
  EXPECT_TRUE(screen->adButton->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->cashButton->GetGameObject()->ActiveSelf());
  EXPECT_EQ(TextOf(screen->goldText), "100") << "half the step's gold, nothing run yet";
  EXPECT_EQ(TextOf(screen->speedUpTimeTxt), "5 min");
  const std::string left = TextOf(screen->timeCountDownTxt);
  EXPECT_TRUE(left == "01:00:00" || left == "00:59:59") << left;

  // Finished now, the level counts at once, while its effect plays: the gold button offers the next
  // step, never the paid price again.
  screen->goldButton->onClick.Invoke();
  d.Settle();
  for (float after : {0.0f, 3.2f}) {
    SCOPED_TRACE(after);
    d.Advance(after);
    EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 1");
    EXPECT_EQ(TextOf(screen->goldText), "300") << "the step to level 2";
    EXPECT_EQ(Account()->AccountInfo->Gold, 100000 - 100);
    EXPECT_FALSE(screen->upgradeStep->ActiveSelf());
  }
}

// Whether a cash step ran on a clock is the step shown at the press, not the step after it that
// the account's record has moved on to by the answer: a timed step shows its count-down, an
// instant one plays its effect, whatever the next step is.
TEST_F(WeaponScreen, ACashStepIsTimedOrInstantByTheStepShownWhenPressed) {
  struct Case {
    const char* name;
    int32_t firstTime, secondTime;
    bool countdown;
  };
  const Case cases[] = {
      {"timed, then an instant step", 3600, 0, true},
      {"instant, then a timed step", 0, 3600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*weapon_->LevelUpgradeInfos)[0]->UpgradeInfo->Time = c.firstTime;
    (*weapon_->LevelUpgradeInfos)[1]->UpgradeInfo->Time = c.secondTime;
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    screen->cashButton->onClick.Invoke();
    d.Settle();
    d.Advance(0.1f);
    ASSERT_EQ(Record()->Level, 1);
    EXPECT_EQ(screen->isEffectRunning, !c.countdown);
    EXPECT_EQ(screen->upgradeStep->ActiveSelf(), c.countdown);
    d.Advance(3.2f);
    d.Command("HideArsenalWeapon");
    d.Settle();
    for (auto* a : BothAccounts(d))
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          w->Level = 0;
          w->UpgradeTime = NewList<DateTime>({DateTime::UtcNow().AddDays(-1)});
        }
  }
}

// Buying the shown weapon takes the arsenal's one rule: offline without its model the network
// message; a weapon on sale is checked at its sale price alone; an event's discount comes off the
// gold price of any other, and a 0 % or 100 % event counts as none.
TEST_F(WeaponScreen, APurchaseIsCheckedByTheArsenalsRules) {
  struct Case {
    const char* name;
    int32_t percent, gold, oldGold;
    int64_t purse;
    bool online, sent;
  };
  const Case cases[] = {
      {"25 % off lets the discounted price through", 25, 1000, 0, 750, true, true},
      {"25 % off, short of the discounted price", 25, 1000, 0, 749, true, false},
      {"a 100 % event is no discount", 100, 1000, 0, 999, true, false},
      {"a 0 % event is no discount", 0, 1000, 0, 999, true, false},
      {"on sale: the sale price, no event on top", 25, 700, 1000, 699, true, false},
      {"on sale, enough", 25, 700, 1000, 700, true, true},
      {"offline without the model", 0, 1000, 0, 5000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OnDiscount(d, weaponId_, c.percent, 3600));
    weapon_->GoldPrice = c.gold;
    weapon_->OldGoldPrice = c.oldGold;
    weapon_->OldCashPrice = 0;
    for (auto* a : BothAccounts(d)) a->AccountInfo->Gold = c.purse;
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    Recording dialogs(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    Spy offline(Message(SetOf(screen->SocketO), "ShowPopupOk"));
    Spy calls(Message(SetOf(screen->SocketI), "BuyWeapon"));
    Network::SetInternetReachability(c.online ? NetworkReachability::ViaLocalNetwork
                                              : NetworkReachability::NotReachable);
    screen->HandlePurchaseWeapon(weaponId_, false);
    d.Settle();
    Network::SetInternetReachability(reachability_);
    EXPECT_EQ(calls.Count(), c.sent ? 1 : 0);
    EXPECT_EQ(offline.Count(), c.online ? 0 : 1);
    if (c.online && !c.sent) {
      ASSERT_EQ(dialogs.Calls().size(), 1u);
      EXPECT_EQ(dialogs.Calls()[0][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreGold)));
    } else {
      EXPECT_TRUE(dialogs.Calls().empty());
    }
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
  std::lock_guard lock(C_DataManager::StoreLock());
  d.Root().DataManager->ListWeaponEvent = NewList<Ref<CM::EventData>>();
}

// A holiday gun the player does not own, opened while its event is off, is shown but not sold: the
// hub shows it unavailable, and so does its screen, with every buy group hidden and the locked one
// shown.
TEST_F(WeaponScreen, AHolidayGunOutOfItsEventIsShownButNotSold) {
  Ref<CM::Weapon> gun;
  for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
    if (!gun && w && !OwnedWeapon(d, w->Id) && (w->GoldPrice != 0 || w->CashPrice != 0)) gun = w;
  ASSERT_TRUE(gun) << "the packaged data has a weapon for sale the account lacks";
  keep_.Keep(gun)->Lock = false;
  Ref<CM::EventConfig> events = keep_.Keep(ConfigDataHelper::GetGameConfig()->EventConfig);
  ASSERT_TRUE(events);
  auto holiday = New<CM::HolidayEvent>();
  holiday->GunEvents = NewList<int32_t>({gun->Id});
  events->HolidayEvents = NewList<Ref<CM::HolidayEvent>>({holiday});
  ASSERT_FALSE(ConfigDataHelper::GetNoelHolidayEvent(true)) << "the event is off";
  d.Command("ShowArsenalWeapon", gun);
  d.Settle();
  Ref<E_LArsenalWeapon> layer = d.Layer<E_LArsenalWeapon>();
  ASSERT_TRUE(layer && layer->C_LArsenalWeapon);
  const ArsenalWeaponInfo& info = *layer->C_LArsenalWeapon->arsenalWeaponInfo;
  ASSERT_TRUE(info.currentItemData);
  EXPECT_FALSE(info.currentItemData->IsPurchase);
  EXPECT_EQ(info.currentItemData->WeaponState, CE::WeaponState::None);
  EXPECT_TRUE(info.currentItemData->IsUnavailable);
  auto shown = [&](int32_t slot) { return info.buttonGroup[static_cast<size_t>(slot)]->ActiveSelf(); };
  EXPECT_FALSE(shown(ArsenalWeaponInfo::kGoldBuy));
  EXPECT_FALSE(shown(ArsenalWeaponInfo::kCashBuy));
  EXPECT_FALSE(shown(ArsenalWeaponInfo::kNotOwned));
  EXPECT_TRUE(shown(ArsenalWeaponInfo::kLocked));
}

// A weapon on a 60 % offer is shown, checked and charged at one price, 739 of its 1,850 gold: a
// purse of 738 is refused at the press, and the on-device database, answering for a server out of
// reach, takes 739 of a larger one.
TEST_F(WeaponScreen, AWeaponOnAnOfferIsShownCheckedAndChargedAtOnePrice) {
  C_ApiManager::SetServerOverride(services_test::RefusedUrl("/"));
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  struct Case {
    int64_t purse;
    bool bought;
  };
  for (const Case& c : {Case{738, false}, Case{739, true}, Case{2000, true}}) {
    SCOPED_TRACE(c.purse);
    ASSERT_TRUE(OnDiscount(d, weaponId_, 60, 3600));
    weapon_->GoldPrice = 1850;
    weapon_->OldGoldPrice = 0;
    weapon_->OldCashPrice = 0;
    for (auto* a : BothAccounts(d)) a->AccountInfo->Gold = c.purse;
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextOf(screen->arsenalWeaponInfo->buttonText[ArsenalWeaponInfo::kGoldPriceText]), "739");
    EXPECT_EQ(TextOf(screen->arsenalWeaponInfo->buttonText[ArsenalWeaponInfo::kOldGoldText]), "1,850");
    Recording dialogs(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    screen->HandlePurchaseWeapon(weaponId_, false);
    d.Settle();
    const int64_t left = c.bought ? c.purse - 739 : c.purse;
    EXPECT_EQ(C_LocalDatabaseManager::NeedAccount()->AccountInfo->Gold, left);
    EXPECT_EQ(Account()->AccountInfo->Gold, left);
    EXPECT_EQ(static_cast<bool>(Record()), c.bought);
    EXPECT_EQ(dialogs.Calls().size(), c.bought ? 0u : 1u);
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
  std::lock_guard lock(C_DataManager::StoreLock());
  d.Root().DataManager->ListWeaponEvent = NewList<Ref<CM::EventData>>();
}

// While a step runs, the gold button finishes it now at its own price, without the offer's old
// price; when finishing costs nothing, the last step's whole upgrade block goes, while an earlier
// step keeps its gold button.
TEST_F(WeaponScreen, TheFinishNowPriceDropsTheOffersOldPriceAndAFreeLastStepHidesTheBlock) {
  struct Case {
    const char* name;
    int32_t level;
    float downTime;
    const char* price;  // "" when the button keeps what it showed
    bool block;
  };
  const Case cases[] = {
      {"an earlier step with a price", 0, 0.5f, "100", true},
      {"an earlier step finished for nothing", 0, 0.0f, "", true},
      {"the last step finished for nothing", 2, 0.0f, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigDataHelper::GetGunPriceSystem()->DownTimePercent = c.downTime;
    for (const Ref<CM::WeaponUpgradeLevelInfo>& row : *weapon_->LevelUpgradeInfos) row->UpgradeInfo->OldGoldPrice = 900;
    for (auto* a : BothAccounts(d))
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          w->Level = c.level;
          w->UpgradeTime = NewList<DateTime>({DateTime::UtcNow().AddDays(-1)});
        }
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(TextOf(screen->oldGoldText), "900") << "the offer's old price";
    screen->cashButton->onClick.Invoke();
    d.Settle();
    d.Advance(3.2f);  // past the finish-now price's next working out
    ASSERT_TRUE(screen->upgradeStep->ActiveSelf()) << "the step runs";
    if (std::string(c.price) != "") {
      EXPECT_EQ(TextOf(screen->goldText), c.price);
      EXPECT_EQ(TextOf(screen->oldGoldText), "");
      EXPECT_EQ(TextOf(screen->discountGoldText), "");
    }
    EXPECT_EQ(screen->UpgradeGroup->ActiveSelf(), c.block);
    if (c.block) {
      EXPECT_TRUE(screen->goldButton->GetGameObject()->ActiveSelf());
    }
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
}

// A step is refused before anything is sent only when the balance is short of the step record's
// own price; the price shown comes from the price tree, and a balance short of that alone is left
// to the server.
TEST_F(WeaponScreen, AStepIsRefusedUnsentOnlyWhenTheBalanceIsShortOfTheStepRecordsPrice) {
  struct Case {
    const char* name;
    bool byCash;
    int32_t recordPrice;
    int64_t balance;
    bool sent;
  };
  const Case cases[] = {
      {"gold short of the record's price", false, 5000, 4999, false},
      {"gold short of the shown price only", false, 0, 150, true},
      {"cash short of the record's price", true, 5000, 4999, false},
      {"cash at the record's price", true, 5000, 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<CM::UpgradeInfo>& step = (*weapon_->LevelUpgradeInfos)[0]->UpgradeInfo;
    step->GoldPrice = c.byCash ? 0 : c.recordPrice;
    step->CashPrice = c.byCash ? c.recordPrice : 0;
    for (auto* a : BothAccounts(d)) (c.byCash ? a->AccountInfo->Cash : a->AccountInfo->Gold) = c.balance;
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    Recording dialogs(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    Spy calls(Message(SetOf(screen->SocketI), "UpgradeWeaponLevel"));
    (c.byCash ? screen->cashButton : screen->goldButton)->onClick.Invoke();
    d.Settle();
    EXPECT_EQ(calls.Count(), c.sent ? 1 : 0);
    if (!c.sent) {
      ASSERT_EQ(dialogs.Calls().size(), 1u);
      const PopupConfirmEnum kind = c.byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold;
      EXPECT_EQ(dialogs.Calls()[0][0], std::to_string(static_cast<int>(kind)));
    }
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
}

// A gold step plays the success effect over the model for three seconds, taps on the model doing
// nothing meanwhile; then the panel shows the new level and the level bar moves on to it a little
// later. At the last level the markers stay hidden and the buy group comes back.
TEST_F(WeaponScreen, AStepReachedPlaysTheSuccessEffectThenTheLevelBarMovesOn) {
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weaponId_) w->Level = 2;  // the last step left
  screen->Refresh();
  d.Advance(0.6f);  // the panels' opening fade is over
  const WeaponAbility& bar = screen->arsenalWeaponInfo->UpgradeInfo;
  ASSERT_EQ(bar.CurrentValue(), 2.0f);
  screen->goldButton->onClick.Invoke();
  d.Settle();
  d.Advance(0.1f);
  ASSERT_EQ(Record()->Level, 3);
  EXPECT_TRUE(screen->isEffectRunning);
  EXPECT_TRUE(screen->effectUpgrade->ActiveSelf());
  EXPECT_TRUE(screen->EffectUpgrade2->ActiveSelf());
  EXPECT_TRUE(screen->successUpgrade->ActiveSelf());
  EXPECT_FALSE(screen->targetInbdicatorPanelRect->ActiveSelf());
  EXPECT_EQ(screen->PopupUpgradeObjCanvas->Alpha(), 0.0f);
  EXPECT_EQ(screen->targetInbdicatorPanelRectCanvas->Alpha(), 0.0f) << "the last level's markers go";
  EXPECT_EQ(TextOf(screen->timeCountDownTxt), "00:00:00");
  screen->TapGunListener();
  EXPECT_TRUE(screen->arsenalWeaponInfo->IsUpgradeNext()) << "a tap during the effect is ignored";
  EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 2") << "the old level while it plays";

  d.Advance(3.1f);
  EXPECT_FALSE(screen->isEffectRunning);
  EXPECT_FALSE(screen->effectUpgrade->ActiveSelf());
  EXPECT_FALSE(screen->successUpgrade->ActiveSelf());
  EXPECT_EQ(screen->PopupUpgradeObjCanvas->Alpha(), 1.0f);
  EXPECT_TRUE(screen->buyGroupObj->ActiveSelf()) << "fully upgraded";
  EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 3");
  EXPECT_EQ(bar.CurrentValue(), 2.0f) << "the bar waits a moment from the old level";
  d.Advance(1.3f);
  EXPECT_EQ(bar.CurrentValue(), 3.0f);
}

// A weapon change made elsewhere (another screen, a popup) reaches the open screen through the
// router, from the worker thread the data manager publishes on, and the screen is rebuilt from the
// account on its next update.
TEST_F(WeaponScreen, AWeaponChangeMadeElsewhereRebuildsTheOpenScreen) {
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  ASSERT_EQ(TextOf(screen->currentLevelTxt), "Level 0");
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
      if (w->WeaponID == weaponId_) w->Level = 2;
  List<Ref<CM::WeaponInfo>> weapons = Account()->WeaponInfos;
  std::thread([&] { d.Router().SocketO->OnWeaponChanged->Publish(weapons); }).join();
  EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 0") << "not on the publishing thread";
  d.Advance(0.1f);
  EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 2");
  EXPECT_EQ(TextOf(screen->goldText), "500") << "the last step offered";
}

// Online, the server's refusals of upgrade all and of a step reach the player through the real
// client and data manager: upgrade all knows no locked item and shows nothing for it, while its
// short balance and a step's locked item each open their dialog. The level stays as it was.
TEST_F(WeaponScreen, AServerRefusalOfUpgradeAllShowsNoDialogForALockedItemUnlikeAStep) {
  services_test::LoopbackServer server;
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  C_ApiManager::SetServerOverride(server.Url("/"));
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  struct Case {
    const char* name;
    bool all;  // upgrade all rather than the gold step
    const char* path;
    int code;
    std::vector<PopupConfirmEnum> dialogs;
  };
  const Case cases[] = {
      {"upgrade all of a locked weapon", true, "/api/weapon/UpgradeAllWeapon/", 602, {}},
      {"upgrade all without the gold", true, "/api/weapon/UpgradeAllWeapon/", 628, {PopupConfirmEnum::MoreGold}},
      {"a step of a locked weapon", false, "/api/weapon/UpgradeWeaponLevel/", 602, {PopupConfirmEnum::ItemLocked}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.On(c.path, [code = c.code](const httplib::Request&, httplib::Response& res) {
      res.set_content(Gzip::Compress("{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null}"),
                      "application/octet-stream");
    });
    auto sent = [&] {
      const std::vector<services_test::SeenRequest> seen = server.Requests();
      return std::count_if(seen.begin(), seen.end(), [&](const auto& r) { return r.path == c.path; });
    };
    const auto before = sent();
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    if (c.all) screen->UpgradeAllClicked();
    ASSERT_TRUE(screen->goldButton->GetGameObject()->ActiveSelf());
    Recording dialogs(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    screen->goldButton->onClick.Invoke();
    d.Settle();
    d.Advance(0.1f);
    EXPECT_EQ(sent(), before + 1);
    std::vector<std::string> expected;
    for (PopupConfirmEnum kind : c.dialogs) expected.push_back(std::to_string(static_cast<int>(kind)));
    std::vector<std::string> shown;
    for (const auto& call : dialogs.Calls()) shown.push_back(call.at(0));
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(screen->isEffectRunning);
    EXPECT_EQ(Record()->Level, 0);
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
}

// The guided tutorial leads a player with next to no gold to the cash step: every entry into the
// one-step view tells it so and leaves only the cash button, and a step bought then is reported to
// it and plays its effect, a timed one too. More gold, or no tutorial, leaves the step as it is.
TEST_F(WeaponScreen, TheGuidedTutorialLeadsAPlayerWithLittleGoldToTheCashStepAndHearsOfIt) {
  struct Heard {
    std::vector<int32_t> ids;
    void On(Ref<Korvane::API::SharedData::Models::RequestData::UpgradeAllWeaponRequestData> request) {
      ids.push_back(request ? request->WeaponID : -1);
    }
  };
  struct Case {
    const char* name;
    bool guided;
    int64_t gold;
    bool led;
  };
  const Case cases[] = {
      {"guided with 9 gold", true, 9, true},
      {"guided with 10 gold", true, 10, false},
      {"unguided with 9 gold", false, 9, false},
  };
  const int64_t gold = Config::PlayerData->Gold;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* a : BothAccounts(d))
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          w->Level = 0;
          w->UpgradeTime = NewList<DateTime>({DateTime::UtcNow().AddDays(-1)});
        }
    Config::PlayerData->Gold = c.gold;
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    if (c.guided) {
      d.Command("ShowTutorial");
      d.Settle();
    }
    ASSERT_EQ(static_cast<bool>(d.Layer<E_LTutorial>()), c.guided);
    Recording chosen(Message(SetOf(screen->SocketO), "OnChooseUpgradeAllByCash"));
    screen->UpgradeNext();  // the one-step view entered again
    ASSERT_EQ(chosen.Calls().size(), c.led ? 1u : 0u);
    if (c.led) {
      EXPECT_EQ(chosen.Calls()[0][0], std::to_string(weaponId_));
    }
    EXPECT_EQ(screen->goldButton->GetGameObject()->ActiveSelf(), !c.led);
    EXPECT_TRUE(screen->cashButton->GetGameObject()->ActiveSelf());

    Heard heard;
    screen->SocketO->UnlockUpgradeWeaponSuccess->AddListener(VelmorFW::EventDriven::Bind<&Heard::On>(&heard));
    screen->cashButton->onClick.Invoke();
    d.Settle();
    d.Advance(0.1f);
    screen->SocketO->UnlockUpgradeWeaponSuccess->RemoveListener(VelmorFW::EventDriven::Bind<&Heard::On>(&heard));
    ASSERT_EQ(Record()->Level, 1);
    EXPECT_EQ(heard.ids, c.led ? std::vector<int32_t>{weaponId_} : std::vector<int32_t>{});
    EXPECT_EQ(screen->isEffectRunning, c.led);
    EXPECT_EQ(screen->upgradeStep->ActiveSelf(), !c.led) << "the timed step's count-down at once";
    if (c.guided) d.Command("HideTutorial");
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
  Config::PlayerData->Gold = gold;
}

// The level marks count the weapon's steps and light up to its level; the progress images take the
// sprite of five steps, of three, or the one of any other count.
TEST_F(WeaponScreen, TheLevelMarksAndProgressSpriteFollowTheStepCount) {
  struct Case {
    int steps;
    const char* sprite;
  };
  const Case cases[] = {{5, "arsenalLv5"}, {3, "arsenalLv3"}, {4, "arsenalLv1"}, {6, "arsenalLv1"}};
  for (const Case& c : cases) {
    weapon_->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>();
    for (int i = 0; i < c.steps; ++i)
      weapon_->LevelUpgradeInfos->push_back(
          New<CM::WeaponUpgradeLevelInfo>(New<CM::GunAttribute>(), nullptr, New<CM::UpgradeInfo>()));
    Record()->Level = 2;
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    const AccessoryLevel& marks = *screen->accessoryLevel;
    int shown = 0;
    for (const Ref<Image>& m : marks.levels) shown += m->GetTransform()->Parent()->GetGameObject()->ActiveSelf();
    EXPECT_EQ(shown, c.steps) << c.steps;
    EXPECT_EQ(marks.accessoryLevel, 2) << c.steps;
    ASSERT_TRUE(screen->process->sprite && screen->processBG->sprite);
    EXPECT_EQ(screen->process->sprite->name, c.sprite) << c.steps;
    EXPECT_EQ(screen->processBG->sprite->name, c.sprite) << c.steps;
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
}

// The guided tutorial's steps bring what they point at over its dimming panel.
TEST_F(WeaponScreen, TheTutorialsStepsLiftWhatTheyPointAtOverItsPanel) {
  struct Case {
    int code;
    bool panel;
    bool previewOver;       // the model's picture right above the panel
    const char* fullUnder;  // "preview", "upgrade", "none" (detached), "" (left alone)
    bool fullShown;
  };
  const Case cases[] = {
      {2, true, true, "preview", true}, {3, true, true, "", true},  {4, false, false, "", true},
      {6, true, true, "upgrade", true}, {7, true, true, "", false}, {115, false, true, "none", false},
      {99, false, false, "", true},
  };
  for (const Case& c : cases) {
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen);
    screen->OnTutEvent(c.code);
    EXPECT_EQ(screen->PanelTUT->ActiveSelf(), c.panel) << c.code;
    const int panel = screen->PanelTUT->GetTransform()->GetSiblingIndex();
    if (c.previewOver) {
      EXPECT_GT(screen->iconRender->GetTransform()->GetSiblingIndex(), panel) << c.code;
    }
    if (c.code == 3 || c.code == 7) {
      EXPECT_EQ(screen->UpgradeGroup->GetTransform()->GetSiblingIndex(), panel + 1) << c.code << ": lifted last";
    }
    const std::string under = c.fullUnder;
    const Transform* expected = under == "preview"   ? screen->iconRender->GetTransform().Get()
                                : under == "upgrade" ? screen->UpgradeGroup->GetTransform().Get()
                                : under == "none"    ? nullptr
                                                     : screen->targetInbdicatorPanelRect->GetTransform().Get();
    EXPECT_EQ(screen->Full->GetTransform()->Parent().Get(), expected) << c.code;
    EXPECT_EQ(screen->Full->ActiveSelf(), c.fullShown) << c.code;
    if (c.code == 115) {
      EXPECT_FALSE(screen->StepByStep->ActiveSelf());
      const Vector2 at = screen->TopBarTUT->GetComponent<RectTransform>()->AnchoredPosition();
      EXPECT_NEAR(at.x, 105.8241f, 1e-3f);
      EXPECT_NEAR(at.y, -44.12f, 1e-3f);
    }
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
}

// The info toggle starts off, its second arrow shown; each press shows the arrow of its state. The
// top bar is whole again once the screen closes.
TEST_F(WeaponScreen, TheInfoTogglesArrowsFollowItAndTheTopBarIsWholeAfterClosing) {
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  d.Advance(0.1f);
  const std::vector<Ref<GameObject>>& arrows = screen->TriangleArrow;
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_FALSE(screen->ShowInfoToggle->IsOn());
  for (bool on : {true, false, true}) {
    screen->ShowInfoToggle->SetIsOn(on);
    EXPECT_EQ(arrows[0]->ActiveSelf(), on);
    EXPECT_EQ(arrows[1]->ActiveSelf(), !on);
  }
  Recording alpha(Message(SetOf(screen->SocketO), "ShowTopBarAlpha"));
  Recording whole(Message(SetOf(screen->SocketO), "SetAlphaTopbar"));
  d.Command("HideArsenalWeapon");
  d.Settle();
  EXPECT_EQ(whole.Calls(), (std::vector<std::vector<std::string>>{{"1"}}));
  ASSERT_FALSE(alpha.Calls().empty());
  EXPECT_EQ(alpha.Calls().back(), std::vector<std::string>{"1"});
}

// A weapon on discount shows the event's share and time left once its model is in; at the event's
// end the weapon is shown at its price again.
TEST_F(WeaponScreen, AWeaponOnDiscountCountsDownToTheEventsEndAndThenShowsItsPriceAgain) {
  weapon_->GoldPrice = 500;
  ASSERT_TRUE(OnDiscountEndingSoon(d, weaponId_));
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  struct Uninstall {
    ~Uninstall() { MenuModelSource::Install(nullptr); }
  } uninstall;
  models->Add(MenuModelKind::Weapon, weaponId_, true);
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  d.Advance(0.1f);
  EXPECT_TRUE(screen->eventObject->ActiveSelf());
  EXPECT_EQ(TextOf(screen->percentText), "25");
  EXPECT_NE(TextOf(screen->countDownText), "") << "the time left is shown";
  for (int i = 0; i < 60 && screen->eventObject->ActiveSelf(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    d.Advance(0.1f);
  }
  EXPECT_FALSE(screen->eventObject->ActiveSelf()) << "the ended event is gone";
  EXPECT_FLOAT_EQ(screen->arsenalWeaponInfo->GetDiscountWeaponEvent(), 0) << "the weapon was shown again";
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListWeaponEvent = NewList<Ref<CM::EventData>>();
  }
}

// Back closes the screen; after a material button it first opens the arsenal on the weapon's tab.
TEST_F(WeaponScreen, BackAfterAMaterialButtonReturnsToTheWeaponsArsenalTab) {
  ASSERT_TRUE(ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponId_) && !ConfigDataHelper::IsVipGun(weaponId_));
  const std::string material = std::to_string(static_cast<int>(ArsenalTab::Material));
  const std::string machine = std::to_string(static_cast<int>(ArsenalTab::Machine));
  struct Case {
    const char* name;
    bool materialTap;
    std::vector<std::vector<std::string>> tabs;
  };
  const Case cases[] = {
      {"straight back", false, {}},
      {"back after the materials", true, {{"1", material}, {std::to_string(weaponId_), machine}}},
  };
  // The back entry of a screen below: the back button uses up the weapon screen's own entry, so
  // the top bar's next close reaches this one.
  struct Below {
    int closed = 0;
    void Close() { ++closed; }
  } below;
  for (const Case& c : cases) {
    below.closed = 0;
    d.Router().TopbarHideLayerName(Str("E_Below"), VelmorFW::EventDriven::Bind<&Below::Close>(&below));
    Ref<C_LArsenalWeapon> screen = Open();
    ASSERT_TRUE(screen) << c.name;
    Recording tabs(Message(SetOf(screen->SocketO), "ShowArsenalWithTab"));
    if (c.materialTap) {
      // The arsenal the material tap opens comes over the screen; the player closes it first.
      screen->materialButtons.front()->onClick.Invoke();
      d.Settle();
      d.Router().E_Topbar()->C_Topbar->SocketO->HideCurrentLayer->Call();
      d.Settle();
    }
    screen->back_btn->onClick.Invoke();
    EXPECT_EQ(tabs.Calls(), c.tabs) << c.name;
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LArsenalWeapon>()) << c.name << ": the screen closed";
    if (c.materialTap) {
      d.Command("HideArsenal");
      d.Settle();
      continue;
    }
    d.Router().E_Topbar()->C_Topbar->SocketO->HideCurrentLayer->Call();
    EXPECT_EQ(below.closed, 1) << c.name;
  }
}

// Opened to buy ammunition, the screen presses its ammunition button a quarter second later.
TEST_F(WeaponScreen, OpenedForAmmunitionItPressesTheAmmunitionButtonAfterAQuarterSecond) {
  d.Command("ShowArsenalWeaponAndBuyAmmo", weapon_, true);
  Ref<E_LArsenalWeapon> layer = d.Layer<E_LArsenalWeapon>();
  ASSERT_TRUE(layer && layer->C_LArsenalWeapon);
  Recording ammo(Message(SetOf(layer->C_LArsenalWeapon->SocketO), "ShowPopupBuyAmmo"));
  d.Advance(0.1f);
  EXPECT_TRUE(ammo.Calls().empty()) << "not at once";
  d.Advance(0.3f);
  EXPECT_EQ(ammo.Calls().size(), 1u);
}

TEST_F(WeaponScreen, AnAdTimeCutComesOnlyFromTheScreensOwnVideoOnce) {
  // The phone's ad service is a scripted stand-in; the manager is the real one.
  Ref<AdmobManager> manager = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  manager->service = std::make_shared<ScriptedAdService>();
  EngineObject::DontDestroyOnLoad(manager->GetGameObject());
  d.Advance(0.1f);
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  screen->cashButton->onClick.Invoke();
  d.Settle();
  d.Advance(0.1f);
  ASSERT_TRUE(screen->adButton->GetGameObject()->ActiveSelf());
  Ref<AdmobManager> ads = AdmobManager::Instance();
  ASSERT_TRUE(ads);
  Spy cuts(Message(SetOf(screen->SocketI), "UnlockUpgradeWeaponLevel"));
  Config::FreeAdRemain = 10;  // rewards are paid at once, without a video

  struct Case {
    const char* name;
    const void* requester;
    int cuts;
  };
  int shop = 0;
  const Case cases[] = {
      {"a video the shop asked for", &shop, 0},
      {"a video shown for nobody", nullptr, 0},
      {"the screen's own video", screen.Get(), 1},
  };
  int total = 0;
  for (const Case& c : cases) {
    if (c.requester == screen.Get()) {
      // The ad button asks only when the device is online; the cut itself is sent offline.
      Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
      screen->adButton->onClick.Invoke();
      Network::SetInternetReachability(NetworkReachability::NotReachable);
    } else if (c.requester) {
      ads->ShowRewardVideoFor(AdmobManager::RewardedVideoType::Other, c.requester);
    } else {
      ads->ShowRewardVideo();
    }
    d.Settle();
    total += c.cuts;
    EXPECT_EQ(cuts.Count(), total) << c.name;
  }
  // A repeated announcement of the same ticket pays nothing more.
  ads->RewardedVideoRewarded("DefaultRewardedVideo");
  d.Settle();
  EXPECT_EQ(cuts.Count(), 1);
}

// The time cut's sound is silent while the pulse comes in, plays from then on and stops once the
// time has run down.
TEST_F(WeaponScreen, TheTimeCutSoundsFromThePulsesEndUntilTheTimeHasRunDown) {
  Ref<AdmobManager> manager = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  manager->service = std::make_shared<ScriptedAdService>();
  EngineObject::DontDestroyOnLoad(manager->GetGameObject());
  d.Advance(0.1f);
  // One video takes half the hour-long step, played out over a second.
  for (const Ref<CM::WeaponUpgradeLevelInfo>& row : *weapon_->LevelUpgradeInfos) row->UpgradeInfo->Time1Video = 1800;
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  screen->cashButton->onClick.Invoke();
  d.Settle();
  d.Advance(0.1f);
  ASSERT_TRUE(screen->adButton->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(screen->reduceTimeAudio);
  Config::FreeAdRemain = 10;  // the reward is paid at once, without a video
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  screen->adButton->onClick.Invoke();
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  d.Settle();
  ASSERT_TRUE(screen->onUpgrading) << "the cut plays";
  EXPECT_FALSE(screen->reduceTimeAudio->IsPlaying()) << "silent while the pulse comes in";
  d.Advance(0.3f);
  EXPECT_TRUE(screen->reduceTimeAudio->IsPlaying());
  d.Advance(0.5f);
  EXPECT_TRUE(screen->reduceTimeAudio->IsPlaying()) << "while the time runs down";
  d.Advance(0.6f);
  EXPECT_FALSE(screen->onUpgrading);
  EXPECT_FALSE(screen->reduceTimeAudio->IsPlaying());
}

TEST_F(WeaponScreen, AStepShortOfMaterialsBuysThemAndIsAskedAgain) {
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
  ASSERT_TRUE(config->Materials && !config->Materials->empty());
  const int32_t material = (*config->Materials)[0]->Id;
  (*weapon_->LevelUpgradeInfos)[0]->UpgradeInfo->ItemRequires =
      NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Material, material, 3, 3, 3)});
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  Recording confirm(Message(SetOf(screen->SocketO), "ShowPopupConfirmWithActionValue"));

  screen->cashButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(confirm.Calls().size(), 1u);
  EXPECT_EQ(confirm.Calls()[0][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreMaterial)));
  ASSERT_TRUE(screen->materialNeed->ContainsKey(material));
  EXPECT_GE(*screen->materialNeed->Find(material), 1);
  EXPECT_EQ(Record()->Level, 0);

  ConfirmMissingMaterials(d, material, *screen->materialNeed->Find(material));
  d.Settle();
  EXPECT_EQ(Record()->Level, 1) << "the step went through with the bought materials";
}

// The screen names itself by the class of the weapon it shows, a normal primary first, then a
// normal secondary, then a VIP one, and not at all for a weapon of none (the top bar then uses its
// own title); the top bar takes the screen's name when the screen opens.
TEST_F(WeaponScreen, TheTitleFollowsTheClassOfTheShownWeapon) {
  struct Case {
    bool (*inClass)(int32_t);
    Str (*title)();
  };
  auto none = [](int32_t id) {
    return !ConfigDataHelper::IsShoreHoldNormalPrimaryWeapon(id) &&
           !ConfigDataHelper::IsShoreHoldNormalSecondaryWeapon(id) && !ConfigDataHelper::IsShoreHoldVipWeapon(id);
  };
  auto empty = [] { return Str(""); };
  const Case cases[] = {{&ConfigDataHelper::IsShoreHoldNormalPrimaryWeapon, &LayerName::MachineGun},
                        {&ConfigDataHelper::IsShoreHoldNormalSecondaryWeapon, &LayerName::BzkGun},
                        {&ConfigDataHelper::IsShoreHoldVipWeapon, &LayerName::Vip},
                        {+none, +empty}};
  Ref<Text> title = d.Router().E_Topbar()->C_Topbar->LayerNameTxt;
  ASSERT_TRUE(title);
  Ref<E_LArsenalWeapon> layer;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // A weapon of this class and of none before it: the first class listed wins.
    Ref<CM::Weapon> shown;
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon()) {
      bool earlier = false;
      for (size_t j = 0; j < i; ++j) earlier = earlier || cases[j].inClass(w->Id);
      if (!shown && !earlier && c.inClass(w->Id)) shown = w;
    }
    ASSERT_TRUE(shown) << i;
    if (!layer) {
      d.Command("ShowArsenalWeapon", shown);
      d.Settle();
      layer = d.Layer<E_LArsenalWeapon>();
      ASSERT_TRUE(layer && layer->C_LArsenalWeapon);
      EXPECT_EQ(title->GetText().ValueOr(""), c.title().ValueOr(""));
    }
    layer->C_LArsenalWeapon->SetWeapon(shown);
    EXPECT_EQ(layer->GetLayerName().ValueOr(""), c.title().ValueOr("")) << shown->Id;
  }
}

TEST_F(WeaponScreen, CoveringLayersHideTheContentUntilTheLastCloses) {
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  auto layer = [](const char* name) {
    Ref<GameObject> g = GameObject::Create(name);
    return g->AddComponent<E_VMF_UI_Layer>();
  };
  Ref<E_VMF_UI_Layer> quest = layer("E_LQuest"), shop = layer("E_LShopCash"), popup = layer("E_LPopupConfirm");
  screen->OnLayerCreate(quest);
  screen->OnLayerCreate(quest);  // opened twice
  screen->OnLayerCreate(popup);  // a popup covers nothing
  EXPECT_FALSE(screen->ContentObj->ActiveSelf());
  screen->OnLayerDestroy(quest);
  EXPECT_FALSE(screen->ContentObj->ActiveSelf()) << "one of two still open";
  screen->OnLayerDestroy(popup);
  EXPECT_FALSE(screen->ContentObj->ActiveSelf());
  screen->OnLayerDestroy(quest);
  EXPECT_TRUE(screen->ContentObj->ActiveSelf());
  screen->OnLayerDestroy(shop);  // a close without an open keeps it shown
  EXPECT_TRUE(screen->ContentObj->ActiveSelf());
  EXPECT_EQ(screen->layerStack, 0);
}

TEST_F(WeaponScreen, AHeldPressShowsTheModelAloneUnlessItStartsOnANotHoldControl) {
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  Recording topBar(Message(SetOf(screen->SocketO), "ShowTopBarAlpha"));
  d.Advance(C_LArsenalWeapon::kSoloFadeSeconds + 0.1f);  // the panel set fades in on opening
  EXPECT_FLOAT_EQ(screen->InfoGroupObjCanvas->Alpha(), 1.0f);
  Ref<GameObject> stat = GameObject::Create("Stat");
  Ref<GameObject> button = GameObject::Create("Buy");
  button->SetTag("NotHold");
  struct Case {
    const char* name;
    std::vector<Ref<GameObject>> hits;
    float held;
    bool solo;
  } cases[] = {
      {"held on a stat", {stat}, 0.5f, true},
      {"released too soon", {stat}, 0.2f, false},
      {"a control that must not start it", {stat, button}, 0.5f, false},
  };
  for (const Case& c : cases) {
    screen->HoldPressed(c.hits);
    d.Advance(c.held);
    EXPECT_EQ(screen->OnViewSolo, c.solo) << c.name;
    if (c.solo) d.Advance(C_LArsenalWeapon::kSoloFadeSeconds);
    EXPECT_FLOAT_EQ(screen->InfoGroupObjCanvas->Alpha(), c.solo ? 0.0f : 1.0f) << c.name;
    EXPECT_FLOAT_EQ(screen->PopupUpgradeObjCanvas->Alpha(), c.solo ? 0.0f : 1.0f) << c.name;
    screen->HoldReleased();
    EXPECT_FALSE(screen->OnViewSolo) << c.name;
    d.Advance(C_LArsenalWeapon::kSoloFadeSeconds + 0.1f);
    EXPECT_FLOAT_EQ(screen->InfoGroupObjCanvas->Alpha(), 1.0f) << c.name;
  }
  EXPECT_EQ(topBar.Calls().size(), 2u) << "the top bar fades out and back with the held press";

  // The solo button hides the panel set and its input, then shows it again.
  screen->ViewInfoSoloBtn->onClick.Invoke();
  d.Advance(C_LArsenalWeapon::kSoloFadeSeconds + 0.1f);
  EXPECT_FLOAT_EQ(screen->arsenalWeaponInfoCanvas->Alpha(), 0.0f);
  EXPECT_FALSE(screen->InfoGroupObjCanvas->blocksRaycasts);
  screen->ViewInfoSoloBtn->onClick.Invoke();
  d.Advance(C_LArsenalWeapon::kSoloFadeSeconds + 0.1f);
  EXPECT_FLOAT_EQ(screen->arsenalWeaponInfoCanvas->Alpha(), 1.0f);
  EXPECT_TRUE(screen->InfoGroupObjCanvas->blocksRaycasts);
}

TEST_F(WeaponScreen, TheModelComesUnderTheWeaponRootOnceItsPackageIsDownloadedWithItsAmmunitionShown) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  struct Uninstall {
    ~Uninstall() { MenuModelSource::Install(nullptr); }
  } uninstall;
  models->Add(MenuModelKind::Weapon, weaponId_, false);  // its package must be downloaded
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  for (int i = 0; i < 20 && !screen->arsenalWeaponInfo->GetWeaponObj(); ++i) d.Advance(0.05f);
  EXPECT_EQ(models->StartedDownloads(), 1);
  Ref<GameObject> model = screen->arsenalWeaponInfo->GetWeaponObj();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetTransform()->Parent().Get(), screen->weaponRoot.Get());
  EXPECT_LT((model->GetTransform()->LocalPosition() - model->GetComponent<ObjectPool_Item>()->GetPositionAccessory())
                .SqrMagnitude(),
            1e-8f);
  d.Advance(0.05f);
  Ref<WeaponPart> ammo;
  for (const Ref<WeaponPart>& p : model->GetComponent<WeaponParts>()->Parts)
    if (p->Slot == 2) ammo = p;
  ASSERT_TRUE(ammo);
  EXPECT_TRUE(ammo->Parts[1]->ActiveSelf()) << "the ammunition part at level 1";

  // The same weapon shown again keeps its model.
  screen->SetWeapon(weapon_);
  d.Advance(0.1f);
  EXPECT_EQ(screen->arsenalWeaponInfo->GetWeaponObj(), model);
  EXPECT_EQ(models->StartedDownloads(), 1);
}

// Once the model is in, the ammunition button shows for an owned weapon that keeps ammunition, and
// not for a sniper's main weapon or another player's weapon.
TEST_F(WeaponScreen, TheAmmunitionButtonShowsOnlyForAnOwnedWeaponThatKeepsAmmunition) {
  ASSERT_TRUE(ConfigDataHelper::IsSniperPrimaryWeapon(weaponId_));
  int32_t plain = 0;
  for (const Ref<CM::WeaponInfo>& w : *Account()->WeaponInfos)
    if (!ConfigDataHelper::IsSniperPrimaryWeapon(w->WeaponID) && !ConfigDataHelper::IsHuntingWeapon(w->WeaponID) &&
        ConfigDataHelper::GetWeaponById(w->WeaponID))
      plain = w->WeaponID;
  ASSERT_NE(plain, 0) << "an owned weapon of another class";
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  struct Uninstall {
    ~Uninstall() { MenuModelSource::Install(nullptr); }
  } uninstall;
  models->Add(MenuModelKind::Weapon, weaponId_, true);
  models->Add(MenuModelKind::Weapon, plain, true);
  struct Case {
    const char* name;
    int32_t id;
    bool keepsAmmo, otherPlayer, shown;
  };
  const Case cases[] = {
      {"no ammunition kept", plain, false, false, false},
      {"ammunition kept", plain, true, false, true},
      {"another player's weapon", plain, true, true, false},
      {"a sniper's main weapon", weaponId_, true, false, false},
  };
  for (const Case& c : cases) {
    Ref<CM::WeaponInfo> held = OwnedWeapon(d, c.id);
    held->AmmoAmount = NewMap<int32_t, int32_t>();
    if (c.keepsAmmo) held->AmmoAmount->Set(1, 30);
    if (c.otherPlayer)
      d.Command("ShowArsenalWeaponWithWeaponInfo", ConfigDataHelper::GetWeaponById(c.id), held);
    else
      d.Command("ShowArsenalWeapon", ConfigDataHelper::GetWeaponById(c.id));
    d.Settle();
    Ref<E_LArsenalWeapon> layer = d.Layer<E_LArsenalWeapon>();
    ASSERT_TRUE(layer && layer->C_LArsenalWeapon) << c.name;
    d.Advance(0.1f);
    EXPECT_EQ(layer->C_LArsenalWeapon->buyAmmoButton->GetGameObject()->ActiveSelf(), c.shown) << c.name;
    d.Command("HideArsenalWeapon");
    d.Settle();
  }
}

TEST_F(WeaponScreen, ThePreviewTurnsWithADragFollowsItsNodeAgainAndATapLooksAtTheWholeGun) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  struct Uninstall {
    ~Uninstall() { MenuModelSource::Install(nullptr); }
  } uninstall;
  models->Add(MenuModelKind::Weapon, weaponId_, true);
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  std::shared_ptr<RenderTexture> texture = screen->renderTexture;
  ASSERT_TRUE(texture && texture->IsCreated());
  EXPECT_EQ(texture->Width(), Config::GetRenderTextureSizeInAccessory()) << "the weapon is drawn at full size";
  EXPECT_EQ(texture->Depth(), 16);
  ASSERT_TRUE(screen->iconRender->texture);
  EXPECT_EQ(screen->iconRender->texture->width, texture->Width());

  d.Advance(0.1f);
  ASSERT_TRUE(screen->currentAPath) << "the model's nodes once it is in";
  const Ref<C_TPSAccessoryPath> path = screen->currentAPath;
  EXPECT_EQ(screen->temp, path->TT);
  EXPECT_EQ(screen->weaponNextField, 60);
  // An owned weapon with steps left: both markers ride their nodes through the preview camera.
  EXPECT_TRUE(screen->targetInbdicatorPanelRect->ActiveSelf());
  const auto follows = [](const Ref<Button>& marker) {
    return marker->GetGameObject()->GetComponent<TargetIndicator>()->objectToFollow;
  };
  EXPECT_EQ(follows(screen->targetIndicator), path->Full);
  EXPECT_EQ(follows(screen->targetIndicatorStepByStep), path->StepByStep);
  EXPECT_EQ(screen->targetIndicator->GetGameObject()->GetComponent<TargetIndicator>()->mainCamera,
            screen->cameraRender);
  d.Advance(12.0f);
  const auto gap = [&] { return (screen->cameraRotation->Position() - path->TT->Position()).Magnitude(); };
  EXPECT_LT(gap(), 0.01f) << "the camera has flown to the gun";
  EXPECT_NEAR(screen->cameraRender->FieldOfView(), 60, 0.5f);

  // A drag lets go of the node and turns the rig; its end flies back, keeping the chosen yaw.
  const float yaw = screen->cameraRotation->EulerAngles().y;
  screen->rotatePad->OnFingerDrag->Publish(Vector2{20, 0});
  EXPECT_FALSE(screen->isLookAt);
  d.Advance(1.0f);
  const float turned = std::fmod(screen->cameraRotation->EulerAngles().y - yaw + 720.0f, 360.0f);
  EXPECT_GT(turned, 30.0f);
  EXPECT_NEAR(screen->_xRotation, 0, 0.01f) << "the turn died away";
  screen->rotatePad->OnDragEnd->Publish();
  d.Advance(12.0f);
  EXPECT_LT(gap(), 0.01f);
  EXPECT_NEAR(std::fmod(screen->cameraRotation->EulerAngles().y - yaw + 720.0f, 360.0f), turned, 0.01f)
      << "the player's yaw stays until the next look at the gun";

  // A tap looks at the whole gun again, with its yaw, and returns the panel to its overview.
  screen->UpgradeAllClicked();
  ASSERT_TRUE(screen->arsenalWeaponInfo->IsUpgradeAll());
  screen->rotatePad->OnFingerUp->Publish();
  EXPECT_FALSE(screen->arsenalWeaponInfo->IsUpgradeAll());
  EXPECT_FALSE(screen->arsenalWeaponInfo->IsUpgradeNext());
  EXPECT_FALSE(screen->boderInstantUpgrade->ActiveSelf());
  d.Advance(15.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(screen->cameraRotation->EulerAngles().y, path->TT->EulerAngles().y), 0, 0.5f);

  screen->SocketO->HideThis->Publish();
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LArsenalWeapon>());
  EXPECT_FALSE(texture->IsCreated()) << "released with the screen";
}

TEST_F(WeaponScreen, APurchaseOrEquipOpensTheDownloadScreenOnlyForAListedPackageTheDeviceLacks) {
  Ref<C_LArsenalWeapon> screen = Open();
  ASSERT_TRUE(screen);
  List<Ref<CM::MetaFile>> manifest = ConfigDataHelper::GetMetaFiles();
  ASSERT_TRUE(manifest);
  std::vector<std::string> added;
  for (const char* name : {"fp_weapon26", "fp_weapon777"}) {
    auto entry = New<CM::MetaFile>();
    entry->Name = Str(name);
    entry->Version = 3;
    manifest->push_back(entry);
    added.push_back(name);
  }
  struct Unlist {
    List<Ref<CM::MetaFile>> files;
    std::vector<std::string> names;
    ~Unlist() {
      std::erase_if(*files, [&](const Ref<CM::MetaFile>& f) {
        return f && std::find(names.begin(), names.end(), f->Name.ValueOr("")) != names.end();
      });
    }
  } unlist{manifest, added};
  struct Case {
    const char* name;
    int32_t id;
    bool online, offered;
  } cases[] = {
      {"listed and not on the device", 777, true, true},
      {"offline nothing is offered", 777, false, false},
      {"a weapon built into the app", 26, true, false},
      {"not in the manifest", 778, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording offers(Message(SetOf(screen->SocketO), "ShowDownloadAssetBundleStatus"));
    Network::SetInternetReachability(c.online ? NetworkReachability::ViaLocalNetwork
                                              : NetworkReachability::NotReachable);
    for (bool equip : {false, true}) screen->CheckAssetBundle(c.id, equip);
    ASSERT_EQ(offers.Calls().size(), c.offered ? 2u : 0u);
    if (!c.offered) continue;
    EXPECT_EQ(offers.Calls()[0][0], "fp_weapon777");
    EXPECT_EQ(offers.Calls()[0][1], "false") << "after a purchase";
    EXPECT_EQ(offers.Calls()[1][1], "true") << "after an equip";
  }
}

}  // namespace
}  // namespace meta_test
