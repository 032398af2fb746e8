// The energy popup through the router on the booted menus: the purchase answered by the offline
// database (once per press burst, its answer codes), the full-energy refusals that send nothing,
// the free energy of a watched video claimed at a loopback server, whose failure is told with one
// retry. (The cash shop the popup's layer embeds is the shop's room's, tested there.)
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Ui.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;

class EnergyPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerCall::ResetForTests();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    config = ConfigDataHelper::GetEnergyConfig();
    ASSERT_TRUE(config && config->Gold > 0 && config->Max > 1) << "the packaged data sells energy";
  }

  // Opens the popup with the offline energy at `amount` and the offline account's gold at `gold`.
  Ref<C_LPopupEnergy> Open(int32_t amount, int32_t gold) {
    C_LocalDatabaseManager::NeedEnergy()->Amount = amount;
    C_LocalDatabaseManager::NeedAccount()->AccountInfo->Gold = gold;
    Config::PlayerData->Gold = gold;
    d.Command("ShowEnergy");
    d.Settle();
    Ref<E_LPopupEnergy> e = d.Layer<E_LPopupEnergy>();
    EXPECT_TRUE(e && e->C_LPopupEnergy);
    if (!e) return nullptr;
    Ref<C_LPopupEnergy> p = e->C_LPopupEnergy;
    // The record the popup judges by, as its next energy notice would bring it (its own object,
    // not the offline database's).
    p->GetEnergyResponseData = Record(amount);
    return p;
  }
  static C_LPopupEnergy::EnergyRecord Record(int32_t amount, int32_t adRemain = 3) {
    return New<Korvane::API::SharedData::Models::ResponseData::GetEnergyResponseData>(amount, adRemain,
                                                                                      DateTime::UtcNow());
  }
  static int32_t OfflineGold() { return C_LocalDatabaseManager::NeedAccount()->AccountInfo->Gold; }
  static std::string Shown(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : ""; }

  MenuDriver d{Packaged()};
  Ref<CM::EnergyConfig> config;
};

// Two presses before the answer send one purchase: the gold is charged once, the energy rises
// by the configured amount and the success notice is shown once.
TEST_F(EnergyPopup, TwoPressesBeforeTheAnswerBuyOnce) {
  Ref<C_LPopupEnergy> p = Open(0, config->Gold * 3);
  ASSERT_TRUE(p);
  EXPECT_EQ(Shown(p->goldPriceTxt), std::to_string(config->Gold));
  EXPECT_EQ(Shown(p->energyAdTxt), "+" + std::to_string(config->AdEnergy));
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  ASSERT_TRUE(p->buyEnergyButton->Press());
  EXPECT_TRUE(p->BuyInFlight());
  // The loading overlay takes the next press at once; one that reaches the popup anyway (as
  // before the overlay shows) sends nothing while the first waits.
  EXPECT_FALSE(p->buyEnergyButton->Press());
  p->BuyEnergyClicked();
  d.Settle();
  EXPECT_FALSE(p->BuyInFlight());
  EXPECT_EQ(OfflineGold(), config->Gold * 2) << "charged once";
  EXPECT_EQ(C_LocalDatabaseManager::NeedEnergy()->Amount, std::min(config->Energy, config->Max));
  EXPECT_EQ(ok.Calls(), (std::vector<std::vector<std::string>>{{PopupContent::PurchaseItemSuccess().ValueOr("")}}));
  EXPECT_EQ(Shown(p->energyHave),
            std::to_string(std::min(config->Energy, config->Max)) + "/" + std::to_string(C_LPopupEnergy::EnergyCap()));
}

