// The upgrade popup: its success-rate figures and ad offer, the level it prices a part or an
// ammunition kind at, and the popup booted in the menus on the packaged configuration, offline,
// through the real data manager and the on-device database: each answer to a part upgrade, and
// the rate raised only by the popup's own rewarded video.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "meta/items/UpgradePopup.h"
#include "meta/items/UpgradeSuccessPopup.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/texts/CompositeFormat.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Recording;
using ui_test::Spy;
using upgrade_popup::Kind;

// SuccessRate is a pure function here, so one table covers it without booting the menus. The ad
// gain is the share `rate` of the gap to 100, not to `max`: base 40 plus bonus 10 leaves 50, and a
// quarter of that is 12.5, where the gap to the maximum of 90 would have given 10. `max` just
// decides whether the ad is offered, and a sum that has reached it, as 50 of 50, is offered none.
TEST(UpgradePopupRate, FiguresAndTheAdOffer) {
  struct Case {
    const char* name;
    Kind kind;
    int32_t base;
    // `bonus` is the rate already bought with videos, added to the base before anything else is
    // worked out; `rate` is the share of the remaining gap that one video gives.
    float bonus, rate;
    bool gold;
    // nullopt stands for a level the price tables hold no maximum for, which is different from a
    // maximum of 0: with it the ad is withheld whatever the gap is.
    std::optional<int32_t> max;
    const char* text;
    // The fill is not capped along with the text: 95 plus 6 shows "100%" for a weapon and still
    // fills 1.01.
    float fill;
    const char* ad;  // the ad label, "" when no ad is offered
  };
  // The two rounding rows both end in 0.12 for different reasons. A gap of 1 times 0.125 is an
  // exact tie, which goes to the even digit. A gap of 10 times 0.0125f is 0.125 as a float, but
  // slightly above it as a double, which would round to 0.13, so the product must stay in single
  // precision.
  const Case cases[] = {
      {"a quarter of the gap", Kind::Weapon, 40, 10, 0.25f, false, 90, "50%", 0.5f, "+12.5%"},
      {"a weapon is capped at 100%", Kind::Weapon, 95, 6, 0.25f, false, 100, "100%", 1.01f, ""},
      {"an armour shows the total", Kind::Armor, 95, 6, 0.25f, false, 100, "101%", 1.01f, ""},
      {"gold always succeeds, a weapon still offers", Kind::Weapon, 40, 10, 0.25f, true, 90, "100%", 1, "+12.5%"},
      {"gold always succeeds, an armour offers nothing", Kind::Armor, 40, 10, 0.25f, true, 90, "100%", 1, ""},
      {"no maximum for the level, no offer", Kind::Turret, 40, 10, 0.25f, false, std::nullopt, "50%", 0.5f, ""},
      {"at the maximum, no offer", Kind::Supporter, 40, 10, 0.25f, false, 50, "50%", 0.5f, ""},
      {"nothing to start from, no offer", Kind::Weapon, 0, 0, 0.25f, false, 90, "0%", 0, ""},
      {"a tie rounds to even", Kind::Weapon, 99, 0, 0.125f, false, 100, "99%", 0.99f, "+0.12%"},
      {"the product in single precision", Kind::Weapon, 90, 0, 0.0125f, false, 100, "90%", 0.9f, "+0.12%"},
      {"a gain below 0.01 is 0.01", Kind::Weapon, 50, 49.5f, 0.01f, false, 100, "99.5%", 0.995f, "+0.01%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const upgrade_popup::Rate r = upgrade_popup::SuccessRate(c.kind, c.base, c.bonus, c.rate, c.gold, c.max);
    EXPECT_EQ(r.text, c.text);
    EXPECT_FLOAT_EQ(r.fill, c.fill);
    // The flag and the label are checked together, so an offer without a figure fails as well as a
    // figure left over when nothing is offered.
    EXPECT_EQ(r.adOffered, std::string(c.ad) != "");
    EXPECT_EQ(r.adText, c.ad);
  }
  // Here the sum is 110, so the gap is -10 and the plain product -2.5; the floor turns it into
  // 0.01 instead of a video that lowers the rate.
  EXPECT_DOUBLE_EQ(upgrade_popup::AdGain(60, 50, 0.25f), 0.01) << "past 100 % the floor still holds";
}

// WeaponLevel takes one type number for parts and ammunition kinds alike and reads the owned lists
// at that number minus one. A part at stored level L is priced at entry L, an ammunition kind at
// entry L+1, because its entry 0 describes the kind as bought.
TEST(UpgradePopupRate, APartIsPricedAtItsLevelAndAnAmmunitionKindAtTheNext) {
  auto entries = [](int n) {
    auto list = NewList<Ref<CM::AccessoryUpgradeInfo>>();
    // Each entry gets an UpgradeInfo of its own, so the comparisons of `next` below are by
    // identity and tell which entry was picked, although the contents are equal.
    for (int i = 0; i < n; ++i) list->push_back(New<CM::AccessoryUpgradeInfo>(nullptr, New<CM::UpgradeInfo>()));
    return list;
  };
  auto weapon = New<CM::Weapon>();
  weapon->Rate = 0.3f;
  weapon->AccessoryInfos = NewList<Ref<CM::Accessory>>({New<CM::Accessory>(CE::AccessoryType::Muzzle, entries(3))});
  auto rockets = NewList<Ref<CM::AmmoUpgradeInfo>>();
  for (int i = 0; i < 3; ++i) rockets->push_back(New<CM::AmmoUpgradeInfo>(nullptr, New<CM::UpgradeInfo>()));
  auto ammo = New<CM::Ammo>();
  ammo->AmmoType = static_cast<CE::AmmoType>(9);
  ammo->AmmoUpgradeInfos = rockets;
  weapon->AmmoInfos = NewList<Ref<CM::Ammo>>({ammo});
  auto owned = New<CM::WeaponInfo>();
  // Slot 0 belongs to type 1 and slot 8 to type 9. The part is stored at level 2 and the rockets
  // at level 1, yet both report itemLevel 2 and entry 2 of their lists, since the rockets count
  // one further.
  owned->AccessoryLevel = NewList<int32_t>({2, 0, 0, 0, 0, 0, 0, 0, 1});
  // The list is shorter than the level list on purpose: type 9 would read slot 8, which does not
  // exist, and must get a bonus of 0 instead of reading past the end.
  owned->UpgradeRate = NewList<float>({7.5f});

  const upgrade_popup::Level part = upgrade_popup::WeaponLevel(weapon, owned, 1);
  EXPECT_EQ(part.itemLevel, 2);
  EXPECT_EQ(part.upgradeCount, 3);
  EXPECT_EQ(part.features, 2) << "one part and one ammunition kind";
  EXPECT_EQ(part.next, (*weapon->AccessoryInfos)[0]->AccessoryUpgradeInfos->at(2)->UpgradeInfo);
  EXPECT_FLOAT_EQ(part.bonus, 7.5f);
  EXPECT_FLOAT_EQ(part.rate, 0.3f);

  const upgrade_popup::Level rocket = upgrade_popup::WeaponLevel(weapon, owned, 9);
  EXPECT_EQ(rocket.itemLevel, 2);
  EXPECT_EQ(rocket.next, rockets->at(2)->UpgradeInfo);
  EXPECT_FLOAT_EQ(rocket.bonus, 0) << "no bought rate past the list";

  // Both types are now one step beyond their last entry: the part would need entry 3 of three, and
  // the rockets, stored at 2, would need entry 3 as well.
  owned->AccessoryLevel = NewList<int32_t>({3, 0, 0, 0, 0, 0, 0, 0, 2});
  EXPECT_FALSE(upgrade_popup::WeaponLevel(weapon, owned, 1).hasNext) << "the top of the part";
  EXPECT_FALSE(upgrade_popup::WeaponLevel(weapon, owned, 9).hasNext) << "entry L+1 is past the list";
  // Type 4 is neither in the part list nor among the ammunition kinds, so the lookup must end in
  // an empty level and not in a null entry.
  const upgrade_popup::Level missing = upgrade_popup::WeaponLevel(weapon, owned, 4);
  EXPECT_EQ(missing.upgradeCount, 0) << "a part the weapon lacks";
  EXPECT_FALSE(missing.hasNext);
}

// ---- the popup in the menus ----------------------------------------------------------------------

// A confirm dialog's kind as the recording shows it.
std::string PopupKindOf(PopupConfirmEnum kind) { return std::to_string(static_cast<int>(kind)); }

// Boots the menus once per test and reduces the first owned weapon to a single muzzle with round
// prices, so that each expected figure can be worked out by hand. The usual order in a test is
// Base if the rate matters, then Own, then Open, then the taps, each followed by Settle or Advance
// before the account is read.
class UpgradePopup : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    weaponId_ = FirstOwnedWeaponId(d);
    // The weapon is handed to keep_ before its first change, because the object is the shared
    // configuration and not a copy made for the test.
    weapon_ = keep_.Keep(ConfigDataHelper::GetWeaponById(weaponId_));
    ASSERT_TRUE(weapon_);
    // One muzzle with three levels and no ammunition: a level costs 0.2 x 500 cash or 0.2 x 1000 gold.
    weapon_->UpgradeGoldPrice = 1000;
    weapon_->UpgradeCashPrice = 500;
    // A video gives a quarter of the gap to 100; with a base of 40 that is 15.
    weapon_->Rate = 0.25f;
    weapon_->AmmoInfos = nullptr;
    auto levels = NewList<Ref<CM::AccessoryUpgradeInfo>>();
    for (int i = 0; i < 3; ++i)
      levels->push_back(New<CM::AccessoryUpgradeInfo>(New<CM::GunAttribute>(), New<CM::UpgradeInfo>()));
    weapon_->AccessoryInfos = NewList<Ref<CM::Accessory>>({New<CM::Accessory>(CE::AccessoryType::Muzzle, levels)});
    // The price tables go through the keeper before SetRow rewrites them, for the same reason as
    // the weapon above.
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    // The shares of the three levels add up to 1. The first costs 0.2 of a price and the second
    // 0.3, so after one upgrade the buttons go from 100 cash or 200 gold to 150 or 300.
    SetRow(prices->LevelUpradeTree, 3, {0.2f, 0.3f, 0.5f});
    SetRow(prices->CashUpradeMax, 3, {90, 90, 90});
    // At 100 % the roll cannot fail, which leaves the purse, the lock and the prices as what
    // decides a result. A test about the rate lowers the base itself before it opens the popup.
    Base(100);
  }
  // These three settings are static and outlive the fixture, so they are put back here, where
  // googletest comes even after a fatal failure in the body.
  void TearDown() override {
    C_ApiManager::SetServerOverride("");
    Config::FreeAdRemain = 0;
    Network::SetInternetReachability(reachability_);
  }

  // The base rate of every level of a three-level part.
  static void Base(int32_t base) {
    SetRow(ConfigDataHelper::GetGunPriceSystem()->CashUpradeBase, 3, {base, base, base});
  }
  // The muzzle at level 0 with no bought rate, and this purse.
  void Own(int32_t gold, int32_t cash) {
    // The same state goes into each record that BothAccounts returns, while the readers below look
    // at the cached account alone; writing one record would let the two start out different.
    for (auto* a : BothAccounts(d)) {
      a->AccountInfo->Gold = gold;
      a->AccountInfo->Cash = cash;
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          w->AccessoryLevel = Twelve<int32_t>(0);
          w->UpgradeRate = Twelve<float>(0);
          w->Ads = Twelve<int32_t>(0);
          // A day in the past, so that no unlock wait counted from the upgrade time is still
          // running when the popup opens.
          w->UpgradeTime = Twelve<DateTime>(DateTime::UtcNow().AddDays(-1));
        }
    }
  }
  // Fetched anew at each call and not held in a member, so a check made after an answer reads the
  // account as it stands then.
  ArsenalAccount Cached() { return CachedAccount(d); }
  float BoughtRate() {
    for (const Ref<CM::WeaponInfo>& w : *Cached()->WeaponInfos)
      if (w->WeaponID == weaponId_) return (*w->UpgradeRate)[0];
    // An account without the weapon gives -1, which no test expects, so a lost record cannot pass
    // for a rate of 0.
    return -1;
  }
  int32_t MuzzleLevel() {
    for (const Ref<CM::WeaponInfo>& w : *Cached()->WeaponInfos)
      if (w->WeaponID == weaponId_) return (*w->AccessoryLevel)[0];
    return -1;
  }
  // Opens the popup on the muzzle through the router's command, as the screens do. It returns a
  // value and so cannot use ASSERT: a popup that did not open is reported with the layer stack and
  // comes back as null, which the caller has to check before using it.
  Ref<C_LPopupUpgrade> Open() {
    d.Command("ShowPopupUpgrade", weaponId_, CE::AccessoryType::Muzzle, CollectItemType::Weapon);
    d.Settle();
    Ref<E_LPopupUpgrade> layer = d.Layer<E_LPopupUpgrade>();
    EXPECT_TRUE(layer && layer->C_LPopupUpgrade) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LPopupUpgrade : nullptr;
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  // The "before" caption of a level in the catalogue's wording.
  static std::string Before(int32_t level) {
    // The expected caption is built from the catalogue's own format, so the tests hold in whatever
    // language the menus boot.
    return CompositeFormat::Format(WeaponAttribute::ui_upgrade_pre(), {level}).ValueOr("");
  }
  // Reads the button's own flag, not that of its parents; that is enough here, where the popup
  // switches the buttons themselves.
  static bool Shown(const Ref<Button>& b) { return b->GetGameObject()->ActiveSelf(); }

  // Declared before `d` so that it is read before the menu driver is built; members are
  // initialised in this order.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  ConfigKeeper keep_;
  int32_t weaponId_ = 0;
  Ref<CM::Weapon> weapon_;
};

