// The ad manager over the headless ad service on the frame clock: the reload backoff, the reward
// owed after a failed show, the ad-free rewards and the lobby rule, and the revenue reports.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "engine/loop/Engine.h"
#include "framework/TimeManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"

using VelmorFW::EventDriven::Bind;

namespace {

// A screen that grants rewards.
class RewardScreen {
 public:
  int rewards = 0, popups = 0;
  std::string said;
  void Grant() { ++rewards; }
  void Popup(Str text) {
    ++popups;
    said = text.ValueOr("");
  }
};

class ReadyLobby : public LobbyReadiness {
 public:
  bool ready = false;
  bool IsMemberAndReady() override { return ready; }
};

class AdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Workers::SetDeterministic(true);
    EngineObject::DontDestroyOnLoad(GameObject::Create("time")->AddComponent<TimeManager>()->GetGameObject());
    Config::FreeAdRemain = 0;
    ads_ = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
    ads_->service = service_;
    ads_->lobby = lobby_;
    ads_->settings = {"0123abcd", "abcdefgh1234", "mediation", "attribution_source"};
    ads_->OnVideoRewarded.AddListener(Bind<&RewardScreen::Grant>(&screen_));
    ads_->ShowPopupOk.AddListener(Bind<&RewardScreen::Popup>(&screen_));
    engine_.Step();  // the manager's first frame starts the services
  }
  void TearDown() override {
    Workers::SetDeterministic(false);
    Config::FreeAdRemain = 0;
  }

  // Game seconds from now until the service sees the next call named `what` (-1: none in 100 s).
  float UntilNext(const std::string& what) {
    size_t seen = service_->TimesOf(what).size();
    float start = Time::TimeSinceStart();
    for (int i = 0; i < 6000; ++i) {
      engine_.Step();
      auto times = service_->TimesOf(what);
      if (times.size() > seen) return times.back() - start;
    }
    return -1;
  }

  Engine engine_;
  std::shared_ptr<ScriptedAdService> service_ = std::make_shared<ScriptedAdService>();
  std::shared_ptr<ReadyLobby> lobby_ = std::make_shared<ReadyLobby>();
  RewardScreen screen_;
  Ref<AdmobManager> ads_;
};

// Asked while there is none, the manager is not there; one that comes later, on an object that
// is switched on only then, is found once it runs.
TEST(AdManagerLookup, AManagerThatComesAfterAMissedLookupIsFound) {
  Engine engine;
  EXPECT_FALSE(AdmobManager::Instance());
  EXPECT_FALSE(AdmobManager::Instance());
  Ref<GameObject> holder = GameObject::Create("AdmobManager");
  holder->SetActive(false);
  Ref<AdmobManager> ads = holder->AddComponent<AdmobManager>();
  EXPECT_FALSE(AdmobManager::Instance());  // an inactive object is not searched
  holder->SetActive(true);
  EXPECT_EQ(AdmobManager::Instance().Get(), ads.Get());
  GameObject::Destroy(holder);
  engine.Step();
  EXPECT_FALSE(AdmobManager::Instance());
}

TEST_F(AdManagerTest, FailedLoadsAreRetriedAfterTwoToSixtyFourSecondsAndASuccessResetsTheCount) {
  EXPECT_EQ(AdmobManager::Instance().Get(), ads_.Get());
  const float tolerance = 2 * engine_.FrameTime();
  // Interstitials: each failed load schedules the next load.
  for (float want : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 64.0f}) {
    service_->FinishInterstitialLoad(false);
    EXPECT_NEAR(UntilNext("load interstitial"), want, tolerance);
  }
  service_->FinishInterstitialLoad(true);
  EXPECT_EQ(ads_->interstitialRetryAttempt, 0);
  service_->FinishInterstitialLoad(false);
  EXPECT_NEAR(UntilNext("load interstitial"), 2.0f, tolerance);

  // Rewarded videos: each loss of availability asks the service again.
  for (float want : {2.0f, 4.0f, 8.0f}) {
    service_->SetRewardedAvailable(false);
    EXPECT_NEAR(UntilNext("rewarded available?"), want, tolerance);
  }
  service_->SetRewardedAvailable(true);
  EXPECT_EQ(ads_->rewardedRetryAttempt, 0);
}

