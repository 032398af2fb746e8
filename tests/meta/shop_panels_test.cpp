// The shop's panels booted in the menus on the packaged configuration: what its cash and gold
// cells show from the configuration and the account, and the gold cell's event bonus with the
// product id its buy button reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_Helper.h"
#include "meta/arsenal/ShopPackCells.h"
#include "meta/shop/CashShopNew.h"
#include "meta/shop/ShopItemDetail.h"
#include "services/app/StoreHandOff.h"
#include "services/currency/C_Currency.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;

// GoogleTest builds a new fixture for each test, so each one boots its own driver. The
// configuration records and the store hand-off are reached through static calls and not through
// the driver, which is why tests that change them put them back themselves.
class ShopPanelsTest : public ::testing::Test {
 protected:
  // The shop's screens are registered before the boot. Whatever layers the boot opened are then
  // hidden and the menus settled, so a test starts without the shop and decides itself what data
  // is in place when it opens.
  void SetUp() override {
    ShopScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
  // The destructor body runs while the driver is still alive, since members are destroyed after
  // it. It gives the process-wide reachability back the value read before the driver was built.
  ~ShopPanelsTest() override { Network::SetInternetReachability(reachability); }

  // Hands out the shared account record, not a copy: a test that writes to it changes what the
  // shop reads. It goes through the router's socket, so it needs the booted driver.
  Ref<CM::AccountInfo> CachedAccount() { return d.Router().SocketI->GetAccount->Call()->Data->AccountInfo; }

  // Opens the shop at the gold tab with item 0 and lets the menus come to rest, so texts and
  // visibility can be read straight after. Data meant to be seen on opening has to be set before
  // this call.
  void OpenShop() {
    d.Command("ShowShopCashNew", ShopTab::Tabs::Gold, int32_t{0});
    d.Settle();
  }
  // Takes the path below the strip, so the tabs and the detail views, which lie outside it, are
  // asked of the driver by their full path. A text without a value comes back as "", the same as
  // an empty one.
  std::string TextAt(const std::string& cell, const std::string& part) {
    return d.Text("layer:E_LShopCash_New/Viewport/Strip/" + cell + "/" + part).ValueOr("");
  }
  bool Shown(const std::string& path) { return d.Visible("layer:E_LShopCash_New/Viewport/Strip/" + path); }

  // Must stay declared before the driver: members are initialised in order of declaration, so the
  // reachability is read before the driver exists and can change it.
  NetworkReachability reachability = Network::InternetReachability();
  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
};

TEST_F(ShopPanelsTest, TheCashAndGoldPanelsShowTheirOffersFromTheConfigurationAndTheAccount) {
  // The two counters differ on purpose: 0 crate videos must hide the free crate, while 3 gold
  // videos must show as "3/" and the configured limit with the buy button still there.
  CachedAccount()->FreeAdCrateRemain = 0;
  CachedAccount()->FreeAdGoldRemain = 3;
  OpenShop();
  EXPECT_TRUE(d.Layer<E_LShopCash_New>()->C_CashShop->BattleChestData) << "the battle-chest record is read on opening";
  // Offer 2 is looked up by its id and not by its place in the list. The assertion after the loop
  // is needed because the pointer stays null when no offer has that id, and the lines below read
  // through it.
  Ref<CM::CurencyExchange> offer;
  for (const Ref<CM::CurencyExchange>& o : *ConfigDataHelper::GetCurrencyExchange())
    if (o->ID == 2) offer = o;
  ASSERT_TRUE(offer);
  EXPECT_FALSE(Shown("Cash/Cash1")) << "the free crate is gone once today's videos are spent";
  ASSERT_TRUE(Shown("Cash/Cash2"));
  // The cell ends its price with a space, so the expected text carries one too.
  EXPECT_EQ(TextAt("Cash/Cash2", "Price"), ConfigDataHelper::GetCurrencyFormat(offer->SourceAmount).ValueOr("") + " ");
  std::string amount = ConfigDataHelper::GetCurrencyFormat(offer->TargetAmount).ValueOr("");
  // A bonus of 0 leaves no "+0" behind. With formatted amounts of 1,000 and 100 the cell reads
  // "1,000+100 CASH", without a bonus "1,000 CASH".
  if (offer->BonusPrice != 0) amount += "+" + ConfigDataHelper::GetCurrencyFormat(offer->BonusPrice).ValueOr("");
  EXPECT_EQ(TextAt("Cash/Cash2", "Amount"), amount + " CASH");

  // The limit comes from the configuration, so only the count of videos left is fixed by the test.
  const int32_t limit = ConfigDataHelper::GetRewardFreeGoldAmount(false);
  EXPECT_EQ(TextAt("Gold/Gold1", "Remain"), "3/" + std::to_string(limit));
  EXPECT_TRUE(Shown("Gold/Gold1/Buy"));
  EXPECT_FALSE(Shown("Gold/Gold1/Done"));
  // The large gold pack: its money record's name and bonus, the pack's first reward.
  EXPECT_EQ(TextAt("Gold/Gold2", "Name"), "CHEST OF GOLD");
  // The second product of the list stands behind the cell Gold2. The "+20" and the name are
  // written out here, so a change of the packaged gold pack must be followed in this test.
  const Ref<CM::IAPProduct> pack = ConfigDataHelper::GetListIAPProduct()->at(1);
  EXPECT_EQ(TextAt("Gold/Gold2", "Amount"),
            ConfigDataHelper::GetCurrencyFormat(pack->Rewards->front()->QuantityMin).ValueOr("") + "+20 GOLD");
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/Tabs/TabGold/Ntf")) << "a pack with a bonus lights the gold tab";
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/Tabs/TabChest")) << "chests open from the battle-chest slots";
  // The shop is closed before the counters change, so the second half checks what a new opening
  // reads from the account and not a live refresh.
  d.Command("HideShopCashNew");
  d.Settle();

  // Reopened with no videos left and the account's crate videos back: done, and the crate offer.
  CachedAccount()->FreeAdGoldRemain = 0;
  CachedAccount()->FreeAdCrateRemain = 1;
  OpenShop();
  EXPECT_EQ(TextAt("Gold/Gold1", "Remain"), "0/" + std::to_string(limit));
  EXPECT_FALSE(Shown("Gold/Gold1/Buy"));
  EXPECT_TRUE(Shown("Gold/Gold1/Done"));
  EXPECT_TRUE(Shown("Cash/Cash1"));
}

// The phone's store as the test sees it: the products whose sheet was opened.
struct RecordingStore : StoreService {
  // Kept in order and with duplicates, so the length of the list tells how often the store was
  // reached.
  std::vector<std::string> opened;
  // Records the product and reports nothing back. The purchase therefore stays pending until the
  // test itself calls StoreHandOff::Finished with the same product id.
  void Purchase(const std::string& productId) override { opened.push_back(productId); }
};

TEST_F(ShopPanelsTest, APackTapReachesTheStoreOnceWhileItsPurchaseIsPending) {
  auto store = std::make_shared<RecordingStore>();
  // The test keeps its own shared pointer beside the one it hands over, so it can read the record
  // of opened products afterwards.
  StoreHandOff::Instance().SetService(store);
  OpenShop();
  const std::string buy = "layer:E_LShopCash_New/Viewport/Strip/Gold/Gold2/Buy";
  // Both taps come before the menus settle. Each press must succeed, so what holds the second one
  // back is the pending purchase and not a button that cannot be pressed.
  ASSERT_TRUE(d.Press(buy));
  ASSERT_TRUE(d.Press(buy));
  d.Settle();
  EXPECT_EQ(store->opened, std::vector<std::string>{"gold_large"}) << "the second tap waits for the store";
  // Ends the pending state for this product id; the next tap then reaches the store and the record
  // grows to two entries.
  StoreHandOff::Instance().Finished("gold_large");
  ASSERT_TRUE(d.Press(buy));
  d.Settle();
  EXPECT_EQ(store->opened, (std::vector<std::string>{"gold_large", "gold_large"}));
  // The account the menus hold is compared with the one in the local database, so a credit given
  // to just one of them by the tap would show.
  EXPECT_EQ(CachedAccount()->Gold, C_LocalDatabaseManager::NeedAccount()->AccountInfo->Gold)
      << "nothing is credited by the tap itself";
  // The hand-off is a single instance that outlives the test, so the recording store is taken out
  // of it again.
  StoreHandOff::Instance().SetService(nullptr);
}

// Builds an event with one effect. The start is relative to the server clock and may be negative;
// a start of -60 with 2 hours means begun a minute ago with 1 hour 59 minutes left. Fractions of
// an hour give short events, 3.0f / 3600.0f being three seconds, and 0 hours gives an event
// without an end. The quantity is a percentage for a Scale effect and an amount for a Currency
// effect.
Ref<CM::EventData> Event(CE::EventType type, CE::RewardType effect, int32_t quantity, double startInSeconds,
                         float hours, int32_t salePack = 0, int32_t product = 0) {
  auto e = New<CM::EventData>();
  e->EventType = type;
  // The start is worked out once, when the event is built. An event made early in a test ages with
  // the clock from that moment.
  e->TimeStart = MainLoopClock::ServerUtcNow().AddSeconds(startInSeconds);
  e->LifeTimeHour = hours;
  e->SalePackId = salePack;
  // The product goes in the second entry; the first stays 0. Which id belongs there depends on the
  // panel: the gold cell's own id, a starter pack's ItemID or a special pack's id.
  e->Parameters = NewList<int32_t>({0, product});
  auto item = New<CM::RewardItem>();
  item->RewardType = effect;
  item->QuantityMin = quantity;
  e->ItemEffects = NewList<Ref<CM::RewardItem>>({item});
  return e;
}

TEST_F(ShopPanelsTest, TheGoldCellAddsTheLiveEventsBonusAndReportsTheSaleProduct) {
  // The gold cell is built by hand without the shop around it, so the test has to create the
  // objects and texts it writes to before the first OnUpdateContent.
  Ref<GameObject> g = GameObject::Create("GoldCell");
  Ref<ShopGoldItem> cell = g->AddComponent<ShopGoldItem>();
  // This id is what the buy button reports when no live event names a sale pack, hence the 2 in so
  // many rows below.
  cell->itemId = 2;
  cell->shopType = ShopType::Gold;
  cell->saleObj = GameObject::Create("Sale");
  cell->bounusRewardAmount = GameObject::Create("Bonus")->AddComponent<Text>();
  cell->bounusPercentAmountTxt = GameObject::Create("Percent")->AddComponent<Text>();
  // No product has the id -1, so the first row cannot pass unless the button really reported
  // something.
  int32_t reportedId = -1;
  struct Probe {
    int32_t* id;
    void On(int32_t i, ShopType) { *id = i; }
  } probe{&reportedId};
  // The listener is bound to the address of a local, so the probe has to live as long as the cell
  // can be clicked.
  cell->SocketO_PurchaseItem.AddListener(VelmorFW::EventDriven::Bind<&Probe::On>(&probe));

  using ET = CE::EventType;
  using RT = CE::RewardType;
  // One row is a cell record, the events on it and what the cell must then show and report. The
  // bonus price is an amount added to the reward, not a percentage.
  struct Case {
    const char* what;
    int32_t amount, bonusPrice;
    std::vector<Ref<CM::EventData>> events;
    bool sale;
    std::string bonusText, percent;
    int32_t reported;
  };
  // In the first row 1000 + 100 is 1100, and 10 percent more makes 1,210. In the second, 10
  // percent of 1000 is 100 and the currency event adds 50, so 1,150 and "+15%"; its sale pack 7
  // comes from the second event, as the first has none. The 9 and 11 second rows close in on the
  // lead an event is given. The ended event began three hours ago and lasted two.
  const Case cases[] = {
      {"a scale event of 10 on 1000+100",
       1000,
       100,
       {Event(ET::BuyMoney, RT::Scale, 10, -60, 2, 40)},
       true,
       "+1,210 GOLD",
       "+10%",
       42},
      {"a scale and a currency event add up",
       1000,
       0,
       {Event(ET::NotPurchase, RT::Scale, 10, -60, 2), Event(ET::HavePurchase, RT::Currency, 50, -60, 2, 7)},
       true,
       "+1,150 GOLD",
       "+15%",
       7},
      {"a currency event without a sale pack reports the cell",
       1000,
       0,
       {Event(ET::BuyMoney, RT::Currency, 50, -60, 2)},
       true,
       "+1,050 GOLD",
       "+5%",
       2},
      {"a per-product event naming another product",
       1000,
       0,
       {Event(ET::BuyMoneyX, RT::Currency, 50, -60, 2, 9, 3)},
       false,
       "",
       "",
       2},
      {"a per-product event naming this one",
       1000,
       0,
       {Event(ET::BuyMoneyX, RT::Currency, 50, -60, 2, 9, 2)},
       true,
       "+1,050 GOLD",
       "+5%",
       9},
      {"an event 11 s ahead is not live yet",
       1000,
       0,
       {Event(ET::BuyMoney, RT::Currency, 50, 11, 2)},
       false,
       "",
       "",
       2},
      {"an event 9 s ahead counts as live",
       1000,
       0,
       {Event(ET::BuyMoney, RT::Currency, 50, 9, 2)},
       true,
       "+1,050 GOLD",
       "+5%",
       2},
      {"an ended event", 1000, 0, {Event(ET::BuyMoney, RT::Currency, 50, -3 * 3600.0, 2)}, false, "", "", 2},
      {"an event without a lifetime never ends",
       1000,
       0,
       {Event(ET::BuyMoney, RT::Currency, 50, -300 * 3600.0, 0)},
       true,
       "+1,050 GOLD",
       "+5%",
       2},
      {"an event of another kind", 1000, 0, {Event(ET::NotBuyWeapons, RT::Currency, 50, -60, 2)}, false, "", "", 2},
  };
  for (const Case& c : cases) {
    // Each row gets a new record, so no event or amount of an earlier row can reach a later one
    // through it.
    auto record = New<ShopCellDto>();
    record->id = 2;
    record->type = ShopType::Gold;
    record->RewardAmount = c.amount;
    record->BonusPrice = c.bonusPrice;
    record->EventData = NewList<Ref<CM::EventData>>();
    for (const Ref<CM::EventData>& e : c.events) record->EventData->push_back(e);
    // One cell serves all rows, so what the last one left is cleared first. The row with another
    // product's event expects "" right after a row that wrote "+1,050 GOLD".
    cell->saleItemId = 0;
    cell->bounusRewardAmount->SetText(Str(""));
    cell->bounusPercentAmountTxt->SetText(Str(""));
    cell->OnUpdateContent(record);
    EXPECT_EQ(cell->saleObj->ActiveSelf(), c.sale) << c.what;
    EXPECT_EQ(cell->bounusRewardAmount->GetText().ValueOr(""), c.bonusText) << c.what;
    EXPECT_EQ(cell->bounusPercentAmountTxt->GetText().ValueOr(""), c.percent) << c.what;
    // The click comes after OnUpdateContent because that call decides which product the button
    // reports: the sale pack of a live event, or the cell's own id.
    cell->HandlePurchaseBtnClicked();
    EXPECT_EQ(reportedId, c.reported) << c.what;
  }
  cell->OnUpdateContent(nullptr);
  EXPECT_FALSE(g->ActiveSelf()) << "no record hides the cell";
}

// Quality and level matter for accessories, whose background and stars follow them; the other
// kinds leave both at 0. No quantity is set.
Ref<CM::RewardItem> PanelReward(CE::RewardType type, int32_t id, int32_t quality = 0, int32_t level = 0) {
  auto r = New<CM::RewardItem>();
  r->RewardType = type;
  r->ItemId = id;
  r->Quality = quality;
  r->Level = level;
  return r;
}

TEST_F(ShopPanelsTest, TheItemDetailPanelDescribesEachKindOfRewardAndClosesThroughItsButton) {
  OpenShop();
  Ref<E_LShopCash_New> shop = d.Layer<E_LShopCash_New>();
  ASSERT_TRUE(shop && shop->C_CashShop && shop->C_CashShop->popupDetail);
  Ref<PopupItemDetailControl> detail = shop->C_CashShop->popupDetail->GetComponent<PopupItemDetailControl>();
  ASSERT_TRUE(detail);
  // The configuration's weapon ids are not assumed: the first one that exists from 0 up is taken.
  // The search stops at 50, so the assertion after it tells a found weapon from an exhausted
  // search.
  int32_t weaponId = 0;
  while (weaponId < 50 && !ConfigDataHelper::GetWeaponById(weaponId)) ++weaponId;
  ASSERT_TRUE(ConfigDataHelper::GetWeaponById(weaponId));
  // Expected texts go through the same translation and the same culture's upper case as the
  // screen's, so the test does not depend on the language in use.
  auto upper = [](const char* key) {
    return CultureInfo::Current().ToUpper(UITextContent::GetI2(Str(key))).ValueOr("");
  };
  auto text = [](const char* key) { return UITextContent::GetI2(Str(key)).ValueOr(""); };
  auto rect = [](const Ref<Component>& c) { return RectTransform::Of(c->GetGameObject()->GetTransform().Get()); };

  using RT = CE::RewardType;
  // The layer and pack type are passed on to ShowPopupItemDetail as they stand; the colour is an
  // index into the panel's own list of background colours, so no colour value is written here.
  struct Case {
    const char* what;
    Ref<CM::RewardItem> item;
    int32_t layer, packType;
    std::string type, description;
    int32_t colour;  // -1: the previous case's colour stays
    bool power;
    int32_t stars;
  };
  // The order of the first two rows matters: the unknown currency is expected to keep the colour
  // and description that the cash row left on the same panel. In both accessory rows the colour
  // index is the quality less one (2 gives 1, 5 gives 4) and the yellow stars equal the level.
  const Case cases[] = {
      {"cash", PanelReward(RT::Currency, 2), 1, 2, upper("pack_title_currency"), text("pack_info_cash"), 0, false, 0},
      {"an unknown currency keeps colour and description", PanelReward(RT::Currency, 5), 1, 2,
       upper("pack_title_currency"), text("pack_info_cash"), -1, false, 0},
      {"a weapon of a special pack", PanelReward(RT::Weapon, weaponId), 1, 2,
       upper(ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponId) ? "ui_machine_gun" : "BAZOKA"),
       text("pack_info_machinegun_1"), 3, true, 0},
      {"a level-3 charm of a starter pack", PanelReward(RT::Accessory, 305, 2, 3), 1, 1, upper("pack_title_charm"),
       text("pack_info_starter_Charm"), 1, false, 3},
      {"a special accessory", PanelReward(RT::Accessory, 410, 5, 5), 1, 2, upper("pack_title_specialaccessory"),
       text("pack_info_special_specialAccessories"), 4, false, 5},
      {"a chest", PanelReward(RT::Chest, 10), 1, 2, upper("Chest_ShopCashNew"), text("ui_chest_mainmenu_3"), 4, false,
       0},
      {"gold", PanelReward(RT::Currency, 1), 1, 2, upper("pack_title_currency"), text("pack_info_gold"), 7, false, 0},
  };
  // Read only by a row with colour -1. The first row has colour 0, so a real colour is stored
  // before that happens.
  Color previous{};
  for (const Case& c : cases) {
    shop->C_CashShop->ShowPopupItemDetail(c.item, c.layer, 0, c.packType, Str(""));
    EXPECT_TRUE(detail->GetGameObject()->ActiveSelf()) << c.what;
    EXPECT_EQ(detail->typeTxt->GetText().ValueOr(""), c.type) << c.what;
    EXPECT_EQ(detail->nodeTxt->GetText().ValueOr(""), c.description) << c.what;
    const Color expected = c.colour < 0 ? previous : detail->backgroundColor[static_cast<size_t>(c.colour)];
    EXPECT_EQ(detail->background->color, expected) << c.what;
    previous = detail->background->color;
    EXPECT_EQ(detail->powerObj->ActiveSelf(), c.power) << c.what;
    // The close button sits 50 units higher when the power block is shown. As one panel serves all
    // rows, the rows after the weapon also check that it comes back down.
    EXPECT_EQ(rect(detail->closeButton1)->AnchoredPosition(), c.power ? Vector2(-25, 25) : Vector2(-25, -25)) << c.what;
    // The figure depends on which weapon the search found, so it only has to be above zero. It is
    // read just for rows that show it, since std::stoi throws on a text that does not begin with a
    // number.
    if (c.power) {
      EXPECT_GT(std::stoi(detail->powerValueTxt->GetText().ValueOr("0")), 0) << c.what;
    }
    // For an accessory exactly one star of each pair is lit: level 3 gives yellow at 0, 1 and 2
    // and gray at 3 and 4. For other rewards both must be off.
    const bool accessory = c.item->RewardType == RT::Accessory;
    for (int32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(detail->starYellow[static_cast<size_t>(i)]->GetGameObject()->ActiveSelf(), accessory && i < c.stars)
          << c.what << " star " << i;
      EXPECT_EQ(detail->starGray[static_cast<size_t>(i)]->GetGameObject()->ActiveSelf(), accessory && i >= c.stars)
          << c.what << " star " << i;
    }
    // Of the items in the table, 410 alone brings a skill video, which is why the video test below
    // uses it too.
    EXPECT_EQ(detail->videoSkillObj->ActiveSelf(), c.item->ItemId == 410) << c.what;
  }

