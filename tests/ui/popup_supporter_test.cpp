// The battle screen's buy-more-supporter popup on the packaged configuration: what it offers for
// the battle in play, a gold purchase answered by the offline database, a refused one, and the
// rewarded-video path with its report and ad log through a loopback server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MapModeKey.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Ui.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupSupporter.h"
#include "ui/screens/tutorials/BuiltInLayers.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;
using Booster = C_LPopupSupporter::BoosterType;
using Cfg = Korvane::ConfigData::Models::BuyMoreSupporterConfig;

// What the popup granted, in order.
struct Grants {
  std::vector<std::pair<int32_t, Booster>> got;
  void On(int32_t amount, Booster type) { got.emplace_back(amount, type); }
};

class SupporterPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerCall::ResetForTests();
    d.Boot();
    // The main menu's entry answers (which load the account into the player data) come first.
    d.Settle();
    d.Command("HideAllLayer");
    ASSERT_TRUE(ConfigDataHelper::GetBuyMoreSupporterConfig()) << "the packaged data offers more supporters";
    Config::PlayerData->AccountLevel = 100;
  }

  // The popup under its own screen, created and linked.
  Ref<C_LPopupSupporter> Open() {
    holder = RectTransform::Create("BattleScreen");
    Ref<GameObject> layer = BuiltInLayers::Make("E_LPopupSupporter", holder->GetTransform());
    EXPECT_TRUE(layer);
    d.engine().Step();
    Ref<C_LPopupSupporter> popup = layer->GetComponent<C_LPopupSupporter>();
    popup->SocketO_MoreSuppoter.AddListener(Bind<&Grants::On>(grants));
    return popup;
  }
  void Select(const Ref<Toggle>& toggle) {
    toggle->SetIsOn(true);
    d.engine().Step();
  }
  static std::string Shown(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  static std::string OkMessage(const Ref<C_LPopupSupporter>& p) {
    if (!p->E_LPopupOk) return "";
    return p->E_LPopupOk->GetComponent<C_LPopupOk>()->txt_Content->GetText().ValueOr("");
  }
  static Ref<Korvane::ConfigData::Models::AccountInfo> OfflineAccount() {
    return C_LocalDatabaseManager::NeedAccount()->AccountInfo;
  }

  MenuDriver d{Packaged()};
  Ref<GameObject> holder;
  std::shared_ptr<Grants> grants = std::make_shared<Grants>();
};

// Each kind shows its stepped amount, and the selected kind its stepped gold price, for the battle
// key in play.
TEST_F(SupporterPopup, EachKindOffersItsSteppedAmountAndPriceForTheBattleInPlay) {
  Ref<C_LPopupSupporter> p = Open();
  const Cfg& c = *ConfigDataHelper::GetBuyMoreSupporterConfig();
  const int32_t key = MapModeKey::KeyInPlayOrFirstLevel();
  struct Row {
    Booster type;
    Ref<Toggle> toggle;
    Ref<Text> amount;
    int32_t wantAmount, wantPrice;
  };
  const Row rows[] = {
      {Booster::RepairKit, p->RepairKitTgl, p->RepairKitAmountTxt,
       Cfg::ClosestTo(c.RepairKitAmountWithScore, key, c.RepairKitAmount),
       Cfg::ClosestTo(c.GoldPurchaseRepairKitWithScore, key, c.GoldPurchaseRepairKit)},
      {Booster::ArmySupport, p->InfantryTgl, p->InfantryAmountTxt,
       Cfg::ClosestTo(c.InfantryAmountWithScore, key, c.InfantryAmount),
       Cfg::ClosestTo(c.GoldPurchaseInfantryWithScore, key, c.GoldPurchaseInfantry)},
      {Booster::HelicopterSupport, p->HelicopterTgl, p->HelicopterAmountTxt,
       Cfg::ClosestTo(c.HelicopterAmountWithScore, key, c.HelicopterAmount),
       Cfg::ClosestTo(c.GoldPurchaseHelicopterWithScore, key, c.GoldPurchaseHelicopter)},
      {Booster::NapalmStrike, p->NapalmTgl, p->NapalmAmountTxt,
       Cfg::ClosestTo(c.NapalmAmountWithScore, key, c.NapalmAmount),
       Cfg::ClosestTo(c.GoldPurchaseNapalmWithScore, key, c.GoldPurchaseNapalm)},
      {Booster::Bzk, p->BzkTgl, p->BzkAmountTxt, Cfg::ClosestTo(c.BzkAmountWithScore, key, c.BzkAmount),
       Cfg::ClosestTo(c.GoldPurchaseBzkWithScore, key, c.GoldPurchaseBzk)},
  };
  for (const Row& r : rows) {
    Select(r.toggle);
    EXPECT_EQ(Shown(r.amount), "x" + std::to_string(r.wantAmount));
    EXPECT_EQ(Shown(p->GoldPurchaseTxt), std::to_string(r.wantPrice));
    EXPECT_EQ(p->GetBoosterByToggle(), r.type);
  }
}