TEST_F(AdManagerTest, ARewardOwedAfterAFailedShowIsGrantedOnceWhenAVideoIsAvailableAgain) {
  service_->SetRewardedAvailable(true);
  service_->outcomes = {ScriptedAdService::ShowOutcome::Fail};
  ads_->ShowRewardVideo(AdmobManager::RewardedVideoType::FreeGold);
  EXPECT_EQ(ads_->rewardedVideoType, AdmobManager::RewardedVideoType::FreeGold);
  EXPECT_EQ(screen_.rewards, 0);
  EXPECT_TRUE(ads_->isRewardedVideoAdShowFailedEvent);

  service_->SetRewardedAvailable(true);
  EXPECT_EQ(screen_.rewards, 1);
  service_->SetRewardedAvailable(true);
  ads_->RequestRewardedVideo(AdmobManager::RewardedVideoType::Other);
  EXPECT_EQ(screen_.rewards, 1) << "owed once";

  // A show that pays, after the owed one: one more reward, nothing owed.
  ads_->ShowRewardVideo(AdmobManager::RewardedVideoType::Respawn);
  EXPECT_EQ(screen_.rewards, 2);
  EXPECT_TRUE(ads_->isVideoRewarded);
  service_->SetRewardedAvailable(true);
  EXPECT_EQ(screen_.rewards, 2);
  EXPECT_EQ(service_->TimesOf("show rewarded").size(), 2u);
}

TEST_F(AdManagerTest, AdFreeRewardsGrantAtOnceAndAReadyLobbyOnlyGetsTheMessage) {
  struct Case {
    const char* name;
    int freeAds;
    bool available, lobbyReady;
    int rewards, popups, shows;
  } cases[] = {
      {"ad-free reward, no video, ready lobby", 1, false, true, 1, 0, 0},
      {"video, ready lobby", 0, true, true, 0, 1, 0},
      {"no video: asked for one", 0, false, false, 0, 0, 0},
      {"video shown", 0, true, false, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_ = RewardScreen();
    Config::FreeAdRemain = c.freeAds;
    lobby_->ready = c.lobbyReady;
    service_->SetRewardedAvailable(c.available);
    screen_.rewards = 0;  // an availability notice may pay nothing here; start the count after it
    size_t shows = service_->TimesOf("show rewarded").size();
    ads_->ShowRewardVideo(AdmobManager::RewardedVideoType::MoreEnegry);
    EXPECT_EQ(screen_.rewards, c.rewards);
    EXPECT_EQ(screen_.popups, c.popups);
    EXPECT_EQ(static_cast<int>(service_->TimesOf("show rewarded").size() - shows), c.shows);
    if (c.popups) {
      EXPECT_EQ(screen_.said, "Videos cannot be watched in a lobby") << "the text, not its key";
    }
  }
}

TEST_F(AdManagerTest, AnImpressionReportsRevenueToAnalyticsAndAttributionAndOneWithoutDataNothing) {
  auto backend = std::make_shared<RecordingAnalyticsBackend>(0);
  auto analytics = GameObject::Create("analytics")->AddComponent<KorvaneAnalytics>();
  analytics->backend = backend;
  engine_.RunFrames(3);

  service_->DeliverImpression(nullptr);
  AdImpressionData noRevenue{"net", "unit", "inst", "place", std::nullopt};
  service_->DeliverImpression(&noRevenue);
  AdImpressionData paid{"network_a", "rewarded_unit", "instance_1", "DefaultRewardedVideo", 0.0125};
  service_->DeliverImpression(&paid);
  engine_.RunFrames(2);

  auto events = backend->Events();
  ASSERT_EQ(events.size(), 2u);
  auto value = [](const RecordingAnalyticsBackend::Event& e, const std::string& name) {
    for (const auto& p : e.parameters)
      if (p.name == name) return std::get<std::string>(p.value);
    return std::string("(missing)");
  };
  EXPECT_EQ(events[0].name, "paid_ad_impression");
  EXPECT_EQ(value(events[0], "value"), "");
  EXPECT_EQ(value(events[1], "ad_platform"), "mediation");
  EXPECT_EQ(value(events[1], "ad_source"), "network_a");
  EXPECT_EQ(value(events[1], "ad_unit_name"), "rewarded_unit");
  EXPECT_EQ(value(events[1], "ad_format"), "instance_1");
  EXPECT_EQ(value(events[1], "currency"), "USD");
  EXPECT_EQ(value(events[1], "value"), "0.0125");
  std::vector<std::string> revenue;
  for (const auto& call : service_->Calls())
    if (call.what.rfind("revenue", 0) == 0) revenue.push_back(call.what);
  EXPECT_EQ(revenue, std::vector<std::string>{
                         "revenue attribution_source 0.0125 USD network_a rewarded_unit DefaultRewardedVideo"});

  // A video that opens logs the impression event on the main loop.
  service_->SetRewardedAvailable(true);
  ads_->ShowRewardVideo();
  engine_.Step();
  EXPECT_EQ(backend->Events().back().name, KorvaneAnalytics::EventName::AdImpression);
  Destroy(analytics->GetGameObject());
}

}  // namespace

