// The main menu's offer carousel on the booted menus: what its one cell shows for each panel, the
// cell's buttons through the carousel context to the router, the page dots, the free gold paid
// after a rewarded video (through the loopback server), the free crate and slot-machine panels,
// and the campaign entry switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/CampaignHelper.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/hub/OfferScrollViewCell.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
namespace CE = services_detail::CE;
using ET = Korvane::ConfigData::Enums::EventType;

Ref<CM::EventData> Event(ET type, int32_t id, DateTime start, float hours, std::vector<int32_t> parameters = {}) {
  auto e = New<CM::EventData>();
  e->Id = id;
  e->EventType = type;
  e->Title = Str("");
  e->Content = Str("");
  e->TimeStart = start;
  e->LifeTimeHour = hours;
  e->Parameters = NewList<int32_t>();
  e->Parameters->assign(parameters.begin(), parameters.end());
  auto effect = New<CM::RewardItem>();
  effect->RewardType = CE::RewardType::Currency;
  effect->ItemId = 1;
  effect->QuantityMin = 100;
  e->ItemEffects = NewList<Ref<CM::RewardItem>>({effect});
  return e;
}

// The menu as after a battle, with an ad manager on the scripted ad service made before it.
class Carousel : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
    FakeScreens::Register();
    d.Boot();
    d.Settle();
    service = std::make_shared<ScriptedAdService>();
    Ref<GameObject> holder = GameObject::Create("AdmobManager");
    ads = holder->AddComponent<AdmobManager>();
    ads->service = service;
    d.engine().Step();
    C_LocalDatabaseManager::NeedAccount()->AccountInfo->TutStep = ConfigDataHelper::GetMaxStep();
    Config::PlayerData->TutStep = ConfigDataHelper::GetMaxStep();
    Reopen();
  }
  void TearDown() override {
    Config::FreeAdGoldRemain = 0;
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
  }
  void Reopen() {
    d.Command("OnHideMainMenu");
    d.Command("ShowMainMenu");
    d.Settle();
    Ref<E_LMainMenu> layer = d.Layer<E_LMainMenu>();
    ASSERT_TRUE(layer && layer->C_LMainMenu);
    menu = layer->C_LMainMenu;
    cell = menu->offerScrollViewCell;
    ASSERT_TRUE(cell);
    // Past the menu's first second, when presses count.
    d.Advance(1.1f);
  }
  // Shows one panel in the cell, as a carousel step would.
  void Show(int32_t index, Ref<CM::EventData> e) {
    cell->UpdateContent(OfferCellDto(index, std::move(e)));
    d.engine().Step();
  }
  static bool On(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }
  std::string Txt(const Ref<Text>& t) const { return t ? t->GetText().ValueOr("") : std::string(); }
  int32_t ShownCrate() const {
    int32_t shown = -1;
    for (size_t i = 0; i < cell->FreeCrates.size(); ++i)
      if (cell->FreeCrates[i]->ActiveSelf()) shown = static_cast<int32_t>(i);
    return shown;
  }

  MenuDriver d{Packaged()};
  std::shared_ptr<ScriptedAdService> service;
  Ref<AdmobManager> ads;
  Ref<C_LMainMenu> menu;
  Ref<OfferScrollViewCell> cell;
};

TEST_F(Carousel, TheChestPanelCountsDownToTapToOpenAndThenAsksForAVideo) {
  const DateTime now = RequestResponeHandler::UtcNow();
  // A chest of kind 3 whose two-hour timer started now.
  Show(0, Event(ET{}, 3, now, 2));
  EXPECT_TRUE(On(cell->FreeCrateGO));
  EXPECT_FALSE(On(cell->FreeGoldGO));
  EXPECT_FALSE(On(cell->DailyEventGO));
  EXPECT_EQ(ShownCrate(), 2);
  const std::string toOpen = " " + UITextContent::ToOpen().ValueOr("");
  EXPECT_TRUE(Txt(cell->FreeCrateCountDownTxt) == "02:00:00" + toOpen ||
              Txt(cell->FreeCrateCountDownTxt) == "01:59:59" + toOpen)
      << Txt(cell->FreeCrateCountDownTxt);

  // A timer that would end later than its chest's whole time counts that time from now.
  Show(0, Event(ET{}, 1, now.AddHours(5), 1));
  EXPECT_EQ(ShownCrate(), 0);
  EXPECT_TRUE(Txt(cell->FreeCrateCountDownTxt) == "01:00:00" + toOpen ||
              Txt(cell->FreeCrateCountDownTxt) == "00:59:59" + toOpen)
      << Txt(cell->FreeCrateCountDownTxt);

  // A chest already due: "Tap To Open", and a second later the ready state, which without a video
  // says so and asks for one.
  Show(0, Event(ET{}, 2, now.AddSeconds(-3600 - 0.5), 1));
  EXPECT_EQ(Txt(cell->FreeCrateCountDownTxt), UITextContent::TapToOpen().ValueOr(""));
  d.Advance(2.1f);
  EXPECT_EQ(Txt(cell->FreeCrateCountDownTxt), ButtonContent::NoAds().ValueOr(""));
  EXPECT_EQ(ShownCrate(), 1);
  EXPECT_TRUE(On(cell->FreeCrateNameTxt[1]));
  EXPECT_FALSE(On(cell->FreeCrateNameTxt[0]));

  // With a video ready the chest invites a tap.
  service->SetRewardedAvailable(true);
  d.engine().Step();
  Show(0, Event(ET{}, 2, now.AddSeconds(-3600 - 0.5), 1));
  d.Advance(2.1f);
  EXPECT_EQ(Txt(cell->FreeCrateCountDownTxt), UITextContent::TapToOpen().ValueOr(""));
}

