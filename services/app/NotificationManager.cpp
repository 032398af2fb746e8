/*
 * Works out when local notices are due and hands them to a NotificationScheduler. For energy, the
 * starter pack, weapon sales and battle chests, a Show method cancels the old notices and stores
 * fresh data, and SetIsPaused turns that data into requests when the app loses focus, pauses or
 * quits. The leaderboard and come-back reminders are queued directly by their Show methods. The
 * stored times are guarded by m_, whereas weaponEvent and chestResponseData are replaced in jobs
 * queued for the main thread.
 */
#include "services/app/NotificationManager.h"

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "base/Random.h"
#include "config/economy/CronExpression.h"
#include "config/helper/MetaTexts.h"
#include "engine/core/CountedLookup.h"
#include "framework/RandomStream.h"
#include "framework/TimeManager.h"
#include "services/RequestResponeHandler.h"
#include "services/SubscriptionBonus.h"

namespace Korvane {

using API::SharedData::Models::ResponseData::GetBattleChestResponseData;
using API::SharedData::Models::ResponseData::GetEnergyResponseData;
using ConfigData::Models::BattleChestInfo;
using ConfigData::Models::EventData;

// ---- the in-memory service ----

void InMemoryNotificationScheduler::Schedule(const NotificationRequest& request) {
  std::lock_guard lock(m_);
  log_.push_back({true, request.id, request.delaySeconds, request.message});
  // A second request under the same id replaces the pending one, while the log keeps both.
  pending_[request.id] = request;
}

void InMemoryNotificationScheduler::Cancel(int32_t id) {
  std::lock_guard lock(m_);
  // Logged even when nothing is pending under the id; the erase then has no effect.
  log_.push_back({false, id, 0, {}});
  pending_.erase(id);
}

std::vector<InMemoryNotificationScheduler::Entry> InMemoryNotificationScheduler::Log() const {
  std::lock_guard lock(m_);
  return log_;
}

std::map<int32_t, NotificationRequest> InMemoryNotificationScheduler::Pending() const {
  std::lock_guard lock(m_);
  return pending_;
}

void InMemoryNotificationScheduler::ClearLog() {
  std::lock_guard lock(m_);
  // Only the history goes; pending requests stay scheduled.
  log_.clear();
}

// ---- texts ----

namespace {

Str Text(const char* key, const char* english) {
  Str found = MetaTexts::GetI2(Str(key));
  // A lookup that gives back the key itself counts as missing, just like an empty one: "ntf_mes_3"
  // returned for "ntf_mes_3" yields the English text. With a null english the lookup's result is
  // passed on as it is.
  if (english && (found.IsNullOrEmpty() || found == key)) return Str(english);
  return found;
}

}  // namespace

Str NtfMessage::ntf_mes_1() { return Text("ntf_mes_1", "Enter the battle and win victory right now"); }
Str NtfMessage::ntf_mes_2() { return Text("ntf_mes_2", "There are rewards for you!"); }
Str NtfMessage::ntf_mes_3() { return Text("ntf_mes_3", "The energy is full!"); }
Str NtfMessage::ntf_mes_4() { return Text("ntf_mes_4", "The title of the fortified fortress is waiting for you!"); }
Str NtfMessage::ntf_mes_5() { return Text("ntf_mes_5", "Rank points will be reset now."); }
Str NtfMessage::StarterPack_3hourstart() {
  return Text("code_PopupContent_StarterPack_firstday",
              "Starter Packs are available with many attractive gifts. Don't miss it!");
}
Str NtfMessage::StarterPack_day() {
  return Text("code_PopupContent_StarterPack_day",
              "Last day to own the Starter Pack. Don't miss this unique opportunity!");
}
Str NtfMessage::StarterPack_3hourend() {
  return Text("code_PopupContent_StarterPack_hour",
              "Last chance, hunt for great deals from the Starter Pack. Only 3 hour left");
}
Str NtfMessage::noti_sale_50() {
  return Text("noti_sale_50", "Hurry up! 50% sale off on weapons only 45 minutes left");
}
Str NtfMessage::noti_sale_30() { return Text("noti_sale_30", "Last chance! Your 30% off is about to expire"); }
// The catalogue alone supplies these two.
Str NtfMessage::push_noti1() { return Text("push_noti1", nullptr); }
Str NtfMessage::push_noti2() { return Text("push_noti2", nullptr); }

Str NtfMessage::GetNtfMess(const Str& id) {
  if (id == "ntf_mes_2") return ntf_mes_2();
  if (id == "ntf_mes_3") return ntf_mes_3();
  if (id == "ntf_mes_4") return ntf_mes_4();
  // Any other id, "ntf_mes_5" included, gets the first message.
  return ntf_mes_1();
}

// ---- the manager ----

Ref<NotificationManager> NotificationManager::Instance() {
  // The found object is cached until its own OnDestroy clears the reference; the next call then
  // searches again.
  if (!_instance) _instance = FindCountedObjectOfType<NotificationManager>();
  return _instance;
}

void NotificationManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

// Cancelling and scheduling both use this formula, so they meet on the same id. Id 12 under
// ParentId 3 gives 30012; ids stay distinct as long as Id lies between 0 and 9999.
int32_t NotificationManager::WeaponEventId(const EventData& event) { return event.Id + event.ParentId * 10000; }

NotificationRequest NotificationManager::Request(int32_t id, double delay, const Str& message) const {
  NotificationRequest request;
  request.id = id;
  request.delaySeconds = delay;
  request.title = productName;
  request.message = message.ValueOr("");
  return request;
}

void NotificationManager::QueueCancel(int32_t id) {
  // The job captures the scheduler and not the manager, so it can still run after the manager is
  // destroyed.
  std::shared_ptr<NotificationScheduler> target = scheduler;
  if (!target) return;
  TimeManager::ExecuteOnMainThread([target, id] { target->Cancel(id); });
}

void NotificationManager::QueueSchedule(const NotificationRequest& request) {
  std::shared_ptr<NotificationScheduler> target = scheduler;
  if (!target) return;
  TimeManager::ExecuteOnMainThread([target, request] { target->Schedule(request); });
}

// Losing focus, pausing and quitting may follow one another, so the Schedule methods can run
// several times for one departure. They reuse the same ids each time.
void NotificationManager::OnApplicationFocus(bool focused) { SetIsPaused(!focused); }
void NotificationManager::OnApplicationPause(bool paused) { SetIsPaused(paused); }
void NotificationManager::OnApplicationQuit() { SetIsPaused(true); }

void NotificationManager::SetIsPaused(bool paused) {
  isPaused = paused;
  // Coming back only resets the flag; pending notices are cancelled later, by the Show methods,
  // when new data arrives.
  if (!paused || !scheduler) return;
  // These four call the scheduler directly and not through the main-thread queue, so their
  // requests are placed before the application callback returns.
  ScheduleEnergy();
  ScheduleStarterPack();
  ScheduleWeaponSales();
  ScheduleBattleChests();
}

// ---- energy ----

void NotificationManager::ShowEnergyCountDown(const Ref<GetEnergyResponseData>& energy) {
  try {
    auto feature = sources ? sources->GetFeatureConfig() : nullptr;
    // With either switch off the method leaves both the pending notice and the stored delay alone.
    if (!feature || !feature->E_LPopupEnergy || !feature->NtfEnerg) return;
    QueueCancel(Ntf_Energy_Id);
    auto config = sources->GetEnergyConfig();
    if (!config) return;
    const int64_t cap = EnergyCap(config, sources->MoreEnery());
    // Zero stands for "already full": ScheduleEnergy places no notice for it.
    double delay = 0;
    if (energy->Amount < cap) {
      DateTime next = energy->LastTimeGetEnergy.AddSeconds(config->Time);
      // Time until the next unit, plus a full interval for each unit after that one. With 7 of 10
      // units, an interval of 300 seconds and the last gain 100 seconds ago, that is 200 + (10 - 7
      // - 1) * 300 = 800 seconds.
      delay = (next - RequestResponeHandler::UtcNow()).TotalSeconds() +
              static_cast<double>(cap - energy->Amount - 1) * config->Time;
    }
    std::lock_guard lock(m_);
    timeEnergyFull = delay;
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("NotificationManager.ShowEnergyCountDown: ") + e.what());
  }
}