namespace {

// A screen that asked for a video and is paid only by its own ticket.
class TicketScreen {
 public:
  int rewards = 0;
  AdmobManager::RewardTicket paid;
  void Rewarded(AdmobManager::RewardTicket ticket) {
    if (!ticket.IsFor(this)) return;
    ++rewards;
    paid = ticket;
  }
};

}  // namespace

TEST_F(AdManagerTest, AVideoShownForAScreenPaysThatScreenOnceAndNoOtherListener) {
  using Video = AdmobManager::RewardedVideoType;
  TicketScreen shop, detail;
  ads_->OnTicketRewarded.AddListener(Bind<&TicketScreen::Rewarded>(&shop));
  ads_->OnTicketRewarded.AddListener(Bind<&TicketScreen::Rewarded>(&detail));

  struct Case {
    const char* name;
    int freeAds;
    bool failFirst;  // the show fails, the reward is owed until a video is available again
    int shop, detail, everyone;
  } cases[] = {
      {"video shown", 0, false, 1, 0, 0},
      {"ad-free reward", 1, false, 1, 0, 0},
      {"owed after a failed show", 0, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shop.rewards = detail.rewards = screen_.rewards = 0;
    Config::FreeAdRemain = c.freeAds;
    service_->SetRewardedAvailable(true);
    if (c.failFirst) service_->outcomes = {ScriptedAdService::ShowOutcome::Fail};
    AdmobManager::RewardTicket ticket = ads_->ShowRewardVideoFor(Video::ReduceTimeBattleChest, &shop);
    EXPECT_EQ(ticket.kind, Video::ReduceTimeBattleChest);
    if (c.failFirst) {
      EXPECT_EQ(shop.rewards, 0);
      service_->SetRewardedAvailable(true);
    }
    // A repeated notice of the service pays nothing more.
    ads_->RewardedVideoRewarded("DefaultRewardedVideo");
    service_->SetRewardedAvailable(true);
    EXPECT_EQ(shop.rewards, c.shop);
    EXPECT_EQ(detail.rewards, c.detail);
    EXPECT_EQ(screen_.rewards, c.everyone);
    if (shop.rewards == 1) {
      EXPECT_EQ(shop.paid.id, ticket.id);
    }
  }
  Config::FreeAdRemain = 0;

  // Each show has its own ticket, paid to the screen that asked for that show.
  shop.rewards = 0;
  service_->SetRewardedAvailable(true);
  AdmobManager::RewardTicket ticket = ads_->ShowRewardVideoFor(Video::UnlockUpgrade, &detail);
  EXPECT_NE(ticket.id, shop.paid.id);
  EXPECT_EQ(shop.rewards, 0);
  EXPECT_EQ(detail.rewards, 1);
  EXPECT_EQ(detail.paid.kind, Video::UnlockUpgrade);

  // A show without a screen pays every listener of the old event, no ticket holder.
  detail.rewards = 0;
  service_->SetRewardedAvailable(true);
  ads_->ShowRewardVideo(Video::Other);
  EXPECT_EQ(screen_.rewards, 1);
  EXPECT_EQ(detail.rewards, 0);
  EXPECT_THROW(ads_->ShowRewardVideoFor(Video::Other, nullptr), std::invalid_argument);
}