TEST_F(Carousel, ThePanelsShowTheirOwnObjectsAndTheFreeGoldLabelFollowsTheVideo) {
  const DateTime now = RequestResponeHandler::UtcNow();
  Show(1, nullptr);
  EXPECT_TRUE(On(cell->FreeGoldGO));
  EXPECT_FALSE(On(cell->FreeCrateGO));
  EXPECT_EQ(Txt(cell->ViewAdsTxt), ButtonContent::NoAds().ValueOr(""));
  service->SetRewardedAvailable(true);
  d.engine().Step();
  Show(1, nullptr);
  EXPECT_EQ(Txt(cell->ViewAdsTxt), ButtonContent::WatchAdsOnly().ValueOr(""));

  // An event panel, then the remove-ads panel at position 2: the event's object stays beside it.
  Show(3, Event(ET::NotPurchase, 7, now.AddHours(-1), 5, {0, 0}));
  EXPECT_TRUE(On(cell->DailyEventGO));
  EXPECT_FALSE(On(cell->FreeGoldGO));
  Show(2, nullptr);
  EXPECT_TRUE(On(cell->DailyEventGO));
  EXPECT_EQ(On(cell->RemoveAdsObj),
            ConfigDataHelper::UseRemoveAdId() == 10 && static_cast<bool>(ConfigDataHelper::GetIAPProductByID(10)));
  // A Christmas gun at position 2 shows its own panel instead of the event's.
  Show(2, Event(ET::Noel, 101, now, 0));
  EXPECT_TRUE(On(cell->NoelObj));
  EXPECT_FALSE(On(cell->DailyEventGO));
  // The chest hides the rest.
  Show(0, Event(ET{}, 1, now, 1));
  EXPECT_FALSE(On(cell->NoelObj));
  EXPECT_FALSE(On(cell->DailyEventGO));
  EXPECT_FALSE(On(cell->RemoveAdsObj));
}

