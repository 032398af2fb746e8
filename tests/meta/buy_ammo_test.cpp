// The ammunition buy popup in the menus on the on-device database: the rows a weapon's kinds
// fill, the amount rules of a row, and purchases bought, refused by the server for the purse,
// and their effect on the stored rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/AmmoPrice.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/io/Network.h"
#include "engine/render/Render.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/shop/ArsenalWidgets.h"
#include "meta/shop/BuyAmmo.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/shell/ScreenSets.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using Korvane::ConfigData::Enums::AmmoType;

std::string AmmoTextOf(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : std::string(); }

class BuyAmmoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuyAmmoScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
  ~BuyAmmoTest() override { Network::SetInternetReachability(reachability); }

  Ref<RS::GetAccountResponseData> Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }
  Ref<RS::GetAccountResponseData> Stored() { return C_LocalDatabaseManager::NeedAccount(); }

  // The weapon's record in an account, added with no rounds of each of its kinds when missing.
  static Ref<CM::WeaponInfo> Owned(const Ref<RS::GetAccountResponseData>& account, const Ref<CM::Weapon>& weapon) {
    if (!account->WeaponInfos) account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
    Ref<CM::WeaponInfo> record;
    for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
      if (w && w->WeaponID == weapon->Id) record = w;
    if (!record) {
      record = New<CM::WeaponInfo>();
      record->WeaponID = weapon->Id;
      account->WeaponInfos->push_back(record);
    }
    if (!record->AmmoAmount) record->AmmoAmount = New<OrderedMap<int32_t, int32_t>>();
    for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos) record->AmmoAmount->TryAdd(static_cast<int32_t>(a->AmmoType), 0);
    return record;
  }

  // A configured weapon whose first kind is sold for the currency, owned with a stock of every
  // kind in both the cached and the stored account, the account at the kind's level.
  Ref<CM::Weapon> AmmoWeapon(bool cash) {
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon()) {
      if (!w || !w->AmmoInfos || w->AmmoInfos->empty()) continue;
      const Ref<CM::Ammo>& a = w->AmmoInfos->front();
      if (!a || !a->BuyInfo || a->BuyInfo->Amount < 1 || (cash ? a->BuyInfo->CashPrice : a->BuyInfo->GoldPrice) <= 0)
        continue;
      Owned(Cached(), w);
      Owned(Stored(), w);
      for (const auto& account : {Cached(), Stored()})
        account->AccountInfo->Level = std::max(account->AccountInfo->Level, a->BuyInfo->LevelUnlock);
      return w;
    }
    return nullptr;
  }

  // Opens the popup for the weapon, closing an open one as its own close button does first: the
  // layer stack refuses the same layer twice in a row unless the first was closed so.
  Ref<C_LPopupBuyAmmo> Open(const Ref<CM::Weapon>& weapon) {
    if (Ref<E_LPopupBuyAmmo> open = d.Layer<E_LPopupBuyAmmo>())
      open->GetComponent<C_LPopupBuyAmmo>()->SocketO->HideThis->Publish();
    d.Settle();
    // The dialogs a purchase left open.
    d.Command("HideAllLayer");
    d.Settle();
    d.Command("ShowPopupBuyAmmo", weapon);
    d.Settle();
    Ref<E_LPopupBuyAmmo> layer = d.Layer<E_LPopupBuyAmmo>();
    return layer ? layer->GetComponent<C_LPopupBuyAmmo>() : nullptr;
  }

  // The popup for a copy of a configured weapon whose one kind, rockets, is sold in packs of
  // `pack` at `gold` or `cash` a pack, owned in the cached account; the kind's row, or null.
  Ref<BuyAmmoInfo> OpenWithRockets(int32_t pack, int32_t gold, int32_t cash) {
    const Ref<CM::Weapon> configured = AmmoWeapon(false);
    if (!configured) return nullptr;
    auto rocket = New<CM::Ammo>();
    rocket->AmmoType = AmmoType::Rocket;
    rocket->Name = Str("rocket");
    rocket->BuyInfo = New<CM::BuyInfo>();
    rocket->BuyInfo->Amount = pack;
    rocket->BuyInfo->GoldPrice = gold;
    rocket->BuyInfo->CashPrice = cash;
    auto weapon = New<CM::Weapon>(*configured);
    weapon->AmmoInfos = NewList<Ref<CM::Ammo>>({rocket});
    Owned(Cached(), weapon);
    Ref<C_LPopupBuyAmmo> popup = Open(weapon);
    return popup && !popup->BuyAmmoInfos.empty() ? popup->BuyAmmoInfos[0] : nullptr;
  }

  NetworkReachability reachability = Network::InternetReachability();
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
};