// Runs each case through a real tap and compares the purse, the level, the dialog and the effect.
// A refused upgrade must leave both currencies and the level alone, not just the one the button
// charges.
TEST_F(UpgradePopup, EachAnswerToAPartUpgradeIsShownAndChargedOnce) {
  struct Case {
    const char* name;
    bool goldOnly;
    int32_t levelUnlock, gold, cash;
    const char* price;  // the price on the shown button
    int32_t level;      // the part's level after the tap
    int32_t goldSpent, cashSpent;
    const char* dialog;  // the confirm dialog's kind, "" for none
  };
  // The cases keep pointers into these strings, so the strings must be named objects that live as
  // long as the table; a temporary's c_str() would dangle.
  const std::string moreCash = PopupKindOf(PopupConfirmEnum::MoreCash),
                    moreGold = PopupKindOf(PopupConfirmEnum::MoreGold),
                    locked = PopupKindOf(PopupConfirmEnum::ItemLocked);
  const Case cases[] = {
      {"a cash upgrade succeeds", false, 0, 100000, 100000, "100", 1, 0, 100, ""},
      {"short of cash", false, 0, 100000, 50, "100", 0, 0, 0, moreCash.c_str()},
      {"a gold-only level", true, 0, 100000, 100000, "200", 1, 200, 0, ""},
      {"a gold-only level short of gold", true, 0, 100, 100000, "200", 0, 0, 0, moreGold.c_str()},
      {"a level above the player's", false, 99, 100000, 100000, "100", 0, 0, 0, locked.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting goes to all three entries and not just the first, because after a success the
    // popup is redrawn for the second level and must still show the same currency's button.
    for (const Ref<CM::AccessoryUpgradeInfo>& e : *(*weapon_->AccessoryInfos)[0]->AccessoryUpgradeInfos) {
      e->UpgradeInfo->GoldOnly = c.goldOnly;
      e->UpgradeInfo->LevelUnlock = c.levelUnlock;
    }
    // Resets the level too: the successful cases leave the muzzle at 1, and the next one would
    // otherwise start there and show another price.
    Own(c.gold, c.cash);
    Ref<C_LPopupUpgrade> popup = Open();
    ASSERT_TRUE(popup);
    const Ref<Button> pay = c.goldOnly ? popup->goldButton : popup->cashButton;
    ASSERT_TRUE(Shown(pay));
    EXPECT_FALSE(Shown(c.goldOnly ? popup->cashButton : popup->goldButton));
    EXPECT_EQ(TextOf(c.goldOnly ? popup->goldText : popup->cashText), c.price);
    EXPECT_EQ(TextOf(popup->rateText), "100%");
    EXPECT_EQ(TextOf(popup->preTxt), Before(0));
    EXPECT_TRUE(popup->checkmarks[0]->ActiveSelf()) << "the pips mark level 0";
    // Listening starts after the popup is open and ends with the case, so what is counted belongs
    // to this tap.
    Recording dialogs(Message(SetOf(popup->SocketO), "ShowPopupConfirm"));
    Spy changed(Message(SetOf(popup->SocketO), "OnWeaponChange2"));
    pay->onClick.Invoke();
    // With a guard missing, the first case would charge 200 cash and reach level 2, which the
    // checks below on level and purse would catch along with the dialog count.
    pay->onClick.Invoke();  // a second tap before the answer sends nothing
    d.Settle();
    EXPECT_EQ(MuzzleLevel(), c.level);
    EXPECT_EQ(Cached()->AccountInfo->Gold, c.gold - c.goldSpent);
    EXPECT_EQ(Cached()->AccountInfo->Cash, c.cash - c.cashSpent);
    const std::string dialog = c.dialog;
    // Fatal, because the next check reads the first recorded call.
    ASSERT_EQ(dialogs.Calls().size(), dialog.empty() ? 0u : 1u);
    if (!dialog.empty()) {
      EXPECT_EQ(dialogs.Calls()[0][0], dialog);
    }
    EXPECT_EQ(popup->effectUpgrade->ActiveSelf(), dialog.empty());
    if (dialog.empty()) {
      // A success sets "ss" and leaves "fl" clear; the test of a failed roll expects the reverse.
      EXPECT_TRUE(popup->myAnimator->GetBool("ss"));
      EXPECT_FALSE(popup->myAnimator->GetBool("fl"));
      // 2.9 seconds and then 0.2 more put the two checks on either side of the three-second mark,
      // so both an early and a late redraw fail.
      d.Advance(2.9f);
      EXPECT_EQ(changed.Count(), 0) << "the redraw waits three seconds";
      d.Advance(0.2f);
      EXPECT_EQ(changed.Count(), 1);
      EXPECT_EQ(TextOf(popup->preTxt), Before(1)) << "redrawn from the account";
      EXPECT_TRUE(popup->checkmarks[1]->ActiveSelf());
      EXPECT_FALSE(popup->checkmarks[0]->ActiveSelf());
      // The second level takes 0.3 of the price: 300 of 1000 gold, or 150 of 500 cash.
      EXPECT_EQ(TextOf(c.goldOnly ? popup->goldText : popup->cashText), c.goldOnly ? "300" : "150");
    }
    // Closed within the loop so that the next Open finds a new layer and not this one with the old
    // figures.
    popup->CloseButtonClicked();
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LPopupUpgrade>());
  }
}