// Exactly the price in gold: the buttons are off until the offline database answers, a second press
// meanwhile changes nothing, and the OK grants one batch, charges once and closes the popup.
TEST_F(SupporterPopup, AGoldPurchaseIsChargedAndGrantedOnceOnItsAnswer) {
  Ref<C_LPopupSupporter> p = Open();
  Select(p->InfantryTgl);
  const int32_t price = C_LPopupSupporter::PriceOf(Booster::ArmySupport);
  ASSERT_GT(price, 0);
  Config::PlayerData->Gold = price;
  OfflineAccount()->Gold = price * 3;

  ASSERT_TRUE(p->GoldPurchaseBtn->Press());
  EXPECT_TRUE(p->PurchaseInFlight());
  EXPECT_FALSE(p->GoldPurchaseBtn->interactable);
  EXPECT_FALSE(p->WatchAdsBtn->interactable);
  p->GoldPurchaseBtnClicked();
  EXPECT_TRUE(grants->got.empty()) << "nothing before the answer";
  d.Settle();

  EXPECT_EQ(grants->got, (std::vector<std::pair<int32_t, Booster>>{
                             {C_LPopupSupporter::AmountOf(Booster::ArmySupport), Booster::ArmySupport}}));
  EXPECT_EQ(Config::PlayerData->Gold, 0);
  EXPECT_EQ(OfflineAccount()->Gold, price * 2) << "the offline account paid once";
  EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(p->GoldPurchaseBtn->interactable);
}

// The battle copy has the gold but the account does not: the refusal grants and charges nothing,
// says so inside the popup and leaves it open with its buttons back on. Too little gold in the
// battle copy is refused before anything is sent.
TEST_F(SupporterPopup, ARefusedPurchaseGrantsNothingAndSaysSo) {
  Ref<C_LPopupSupporter> p = Open();
  Select(p->RepairKitTgl);
  const int32_t price = C_LPopupSupporter::PriceOf(Booster::RepairKit);
  ASSERT_GT(price, 0);
  Config::PlayerData->Gold = price;
  OfflineAccount()->Gold = price - 1;

  ASSERT_TRUE(p->GoldPurchaseBtn->Press());
  d.Settle();
  EXPECT_TRUE(grants->got.empty());
  EXPECT_EQ(Config::PlayerData->Gold, price);
  EXPECT_EQ(OfflineAccount()->Gold, price - 1);
  EXPECT_TRUE(p->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(p->GoldPurchaseBtn->interactable);
  ASSERT_TRUE(p->E_LPopupOk) << "the refusal is told inside the popup";

  p->HidePopupOk();
  Config::PlayerData->Gold = price - 1;
  ASSERT_TRUE(p->GoldPurchaseBtn->Press());
  EXPECT_FALSE(p->PurchaseInFlight());
  EXPECT_EQ(OkMessage(p), PopupContent::NotEnoughGold().ValueOr(""));
  d.Settle();
  EXPECT_TRUE(grants->got.empty());
}

// A locked kind: a red notice on selection, and either purchase button only tells why.
TEST_F(SupporterPopup, ALockedKindShowsItsNoticeAndBuysNothing) {
  Config::PlayerData->AccountLevel = 0;
  Ref<C_LPopupSupporter> p = Open();
  Select(p->NapalmTgl);
  ASSERT_FALSE(Config::PlayerData->IsUnlockNapalmStrike());
  EXPECT_TRUE(p->NSLockObject->ActiveSelf());
  Ref<Korvane::ConfigData::Models::Supporter> napalm = ConfigDataHelper::GetSupporterById(4);
  ASSERT_TRUE(napalm);
  EXPECT_NE(Shown(p->napalmStrikeUnlockLvText).find(std::to_string(napalm->LevelUnlock)), std::string::npos)
      << Shown(p->napalmStrikeUnlockLvText);
  EXPECT_EQ(p->descriptionTxt->color.r, 1);
  EXPECT_EQ(p->descriptionTxt->color.g, 0);
  Config::PlayerData->Gold = 1000000;
  // The video button asks the lock before anything else once the device is online.
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  for (const Ref<Button>& b : {p->GoldPurchaseBtn, p->WatchAdsBtn}) {
    p->HidePopupOk();
    ASSERT_TRUE(b->Press());
    EXPECT_FALSE(OkMessage(p).empty());
  }
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  d.Settle();
  EXPECT_TRUE(grants->got.empty());
  EXPECT_EQ(Config::PlayerData->Gold, 1000000);
}

class SupporterVideo : public SupporterPopup {
 protected:
  void SetUp() override {
    SupporterPopup::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/log/LogAd/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.On("/api/supporter/MoreSupporter/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null})"), "application/octet-stream");
    });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
    service = std::make_shared<ScriptedAdService>();
    Ref<GameObject> h = GameObject::Create("AdmobManager");
    ads = h->AddComponent<AdmobManager>();
    ads->service = service;
    d.engine().Step();
  }
  void TearDown() override {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
  }
  std::vector<std::string> BodiesOf(const std::string& path) {
    std::vector<std::string> bodies;
    for (const services_test::SeenRequest& r : server.Requests())
      if (r.path == path) bodies.push_back(r.body);
    return bodies;
  }

  services_test::LoopbackServer server;
  std::shared_ptr<ScriptedAdService> service;
  Ref<AdmobManager> ads;
};