TEST_F(Carousel, TheCellsButtonsReachTheRouterThroughTheMenu) {
  const DateTime now = RequestResponeHandler::UtcNow();
  Recording shop(Message(SetOf(d.Router().SocketO), "ShowShopCash"));
  Recording buy(Message(SetOf(d.Router().SocketO), "BuyProduct"));
  Recording arsenal(Message(SetOf(d.Router().SocketO), "ShowArsenal"));
  Recording chest(Message(SetOf(d.Router().SocketO), "ShowPopupBattleChest"));
  // The free-gold panel's own button opens the shop's gold tab at item 999.
  Show(1, nullptr);
  ASSERT_TRUE(d.Press("layer:E_LMainMenu/Content/OfferPanel/OfferScrollViewCell/FreeGold/FreeGoldButton"));
  ASSERT_EQ(shop.Calls().size(), 1u);
  EXPECT_EQ(shop.Calls()[0], (std::vector<std::string>{"1", "999"}));

  // The event panel's buttons by the event's kind (k is the event's second parameter).
  struct Case {
    ET type;
    const char* button;
    Recording* to;
    std::vector<std::string> args;
  } cases[] = {
      {ET::BuyMoney, "ViewButton", &shop, {"1", "0"}},
      {ET::NotPurchase, "BuyButton", &shop, {"1", "0"}},
      {ET::BuyMoneyX, "BuyButton", &buy, {"44"}},
      {ET::NotBuyWeapons, "ViewButton", &arsenal, {"44"}},
      {ET::BuyStarterPack, "ViewButton", &shop, {"0", "44"}},
      {ET::BuyStarterPack, "BuyButton", &buy, {"44"}},
  };
  for (const Case& c : cases) {
    Show(3, Event(c.type, 9, now.AddHours(-1), 5, {0, 44}));
    const size_t before = c.to->Calls().size();
    ASSERT_TRUE(d.Press(std::string("layer:E_LMainMenu/Content/OfferPanel/OfferScrollViewCell/DailyEvent/") + c.button))
        << static_cast<int>(c.type);
    ASSERT_EQ(c.to->Calls().size(), before + 1) << static_cast<int>(c.type) << " " << c.button;
    EXPECT_EQ(c.to->Calls().back(), c.args) << static_cast<int>(c.type) << " " << c.button;
  }
  // A kind the panel does not sell leaves both buttons without an action.
  Show(3, Event(ET::BuyPack2, 9, now.AddHours(-1), 5, {0, 44}));
  const size_t all = shop.Calls().size() + buy.Calls().size() + arsenal.Calls().size();
  d.Press("layer:E_LMainMenu/Content/OfferPanel/OfferScrollViewCell/DailyEvent/BuyButton");
  EXPECT_EQ(shop.Calls().size() + buy.Calls().size() + arsenal.Calls().size(), all);

  // The chest panel's button opens the battle chest of the wooden kind, with no rewards (online).
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  Show(0, Event(ET{}, 1, now, 1));
  ASSERT_TRUE(d.Press("layer:E_LMainMenu/Content/OfferPanel/OfferScrollViewCell/FreeCrate/FreeCrateButton"));
  ASSERT_EQ(chest.Calls().size(), 1u);
  EXPECT_EQ(chest.Calls()[0].back(), std::to_string(static_cast<int>(CE::ChestType::Wood)));
}

TEST_F(Carousel, AGoldPanelFillsItsTextsAndAnEventThatHasNotBegunTurnsTheCarousel) {
  const DateTime now = RequestResponeHandler::UtcNow();
  Show(3, Event(ET::NotPurchase, 9, now.AddHours(-1), 5, {0, 0}));
  EXPECT_EQ(Txt(cell->DailyEventContent2Txt), UITextContent::BonusNow().ValueOr(""));
  EXPECT_EQ(Txt(cell->DailyEventPriceTxt), ButtonContent::BuyNow().ValueOr(""));
  EXPECT_FALSE(Txt(cell->DailyEventCountDownTxt).empty());

  // A panel that ends now: its count-down runs out and the cell asks the menu to drop ended
  // events and turn.
  Config::PlayerData->HavePurchase = true;
  menu->ShowEvent();
  d.engine().Step();
  const int32_t at = menu->shownOffer.index;
  Show(3, Event(ET::NotPurchase, 9, now, 0.0003f, {0, 0}));
  d.Advance(3.1f);
  EXPECT_NE(menu->shownOffer.index, at);
}

TEST_F(Carousel, PageDotsFollowThePanels) {
  Ref<EventPanelNoti> dots = menu->eventPanelNoti;
  ASSERT_TRUE(dots);
  auto shown = [&] {
    int n = 0;
    for (const Ref<Image>& dot : dots->ListCellItem)
      if (dot->GetGameObject()->ActiveSelf()) ++n;
    return n;
  };
  auto lit = [&] {
    std::vector<int> out;
    for (size_t i = 0; i < dots->ListCellItem.size(); ++i)
      if (dots->ListCellItem[i]
              ->GetGameObject()
              ->GetTransform()
              ->Find("Lit")
              ->GetGameObject()
              ->GetComponent<Image>()
              ->Enabled())
        out.push_back(static_cast<int>(i));
    return out;
  };
  dots->SetEventPanelNoti(2, 5);
  EXPECT_EQ(dots->ListCellItem.size(), 5u);
  EXPECT_EQ(shown(), 5);
  EXPECT_EQ(lit(), (std::vector<int>{2}));
  dots->SetEventPanelNoti(1, 3);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(lit(), (std::vector<int>{1}));
  dots->SetEventPanelNoti(0, 1);
  EXPECT_EQ(shown(), 0);
  // A carousel step lights its own panel.
  menu->ShowEvent();
  EXPECT_EQ(shown(), menu->shownOffer.count);
  EXPECT_EQ(lit(), (std::vector<int>{menu->shownOffer.index}));
}