TEST_F(UpgradePopup, AFailedRollPlaysTheFailureAndRedrawsNothing) {
  Own(100000, 100000);
  Ref<C_LPopupUpgrade> popup = Open();
  ASSERT_TRUE(popup);
  Spy changed(Message(SetOf(popup->SocketO), "OnWeaponChange2"));
  // The answer is handed to the popup directly, as the base of 100 gives no failing roll. The code
  // is OK while the roll flag is false: the request was accepted, but the level was not gained.
  popup->OnUpgraded(Korvane::API::SharedData::Enums::ReturnCode::OK, false, Kind::Weapon);
  EXPECT_TRUE(popup->effectUpgrade->ActiveSelf());
  EXPECT_TRUE(popup->myAnimator->GetBool("fl"));
  EXPECT_FALSE(popup->myAnimator->GetBool("ss"));
  // Half a second beyond the point at which a success would have announced the change.
  d.Advance(3.5f);
  EXPECT_EQ(changed.Count(), 0);
}

TEST_F(UpgradePopup, OnlyThePopupsOwnVideoRaisesTheRateOnce) {
  // The phone's ad service is a scripted stand-in; the manager is the real one.
  Ref<AdmobManager> manager = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  // The scripted service is in place before the first frame runs on the manager.
  manager->service = std::make_shared<ScriptedAdService>();
  EngineObject::DontDestroyOnLoad(manager->GetGameObject());
  d.Advance(0.1f);
  // Lowered before the popup opens: at the fixture's 100 the rate would be over the maximum of 90
  // and no ad would be offered.
  Base(40);
  Own(100000, 100000);
  Ref<C_LPopupUpgrade> popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_EQ(TextOf(popup->rateText), "40%");
  ASSERT_TRUE(Shown(popup->adButton));
  EXPECT_EQ(popup->upgradeTextCache, "+15%") << "a quarter of the 60 % gap";
  Config::FreeAdRemain = 10;  // rewards are paid at once, without a video
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The address of this local serves as a requester that is not the popup. The rewards that
  // follow, one under this requester and one with none, must both pass the popup by.
  int shop = 0;
  ads->ShowRewardVideoFor(AdmobManager::RewardedVideoType::UnlockUpgrade, &shop);
  ads->ShowRewardVideo();
  d.Settle();
  EXPECT_FLOAT_EQ(BoughtRate(), 0) << "a video asked for by someone else, or for nobody";

  // The ad button asks only when the device is online (its tap is logged to a game server of the
  // test's own); the boost itself is sent offline.
  services_test::LoopbackServer server;
  C_ApiManager::SetServerOverride(server.Url("/"));
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  popup->adButton->onClick.Invoke();
  // Switched off again before Settle, so the tap sees a connected device while the boost that
  // follows it finds none and is handled on the device.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  d.Settle();
  EXPECT_FLOAT_EQ(BoughtRate(), 15);
  // A second announcement for the same ticket must find it used up; paid again, the bought rate
  // would go beyond 15.
  ads->RewardedVideoRewarded("DefaultRewardedVideo");  // the same ticket announced again
  d.Settle();
  EXPECT_FLOAT_EQ(BoughtRate(), 15);
  d.Advance(1.1f);
  EXPECT_EQ(TextOf(popup->rateText), "55%") << "redrawn a second after the boost";
  // The next video is worth a quarter of what is left: 100 minus 55 is 45, which gives 11.25, less
  // than the 15 of the first.
  EXPECT_EQ(TextOf(popup->upgradeText), "+11.25%");
  d.Advance(0.6f);
  EXPECT_FLOAT_EQ(popup->rateImage->FillAmount(), 0.55f) << "the bar has risen";
}