  // The large layout mirrors its chests, all but chest 4.
  shop->C_CashShop->ShowPopupItemDetail(PanelReward(RT::Chest, 1), 11, 0, 2, Str(""));
  EXPECT_EQ(rect(detail->itemIcon)->LocalScale().x, -1);
  // The icon was mirrored a moment ago, so this also checks that the scale is set back to 1 and
  // not merely left alone.
  shop->C_CashShop->ShowPopupItemDetail(PanelReward(RT::Chest, 4), 11, 0, 2, Str(""));
  EXPECT_EQ(rect(detail->itemIcon)->LocalScale().x, 1);

  // A ticket with a missile rate fills its description with the rate as a percentage.
  Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(1);
  ASSERT_TRUE(ticket && ticket->TicketAttribute);
  // The ticket is the configuration's own record, so its description and rate are kept here and
  // written back after the loop.
  const Str description = ticket->Description;
  const float rate = ticket->TicketAttribute->MissileSpawnRate;
  ticket->Description = Str("Missiles come {0} more often");
  // The rate written as the ticket's name writes it: a fraction kept, a float just short of a whole
  // number not cut down.
  for (auto [missiles, shown] : {std::pair{0.5f, "50%"}, std::pair{0.125f, "12.5%"}, std::pair{0.29f, "29%"}}) {
    // As a float 0.29 is about 0.28999999, a hundred times which is 28.999999; cutting that to a
    // whole number would show 28%. The 0.125 must not be rounded to whole percents either.
    ticket->TicketAttribute->MissileSpawnRate = missiles;
    shop->C_CashShop->ShowPopupItemDetail(PanelReward(RT::Ticket, 1), 1, 0, 2, Str(""));
    EXPECT_EQ(detail->nodeTxt->GetText().ValueOr(""), std::string("Missiles come ") + shown + " more often");
  }
  ticket->Description = description;
  ticket->TicketAttribute->MissileSpawnRate = rate;

  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/PopupItemDetail/Close"));
  d.Settle();
  EXPECT_FALSE(detail->GetGameObject()->ActiveSelf());
}