TEST_F(BuyAmmoTest, EachKindFillsARowWhoseAmountKeepsToPacksAndPricesWholePacks) {
  const Ref<CM::Weapon> configured = AmmoWeapon(false);
  ASSERT_TRUE(configured) << "the packaged configuration sells ammunition for some weapon";
  // The weapon as this test shows it: two kinds, one in packs of 10 and one in packs of 5,
  // neither with a big-step multiplier.
  auto kind = [](AmmoType type, int32_t pack, int32_t gold) {
    auto a = New<CM::Ammo>();
    a->AmmoType = type;
    a->Name = Str("kind" + std::to_string(static_cast<int>(type)));
    a->BuyInfo = New<CM::BuyInfo>();
    a->BuyInfo->Amount = pack;
    a->BuyInfo->GoldPrice = gold;
    a->BuyInfo->CashPrice = 3;
    a->BuyInfo->LevelUnlock = 4;
    return a;
  };
  auto weapon = New<CM::Weapon>(*configured);
  weapon->AmmoInfos = NewList<Ref<CM::Ammo>>({kind(AmmoType::Rocket, 10, 7), kind(AmmoType::Fire, 5, 2)});
  Ref<CM::WeaponInfo> record = Owned(Cached(), weapon);
  record->AmmoAmount->Set(static_cast<int32_t>(AmmoType::Rocket), 12);
  record->AmmoAmount->Set(static_cast<int32_t>(AmmoType::Fire), 4);

  const std::string picture = "Sprite/Ammo/Ammo";
  if (!Resources::LoadSprite(picture))
    Resources::RegisterSprite(picture, std::make_shared<Sprite>(picture, nullptr, Rect(0, 0, 64, 64)));

  Ref<C_LPopupBuyAmmo> popup = Open(weapon);
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->BuyAmmoInfos.size(), 3u);
  Ref<BuyAmmoInfo> rocket = popup->BuyAmmoInfos[0], fire = popup->BuyAmmoInfos[1];
  EXPECT_TRUE(rocket->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(fire->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(popup->BuyAmmoInfos[2]->GetGameObject()->ActiveSelf()) << "no third kind";
  EXPECT_EQ(AmmoTextOf(rocket->ammoTxt), "12");
  EXPECT_EQ(AmmoTextOf(fire->ammoTxt), "4");
  EXPECT_EQ(AmmoTextOf(popup->quanlityText), "12") << "the rockets owned";
  EXPECT_EQ(AmmoTextOf(fire->subValueText), "-50");
  EXPECT_EQ(AmmoTextOf(fire->addValueText), "+50");
  EXPECT_EQ(AmmoTextOf(rocket->ammoCashButton->levelTxt), "4");
  for (const Ref<BuyAmmoInfo>& r : {rocket, fire}) {
    ASSERT_TRUE(r->iconImg->sprite) << "each row pictures its rounds";
    EXPECT_EQ(r->iconImg->sprite->name, picture);
  }

  struct Case {
    const char* what;
    void (*act)(BuyAmmoInfo&);
    int32_t amount;
    int32_t goldPrice;  // 0: not checked
  };
  const Case cases[] = {
      {"minus at one pack", [](BuyAmmoInfo& r) { r.subButton->onClick.Invoke(); }, 10, 7},
      {"plus one: the price of one pack", [](BuyAmmoInfo& r) { r.addButton->onClick.Invoke(); }, 11, 7},
      {"big plus", [](BuyAmmoInfo& r) { r.addConfigButton->onClick.Invoke(); }, 111, 77},
      {"big minus", [](BuyAmmoInfo& r) { r.subConfigButton->onClick.Invoke(); }, 11, 7},
      {"typed 25", [](BuyAmmoInfo& r) { r.inputField->onEndEdit.Invoke(Str("25")); }, 30, 21},
      {"typed 30", [](BuyAmmoInfo& r) { r.inputField->onEndEdit.Invoke(Str("30")); }, 30, 21},
      {"typed a million", [](BuyAmmoInfo& r) { r.inputField->onEndEdit.Invoke(Str("1000000")); }, 999999, 0},
      {"typed letters", [](BuyAmmoInfo& r) { r.inputField->onEndEdit.Invoke(Str("ten")); }, 10, 7},
      {"typed a negative", [](BuyAmmoInfo& r) { r.inputField->onEndEdit.Invoke(Str("-20")); }, 10, 7},
      {"the tutorial's amount", [](BuyAmmoInfo&) {}, 40, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "the tutorial's amount")
      d.Router().SocketO->AddAmmoToBuy->Publish(40);
    else
      c.act(*rocket);
    EXPECT_EQ(rocket->Amount(), c.amount);
    EXPECT_EQ(rocket->inputField->GetText().ValueOr(""), std::to_string(c.amount));
    if (c.goldPrice != 0) {
      EXPECT_EQ(AmmoTextOf(rocket->ammoGoldButton->newPriceTxt),
                ConfigDataHelper::GetCurrencyFormat(c.goldPrice).ValueOr(""));
    }
  }
  EXPECT_EQ(fire->Amount(), 5) << "the other row keeps its amount";

  // With the steps switched off the step buttons do nothing; a typed amount still counts.
  rocket->myToggle->SetIsOn(false);
  EXPECT_FALSE(rocket->myToggle->graphic->Enabled()) << "the box is no longer ticked";
  rocket->addButton->onClick.Invoke();
  EXPECT_EQ(rocket->Amount(), 40);
  rocket->inputField->onEndEdit.Invoke(Str("50"));
  EXPECT_EQ(rocket->Amount(), 50);
}

// A kind configured with a pack size of 0 sells one round at a time, as the booster popup does:
// its steps are single rounds, and whatever the row holds is charged as one pack.
TEST_F(BuyAmmoTest, APackSizeOfZeroSellsSingleRounds) {
  Ref<BuyAmmoInfo> row = OpenWithRockets(0, 7, 3);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Amount(), 1);
  EXPECT_EQ(AmmoTextOf(row->ammoGoldButton->newPriceTxt), ConfigDataHelper::GetCurrencyFormat(7).ValueOr(""));
  EXPECT_EQ(AmmoTextOf(row->ammoCashButton->newPriceTxt), ConfigDataHelper::GetCurrencyFormat(3).ValueOr(""));
  row->addButton->onClick.Invoke();
  EXPECT_EQ(row->Amount(), 2);
  EXPECT_EQ(AmmoTextOf(row->ammoGoldButton->newPriceTxt), ConfigDataHelper::GetCurrencyFormat(7).ValueOr(""));
  row->inputField->onEndEdit.Invoke(Str("5"));
  EXPECT_EQ(row->Amount(), 5);
}