TEST_F(UpgradePopup, TheStatRowsCompareTheLevelBeforeAndAfter) {
  List<int32_t> ids = ConfigDataHelper::GetAllTurretId();
  ASSERT_TRUE(ids && !ids->empty());
  const int32_t turretId = ids->front();
  Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(turretId);
  ASSERT_TRUE(turret);
  // The copy keeps the reference to the old entry list. The test then gives the turret a new list
  // instead of editing the old one, so assigning the copy back at the end restores it completely.
  const CM::Turret saved = *turret;
  // Four entries (entry 0 the turret as bought): health rises at every level, protection only at
  // the last.
  turret->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
  // Level 0 against 1 moves health from 100 to 150 and leaves protection at 10, so one row is
  // drawn. At the top the comparison is entry 0 against entry 3, 100 to 200 and 10 to 20, which
  // makes two.
  for (auto [health, reduce] : {std::pair{100, 10}, {150, 10}, {180, 10}, {200, 20}}) {
    auto param = New<CM::TurretParam>();
    param->Health = health;
    param->Reduce = reduce;
    turret->UpgradeInfos->push_back(New<CM::TurretUpgradeInfo>(param, New<CM::UpgradeInfo>()));
  }
  struct Case {
    const char* name;
    int32_t level;
    std::vector<float> current, gain;  // per shown row
    float healthMax;
  };
  const Case cases[] = {
      {"level 0 against 1: only health changes", 0, {100}, {50}, 200},
      {"at the top: the whole range from the first entry", 3, {100, 10}, {100, 10}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* a : BothAccounts(d)) {
      // The old record is removed before the new one is added, so the account holds exactly one
      // for this turret and a lookup cannot find the level of the case before.
      std::erase_if(*a->TurretInfos, [&](const Ref<CM::TurretInfo>& t) { return t && t->TurretID == turretId; });
      a->TurretInfos->push_back(
          New<CM::TurretInfo>(turretId, c.level, CE::TurretState::None, DateTime::UtcNow(), 0, 0.0f));
    }
    d.Command("ShowPopupUpgrade", turretId, CE::AccessoryType::Undefined, CollectItemType::Turret);
    d.Settle();
    Ref<E_LPopupUpgrade> layer = d.Layer<E_LPopupUpgrade>();
    ASSERT_TRUE(layer && layer->C_LPopupUpgrade);
    C_LPopupUpgrade& popup = *layer->C_LPopupUpgrade;
    // Rows are filled from the top with the stats that change, so a row beyond the expected count
    // must be hidden on both sides.
    for (size_t k = 0; k < 5; ++k) {
      const bool used = k < c.current.size();
      EXPECT_EQ(popup.nextAttributeInfo[k].borderObj->ActiveSelf(), used) << "row " << k;
      if (!used) {
        EXPECT_FALSE(popup.preAttributeInfo[k].borderObj->ActiveSelf()) << "row " << k;
        continue;
      }
      EXPECT_FLOAT_EQ(popup.preAttributeInfo[k].CurrentValue(), c.current[k]);
      // Both columns carry the same current value; what the level adds appears in the text of the
      // second column.
      EXPECT_FLOAT_EQ(popup.nextAttributeInfo[k].CurrentValue(), c.current[k]);
    }
    // The scale ends at the last entry's 200 health at either level, so bars of different levels
    // can be compared.
    EXPECT_FLOAT_EQ(popup.preAttributeInfo[0].MaxValue(), c.healthMax);
    const std::string gain = TextOf(popup.nextAttributeInfo[0].currentValue);
    // Searched for and not compared whole, because the label holds more than the figure.
    EXPECT_NE(gain.find("+" + WeaponAbility::Number(c.gain[0])), std::string::npos) << gain;
    EXPECT_EQ(popup.upgradeObjs[1]->ActiveSelf(), c.level == 3);
    popup.CloseButtonClicked();
    d.Settle();
  }
  *turret = saved;
}