TEST_F(ShopPanelsTest, TheSkillVideoFollowsOnlyTheLatestToggle) {
  OpenShop();
  Ref<E_LShopCash_New> shop = d.Layer<E_LShopCash_New>();
  ASSERT_TRUE(shop && shop->C_CashShop);
  shop->C_CashShop->ShowPopupItemDetail(PanelReward(CE::RewardType::Accessory, 410, 5, 5), 1, 0, 2, Str(""));
  Ref<PopupItemDetailControl> detail = shop->C_CashShop->popupDetail->GetComponent<PopupItemDetailControl>();
  RectTransform* video = RectTransform::Of(detail->videoToggle->GetGameObject()->GetTransform().Get());
  // Switched on and off again within a tenth of a second, so the second change arrives while the
  // enlarging is still under way.
  detail->videoToggle->SetIsOn(true);
  d.Advance(0.1f);
  detail->videoToggle->SetIsOn(false);
  // The tween names run against intuition: tweenFrom is the one that enlarges and tweenTo the one
  // that shrinks. If both stayed active they would pull the same rectangle in opposite directions.
  EXPECT_FALSE(detail->tweenFrom.IsActive()) << "switching off cancels the enlarging";
  EXPECT_TRUE(detail->tweenTo.IsActive());
  d.Advance(1.0f);
  // sizeDeltaFrom and positionFrom are the small, resting layout and sizeDeltaTo the enlarged one.
  // A tolerance of one unit is allowed where a tween brought the video there.
  EXPECT_NEAR(video->SizeDelta().x, detail->sizeDeltaFrom.x, 1.0f);
  EXPECT_NEAR(video->AnchoredPosition().x, detail->positionFrom.x, 1.0f);

  detail->videoToggle->SetIsOn(true);
  d.Advance(1.0f);
  EXPECT_NEAR(video->SizeDelta().x, detail->sizeDeltaTo.x, 1.0f) << "enlarged";
  // Closing the panel puts the video back and switches the toggle off.
  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/PopupItemDetail/Close"));
  d.Settle();
  EXPECT_FALSE(detail->videoToggle->IsOn());
  // Compared exactly, unlike after the tweens: closing has to restore the very size the video
  // started with.
  EXPECT_EQ(video->SizeDelta(), detail->sizeDeltaFrom);
}