void NotificationManager::ScheduleEnergy() {
  try {
    double delay;
    {
      // The value is copied out so that the scheduler is not called with m_ held.
      std::lock_guard lock(m_);
      delay = timeEnergyFull;
    }
    // The delay as computed at the last energy update.
    if (delay != 0) scheduler->Schedule(Request(Ntf_Energy_Id, delay, NtfMessage::ntf_mes_3()));
  } catch (const std::exception&) {
  }
}

// ---- leaderboard ----

void NotificationManager::ShowLeaderboardCountDown() {
  // Queued ahead of the new request under the same id. The two must run in that order, or the
  // cancel would remove the fresh notice.
  QueueCancel(Ntf_Leaderboard_Id);
  auto config = sources ? sources->GetTopRewardConfig() : nullptr;
  if (!config) return;
  // The return after a success ends the loop. If all three attempts throw before the delay is
  // stored, no new notice is queued and the earlier timeLeaderboardReset remains.
  for (int attempt = 0; attempt < 3; ++attempt) {
    try {
      std::optional<DateTime> next = CronExpression::TryGetNextOccurrence(config->CronTrigger, DateTime::UtcNow());
      // Thrown only to reach the catch below, so a schedule without a next occurrence counts as a
      // failed attempt.
      if (!next) throw FormatError("the reset schedule has no next occurrence");
      // The occurrence read on the device's clock, less the server's universal time, as plain
      // readings: the device's offset from universal time stays in the delay.
      DateTime probe = DateTime::UtcNow().WithKind(DateTimeKind::Local);
      TimeSpan offset = probe - probe.ToUniversalTime();
      DateTime local = next->Add(offset);
      double delay = (local.WithKind(DateTimeKind::Unspecified) - RequestResponeHandler::UtcNow()).TotalSeconds();
      {
        std::lock_guard lock(m_);
        timeLeaderboardReset = delay;
      }
      if (delay != 0) QueueSchedule(Request(Ntf_Leaderboard_Id, delay, NtfMessage::ntf_mes_5()));
      return;
    } catch (const std::exception&) {
      // Tried again, three times in all.
    }
  }
}