TEST_F(UpgradePopup, TheWeaponRowsShowTheStatsTheMuzzlesNextLevelChanges) {
  // Entry i is the muzzle after level i+1: damage rises at every level, the spread falls at the last.
  auto levels = (*weapon_->AccessoryInfos)[0]->AccessoryUpgradeInfos;
  // Damage goes 5, 8, 12 and spread 1, 1, 0.5. The step from the first level to the second
  // therefore changes damage alone, and the step to the third changes both.
  const std::pair<float, float> values[] = {{5, 1}, {8, 1}, {12, 0.5f}};
  for (size_t i = 0; i < 3; ++i) {
    (*levels)[i]->GunAttribute->Damage = values[i].first;
    (*levels)[i]->GunAttribute->SpreadNormal = values[i].second;
  }
  // The first level unlocks after a wait counted from its upgrade time.
  auto unlock = New<CM::UnlockInfo>();
  unlock->VideoNumber = 1;
  (*levels)[0]->UpgradeInfo->UnlockInfo = unlock;
  // Makes sure the unlock really has a wait; with 0 the waiting case would be the same as the one
  // before it.
  ASSERT_GT(ConfigDataHelper::GetWeaponTimeUpgrade(unlock), 0);
  ASSERT_TRUE(weapon_->GunAttribute);
  const float damage = weapon_->GunAttribute->Damage, spread = weapon_->GunAttribute->SpreadNormal;
  struct Row {
    // `max` is the weapon's own value plus the last entry's, even where the stat falls: spread
    // ends at +0.5 although earlier levels add 1.
    std::string label;
    float current, max, gain;
  };
  struct Case {
    const char* name;
    int32_t level;
    bool waiting;  // the first level's unlock wait has not run out
    std::vector<Row> rows;
    int32_t before;
  };
  const std::string kDamage = WeaponAttribute::DAMAGE().ValueOr(""),
                    kSpread = WeaponAttribute::SPREALNORMAL().ValueOr("");
  // While the first level waits, its 5 damage does not count yet, so the current value is the bare
  // weapon's; the gain is still entry 1 minus entry 0, 8 - 5 = 3. At the top the comparison starts
  // from the first level: 12 - 5 = 7 for damage, and 0.5 - 1 = -0.5 for spread.
  const Case cases[] = {
      {"the first level: its values alone",
       0,
       false,
       {{kDamage, damage, damage + 12, 5}, {kSpread, spread, spread + 0.5f, 1}},
       0},
      {"the second level changes damage only", 1, false, {{kDamage, damage + 5, damage + 12, 3}}, 1},
      {"a reached level still waiting counts as the level before it", 1, true, {{kDamage, damage, damage + 12, 3}}, 1},
      {"at the top: the whole range from the first level",
       3,
       false,
       {{kDamage, damage + 5, damage + 12, 7}, {kSpread, spread + 1, spread + 0.5f, -0.5f}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is bought here, so the purse can be empty; the call is needed to clear the level and
    // time left by the previous case, before the loop below sets this one's.
    Own(0, 0);
    for (auto* a : BothAccounts(d))
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId_) {
          (*w->AccessoryLevel)[0] = c.level;
          (*w->UpgradeTime)[0] = c.waiting ? DateTime::UtcNow() : DateTime::UtcNow().AddDays(-365);
        }
    Ref<C_LPopupUpgrade> popup = Open();
    ASSERT_TRUE(popup);
    for (size_t k = 0; k < 5; ++k) {
      const bool used = k < c.rows.size();
      EXPECT_EQ(popup->nextAttributeInfo[k].borderObj->ActiveSelf(), used) << "row " << k;
      if (!used) {
        EXPECT_FALSE(popup->preAttributeInfo[k].borderObj->ActiveSelf()) << "row " << k;
        continue;
      }
      const Row& r = c.rows[k];
      for (const WeaponAbility* row : {&popup->preAttributeInfo[k], &popup->nextAttributeInfo[k]}) {
        EXPECT_EQ(TextOf(row->nameTxt), r.label) << "row " << k;
        EXPECT_FLOAT_EQ(row->CurrentValue(), r.current) << "row " << k;
        EXPECT_FLOAT_EQ(row->MaxValue(), r.max) << "row " << k;
      }
      const std::string gain = TextOf(popup->nextAttributeInfo[k].currentValue);
      // A gain brings its sign from the prefix, a loss from the number itself. The closing tag is
      // part of the search so that "+1" is not found inside "+12".
      EXPECT_NE(gain.find((r.gain > 0 ? "+" : "") + WeaponAbility::Number(r.gain) + "</color>"), std::string::npos)
          << gain;
    }
    EXPECT_EQ(TextOf(popup->preTxt), Before(c.before));
    popup->CloseButtonClicked();
    d.Settle();
  }
}

TEST_F(UpgradePopup, AnAmmunitionKindsRowsTakeDamageFromItsFirstAreaAndTheRadiusFromItsLast) {
  // Rockets of three entries (entry 0 as bought), each with an inner and an outer area.
  auto rockets = NewList<Ref<CM::AmmoUpgradeInfo>>();
  // The inner area has the varying damage and the outer one the varying radius, with 1 in the
  // other place. A row that read the wrong area would show 1 at each level.
  for (auto [damage, radius] : {std::pair{10.0f, 2.0f}, {15.0f, 3.0f}, {20.0f, 5.0f}}) {
    auto attribute = New<CM::AmmoAttribute>();
    attribute->RadiusDamageAreas = NewList<Ref<CM::RadiusDamageArea>>(
        {New<CM::RadiusDamageArea>(damage, 1.0f, 0.0f, 0.0f), New<CM::RadiusDamageArea>(1.0f, radius, 0.0f, 0.0f)});
    rockets->push_back(New<CM::AmmoUpgradeInfo>(attribute, New<CM::UpgradeInfo>()));
  }
  auto ammo = New<CM::Ammo>();
  ammo->AmmoType = static_cast<CE::AmmoType>(9);
  ammo->AmmoUpgradeInfos = rockets;
  // Replaces the null that the fixture put there; the muzzle stays, and the type number 9 in the
  // command picks the rockets.
  weapon_->AmmoInfos = NewList<Ref<CM::Ammo>>({ammo});
  ASSERT_TRUE(weapon_->GunAttribute);
  const float damage = weapon_->GunAttribute->Damage;
  Own(0, 0);
  d.Command("ShowPopupUpgrade", weaponId_, static_cast<CE::AccessoryType>(9), CollectItemType::Weapon);
  d.Settle();
  Ref<E_LPopupUpgrade> layer = d.Layer<E_LPopupUpgrade>();
  ASSERT_TRUE(layer && layer->C_LPopupUpgrade);
  C_LPopupUpgrade& popup = *layer->C_LPopupUpgrade;
  // At level 0 the next entry's values count alone; the weapon holds entry 0 now.
  const struct {
    std::string label;
    // The gain at level 0 is the next entry's whole value, so 15 for damage and not 15 - 10 = 5,
    // while the current value still counts entry 0's 10.
    float current, max, gain;
  } rows[] = {{WeaponAttribute::DAMAGE().ValueOr(""), damage + 10, damage + 20, 15},
              {WeaponAttribute::RADIUSEFFECT().ValueOr(""), 2, 5, 3}};
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(rows[k].label);
    EXPECT_EQ(TextOf(popup.nextAttributeInfo[k].nameTxt), rows[k].label);
    EXPECT_FLOAT_EQ(popup.nextAttributeInfo[k].CurrentValue(), rows[k].current);
    EXPECT_FLOAT_EQ(popup.nextAttributeInfo[k].MaxValue(), rows[k].max);
    const std::string gain = TextOf(popup.nextAttributeInfo[k].currentValue);
    EXPECT_NE(gain.find("+" + WeaponAbility::Number(rows[k].gain) + "</color>"), std::string::npos) << gain;
  }
  EXPECT_FALSE(popup.nextAttributeInfo[2].borderObj->ActiveSelf());
}