TEST_F(ShopPanelsTest, ASubscriptionShowsItsPeriodItsRewardsAndTheTimeLeftOfTheAccountsOwn) {
  Ref<CM::IAPProduct> product;
  for (const Ref<CM::IAPProduct>& p : *ConfigDataHelper::GetListIAPProduct())
    if (p->ProductType == CE::IAPProductType::SubscriptionPack) product = p;
  ASSERT_TRUE(product);
  // A copy of the whole record, assigned back at the end. It is enough because the test puts a new
  // reward list in place of the old one and never edits the old list.
  const auto kept = *product;
  Ref<GameObject> g = GameObject::Create("SubCell");
  Ref<ShopSubItem> cell = g->AddComponent<ShopSubItem>();
  cell->priceTxt = GameObject::Create("Price")->AddComponent<Text>();
  // Each reward slot is created under the cell with its own name text, as the fourth slot's name
  // is read further down.
  for (size_t k = 0; k < cell->ItemRewards.size(); ++k) {
    Ref<GameObject> slot = GameObject::Create("Reward" + std::to_string(k), g->GetTransform());
    cell->ItemRewards[k] = slot->AddComponent<C_ItemReward>();
    cell->ItemRewards[k]->NameTxt = GameObject::Create("Name", slot->GetTransform())->AddComponent<Text>();
  }
  // The countdown's text hangs below its own object, and it is that parent the cell shows or
  // hides. It starts hidden so that a running subscription has to switch it on.
  Ref<GameObject> countDown = GameObject::Create("CountDown", g->GetTransform());
  cell->countDownText = GameObject::Create("Text", countDown->GetTransform())->AddComponent<Text>();
  countDown->SetActive(false);

  // Three rewards fill slots 0 to 2. The subscription also takes ads away, which fills slot 3, so
  // four slots are expected to show and the rest to be hidden.
  product->Rewards =
      NewList<Ref<CM::RewardItem>>({PanelReward(CE::RewardType::Currency, 1), PanelReward(CE::RewardType::Currency, 2),
                                    PanelReward(CE::RewardType::Ammo, 1)});
  const std::string month = UITextContent::MONTH().ValueOr("");
  // The periods are milliseconds: 7 days give the week, 30 days the month, 90 days three months.
  // One day matches no period name and leaves the text after the slash empty. The type has to be
  // 64 bits wide, as 30 days are already 2,592,000,000.
  struct Case {
    int64_t millis;
    std::string price;
  } cases[] = {{604'800'000, "$4.99 / " + UITextContent::WEEK().ValueOr("")},
               {2'592'000'000, "$4.99 / " + month},
               {7'776'000'000, "$4.99 / 3 " + month},
               {86'400'000, "$4.99 / "}};
  auto record = New<ShopCellDto>();
  record->id = product->ID;
  record->type = ShopType::Sub;
  record->localizedPriceString = Str("$4.99");
  for (const Case& c : cases) {
    product->ExpiryTimeMillis = c.millis;
    cell->OnUpdateContent(record);
    EXPECT_EQ(cell->priceTxt->GetText().ValueOr(""), c.price) << c.millis;
  }
  for (size_t k = 0; k < cell->ItemRewards.size(); ++k)
    EXPECT_EQ(cell->ItemRewards[k]->GetGameObject()->ActiveSelf(), k <= 3) << "slot " << k;
  EXPECT_EQ(cell->ItemRewards[3]->NameTxt->GetText(), UITextContent::RemoveAdsDescription());
  EXPECT_FALSE(countDown->ActiveSelf()) << "no subscription of the account's";

  // The account's latest subscription still running is counted down; one that ended is not.
  const int64_t now = (DateTime::UtcNow() - DateTime::UnixEpoch()).Ticks() / 10'000;
  // The time is the subscription's end in milliseconds since the Unix epoch, like the value above,
  // which divides ticks of 100 ns by 10,000. Subtracting 60,000 gives one that ended a minute ago;
  // adding 3,600,000 one with an hour to go.
  auto status = [](int64_t time) {
    auto s = New<CM::SubscriptionStatus>();
    s->Time = time;
    return s;
  };
  // Statuses are kept per product id, each id with a list, so the cell must find its own product's
  // list and then pick from it.
  record->SubAmount = New<OrderedMap<Str, List<Ref<CM::SubscriptionStatus>>>>();
  record->SubAmount->Set(product->ProductID, NewList<Ref<CM::SubscriptionStatus>>({status(now - 60'000)}));
  cell->OnUpdateContent(record);
  EXPECT_FALSE(countDown->ActiveSelf()) << "ended";
  // The running status stands before the ended one, so a cell that simply took the last entry
  // would show no countdown.
  record->SubAmount->Set(product->ProductID,
                         NewList<Ref<CM::SubscriptionStatus>>({status(now + 3'600'000), status(now - 60'000)}));
  cell->OnUpdateContent(record);
  // Time has to pass before the text is read; the exact text is left open because it changes with
  // the clock.
  d.Advance(1.5f);
  EXPECT_TRUE(countDown->ActiveSelf());
  EXPECT_NE(cell->countDownText->GetText().ValueOr(""), "");
  *product = kept;
}

TEST_F(ShopPanelsTest, TheStarterPackPanelShowsThePacksOfTheRunningStarterPackEvents) {
  // The packaged configuration sells no starter pack: two of its other packs stand in for them.
  std::vector<Ref<CM::IAPProduct>> packs;
  // Two products are taken that have a store product, because the store product's id names their
  // cells. Store product 1 is passed over.
  for (const Ref<CM::IAPProduct>& p : *ConfigDataHelper::GetListIAPProduct())
    if (packs.size() < 2)
      if (Ref<CM::StoreProduct> s = ConfigDataHelper::GetStoreProductByIndipendentID(p->ProductID); s && s->ID != 1)
        packs.push_back(p);
  ASSERT_EQ(packs.size(), 2u);
  // Putting the records back in a destructor covers an assertion that fails and leaves the test
  // early. The vector is held by reference and was declared first, so it is still there when this
  // runs.
  struct Restore {
    std::vector<Ref<CM::IAPProduct>>& packs;
    CM::IAPProduct kept[2];
    ~Restore() {
      for (size_t i = 0; i < 2; ++i) *packs[i] = kept[i];
    }
  } restore{packs, {*packs[0], *packs[1]}};
  for (const Ref<CM::IAPProduct>& p : packs) p->ProductType = CE::IAPProductType::StartPack;
  // Moves the second pack's item id well away from the first's, so an event that names the first
  // cannot match both.
  packs[1]->ItemID = packs[0]->ItemID + 1000;
  // The strip names a pack's cell after its store product: id 2 is found at "Packs/Pack2".
  const int32_t first = ConfigDataHelper::GetStoreProductByIndipendentID(packs[0]->ProductID)->ID;
  const int32_t second = ConfigDataHelper::GetStoreProductByIndipendentID(packs[1]->ProductID)->ID;
  // The data manager's lists are guarded by the store lock, so the list is swapped under it. The
  // lock is released on return, before the shop is opened.
  auto setEvents = [&](List<Ref<CM::EventData>> events) {
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListSpecialEvent = events;
  };
  const std::string pack1 = "Packs/Pack" + std::to_string(first), pack2 = "Packs/Pack" + std::to_string(second);

  setEvents(NewList<Ref<CM::EventData>>());
  OpenShop();
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/Tabs/TabPacks")) << "no starter-pack event: no packs tab";
  EXPECT_FALSE(Shown("Packs"));
  d.Command("HideShopCashNew");
  d.Settle();

  // One event names the first pack: its cell shows the event's title, which has no translation;
  // the second pack has no event and stays hidden.
  Ref<CM::EventData> event = Event(CE::EventType::BuyMoney, CE::RewardType::Currency, 0, 0, 24, 0, packs[0]->ItemID);
  // The cell writes the title in capitals, hence "HARBOUR PACK" below.
  event->Title = Str("Harbour Pack");
  setEvents(NewList<Ref<CM::EventData>>({event}));
  OpenShop();
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/Tabs/TabPacks"));
  ASSERT_TRUE(Shown(pack1));
  EXPECT_EQ(TextAt(pack1, "Name"), "HARBOUR PACK");
  EXPECT_FALSE(Shown(pack2));

  // Its buy button hands the pack's store product to the store.
  auto store = std::make_shared<RecordingStore>();
  StoreHandOff::Instance().SetService(store);
  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/Viewport/Strip/" + pack1 + "/Buy"));
  d.Settle();
  EXPECT_EQ(store->opened, std::vector<std::string>{packs[0]->ProductID.ValueOr("")});
  // Ends the pending purchase; the hand-off outlives this test and would otherwise still be
  // waiting for the product.
  StoreHandOff::Instance().Finished(packs[0]->ProductID.ValueOr(""));
  StoreHandOff::Instance().SetService(nullptr);
  setEvents(NewList<Ref<CM::EventData>>());
}

TEST_F(ShopPanelsTest, TheSpecialPackPanelShowsTheRunningSpecialPackWithItsDiscountUntilItsEventEnds) {
  // Pack 1 is on promotion at 50 percent.
  const int32_t packId = 1;
  Ref<CM::IAPProduct> pack = ConfigDataHelper::GetIAPProductByID(packId);
  ASSERT_TRUE(pack && !pack->ProductID.IsNullOrEmpty());
  // The "50%" expected on the sale mark rests on this value of the packaged configuration.
  // Checking it first tells a changed configuration from a broken cell.
  ASSERT_EQ(ConfigDataHelper::GetPromotionPackDetail(packId)->DiscountPercent, 50);
  // Special packs have a list of their own, ListSpecial2Event; the starter packs come from
  // ListSpecialEvent. The packs tab serves both.
  auto setEvents = [&](List<Ref<CM::EventData>> events) {
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListSpecial2Event = events;
  };

  setEvents(NewList<Ref<CM::EventData>>());
  OpenShop();
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/Tabs/TabPacks")) << "no special-pack event: no packs tab";
  EXPECT_FALSE(Shown("SpecialPack"));
  d.Command("HideShopCashNew");
  d.Settle();

  // An event naming the pack that ends in three seconds: the packs tab and the special pack show,
  // without the starter packs, with the discount on its sale marks.
  Ref<CM::EventData> event = Event(CE::EventType::BuyPack2, CE::RewardType::Currency, 0, 0, 3.0f / 3600.0f, 0, packId);
  event->Title = Str("Harbour Special");
  setEvents(NewList<Ref<CM::EventData>>({event}));
  OpenShop();
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/Tabs/TabPacks"));
  EXPECT_FALSE(Shown("Packs"));
  ASSERT_TRUE(Shown("SpecialPack/Special"));
  EXPECT_TRUE(Shown("SpecialPack/Special/Sale"));
  EXPECT_TRUE(Shown("SpecialPack/Special/Sale2"));
  EXPECT_EQ(TextAt("SpecialPack/Special/Sale", "BonusPercent"), "50%");
  // The remaining time runs on while the test does, so it is checked for being there and not for
  // its figure.
  EXPECT_FALSE(TextAt("SpecialPack/Special", "CountDown").empty()) << "the time left of the event";

  // Its buy button hands the pack's own product to the store.
  auto store = std::make_shared<RecordingStore>();
  StoreHandOff::Instance().SetService(store);
  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/Viewport/Strip/SpecialPack/Special/Buy"));
  d.Settle();
  EXPECT_EQ(store->opened, std::vector<std::string>{pack->ProductID.ValueOr("")});
  StoreHandOff::Instance().Finished(pack->ProductID.ValueOr(""));
  StoreHandOff::Instance().SetService(nullptr);

  // Once the event is over the cell hides itself.
  d.Advance(5);
  d.Settle();
  // Five seconds have passed against an event of three. No command and no new event list came in
  // between, so the cell has to notice the end by itself.
  EXPECT_FALSE(Shown("SpecialPack/Special"));
  setEvents(NewList<Ref<CM::EventData>>());
}

TEST_F(ShopPanelsTest, TheSpecialPackLeavesTheOpenShopWhenTheDataManagerDropsItsEvent) {
  Ref<CM::EventData> event = Event(CE::EventType::BuyPack2, CE::RewardType::Currency, 0, 0, 24, 0, 1);
  {
    // The braces end the lock after the write, so it is not held while the shop opens.
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListSpecial2Event = NewList<Ref<CM::EventData>>({event});
  }
  // Opened at the experience tab on purpose: the gold tab being on at the end can then only come
  // from the pack's removal.
  d.Command("ShowShopCashNew", ShopTab::Tabs::Exp, int32_t{0});
  d.Settle();
  ASSERT_TRUE(Shown("SpecialPack"));
  // The pack bought: its event leaves the list, and the shop hears of it.
  d.Root().DataManager->UpdateSpecial2Event(1);
  d.Settle();
  EXPECT_FALSE(Shown("SpecialPack"));
  // With the special pack gone and no starter-pack event running, nothing is left for the packs
  // tab to show.
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/Tabs/TabPacks"));
  EXPECT_TRUE(d.Layer<E_LShopCash_New>()->C_CashShop->TabToggleGroup[1]->IsOn()) << "the strip goes to the gold";
}

TEST_F(ShopPanelsTest, AnEndedGoldEventLeavesTheShopAndAnnouncedStarterPacksOpenThePacksTab) {
  // Swaps both lists under one lock, so a reader that takes the lock never sees the new gold
  // events beside the old starter events.
  auto setEvents = [&](List<Ref<CM::EventData>> gold, List<Ref<CM::EventData>> starter) {
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListGoldEvent = gold;
    d.Root().DataManager->ListSpecialEvent = starter;
  };
  // A gold event ending in two seconds beside one that never ends; two starter-pack events, the
  // first ending in two seconds.
  Ref<CM::EventData> ending = Event(CE::EventType::BuyMoney, CE::RewardType::Currency, 50, 0, 2.0f / 3600.0f);
  Ref<CM::EventData> lasting = Event(CE::EventType::BuyMoney, CE::RewardType::Currency, 50, 0, 0);
  // The list handed to the data manager is shared, not copied. Keeping this handle lets the test
  // see the manager's own list shrink from 2 to 1.
  List<Ref<CM::EventData>> gold = NewList<Ref<CM::EventData>>({ending, lasting});
  setEvents(gold, NewList<Ref<CM::EventData>>(
                      {Event(CE::EventType::BuyMoney, CE::RewardType::Currency, 0, 0, 2.0f / 3600.0f, 0, 9001),
                       Event(CE::EventType::BuyMoney, CE::RewardType::Currency, 0, 0, 24, 0, 9002)}));
  OpenShop();
  Ref<E_LShopCash_New> layer = d.Layer<E_LShopCash_New>();
  ASSERT_TRUE(layer && layer->C_CashShop);
  Ref<C_CashShop_New> shop = layer->C_CashShop;
  // Both events must have arrived first, otherwise a single one left after the wait would prove
  // nothing.
  ASSERT_EQ(shop->goldEvents->size(), 2u);
  EXPECT_FALSE(shop->eventTimeTxt->GetText().ValueOr("").empty()) << "the starter packs' time left";

  d.Advance(4);
  d.Settle();
  ASSERT_EQ(shop->goldEvents->size(), 1u);
  EXPECT_EQ(shop->goldEvents->front(), lasting);
  EXPECT_EQ(gold->size(), 1u) << "the ended event leaves the data manager's list too";
  // The first starter-pack event has run out. Both time texts fall back to the one-time offer
  // although the second event still has about 24 hours.
  EXPECT_EQ(shop->eventTimeTxt->GetText(), UITextContent::ui_one_time_offer());
  EXPECT_EQ(shop->eventTimeTxt2->GetText(), UITextContent::ui_one_time_offer());
  d.Command("HideShopCashNew");
  d.Settle();

  // Without starter packs the tab is hidden until the data manager announces one.
  setEvents(NewList<Ref<CM::EventData>>(), NewList<Ref<CM::EventData>>());
  OpenShop();
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/Tabs/TabPacks"));
  setEvents(NewList<Ref<CM::EventData>>(),
            NewList<Ref<CM::EventData>>({Event(CE::EventType::BuyMoney, CE::RewardType::Currency, 0, 0, 24)}));
  // The list was already replaced above; this call is what tells the open shop, so it has to come
  // after the change.
  d.Root().DataManager->UpdateStartPack();
  d.Settle();
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/Tabs/TabPacks"));
  setEvents(NewList<Ref<CM::EventData>>(), NewList<Ref<CM::EventData>>());
}

TEST_F(ShopPanelsTest, TheRemoveAdsCellShowsItsProductsGoldAndCashAndAnswersToTheRemoveAdsId) {
  Ref<CM::IAPProduct> product = ConfigDataHelper::GetListIAPProduct()->at(1);
  // Kept whole and assigned back at the end, because the product belongs to the shared
  // configuration.
  const auto kept = *product;
  auto amount = [](CE::RewardType type, int32_t id, int32_t quantity) {
    Ref<CM::RewardItem> r = PanelReward(type, id);
    r->QuantityMin = quantity;
    return r;
  };
  // The first currency reward of each kind counts; an ammo reward with the gold id does not.
  product->Rewards =
      NewList<Ref<CM::RewardItem>>({amount(CE::RewardType::Ammo, 1, 7), amount(CE::RewardType::Currency, 1, 5000),
                                    amount(CE::RewardType::Currency, 2, 300), amount(CE::RewardType::Currency, 2, 9)});
  Ref<GameObject> g = GameObject::Create("RemoveAds");
  Ref<ShopRemoveAdsItem> cell = g->AddComponent<ShopRemoveAdsItem>();
  // An id and shop type the cell must not answer with: further down it gives the configured
  // remove-ads id instead of 77.
  cell->itemId = 77;
  cell->shopType = ShopType::Gold;
  cell->itemNameTxt = GameObject::Create("Name", g->GetTransform())->AddComponent<Text>();
  cell->goldRewardTxt = GameObject::Create("Gold", g->GetTransform())->AddComponent<Text>();
  cell->cashRewardTxt = GameObject::Create("Cash", g->GetTransform())->AddComponent<Text>();
  cell->InfoParent = GameObject::Create("Info", g->GetTransform());
  cell->RemoveAdsIcon = RectTransform::Create("Icon", g->GetTransform())->GetTransform().As<RectTransform>();
  // The conversion gives null when the object has no such transform, and the position is read
  // through it later.
  ASSERT_TRUE(cell->RemoveAdsIcon);

  auto record = New<ShopCellDto>();
  record->id = product->ID;
  record->Name = Str("no ads");
  cell->OnUpdateContent(record);
  EXPECT_EQ(cell->itemNameTxt->GetText().ValueOr(""), "NO ADS");
  EXPECT_EQ(cell->goldRewardTxt->GetText().ValueOr(""), "5,000");
  EXPECT_EQ(cell->cashRewardTxt->GetText().ValueOr(""), "300");
  // Whether the note shows depends on the configuration's free-ad reward, so the expectation is
  // taken from there and the test holds in both cases.
  const bool info = ConfigDataHelper::GetRewardFreeAd() != nullptr;
  EXPECT_EQ(cell->InfoParent->ActiveSelf(), info);
  // The icon is moved over time, so it is given 0.3 seconds to arrive: at height 110 above the
  // note, or at 0 when there is none.
  d.Advance(0.3f);
  const Vector3 at = cell->RemoveAdsIcon->LocalPosition();
  EXPECT_FLOAT_EQ(at.y, info ? 110.0f : 0.0f) << "without the note the icon takes its place";

  // The shop finds the cell by the configured remove-ads id and a tap reports that id.
  EXPECT_EQ(cell->GetItemId(), ConfigDataHelper::UseRemoveAdId());
  // A list and not a single value, so a tap that reported twice would fail the comparison.
  std::vector<int32_t> reported;
  struct Sink {
    std::vector<int32_t>* out;
    void On(int32_t id, ShopType) { out->push_back(id); }
  };
  Sink sink{&reported};
  cell->SocketO_PurchaseItem.AddListener(VelmorFW::EventDriven::Bind<&Sink::On>(&sink));
  cell->HandlePurchaseBtnClicked();
  EXPECT_EQ(reported, std::vector<int32_t>{ConfigDataHelper::UseRemoveAdId()});
  // The sink is a local bound by its address, so it is taken off the message as soon as it is no
  // longer needed.
  cell->SocketO_PurchaseItem.RemoveListener(VelmorFW::EventDriven::Bind<&Sink::On>(&sink));

  cell->OnUpdateContent(nullptr);
  EXPECT_FALSE(g->ActiveSelf());
  *product = kept;
}

TEST_F(ShopPanelsTest, TheEnableEventCommandTurnsOnTheLastTabOnlyWhileThePacksTabExists) {
  OpenShop();
  Ref<E_LShopCash_New> shop = d.Layer<E_LShopCash_New>();
  ASSERT_TRUE(shop && shop->C_CashShop);
  Ref<C_CashShop_New> c = shop->C_CashShop;
  // Counts calls whatever value they carry, which separates a toggle that is merely on from one
  // whose listeners were told.
  struct Count {
    int n = 0;
    void On(bool) { ++n; }
  };
  Ref<Count> count = New<Count>();
  c->TabToggleGroup[5]->onValueChanged.AddListener(UiCall<bool>::Bind<&Count::On>(count));

  // The command goes through the shop's socket, the same way in as for other parts of the menus.
  c->SocketO->EnableEvent->Call();
  d.Settle();
  EXPECT_TRUE(c->TabToggleGroup[5]->IsOn());
  EXPECT_EQ(count->n, 1) << "the toggle's listener is told";

  // Without the packs tab the command changes nothing.
  c->TabToggleGroup[5]->SetIsOnWithoutNotify(false);
  // Clearing the reference plays the shop without a packs tab. The toggle was switched off without
  // notice just before, so the count stays at 1 and any further call would show.
  Ref<GameObject> packs = c->eventToggle;
  c->eventToggle = nullptr;
  c->SocketO->EnableEvent->Call();
  EXPECT_FALSE(c->TabToggleGroup[5]->IsOn());
  EXPECT_EQ(count->n, 1);
  // The reference goes back before the shop is torn down, and the counting listener is removed.
  c->eventToggle = packs;
  c->TabToggleGroup[5]->onValueChanged.RemoveAllListeners();
}

// While the shop is open, what it says of its badge reaches the top bar's currency display; once
// it is closed, nothing does.
TEST_F(ShopPanelsTest, TheShopsBadgeNoticeReachesTheTopBarsCurrencyWhileOpen) {
  OpenShop();
  Ref<E_LShopCash_New> shop = d.Layer<E_LShopCash_New>();
  ASSERT_TRUE(shop && shop->C_CashShop);
  Ref<::E_Topbar> bar = d.Router().E_Topbar();
  ASSERT_TRUE(bar && bar->C_Currency);
  struct Heard {
    std::vector<bool> on;
    void Set(bool value) { on.push_back(value); }
  } heard;
  // Listens at the far end, on the top bar's currency display, while the test publishes at the
  // shop's end. The path between the two is what is under test.
  bar->C_Currency->SocketO->SetNtfShop.AddListener(VelmorFW::EventDriven::Bind<&Heard::Set>(&heard));
  // Shared ownership keeps the message alive after the shop closes, so publishing on it at the end
  // is still valid.
  const std::shared_ptr<VelmorFW::EventDriven::TED_VoidMessage<bool>> notice =
      shop->C_CashShop->SocketO->SetNtfTopbarShop.Shared();
  notice->Publish(false);
  EXPECT_EQ(heard.on, std::vector<bool>{false});
  d.Command("HideShopCashNew");
  d.Settle();
  // The value differs from the first notice, so one that still got through would appear as a
  // second entry.
  notice->Publish(true);
  EXPECT_EQ(heard.on, std::vector<bool>{false});
  bar->C_Currency->SocketO->SetNtfShop.RemoveListener(VelmorFW::EventDriven::Bind<&Heard::Set>(&heard));
}

TEST_F(ShopPanelsTest, TheShopsEffectsFollowItsSortingOrderAndTheMailBoxCoversTheStripWhileOpen) {
  OpenShop();
  Ref<E_LShopCash_New> layer = d.Layer<E_LShopCash_New>();
  ASSERT_TRUE(layer && layer->C_CashShop);
  Ref<C_CashShop_New> c = layer->C_CashShop;
  // The loop and the check of the fifth canvas index into this list, so its size is settled first.
  ASSERT_EQ(c->canvass.size(), 5u);
  // The layer is put at 10 and its particles, masks and canvases must follow at 11, one above, so
  // that they draw over their own layer.
  layer->SetCanvasSortingOder(10);
  EXPECT_EQ(c->currentLayer, 10);
  EXPECT_EQ(c->p.front()->SortingOrder(), 11);
  EXPECT_EQ(c->spriteMasks.front()->FrontSortingOrder(), 11);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(c->canvass[i]->SortingOrder(), 11) << i;
  EXPECT_NE(c->canvass[4]->SortingOrder(), 11) << "the fifth canvas waits for its layout";
  // The fifth canvas is set late; 0.6 seconds is enough for its delayed step to have run.
  d.Advance(0.6f);
  EXPECT_EQ(c->canvass[4]->SortingOrder(), 11);

  struct Orders {
    std::vector<int32_t> seen;
    void On(int32_t order) { seen.push_back(order); }
  };
  Ref<Orders> orders = New<Orders>();
  // Added after the sorting order was set above, so the list holds nothing but what the mail box
  // and the popup bring about.
  c->SocketO->SetSortingOrder->AddListener(VelmorFW::EventDriven::Bind<&Orders::On>(orders));
  Ref<GameObject> mailBox = LayerTemplates::Root("E_LMailBox");
  Ref<E_VMF_UI_Layer> mail = mailBox->AddComponent<E_VMF_UI_Layer>();
  // The router's messages are published by hand with a bare layer built from the template, so the
  // shop's reaction is seen without really opening the mail box.
  d.Router().SocketO->LayerCreate->Publish(mail);
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/Viewport/Strip")) << "the mail box covers the strip";
  d.Router().SocketO->LayerDestroy->Publish(mail);
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/Viewport/Strip"));
  // Opening and closing the mail box together give one announcement, one above the shop canvas's
  // current order.
  ASSERT_EQ(orders->seen.size(), 1u);
  EXPECT_EQ(orders->seen.front(), c->myCanvas->SortingOrder() + 1);

  // Closing the reward popup over the shop announces nothing.
  Ref<GameObject> rewardPopup = LayerTemplates::Root("E_LPopupReward");
  d.Router().SocketO->LayerDestroy->Publish(rewardPopup->AddComponent<E_VMF_UI_Layer>());
  EXPECT_EQ(orders->seen.size(), 1u);
  c->SocketO->SetSortingOrder->RemoveListener(VelmorFW::EventDriven::Bind<&Orders::On>(orders));
  // These objects were made by the test and never handed to the router to close, so they are
  // destroyed here.
  EngineObject::Destroy(mailBox);
  EngineObject::Destroy(rewardPopup);
}

// Positions are compared as left edges in world space, because the panels, the strip and the
// viewport have different parents and anchors.
TEST_F(ShopPanelsTest, TheStripBringsTheTabsPanelToTheViewportsLeftEdgeAndTheHighlightFollowsItAfterAQuietTime) {
  OpenShop();
  Ref<C_CashShop_New> c = d.Layer<E_LShopCash_New>()->C_CashShop;
  ASSERT_TRUE(c && c->ContentRectTransform && c->scrollRectEvent && c->scrollRectEvent->viewport);
  RectTransform& strip = *c->ContentRectTransform;
  const auto left = [](const RectTransform& r) { return r.WorldCorners()[0].x; };
  const float viewport = left(*RectTransform::Of(c->scrollRectEvent->viewport->GetTransform().Get()));
  // Zero means the panel's left edge lies on the viewport's; the checks allow half a unit.
  const auto atViewport = [&](const Ref<RectTransform>& panel) { return left(*panel) - viewport; };

  // Item 999 goes to the remove-ads cell; a chest tab, whose panel is hidden, lands on the gold
  // panel, and so does the shop opened at no tab while no pack event runs.
  c->SocketO->EnableTab->Call(ShopTab::Tabs::Gold, int32_t{999});
  d.Advance(0.3f);
  // The remove-ads cell is reached through its centre point, number 8, and not through the edge of
  // a panel.
  EXPECT_NEAR(c->centerPoints[8]->Position().x, viewport, 0.5f);
  c->SocketO->EnableTab->Call(ShopTab::Tabs::Chest, int32_t{0});
  d.Advance(0.3f);
  EXPECT_NEAR(atViewport(c->GoldPanelSize), 0, 0.5f);
  EXPECT_TRUE(c->TabToggleGroup[1]->IsOn());
  c->SocketO->EnableTab->Call(ShopTab::Tabs::None, int32_t{0});
  d.Advance(0.3f);
  EXPECT_NEAR(atViewport(c->GoldPanelSize), 0, 0.5f);
  // The hidden panels take no room: the gold panel opens the strip.
  EXPECT_NEAR(left(*c->GoldPanelSize), left(strip), 0.5f);
  // The cash panel must begin one gold panel and one spacing further on, which would fail if a
  // hidden panel between them still took room.
  EXPECT_NEAR(left(*c->CashPanelSize) - left(*c->GoldPanelSize),
              c->GoldPanelSize->GetRect().width + c->panelLayoutGroup->spacing, 0.5f);

  // A tab tap moves at once; while the strip is not laid out, two quick taps move once, late.
  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/Tabs/TabCash"));
  // Checked without letting time pass, so the move must have happened within the tap itself.
  EXPECT_NEAR(atViewport(c->CashPanelSize), 0, 0.5f);
  const Vector2 laidOut = strip.SizeDelta();
  // A width of 1000 makes the strip count as not yet laid out. Taps then wait, and only the last
  // of them decides where the strip goes: the subscription panel, not the experience panel.
  strip.SetSizeDelta({1000, laidOut.y});
  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/Tabs/TabExp"));
  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/Tabs/TabSub"));
  EXPECT_NEAR(atViewport(c->CashPanelSize), 0, 0.5f) << "not yet";
  d.Advance(0.3f);
  EXPECT_NEAR(atViewport(c->VipPanelSize), 0, 0.5f);
  // The true width is put back, as the scrolling checks below measure against the laid-out strip.
  strip.SetSizeDelta(laidOut);

  // Scrolling moves the highlight only once the quiet time after EnableTab is over.
  c->SocketO->EnableTab->Call(ShopTab::Tabs::Gold, int32_t{0});
  d.Advance(0.3f);
  // Moves the strip left by the cash panel's offset and 10 units more. With the panel starting
  // 1200 into the strip, the position becomes -1210 and the viewport's edge falls 10 units inside
  // the cash panel.
  strip.SetAnchoredPosition({left(strip) - left(*c->CashPanelSize) - 10, strip.AnchoredPosition().y});
  // The handler is called directly, as setting the position alone is not relied on to raise the
  // scroll event.
  c->HandleScrollRectEventChanged({0, 0});
  EXPECT_TRUE(c->TabToggleGroup[1]->IsOn()) << "within two seconds of EnableTab";
  // Together with the 0.3 seconds above this makes 2.8, past the two quiet seconds, so the same
  // call now moves the highlight.
  d.Advance(2.5f);
  c->HandleScrollRectEventChanged({0, 0});
  EXPECT_TRUE(c->TabToggleGroup[2]->IsOn()) << "past the gold panel, within the cash panel";
  EXPECT_FALSE(c->TabToggleGroup[1]->IsOn());
}

// The phone's store with its product records: every product at one price in dollars.
struct PricedStore : RecordingStore {
  double price = 4.0;
  // Answers with the same price for whatever id is asked; purchases are still recorded by the
  // base.
  std::optional<StoreProductInfo> Product(const std::string&) override { return StoreProductInfo{price, "USD"}; }
};

// The three quantities are set alike, so the amount shown does not depend on which of them a view
// reads.
Ref<CM::RewardItem> PackReward(CE::RewardType type, int32_t item, int32_t quantity) {
  auto r = New<CM::RewardItem>();
  r->RewardType = type;
  r->ItemId = item;
  r->Quantity = r->QuantityMin = r->QuantityMax = quantity;
  return r;
}

// Pack 2 (store product 2, item 2) made a pack of the given type at 25 percent off, with a weapon,
// gold and ammunition; the configuration is restored after.
struct DiscountedPack {
  Ref<CM::IAPProduct> pack = ConfigDataHelper::GetIAPProductByID(2);
  Ref<CM::PromotionPack> promotion = ConfigDataHelper::GetPromotionPackDetail(2);
  // The copies are made while the members are initialised, which comes before the constructor's
  // body changes the records. They must stay declared after the two pointers they read through.
  CM::IAPProduct keptPack = *pack;
  CM::PromotionPack keptPromotion = *promotion;
  explicit DiscountedPack(CE::IAPProductType type) {
    pack->ProductType = type;
    // A new list replaces the old one, so the list that the kept copy refers to stays untouched.
    pack->Rewards = NewList<Ref<CM::RewardItem>>({PackReward(CE::RewardType::Weapon, 2, 1),
                                                  PackReward(CE::RewardType::Currency, 1, 500),
                                                  PackReward(CE::RewardType::Ammo, 1, 30)});
    promotion->DiscountPercent = 25;
  }
  // Runs as well when an assertion ends the test early, so the next test finds the pack and its
  // promotion as they were.
  ~DiscountedPack() {
    *pack = keptPack;
    *promotion = keptPromotion;
  }
};

TEST_F(ShopPanelsTest, AStarterPacksViewOpensItsDetailWithTheStorePriceRewardsAndTimeLeftAndBackClosesIt) {
  DiscountedPack discounted(CE::IAPProductType::StartPack);
  // The cell's name, Pack2, comes from this store product id, so the paths below hold only if it
  // is 2.
  ASSERT_EQ(ConfigDataHelper::GetStoreProductByIndipendentID(discounted.pack->ProductID)->ID, 2);
  auto store = std::make_shared<PricedStore>();
  StoreHandOff::Instance().SetService(store);
  Ref<CM::EventData> event = Event(CE::EventType::BuyMoney, CE::RewardType::Currency, 0, 0, 3.0f / 3600.0f, 0, 2);
  // The same title is expected in two forms: "SPECIAL PACK" in the panel's cell and, with dots for
  // spaces, as part of a key in the detail.
  event->Title = Str("Special Pack");
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListSpecialEvent = NewList<Ref<CM::EventData>>({event});
  }
  OpenShop();
  ASSERT_TRUE(Shown("Packs/Pack2"));
  EXPECT_EQ(TextAt("Packs/Pack2", "Name"), "SPECIAL PACK") << "the panel's cell shows the name as it is";
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/StarterPackDetail"));

  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/Viewport/Strip/Packs/Pack2/View"));
  d.Settle();
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/Viewport/Strip")) << "the detail takes the strip's place";
  const std::string cell = "layer:E_LShopCash_New/StarterPackDetail/List/PackCell(Clone)/";
  ASSERT_TRUE(d.Visible(cell + "Name"));
  EXPECT_EQ(d.Text(cell + "Name").ValueOr(""), "ASHFRONT.SPECIAL.PACK") << "the detail names the pack by its key";
  const std::optional<CultureInfo> dollars = VMF_Helper::GetCultureInfoFromISOCurrencyCode(Str("USD"));
  ASSERT_TRUE(dollars);
  EXPECT_EQ(d.Text(cell + "Price").ValueOr(""), VMF_Helper::FormatCurrency(4.0, *dollars));
  EXPECT_EQ(d.Text(cell + "OldPrice").ValueOr(""), VMF_Helper::FormatCurrency(5.0, *dollars));
  // The old price is the store's price raised by the percentage, 4.00 x 1.25 = 5.00, and not 4.00
  // / 0.75 = 5.33. The literal also guards against a formatter that is wrong on both sides of the
  // comparison above.
  EXPECT_NE(d.Text(cell + "OldPrice").ValueOr("").find("5.00"), std::string::npos) << "4.00 at 25 percent off";
  EXPECT_TRUE(d.Visible(cell + "Sale"));
  EXPECT_EQ(d.Text(cell + "Sale/BonusPercent").ValueOr(""), "25");
  EXPECT_EQ(d.Text(cell + "Sale/PercentSign").ValueOr(""), "%") << "the figure reads as a share";
  // The weapon first: its weapon slot, the gold and ammunition in reward slots 1 and 2; reward
  // slot 0 keeps its state (hidden) and the slots beyond the rewards are hidden.
  EXPECT_TRUE(d.Visible(cell + "Weapon0"));
  EXPECT_FALSE(d.Visible(cell + "Weapon1"));
  EXPECT_FALSE(d.Visible(cell + "Reward0"));
  EXPECT_TRUE(d.Visible(cell + "Reward1"));
  EXPECT_TRUE(d.Visible(cell + "Reward2"));
  for (int k = 3; k < 12; ++k) EXPECT_FALSE(d.Visible(cell + "Reward" + std::to_string(k))) << k;
  const std::string left = d.Text(cell + "Time").ValueOr("");
  EXPECT_FALSE(left.empty());
  EXPECT_EQ(d.Text(cell + "Time2").ValueOr(""), left);

  // Its buy hands the pack's store product to the store.
  ASSERT_TRUE(d.Press(cell + "Buy"));
  d.Settle();
  EXPECT_EQ(store->opened, std::vector<std::string>{"gold_large"});
  StoreHandOff::Instance().Finished("gold_large");

  // After the event's end both time texts read the one-time offer.
  d.Advance(5);
  d.Settle();
  EXPECT_EQ(d.Text(cell + "Time"), UITextContent::ui_one_time_offer());
  EXPECT_EQ(d.Text(cell + "Time2"), UITextContent::ui_one_time_offer());

  // The back closes the detail and stays in the shop, the strip on the packs wherever it stood; a
  // second back closes the shop.
  Ref<C_CashShop_New> c = d.Layer<E_LShopCash_New>()->C_CashShop;
  // The strip is pushed far from the packs first, so finding it there after the back means it was
  // really brought back.
  c->ContentRectTransform->SetAnchoredPosition({-3000, c->ContentRectTransform->AnchoredPosition().y});
  d.Back();
  d.Settle();
  d.Advance(0.1f);
  const float viewport = RectTransform::Of(c->scrollRectEvent->viewport->GetTransform().Get())->WorldCorners()[0].x;
  EXPECT_NEAR(c->centerPoints[static_cast<size_t>(c->GetPackIndex())]->Position().x, viewport, 0.5f);
  EXPECT_EQ(d.Top(), "E_LShopCash_New");
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/Viewport/Strip"));
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/StarterPackDetail"));
  d.Back();
  d.Settle();
  // One back must close one level: the first left the shop on top, so only this one may remove its
  // layer.
  EXPECT_FALSE(d.Layer<E_LShopCash_New>()) << "the second back closes the shop";
  StoreHandOff::Instance().SetService(nullptr);
  std::lock_guard lock(C_DataManager::StoreLock());
  // The event list is emptied under the lock, which is the last object made and so is released
  // first when the test ends.
  d.Root().DataManager->ListSpecialEvent = NewList<Ref<CM::EventData>>();
}

TEST_F(ShopPanelsTest, TheSpecialPacksDetailButtonOpensItsViewWithTheRewardsAfterTheWeapon) {
  DiscountedPack discounted(CE::IAPProductType::SpecialPack);
  auto store = std::make_shared<PricedStore>();
  StoreHandOff::Instance().SetService(store);
  Ref<CM::EventData> event = Event(CE::EventType::BuyPack2, CE::RewardType::Currency, 0, 0, 24, 0, 2);
  {
    // Set before the shop opens and with a day to run, so the event cannot end while the views are
    // being checked.
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListSpecial2Event = NewList<Ref<CM::EventData>>({event});
  }
  OpenShop();
  const std::optional<CultureInfo> dollars = VMF_Helper::GetCultureInfoFromISOCurrencyCode(Str("USD"));
  ASSERT_TRUE(dollars);
  EXPECT_EQ(TextAt("SpecialPack/Special/Sale", "OldPrice"), VMF_Helper::FormatCurrency(5.0, *dollars));
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/SpecialPackDetail"));

  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/Viewport/Strip/SpecialPack/Special/Detail"));
  d.Settle();
  const std::string view = "layer:E_LShopCash_New/SpecialPackDetail/";
  ASSERT_TRUE(d.Visible(view + "Name"));
  Ref<C_Topbar> bar = d.Router().E_Topbar()->C_Topbar;
  EXPECT_EQ(bar->LayerNameTxt->GetText(), LayerName::ShopSpecialPack()) << "the view titles the bar";
  EXPECT_TRUE(bar->CloseBtn->GetGameObject()->ActiveSelf()) << "the bar's buttons stay as the shop has them";
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/Viewport/Strip"));
  // Here the weapon has gone to the main rewards and the other two start at slot 0. The starter
  // pack's detail differs: it skips slot 0 and uses 1 and 2.
  EXPECT_TRUE(d.Visible(view + "Reward0")) << "the gold";
  EXPECT_TRUE(d.Visible(view + "Reward1")) << "the ammunition";
  for (int k = 2; k < 6; ++k) EXPECT_FALSE(d.Visible(view + "Reward" + std::to_string(k))) << k;
  const std::string left = d.Text(view + "CountDown").ValueOr("");
  EXPECT_FALSE(left.empty());
  EXPECT_EQ(d.Text(view + "CountDown2").ValueOr(""), left);
  Ref<C_CashShop_New> shop = d.Layer<E_LShopCash_New>()->C_CashShop;
  ASSERT_EQ(shop->shopSpecialPackDetailItem->specialPackMainRewards->size(), 1u);
  EXPECT_EQ(shop->shopSpecialPackDetailItem->specialPackMainRewards->front()->RewardType, CE::RewardType::Weapon);

  // A main reward's tap opens the item detail for the weapon.
  shop->shopSpecialPackDetailItem->OnShowPopupItemDetail(100);
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/PopupItemDetail"));
  // The popup is closed before the back below, so that the back meets the detail view.
  shop->HidePopupItemDetail();

  d.Back();
  d.Settle();
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/SpecialPackDetail"));
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/Viewport/Strip"));
  // The bar must take its old title back; the view had replaced it on opening.
  EXPECT_EQ(bar->LayerNameTxt->GetText(), LayerName::ShopCash());

  // Opened at the special pack, the shop shows its detail view; a tab tap closes it.
  d.Command("ShowShopCashNew", ShopTab::Tabs::SpecialPack, int32_t{2});
  d.Settle();
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/SpecialPackDetail"));
  // A second way out of the view beside the back: choosing a tab has to close it and show the
  // strip again.
  ASSERT_TRUE(d.Press("layer:E_LShopCash_New/Tabs/TabGold"));
  d.Settle();
  EXPECT_FALSE(d.Visible("layer:E_LShopCash_New/SpecialPackDetail"));
  EXPECT_TRUE(d.Visible("layer:E_LShopCash_New/Viewport/Strip"));
  StoreHandOff::Instance().SetService(nullptr);
  std::lock_guard lock(C_DataManager::StoreLock());
  d.Root().DataManager->ListSpecial2Event = NewList<Ref<CM::EventData>>();
}

TEST_F(ShopPanelsTest, ANewLevelReachesTheOpenShopsExperiencePacks) {
  // Pack 2 sold as an experience pack that raises the account to level 30.
  DiscountedPack discounted(CE::IAPProductType::Exp);
  // For an experience reward the quantity is the level the account is raised to, here 30.
  discounted.pack->Rewards = NewList<Ref<CM::RewardItem>>({PackReward(CE::RewardType::Exp, 1, 30)});
  List<Ref<CM::ExpPack>> expPacks = ConfigDataHelper::GetExpPackConfig();
  ASSERT_TRUE(expPacks);
  // The pack's item is added to the shared list of experience packs and taken off its end again
  // below, so nothing else may be appended in between.
  expPacks->push_back(New<CM::ExpPack>(discounted.pack->ItemID, Str("Recruit"), false));
  ASSERT_TRUE(Config::PlayerData);
  const int32_t kept = Config::PlayerData->AccountLevel;
  // One level short of what the pack gives, so it is still on sale when the shop opens.
  Config::PlayerData->AccountLevel = 29;
  OpenShop();
  const std::string buy = "Exp/Exp2/Buy";
  EXPECT_TRUE(Shown(buy));
  Config::PlayerData->AccountLevel = 30;
  // Writing the level alone tells nobody; this message is what makes the open shop look again. At
  // 30 the pack would raise nothing, so its button goes.
  d.Router().SocketO->OnAccountLevelChange->Publish();
  d.Settle();
  EXPECT_FALSE(Shown(buy)) << "the pack is off sale from its level on";
  Config::PlayerData->AccountLevel = kept;
  expPacks->pop_back();
}

TEST(ShopPrices, TheOldPriceIsTheDiscountedPriceRaisedByDecimalRulesToTheCent) {
  // Worked through: 4.00 x 1.25 = 5.00; 0.99 x 1.5 = 1.485, a half cent that goes up to 1.49; 4.99
  // x 1.3 = 6.487, so 6.49; and 0 percent leaves 2.00 alone. The half cent is the delicate one,
  // since in binary the product can fall just below 1.485 and round down.
  struct Case {
    double price;
    float percent;
    double old;
  } cases[] = {{4.0, 25, 5.0}, {0.99, 50, 1.49}, {4.99, 30, 6.49}, {2.0, 0, 2.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(shop_prices::OldAmount(c.price, c.percent), c.old) << c.price;
}

}  // namespace
}  // namespace meta_test