// A kind priced 0 in gold is not sold for gold: its row offers the cash button alone, under its
// caption alone (no "BUY" over a hidden button), and keeps to it as its amount changes.
TEST_F(BuyAmmoTest, ARowOffersOnlyTheCurrenciesItsRoundsAreSoldIn) {
  Ref<BuyAmmoInfo> row = OpenWithRockets(10, 0, 3);
  ASSERT_TRUE(row);
  for (int step = 0; step < 2; ++step) {
    EXPECT_FALSE(row->ammoGoldButton->GetGameObject()->ActiveSelf()) << step;
    EXPECT_TRUE(row->ammoCashButton->GetGameObject()->ActiveSelf()) << step;
    EXPECT_FALSE(row->goldCaptionTxt->GetGameObject()->ActiveSelf()) << step;
    EXPECT_TRUE(row->cashCaptionTxt->GetGameObject()->ActiveSelf()) << step;
    row->addButton->onClick.Invoke();
  }
}

TEST_F(BuyAmmoTest, APurchaseSendsTheRowsAmountAndIsPaidOnceOrRefusedWithTheDialogForMoreCurrency) {
  struct Case {
    const char* what;
    bool cash;
    int64_t margin;  // the stored purse less the price of three packs
    const char* top;
    bool bought;
  };
  const Case cases[] = {
      {"bought with gold", false, 5, "E_LPopupOk", true},
      {"bought with cash", true, 0, "E_LPopupOk", true},
      {"too little gold", false, -1, "E_LPopupConfirm", false},
      {"too little cash", true, -1, "E_LPopupConfirm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ref<CM::Weapon> weapon = AmmoWeapon(c.cash);
    ASSERT_TRUE(weapon) << "the packaged configuration sells ammunition for this currency";
    const Ref<CM::Ammo> ammo = weapon->AmmoInfos->front();
    const int32_t pack = ammo->BuyInfo->Amount;
    const int32_t key = static_cast<int32_t>(ammo->AmmoType);
    Ref<C_LPopupBuyAmmo> popup = Open(weapon);
    ASSERT_TRUE(popup);
    Ref<BuyAmmoInfo> row = popup->BuyAmmoInfos[0];
    ASSERT_TRUE(row->GetGameObject()->ActiveSelf());
    row->inputField->onEndEdit.Invoke(Str(std::to_string(2 * pack + 1)));
    ASSERT_EQ(row->Amount(), 3 * pack) << "rounded up to whole packs";
    const int64_t price = 3LL * (c.cash ? ammo->BuyInfo->CashPrice : ammo->BuyInfo->GoldPrice);
    Ref<CM::AccountInfo> stored = Stored()->AccountInfo;
    (c.cash ? stored->Cash : stored->Gold) = static_cast<int32_t>(price + c.margin);
    const int64_t other = c.cash ? stored->Gold : stored->Cash;
    const int32_t rounds = Owned(Stored(), weapon)->AmmoAmount->Get(key);
    ASSERT_TRUE(d.Press(std::string("layer:E_LPopupBuyAmmo/Row0/") + (c.cash ? "Cash" : "Gold")));
    d.Settle();
    EXPECT_EQ(d.Top(), c.top);
    stored = Stored()->AccountInfo;
    EXPECT_EQ(c.cash ? stored->Cash : stored->Gold, price + c.margin - (c.bought ? price : 0));
    EXPECT_EQ(c.cash ? stored->Gold : stored->Cash, other);
    EXPECT_EQ(Owned(Stored(), weapon)->AmmoAmount->Get(key), rounds + (c.bought ? 3 * pack : 0));
    EXPECT_EQ(row->Amount(), c.bought ? pack : 3 * pack) << "a purchase sets the row back to one pack";
    if (c.bought) {
      EXPECT_EQ(AmmoTextOf(row->ammoTxt), std::to_string(rounds + 3 * pack)) << "owned rounds read again";
    }
  }
}

// The popup's price, what the offline database takes from the stored purse and what the data
// manager takes from the cached one are the same, for counts that are not whole packs, for single
// rounds and for prices past 2^31.
TEST_F(BuyAmmoTest, ThePriceShownIsWhatBothPursesArePaid) {
  struct Case {
    int32_t pack, packPrice, rounds;
    int64_t price;
  };
  const Case cases[] = {
      {3, 200, 4, 200},                  // one whole pack and a part
      {10, 7, 25, 14},                   // two packs
      {0, 7, 5, 7},                      // a pack size of 0: any count is one pack
      {1, 3000000, 1000, 3000000000LL},  // past 2^31
      {2, 2147483647, 999998, 499999LL * 2147483647LL},
  };
  const Ref<CM::Weapon> weapon = AmmoWeapon(false);
  ASSERT_TRUE(weapon);
  const Ref<CM::Ammo> ammo = weapon->AmmoInfos->front();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rounds) + " rounds in packs of " + std::to_string(c.pack));
    ASSERT_EQ(ammo_price::Price(c.rounds, c.pack, c.packPrice), c.price);
    ammo->BuyInfo->Amount = c.pack;
    ammo->BuyInfo->GoldPrice = c.packPrice;
    const int64_t purse = c.price + 1000;
    Stored()->AccountInfo->Gold = purse;
    Cached()->AccountInfo->Gold = purse;
    Ref<C_LPopupBuyAmmo> popup = Open(weapon);
    ASSERT_TRUE(popup);
    Ref<BuyAmmoInfo> row = popup->BuyAmmoInfos[0];
    row->AddAmmoToBuy(c.rounds);
    ASSERT_EQ(row->Amount(), c.rounds);
    if (c.price <= INT32_MAX) {
      EXPECT_EQ(AmmoTextOf(row->ammoGoldButton->newPriceTxt),
                ConfigDataHelper::GetCurrencyFormat(static_cast<int32_t>(c.price)).ValueOr(""));
    }
    ASSERT_TRUE(d.Press("layer:E_LPopupBuyAmmo/Row0/Gold"));
    d.Settle();
    EXPECT_EQ(Stored()->AccountInfo->Gold, purse - c.price);
    EXPECT_EQ(Cached()->AccountInfo->Gold, purse - c.price);
  }
}

}  // namespace
}  // namespace meta_test