// Each upgrade and video boost the popup sends goes through its own queries, the router and the
// data manager to its server path: a supporter's level to the supporter screen's step path, the
// turret's under the armour paths.
TEST_F(UpgradePopup, EachUpgradeAndBoostReachesItsServerPathThroughThePopupsQueries) {
  Own(100000, 100000);
  // Opened while the device is still offline; the server and the connection come afterwards, so
  // its log starts with the calls of this test.
  Ref<C_LPopupUpgrade> popup = Open();
  ASSERT_TRUE(popup);
  services_test::LoopbackServer server;
  C_ApiManager::SetServerOverride(server.Url("/"));
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  struct Case {
    const char* path;
    // A plain function pointer is enough, as the lambdas capture nothing and get the popup as an
    // argument.
    void (*send)(C_LPopupUpgrade&);
  };
  const Case cases[] = {
      {"/api/weapon/UpgradeWeapon/", [](C_LPopupUpgrade& p) { p.HandleUpgradeWeapon(1, 1, true); }},
      {"/api/armor/UpgradeArmor/", [](C_LPopupUpgrade& p) { p.HandleUpgradeArmor(1, true); }},
      {"/api/armor/UpgradeTurret/", [](C_LPopupUpgrade& p) { p.HandleUpgradeTurret(1, true); }},
      {"/api/supporter/UpgradeSupporter/", [](C_LPopupUpgrade& p) { p.HandleUpgradeSupporter(1, true); }},
      {"/api/weapon/AdUpgradeRateWeapon/", [](C_LPopupUpgrade& p) { p.HandleAdUpgradeRateWeapon(1, 1); }},
      {"/api/armor/AdUpgradeRateArmor/", [](C_LPopupUpgrade& p) { p.HandleAdUpgradeRateArmor(1); }},
      {"/api/armor/AdUpgradeRateTurret/", [](C_LPopupUpgrade& p) { p.HandleAdUpgradeRateTurret(1); }},
      {"/api/supporter/AdUpgradeRateSupporter/", [](C_LPopupUpgrade& p) { p.HandleAdUpgradeRateSupporter(1); }},
  };
  // Each path is answered with the server's refusal, so that none is applied and none falls back to
  // the device's database (whose queued copy would have the next calls answered on the device).
  for (const Case& c : cases)
    server.On(c.path, [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(R"({"ReturnCode":600,"Message":"","Data":null})"), "application/octet-stream");
    });
  for (const Case& c : cases) {
    // The log grows over the whole test, so each case looks at what arrived after this index.
    const size_t before = server.Requests().size();
    c.send(*popup);
    d.Settle();
    d.Advance(0.6f);  // past the tap guard
    std::vector<std::string> paths;
    for (const services_test::SeenRequest& r : server.Requests()) paths.push_back(r.path);
    ASSERT_GT(paths.size(), before) << c.path;
    // Other requests may arrive in the same stretch, so just the case's own path is counted, and
    // exactly one is wanted: none means a lost route, two a doubled send.
    EXPECT_EQ(std::count(paths.begin() + static_cast<std::ptrdiff_t>(before), paths.end(), c.path), 1) << c.path;
  }
  // Goes offline while the local server still exists; it is destroyed at the end of this body,
  // before TearDown runs.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
}

