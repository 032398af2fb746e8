// Local reminders on the frame clock over the in-memory notification service: the come-back
// reminders' order, what a pause schedules, and the leaderboard reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "framework/TimeManager.h"
#include "services/RequestResponeHandler.h"
#include "services/app/NotificationManager.h"

using namespace Korvane;
using namespace Korvane::ConfigData::Models;
using Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData;
using Korvane::API::SharedData::Models::ResponseData::GetEnergyResponseData;

namespace {

// The configuration and account values the reminders read, as a test sets them.
class Sources : public NotificationSources {
 public:
  Ref<FeatureConfig> feature = New<FeatureConfig>();
  Ref<EnergyConfig> energy = New<EnergyConfig>();
  Ref<TopRewardConfig> top;
  std::vector<Ref<BattleChestItem>> chests;
  int32_t more = 0;
  Ref<FeatureConfig> GetFeatureConfig() override { return feature; }
  Ref<EnergyConfig> GetEnergyConfig() override { return energy; }
  Ref<TopRewardConfig> GetTopRewardConfig() override { return top; }
  Ref<BattleChestItem> GetBattleChestItemById(int32_t id) override {
    for (const auto& c : chests)
      if (c->Id == id) return c;
    return nullptr;
  }
  int32_t MoreEnery() override { return more; }
};

// A Monday morning on both clocks.
const DateTime kNow = DateTime::ParseIso("2026-03-02T10:00:00Z");

class NotificationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject::Create("time")->AddComponent<TimeManager>();
    DeviceClock::Set(kNow);
    RequestResponeHandler::SetTime(kNow);
    sources_->feature->E_LPopupEnergy = true;
    sources_->feature->NtfEnerg = true;
    sources_->energy->Max = 8;
    sources_->energy->Time = 300;
    ntf_ = GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    ntf_->scheduler = scheduler_;
    ntf_->sources = sources_;
  }

  // The calls as "c<id>" and "s<id>@<seconds>".
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    for (const auto& e : scheduler_->Log())
      out.push_back(e.schedule ? "s" + std::to_string(e.id) + "@" + std::to_string(static_cast<long>(e.delaySeconds))
                               : "c" + std::to_string(e.id));
    return out;
  }
  // The calls of this frame's queue, then the server clock set back to the fixed instant.
  void Frame() {
    engine_.Step();
    RequestResponeHandler::SetTime(kNow);
  }

  Engine engine_;
  std::shared_ptr<InMemoryNotificationScheduler> scheduler_ = std::make_shared<InMemoryNotificationScheduler>();
  std::shared_ptr<Sources> sources_ = std::make_shared<Sources>();
  Ref<NotificationManager> ntf_;
};

Ref<EventData> Event(int32_t id, int32_t parentId, double hoursLeft, int32_t firstEffect = 50) {
  auto e = New<EventData>();
  e->Id = id;
  e->ParentId = parentId;
  e->TimeStart = kNow.AddHours(hoursLeft - 10);
  e->LifeTimeHour = 10;
  auto effect = New<RewardItem>();
  effect->QuantityMin = firstEffect;
  e->ItemEffects = NewList<Ref<RewardItem>>({effect});
  return e;
}

// Asked while there is none, the manager is not there (the battle-chest answers ask on every
// opening); one that comes later is found, and none once it is gone.
TEST(NotificationManagerLookup, AManagerThatComesAfterAMissedLookupIsFoundAndForgottenWhenDestroyed) {
  Engine engine;
  EXPECT_FALSE(NotificationManager::Instance());
  EXPECT_FALSE(NotificationManager::Instance());
  Ref<GameObject> holder = GameObject::Create("NotificationManager");
  Ref<NotificationManager> manager = holder->AddComponent<NotificationManager>();
  EXPECT_EQ(NotificationManager::Instance().Get(), manager.Get());
  GameObject::Destroy(holder);
  engine.Step();
  EXPECT_FALSE(NotificationManager::Instance());
}