// ---- starter pack ----

void NotificationManager::ShowStarterPackCountDown(const List<Ref<EventData>>& events) {
  // The three notices are withdrawn whatever the list holds, so an empty list still cancels them.
  QueueCancel(Ntf_StarterPack_3HS);
  QueueCancel(Ntf_StarterPack_1D);
  QueueCancel(Ntf_StarterPack_3HE);
  try {
    // Only the first event sets the end; at() throws on an empty list, which leads to the catch
    // below.
    const Ref<EventData>& first = events->at(0);
    DateTime end = first->TimeStart.AddHours(first->LifeTimeHour);
    std::lock_guard lock(m_);
    endTime = end;
  } catch (const std::exception&) {
    // An empty list leaves the end as it was.
  }
}

void NotificationManager::ScheduleStarterPack() {
  try {
    DateTime end;
    {
      std::lock_guard lock(m_);
      end = endTime;
    }
    double left = (end - RequestResponeHandler::UtcNow()).TotalSeconds();
    // The limits are 69, 24 and 3 hours before the end, and a notice whose moment has passed is
    // left out. With 72 hours (259200 seconds) left, the three come after 10800, 172800 and 248400
    // seconds. With 50000 seconds left only the last is placed, after 39200, and past the end
    // there is none.
    if (left > 248400)
      scheduler->Schedule(Request(Ntf_StarterPack_3HS, left - 248400, NtfMessage::StarterPack_3hourstart()));
    if (left > 86400) scheduler->Schedule(Request(Ntf_StarterPack_1D, left - 86400, NtfMessage::StarterPack_day()));
    if (left > 10800)
      scheduler->Schedule(Request(Ntf_StarterPack_3HE, left - 10800, NtfMessage::StarterPack_3hourend()));
  } catch (const std::exception&) {
  }
}

// ---- weapon sales ----

void NotificationManager::ShowWeaponEventCountDown(const List<Ref<EventData>>& events) {
  Ref<NotificationManager> self = SelfRef(this);
  std::shared_ptr<NotificationScheduler> target = scheduler;
  TimeManager::ExecuteOnMainThread([this, self, target, events] {
    if (self.IsNull()) return;
    if (IsDestroyed()) return;
    // Assigned inside the queued job because ScheduleWeaponSales reads the list without a lock. A
    // null list is stored as well and makes that method return at once.
    weaponEvent = events;
    if (!events || !target) return;
    for (const Ref<EventData>& event : *events)
      if (event) target->Cancel(WeaponEventId(*event));
  });
}

void NotificationManager::ScheduleWeaponSales() {
  if (!weaponEvent) return;
  try {
    DateTime now = RequestResponeHandler::UtcNow();
    for (const Ref<EventData>& event : *weaponEvent) {
      double left = (event->TimeStart.AddHours(event->LifeTimeHour) - now).TotalSeconds();
      // The notice comes 45 minutes before the sale ends: with 3600 seconds left it is due in 900.
      // A sale with 45 minutes or less to go gets none.
      if (left <= 2700) continue;
      // The first effect alone picks the text: exactly 30 takes the 30% message and any other
      // value the 50% one. An event without effects makes at() throw.
      bool thirty = event->ItemEffects->at(0)->QuantityMin == 30;
      scheduler->Schedule(Request(WeaponEventId(*event), left - 2700,
                                  thirty ? NtfMessage::noti_sale_30() : NtfMessage::noti_sale_50()));
    }
  } catch (const std::exception&) {
    // The first failure ends the loop.
  }
}

// ---- battle chests ----