// No video: the popup says so and stays open. A watched video grants one batch, reports a video
// purchase and logs the tap and the reward; a reward for another placement grants nothing.
TEST_F(SupporterVideo, AWatchedVideoGrantsOnceAndIsReportedAndLogged) {
  Ref<C_LPopupSupporter> p = Open();
  Select(p->HelicopterTgl);
  ASSERT_TRUE(p->WatchAdsBtn->Press());
  EXPECT_EQ(OkMessage(p), PopupContent::NoAds().ValueOr(""));
  EXPECT_TRUE(p->GetGameObject()->ActiveSelf());
  p->HidePopupOk();

  ads->rewardedVideoType = AdmobManager::RewardedVideoType::Other;
  ads->OnVideoRewarded.Publish();
  d.engine().Step();
  EXPECT_TRUE(grants->got.empty()) << "a video the popup did not ask for";

  service->SetRewardedAvailable(true);
  d.Advance(0.6f);
  ASSERT_TRUE(p->WatchAdsBtn->Press());
  d.Settle();
  EXPECT_EQ(grants->got, (std::vector<std::pair<int32_t, Booster>>{
                             {C_LPopupSupporter::AmountOf(Booster::HelicopterSupport), Booster::HelicopterSupport}}));
  EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
  d.Advance(2.0f);
  std::vector<std::string> logs = BodiesOf("/api/log/LogAd/");
  std::sort(logs.begin(), logs.end());
  EXPECT_EQ(logs, (std::vector<std::string>{R"({"Data":{"isClick":false,"type":20}})",
                                            R"({"Data":{"isClick":true,"type":20}})",
                                            R"({"Data":{"isClick":true,"type":20}})"}));
  std::vector<std::string> reports = BodiesOf("/api/supporter/MoreSupporter/");
  ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
  EXPECT_NE(reports[0].find("\"BuyType\":1"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("\"BoosterType\":8"), std::string::npos) << reports[0];
}

// Closing reports the selected kind as closed without buying and grants nothing.
TEST_F(SupporterVideo, ClosingReportsTheSelectedKindAndGrantsNothing) {
  Ref<C_LPopupSupporter> p = Open();
  Select(p->InfantryTgl);
  ASSERT_TRUE(p->CloseBtn1->Press());
  EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
  d.Advance(2.0f);
  EXPECT_TRUE(grants->got.empty());
  EXPECT_EQ(BodiesOf("/api/supporter/MoreSupporter/"),
            (std::vector<std::string>{R"({"Data":{"BoosterType":7,"BuyType":2,"DayPlay":0,"ZdScore":1}})"}));
}

}  // namespace
}  // namespace ui_test