TEST_F(NotificationManagerTest, ComeBackRemindersCancelEachIdFirstAndSkipTheOnesWithoutMinutes) {
  auto config = New<NotificationConfig>();
  config->Notifications = NewList<Ref<Notification>>({New<Notification>(1, Str(), Str("ntf_mes_3"), 10),
                                                      New<Notification>(2, Str(), Str("ntf_mes_2"), 0),
                                                      New<Notification>(3, Str(), Str(""), 30)});
  config->Messages = NewList<Str>({Str("ntf_mes_4")});
  config->Titles = NewList<Str>({Str("Come back")});
  ntf_->ShowComeBackReminders(config);
  EXPECT_TRUE(scheduler_->Log().empty()) << "queued to the main loop";
  Frame();
  EXPECT_EQ(Log(), (std::vector<std::string>{"c1", "s1@600", "c2", "c3", "s3@1800"}));
  auto pending = scheduler_->Pending();
  EXPECT_EQ(pending[1].message, "The energy is full!");
  EXPECT_EQ(pending[3].message, "The title of the fortified fortress is waiting for you!");
  EXPECT_EQ(pending[3].title, ntf_->productName);
  EXPECT_EQ((*config->Notifications)[2]->Title, Str("Come back")) << "a spare title for the record";
  EXPECT_EQ(pending[3].ticker, "Notification with app icon");
  EXPECT_EQ(pending[3].largeIcon, "app_icon");
  EXPECT_EQ(NtfMessage::GetNtfMess(Str("ntf_mes_9")), NtfMessage::ntf_mes_1());
  EXPECT_EQ(NtfMessage::GetNtfMess(Str()), NtfMessage::ntf_mes_1());
}

TEST_F(NotificationManagerTest, APauseSchedulesEachReminderFromTheLastStateItWasTold) {
  // Energy 7 of a cap of 8 + 2, 300 s per point, the next point in 120 s: 120 + 2 × 300.
  sources_->more = 2;
  ntf_->ShowEnergyCountDown(New<GetEnergyResponseData>(7, 0, kNow.AddSeconds(-180)));
  EXPECT_DOUBLE_EQ(ntf_->timeEnergyFull, 720);
  // A starter pack with 30 hours left: the last-day and last-three-hours reminders only.
  ntf_->ShowStarterPackCountDown(NewList<Ref<EventData>>({Event(1, 0, 30)}));
  // Weapon sales: 2 hours left at 30 % off; 40 minutes left gets nothing.
  ntf_->ShowWeaponEventCountDown(NewList<Ref<EventData>>({Event(7, 3, 2, 30), Event(8, 3, 40.0 / 60)}));
  // One ready chest and one still opening.
  auto kind = New<BattleChestItem>();
  kind->Id = 4;
  kind->LifeTimeHour = 3600;  // seconds
  sources_->chests = {kind};
  auto chests = New<GetBattleChestResponseData>();
  chests->Slot1 = New<BattleChestInfo>(4, 1, kNow.AddSeconds(-1000), true);
  chests->Slot2 = New<BattleChestInfo>(4, 1, kNow.AddSeconds(-4000), true);
  ntf_->ShowBattleChestCountDown(chests);
  Frame();
  EXPECT_EQ(Log(), (std::vector<std::string>{"c1501", "c23123", "c15019", "c23129", "c30007", "c30008", "c15011"}));

  scheduler_->ClearLog();
  ntf_->SetIsPaused(true);
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"s1501@720", "s15019@21600", "s23129@97200", "s30007@4500", "s15011@900"}));
  auto pending = scheduler_->Pending();
  EXPECT_EQ(pending[30007].message, "Last chance! Your 30% off is about to expire");
  EXPECT_EQ(pending[15011].message, "push_noti1");

  // Unpausing schedules nothing; only waiting chests: 900 s with the second text.
  scheduler_->ClearLog();
  ntf_->SetIsPaused(false);
  EXPECT_TRUE(Log().empty());
  chests = New<GetBattleChestResponseData>();
  chests->Slot3 = New<BattleChestInfo>(9, 1, kNow, false);
  ntf_->ShowBattleChestCountDown(chests);
  ntf_->ShowEnergyCountDown(New<GetEnergyResponseData>(10, 0, kNow));  // at the cap: cancelled, nothing due
  Frame();
  scheduler_->ClearLog();
  ntf_->SetIsPaused(true);
  EXPECT_EQ(scheduler_->Pending().count(1501), 0u);
  EXPECT_EQ(scheduler_->Pending()[15011].message, "push_noti2");
  EXPECT_EQ(Log().back(), "s15011@900");
}

TEST_F(NotificationManagerTest, TheLeaderboardResetIsScheduledAtOnceAndAnInvalidScheduleNever) {
  sources_->top = New<TopRewardConfig>();
  sources_->top->CronTrigger = Str("0 0 0 ? * MON");  // Mondays at midnight
  ntf_->ShowLeaderboardCountDown();
  Frame();
  // The next Monday midnight is 6 days and 14 hours away.
  EXPECT_EQ(Log(), (std::vector<std::string>{"c2312", "s2312@568800"}));
  EXPECT_EQ(scheduler_->Pending()[2312].message, "Rank points will be reset now.");

  scheduler_->ClearLog();
  sources_->top->CronTrigger = Str("not a schedule");
  ntf_->ShowLeaderboardCountDown();
  Frame();
  EXPECT_EQ(Log(), (std::vector<std::string>{"c2312"}));
  EXPECT_EQ(scheduler_->Pending().count(2312), 0u);
}

}  // namespace