// The answer's code decides the dialog: too little gold asks for more gold, an offline energy
// already full says so; neither charges anything.
TEST_F(EnergyPopup, ARefusedPurchaseOpensTheDialogOfItsCode) {
  struct Case {
    int32_t offlineAmount, gold;
    const char* router;
    std::string argument;
  };
  const Case cases[] = {
      {0, config->Gold - 1, "ShowPopupConfirm", std::to_string(static_cast<int>(PopupConfirmEnum::MoreGold))},
      {config->Max, config->Gold, "ShowPopupOk", PopupContent::FullEnergy().ValueOr("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.router);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Ref<C_LPopupEnergy> p = Open(0, c.gold);
    ASSERT_TRUE(p);
    C_LocalDatabaseManager::NeedEnergy()->Amount = c.offlineAmount;
    Recording dialog(Message(SetOf(d.Router().SocketO), c.router));
    ASSERT_TRUE(p->buyEnergyButton->Press());
    d.Settle();
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_EQ(dialog.Calls()[0][0], c.argument);
    EXPECT_EQ(OfflineGold(), c.gold);
  }
}

// At the cap (the configured maximum plus the account's extra energy) both buttons say so and
// send nothing; one point below it the purchase goes out.
TEST_F(EnergyPopup, FullEnergyIsRefusedOnThePopupWithoutACall) {
  Config::PlayerData->MoreEnery = 3;
  const int32_t cap = config->Max + 3;
  ASSERT_EQ(C_LPopupEnergy::EnergyCap(), cap);
  Ref<C_LPopupEnergy> p = Open(0, config->Gold * 2);
  ASSERT_TRUE(p);
  p->GetEnergyResponseData = Record(cap);
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  ASSERT_TRUE(p->buyEnergyButton->Press());
  EXPECT_FALSE(p->BuyInFlight());
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  p->WatchAdClicked();
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  d.Settle();
  const std::string full = PopupContent::FullEnergy().ValueOr("");
  EXPECT_EQ(ok.Calls(), (std::vector<std::vector<std::string>>{{full}, {full}}));
  EXPECT_EQ(OfflineGold(), config->Gold * 2);

  p->GetEnergyResponseData = Record(cap - 1);
  ASSERT_TRUE(p->buyEnergyButton->Press());
  EXPECT_TRUE(p->BuyInFlight());
  d.Settle();
  EXPECT_EQ(OfflineGold(), config->Gold);
}

// No video refills left: the video button is hidden after the notice; offline its press says so.
TEST_F(EnergyPopup, TheVideoButtonFollowsTheRefillsLeft) {
  Ref<C_LPopupEnergy> p = Open(0, 0);
  ASSERT_TRUE(p);
  p->OnEnergyChanged(Record(0, 0));
  d.engine().Step();
  d.engine().Step();
  EXPECT_FALSE(p->watchAdButton->GetGameObject()->ActiveSelf());
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  p->WatchAdClicked();
  EXPECT_EQ(ok.Calls(),
            (std::vector<std::vector<std::string>>{{PopupContent::code_PopupContent_NetworkError_new().ValueOr("")}}));
}

// A watched video whose free-energy claim fails: the failure is told with a retry of the same
// grant, once; the retry's own answer is then shown as it is. A video the popup did not show
// claims nothing.
// A server whose clock is behind the device's answers with a record whose refill is already past:
// the count-down the popup runs itself (where no top bar counts, as in a battle) starts past its
// end. It asks again on a later turn, and no more often than the floor, rather than once a second
// for as long as the popup is open.
TEST_F(EnergyPopup, ACountDownAlwaysPastItsEndAsksAgainAtTheFloorOnly) {
  Ref<C_LPopupEnergy> p = Open(1, 0);
  ASSERT_TRUE(p);
  const int32_t refill = config->Time;
  auto stale = [refill] {
    return New<Korvane::API::SharedData::Models::ResponseData::GetEnergyResponseData>(
        1, 3, RequestResponeHandler::UtcNow().AddSeconds(-(refill + 100.0)));
  };
  Spy asked(Message(SetOf(p->SocketI), "GetEnergy"));
  Config::PlayerData->OnEnergyChanged.Publish(stale());
  d.Advance(0.1f);
  EXPECT_EQ(asked.Count(), 0) << "not asked inside the count-down's start";
  d.Advance(2.5f);
  EXPECT_EQ(asked.Count(), 1) << "asked on a later turn";
  Config::PlayerData->OnEnergyChanged.Publish(stale());
  d.Advance(2.5f);
  EXPECT_EQ(asked.Count(), 1) << "the next ask waits for the floor";
  d.Advance(C_LPopupEnergy::kEnergyRefreshFloor);
  EXPECT_EQ(asked.Count(), 2);
}

class EnergyVideo : public EnergyPopup, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EnergyPopup::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/log/LogAd/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    const int second = GetParam();
    auto count = std::make_shared<int>(0);
    server.On("/api/reward/AdRewardFreeEnergy/", [count, second](const httplib::Request&, httplib::Response& res) {
      const int code = ++*count == 1 ? 500 : second;
      res.status = 200;
      res.set_content(Gzip::Compress(R"({"ReturnCode":)" + std::to_string(code) + R"(,"Message":null})"),
                      "application/octet-stream");
    });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
    service = std::make_shared<ScriptedAdService>();
    ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
    ads->service = service;
    d.engine().Step();
  }
  void TearDown() override {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
  }
  size_t Claims() {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == "/api/reward/AdRewardFreeEnergy/";
    return n;
  }

  services_test::LoopbackServer server;
  std::shared_ptr<ScriptedAdService> service;
  Ref<AdmobManager> ads;
};

TEST_P(EnergyVideo, AFailedClaimAfterAVideoIsToldAndRetriedOnce) {
  Ref<C_LPopupEnergy> p = Open(0, 0);
  ASSERT_TRUE(p);
  p->GetEnergyResponseData = Record(0, 3);
  p->watchAdButton->GetGameObject()->SetActive(true);
  ads->rewardedVideoType = AdmobManager::RewardedVideoType::MoreEnegry;
  ads->OnVideoRewarded.Publish();
  d.Settle();
  EXPECT_EQ(Claims(), 0u) << "a video the popup did not show";

  service->SetRewardedAvailable(true);
  d.Advance(0.6f);
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  ASSERT_TRUE(p->watchAdButton->Press());
  d.Settle();
  EXPECT_EQ(Claims(), 1u);
  Ref<E_LPopupConfirm> retry = d.Layer<E_LPopupConfirm>();
  ASSERT_TRUE(retry && retry->C_LPopupConfirm) << "the failure is told with a retry";
  EXPECT_EQ(Shown(retry->C_LPopupConfirm->txt_Content), PopupContent::code_PopupContent_NetworkError_new().ValueOr(""));
  ASSERT_TRUE(retry->C_LPopupConfirm->btn_Ok->Press());
  d.Settle();
  EXPECT_EQ(Claims(), 2u);
  EXPECT_FALSE(d.Layer<E_LPopupConfirm>()) << "one retry only";
  const std::string told = GetParam() == 636 ? PopupContent::FullEnergy().ValueOr("")
                                             : PopupContent::code_PopupContent_NetworkError_new().ValueOr("");
  EXPECT_EQ(ok.Calls(), (std::vector<std::vector<std::string>>{{told}}));
}

INSTANTIATE_TEST_SUITE_P(SecondAnswer, EnergyVideo, ::testing::Values(500, 636));

}  // namespace
}  // namespace ui_test
