// The older shop layout, opened by the router's own Show in the menus booted on the packaged
// configuration: its tabs and lists, the exchange's gold check, the starter packs' detail with
// the top bar's title and back, and the policy links.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/ui/Controls.h"
#include "framework/MainLoopClock.h"
#include "meta/shop/CashShop.h"
#include "services/SocialSignIn.h"
#include "services/app/UrlOpener.h"
#include "services/data/C_DataManager.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/texts/LayerName.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;

class OlderShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OlderShopScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
  // Booting the menus takes the device offline; the next test finds it as it was.
  ~OlderShopTest() override { Network::SetInternetReachability(reachability); }

  Ref<C_CashShop> Open(ShopTab::Tabs tab, int32_t itemId = 0) {
    OlderShopScreens::Show(d.Router(), tab, itemId);
    d.Settle();
    Ref<E_LShopCash> layer = d.Layer<E_LShopCash>();
    return layer ? layer->C_CashShop : nullptr;
  }
  Ref<CM::AccountInfo> CachedAccount() { return d.Router().SocketI->GetAccount->Call()->Data->AccountInfo; }
  bool Shown(const std::string& part) { return d.Visible("layer:E_LShopCash/Content/" + part); }
  Str Title() { return d.Router().E_Topbar()->C_Topbar->LayerNameTxt->GetText(); }

  NetworkReachability reachability = Network::InternetReachability();
  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
};

TEST_F(OlderShopTest, OpensAtItsTabWithThatListAndChecksTheGoldBeforeAnExchange) {
  CachedAccount()->FreeAdCrateRemain = 0;
  Ref<C_CashShop> shop = Open(ShopTab::Tabs::Cash);
  ASSERT_TRUE(shop);
  EXPECT_EQ(d.Top(), "E_LShopCash");
  EXPECT_EQ(shop->currentTab, ShopTab::Tabs::Cash);
  EXPECT_TRUE(shop->cashToggle->IsOn());
  EXPECT_TRUE(Shown("Cash"));
  EXPECT_FALSE(Shown("Gold"));
  EXPECT_FALSE(Shown("Information"));
  size_t offers = 0;
  for (const Ref<CM::CurencyExchange>& o : *ConfigDataHelper::GetCurrencyExchange()) offers += o->ID != 1;
  ASSERT_EQ(shop->cellDataCash.size(), offers) << "the free crate is gone once today's videos are spent";
  EXPECT_FALSE(shop->cellDataGold.empty());

  // The subscriptions come with their note; the cash list goes.
  shop->SocketO->EnableTab->Call(ShopTab::Tabs::Sub, int32_t{0});
  d.Settle();
  EXPECT_TRUE(Shown("Sub"));
  EXPECT_TRUE(Shown("Information"));
  EXPECT_FALSE(Shown("Cash"));
  EXPECT_FALSE(shop->cashToggle->IsOn());
  EXPECT_EQ(shop->currentTab, ShopTab::Tabs::Sub);

  // An exchange the balance does not cover asks for more gold, before any request.
  struct Probe {
    std::vector<PopupConfirmEnum> asked;
    void On(PopupConfirmEnum e) { asked.push_back(e); }
  } probe;
  shop->SocketO->ShowPopupConfirm->AddListener(VelmorFW::EventDriven::Bind<&Probe::On>(&probe));
  const Ref<ShopCellDto>& offer = shop->cellDataCash.front();
  Ref<CM::CurencyExchange> configured;
  for (const Ref<CM::CurencyExchange>& o : *ConfigDataHelper::GetCurrencyExchange())
    if (o->ID == offer->id) configured = o;
  ASSERT_TRUE(configured);
  const int64_t gold = CachedAccount()->Gold;
  CachedAccount()->Gold = configured->SourceAmount - 1;
  shop->HandlePurchaseCash(offer->id);
  EXPECT_EQ(probe.asked, std::vector<PopupConfirmEnum>{PopupConfirmEnum::MoreGold});
  CachedAccount()->Gold = gold;
  EXPECT_FALSE(shop->HandleUpdateCashTimeClick > 0) << "no request went out";

  // Its policy buttons open the pages set for them.
  auto opener = std::make_shared<RecordingUrlOpener>();
  const std::shared_ptr<UrlOpener> browser = PlatformServices::Browser();
  PlatformServices::Install(PlatformServices::Google(), PlatformServices::GameCenter(), opener);
  shop->TermsofServiceBtn->onClick.Invoke();
  EXPECT_TRUE(opener->Opens().empty()) << "no page set, nothing opened";
  C_CashShop::TermsOfServiceUrl = Str("https://terms.test/");
  shop->TermsofServiceBtn->onClick.Invoke();
  C_CashShop::TermsOfServiceUrl = Str("");
  PlatformServices::Install(PlatformServices::Google(), PlatformServices::GameCenter(), browser);
  ASSERT_EQ(opener->Opens().size(), 1u);
  EXPECT_EQ(opener->Opens().front().url, "https://terms.test/");
}