void NotificationManager::ShowBattleChestCountDown(const Ref<GetBattleChestResponseData>& chests) {
  Ref<NotificationManager> self = SelfRef(this);
  std::shared_ptr<NotificationScheduler> target = scheduler;
  TimeManager::ExecuteOnMainThread([this, self, target, chests] {
    if (self.IsNull()) return;
    if (IsDestroyed()) return;
    // Replaced on the main thread for the same reason as the weapon list: ScheduleBattleChests
    // reads it unlocked.
    chestResponseData = chests;
    if (target) target->Cancel(Ntf_BattleChest_Id);
  });
}

void NotificationManager::ScheduleBattleChests() {
  if (!chestResponseData) return;
  try {
    enum class State { Empty, Waiting, Ready, Opening };
    DateTime now = RequestResponeHandler::UtcNow();
    bool anyReady = false, anyWaiting = false;
    std::optional<int64_t> firstOpening;
    for (const Ref<BattleChestInfo>& slot :
         {chestResponseData->Slot1, chestResponseData->Slot2, chestResponseData->Slot3, chestResponseData->Slot4}) {
      // Stays Empty for a missing slot, an amount of 0, or an opened chest whose kind is unknown,
      // so none of these leads to a notice.
      State state = State::Empty;
      int64_t left = 0;
      if (slot && slot->Amount > 0) {
        if (!slot->IsOpen) {
          state = State::Waiting;
        } else if (auto kind = sources ? sources->GetBattleChestItemById(slot->Id) : nullptr) {
          // The kind's opening time is a number of seconds.
          double remaining = (slot->GetTime.AddSeconds(kind->LifeTimeHour) - now).TotalSeconds();
          if (remaining <= 0) {
            state = State::Ready;
          } else {
            state = State::Opening;
            // Whole seconds, cut towards zero: 0.4 seconds remaining is still Opening but gives 0,
            // which the test for at least 1 below turns away.
            left = static_cast<int64_t>(std::trunc(remaining));
          }
        }
      }
      anyReady |= state == State::Ready;
      anyWaiting |= state == State::Waiting;
      // Keeps the first opening chest in slot order: 5000 seconds in Slot1 are used even if Slot2
      // needs only 600.
      if (state == State::Opening && !firstOpening) firstOpening = left;
    }
    // All chests share one id, so a single notice is chosen: a ready chest goes first, then an
    // opening one, then one still waiting to be opened. Ready and waiting chests are announced
    // after a fixed 900 seconds, an opening one when its time is up.
    if (anyReady)
      scheduler->Schedule(Request(Ntf_BattleChest_Id, 900, NtfMessage::push_noti1()));
    else if (firstOpening && *firstOpening >= 1)
      scheduler->Schedule(Request(Ntf_BattleChest_Id, static_cast<double>(*firstOpening), NtfMessage::push_noti1()));
    else if (anyWaiting)
      scheduler->Schedule(Request(Ntf_BattleChest_Id, 900, NtfMessage::push_noti2()));
  } catch (const std::exception&) {
  }
}

// ---- come-back reminders ----

void NotificationManager::ShowComeBackReminders(const Ref<ConfigData::Models::NotificationConfig>& config) {
  if (!config || !config->Notifications || config->Notifications->empty()) return;
  try {
    for (const auto& notification : *config->Notifications) {
      // Cancelled before the minutes are looked at, so setting an entry to 0 minutes withdraws its
      // earlier notice.
      QueueCancel(notification->Id);
      if (notification->Minutes == 0) continue;
      if (notification->Message.IsNullOrEmpty()) {
        const auto& messages = *config->Messages;
        // The pick is written into the loaded record, so a later call with the same config keeps
        // this message instead of drawing again. An empty list makes at() throw, which ends the
        // loop for the remaining entries too.
        notification->Message = messages.at(RandomStream::Shared().Range(0, static_cast<int>(messages.size())));
      }
      // A notification without a title of its own takes a spare one; the scheduled notice still
      // shows the product name, so this only completes the loaded record.
      if (notification->Title.IsNullOrEmpty() && config->Titles && !config->Titles->empty()) {
        const auto& titles = *config->Titles;
        notification->Title = titles.at(RandomStream::Shared().Range(0, static_cast<int>(titles.size())));
      }
      // The message is used as an id for GetNtfMess, not shown as it stands, so a text that is not
      // one of the known ids comes out as the first message. Minutes become seconds: 30 gives
      // 1800.
      QueueSchedule(
          Request(notification->Id, notification->Minutes * 60.0, NtfMessage::GetNtfMess(notification->Message)));
    }
  } catch (const std::exception&) {
    // Any failure ends the loop.
  }
}

}  // namespace Korvane