// The free gold: the guards, the video, and the claim after it through the loopback server.
class FreeGold : public Carousel {
 protected:
  void SetUp() override {
    Carousel::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/log/LogAd/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.On("/api/reward/AdRewardFreeGold/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[250]}})"),
                      "application/octet-stream");
    });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  size_t Claims() {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests())
      if (r.path == "/api/reward/AdRewardFreeGold/") ++n;
    return n;
  }
  services_test::LoopbackServer server;
};

TEST_F(FreeGold, AWatchedVideoPaysTheServersAmountInCopiesUnlessAnotherScreenAskedForIt) {
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  // None left today: the player is told so and no video starts.
  Config::FreeAdGoldRemain = 0;
  menu->offerContext->ShowFreeGoldReward.Publish();
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], PopupContent::code_PopupContent_OutOfFreegold().ValueOr(""));
  // No video ready: the player is told so, and one is asked for.
  Config::FreeAdGoldRemain = 3;
  menu->offerContext->ShowFreeGoldReward.Publish();
  ASSERT_EQ(ok.Calls().size(), 2u);
  EXPECT_EQ(ok.Calls()[1][0], PopupContent::NoAds().ValueOr(""));
  EXPECT_TRUE(service->TimesOf("show rewarded").empty());

  // A video watched from the menu pays the server's amount.
  List<Ref<CM::RewardItem>> configured = ConfigDataHelper::GetListRewardFreeGold();
  ASSERT_TRUE(configured && !configured->empty());
  const int32_t configuredQuantity = configured->front()->Quantity;
  service->SetRewardedAvailable(true);
  menu->offerContext->ShowFreeGoldReward.Publish();
  d.Settle();
  EXPECT_EQ(service->TimesOf("show rewarded").size(), 1u);
  EXPECT_EQ(Claims(), 1u);
  Ref<E_LPopupReward> popup = d.Layer<E_LPopupReward>();
  ASSERT_TRUE(popup && popup->C_LPopupReward);
  ASSERT_EQ(popup->C_LPopupReward->batches.size(), 1u);
  const auto& paid = popup->C_LPopupReward->batches[0].rewards;
  ASSERT_TRUE(paid && !paid->empty());
  EXPECT_EQ(paid->front()->Quantity, 250);
  // The configured rewards are left as they were for the next claim.
  EXPECT_EQ(ConfigDataHelper::GetListRewardFreeGold()->front()->Quantity, configuredQuantity);

  // A video watched for the arsenal open in front of the menu pays nothing here.
  d.Command("HidePopupReward");
  d.Settle();
  d.Command("ShowArsenal", 38);
  d.Settle();
  ads->OnVideoRewarded.Publish();
  d.Settle();
  EXPECT_EQ(Claims(), 1u);
  EXPECT_FALSE(d.Layer<E_LPopupReward>());
}

TEST_F(FreeGold, TheSlotMachinePanelNeedsTheNetwork) {
  Recording slot(Message(SetOf(d.Router().SocketO), "ShowSlotMachine"));
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  menu->offerContext->ShowSlotMachine.Publish();
  EXPECT_EQ(slot.Calls().size(), 1u);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  menu->offerContext->ShowSlotMachine.Publish();
  EXPECT_EQ(slot.Calls().size(), 1u);
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], PopupContent::code_PopupContent_NetworkError_new().ValueOr(""));
}

TEST_F(Carousel, TheCampaignEntryFollowsTheWorldMapSwitchWhenTheMenuIsMade) {
  Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  ASSERT_TRUE(features);
  const bool before = features->E_LCampaign;
  for (bool worldMap : {true, false}) {
    features->E_LCampaign = worldMap;
    Reopen();
    Ref<C_CampaignHelper> entry = d.Layer<E_LMainMenu>()->GetGameObject()->GetComponent<C_CampaignHelper>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->newPvEObj->ActiveSelf(), worldMap);
    EXPECT_EQ(entry->newPvPObj->ActiveSelf(), worldMap);
    EXPECT_EQ(entry->oldPvEObj->ActiveSelf(), !worldMap);
    EXPECT_EQ(entry->oldPvPObj->ActiveSelf(), !worldMap);
    // Made once: a later change of the switch is not followed.
    features->E_LCampaign = !worldMap;
    d.Advance(0.5f);
    EXPECT_EQ(entry->newPvEObj->ActiveSelf(), worldMap);
  }
  features->E_LCampaign = before;
}

}  // namespace
}  // namespace ui_test