// The layers the router announces as created or destroyed, by name.
struct Announced {
  std::vector<std::string> names;
  void On(Ref<E_VMF_UI_Layer> layer) {
    // A null layer, or one without an object, is recorded as an empty name, so the listener can be
    // called with either.
    names.push_back(layer && layer->GetGameObject() ? layer->GetGameObject()->Name() : std::string());
  }
};

// The popup stays until its button is pressed; neither its opening nor its close is announced to
// the screens that follow the layers.
TEST_F(UpgradePopup, TheSuccessPopupStaysOpenUntilItsButtonIsPressed) {
  Announced created, destroyed;
  auto& router = *d.Router().SocketO;
  // Bind holds the address of the local, so both listeners have to be removed below before these
  // objects go out of scope.
  router.LayerCreate->AddListener(VelmorFW::EventDriven::Bind<&Announced::On>(&created));
  router.LayerDestroy->AddListener(VelmorFW::EventDriven::Bind<&Announced::On>(&destroyed));
  d.Command("ShowPopupUpgradeSuccessfull");
  d.Settle();
  // Far longer than the upgrade effect's three seconds, so a popup that closed itself on a timer
  // would be gone by the check that follows.
  d.Advance(10.0f);
  Ref<E_LPopupUpgradeSuccessfull> layer = d.Layer<E_LPopupUpgradeSuccessfull>();
  ASSERT_TRUE(layer && layer->C_LPopupUpgradeSuccessfull) << ::testing::PrintToString(d.StackNames());
  ASSERT_TRUE(layer->C_LPopupUpgradeSuccessfull->CloseButton->Press());
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPopupUpgradeSuccessfull>());
  router.LayerCreate->RemoveListener(VelmorFW::EventDriven::Bind<&Announced::On>(&created));
  router.LayerDestroy->RemoveListener(VelmorFW::EventDriven::Bind<&Announced::On>(&destroyed));
  for (const std::vector<std::string>* heard : {&created.names, &destroyed.names})
    EXPECT_EQ(std::count(heard->begin(), heard->end(), "E_LPopupUpgradeSuccessfull"), 0);
}

}  // namespace
}  // namespace meta_test