TEST_F(OlderShopTest, AStarterPackOpensInDetailUnderItsTitleAndBackReturnsToTheEventsThenCloses) {
  Ref<CM::IAPProduct> pack = ConfigDataHelper::GetIAPProductByID(2);
  const CM::IAPProduct kept = *pack;
  pack->ProductType = CE::IAPProductType::StartPack;
  auto event = New<CM::EventData>();
  event->TimeStart = MainLoopClock::ServerUtcNow();
  event->LifeTimeHour = 24;
  event->Title = Str("Harbour Pack");
  event->Parameters = NewList<int32_t>({0, pack->ItemID});
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    d.Root().DataManager->ListSpecialEvent = NewList<Ref<CM::EventData>>({event});
  }
  const int32_t storeId = ConfigDataHelper::GetStoreProductByIndipendentID(pack->ProductID)->ID;
  Ref<C_CashShop> shop = Open(ShopTab::Tabs::StaterPack, storeId);
  ASSERT_TRUE(shop);
  EXPECT_TRUE(shop->eventToggle->IsOn());
  ASSERT_EQ(shop->cellDataEvent.size(), 1u);
  EXPECT_EQ(shop->cellDataEvent.front()->Name, Str("Harbour Pack"));
  EXPECT_TRUE(Shown("EventDetail")) << "opened at the pack";
  EXPECT_FALSE(Shown("Event"));
  EXPECT_EQ(Title(), LayerName::ShopSpecialPack());

  d.Back();
  d.Settle();
  EXPECT_FALSE(Shown("EventDetail"));
  EXPECT_TRUE(Shown("Event"));
  EXPECT_EQ(Title(), LayerName::ShopCash());
  EXPECT_EQ(d.Top(), "E_LShopCash");
  d.Back();
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LShopCash>()) << "the second back closes the shop";
  *pack = kept;
  std::lock_guard lock(C_DataManager::StoreLock());
  d.Root().DataManager->ListSpecialEvent = NewList<Ref<CM::EventData>>();
}

// However the shop was opened, by its route alone or at a tab, the top bar's back closes it.
TEST_F(OlderShopTest, ShownByItsRouteAloneTheTopBarsBackClosesIt) {
  d.Router().Show(OlderShopScreens::Route());
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LShopCash");
  ASSERT_TRUE(d.Press("bar:CloseBtn"));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LShopCash>());
}

// Asks, calls or publishes a message of `set` with default arguments.
void Invoke(const SetHandle& set, const char* name) {
  MessageHandle m = ui_test::Message(set, name);
  if (m) m.row->ops->invokeDefault(m.message.get());
}

// The energy popup's layer embeds the shop itself, opened on its subscription tab with its note,
// its lists kept under the popup's face.
// While the popup is open the shop's purchase hand-off and queries reach the router, and the
// account notice reaches the shop only when the top bar opened the popup (the "more energy"
// opening does not relay it); the Hide undoes every link.
TEST_F(OlderShopTest, TheEnergyPopupEmbedsTheShopOnItsSubscriptionTab) {
  for (const char* opening : {"ShowEnergy", "ShowMoreEnergy"}) {
    SCOPED_TRACE(opening);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    d.Command(opening);
    d.Settle();
    Ref<E_LPopupEnergy> e = d.Layer<E_LPopupEnergy>();
    ASSERT_TRUE(e && e->C_CashShop);
    Ref<C_CashShop> shop = e->C_CashShop.As<C_CashShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentTab, ShopTab::Tabs::Sub);
    EXPECT_TRUE(shop->subToggle->IsOn());
    EXPECT_FALSE(shop->cashToggle->IsOn());
    EXPECT_TRUE(shop->scrollViewSub->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(shop->InfomationObj->ActiveSelf());
    EXPECT_FALSE(shop->scrollViewCash->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(d.Visible("layer:E_LPopupEnergy/CashShop"));
    EXPECT_TRUE(d.Visible("layer:E_LPopupEnergy/Box"));

    SetHandle routerOut = SetOf(d.Router().SocketO), routerIn = SetOf(d.Router().SocketI);
    ui_test::Recording buy(ui_test::Message(routerOut, "RequestBuyItem"));
    ui_test::Recording exchange(ui_test::Message(routerIn, "UpdateCash"));
    ui_test::Recording notice(ui_test::Message(SetOf(shop->SocketO), "OnAccountDataChange"));
    Invoke(SetOf(shop->SocketO), "RequestBuyItem");
    Invoke(SetOf(shop->SocketI), "UpdateCash");
    EXPECT_EQ(buy.Calls().size(), 1u);
    EXPECT_EQ(exchange.Calls().size(), 1u);
    Invoke(routerOut, "OnAccountDataChange");
    EXPECT_EQ(notice.Calls().size(), std::string(opening) == "ShowEnergy" ? 1u : 0u);

    const size_t linked = d.Router().LinksOf(e);
    d.Command("HideEnergy");
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LPopupEnergy>());
    EXPECT_GT(linked, 0u);
    EXPECT_EQ(d.Router().LinksOf(e), 0u);
  }
}

}  // namespace
}  // namespace meta_test
