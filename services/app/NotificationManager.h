#pragma once
// Local notifications that call the player back while the app is in the background: energy full,
// the leaderboard reset, the starter-pack reminders, the end of weapon sales, the battle chests and
// the come-back reminders of the notification configuration. The data layer tells the manager the
// latest state; the pending reminder of that kind is cancelled at once and the new one scheduled
// when the app loses focus, pauses or quits (the leaderboard reminder as soon as its time is known).
// Every time is measured on the server clock.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/DateTime.h"
#include "base/LiveCount.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "engine/loop/Engine.h"

namespace Korvane {

// One notification for the device's service.
struct NotificationRequest {
  int32_t id = 0;
  double delaySeconds = 0;
  std::string title;
  std::string message;
  std::string ticker = "Notification with app icon";
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string smallIcon = "bell";
  float smallIconColor[4] = {0.0f, 0.5f, 0.0f, 1.0f};
  std::string largeIcon = "app_icon";
};

// The device's local-notification service: schedule a request, cancel the pending one of an id.
class NotificationScheduler {
 public:
  virtual ~NotificationScheduler() = default;
  virtual void Schedule(const NotificationRequest& request) = 0;
  virtual void Cancel(int32_t id) = 0;
};

// A headless device's service: it keeps the pending notifications by id and every call in order.
// Thread-safe.
class InMemoryNotificationScheduler final : public NotificationScheduler {
 public:
  struct Entry {
    bool schedule;  // false: a cancel
    int32_t id;
    double delaySeconds;
    std::string message;
  };
  void Schedule(const NotificationRequest& request) override;
  void Cancel(int32_t id) override;
  std::vector<Entry> Log() const;
  std::map<int32_t, NotificationRequest> Pending() const;
  void ClearLog();

 private:
  mutable std::mutex m_;
  std::vector<Entry> log_;
  std::map<int32_t, NotificationRequest> pending_;
};

// What the reminders read of the configuration and of the data manager.
class NotificationSources {
 public:
  virtual ~NotificationSources() = default;
  virtual Ref<ConfigData::Models::FeatureConfig> GetFeatureConfig() = 0;
  virtual Ref<ConfigData::Models::EnergyConfig> GetEnergyConfig() = 0;
  virtual Ref<ConfigData::Models::TopRewardConfig> GetTopRewardConfig() = 0;
  virtual Ref<ConfigData::Models::BattleChestItem> GetBattleChestItemById(int32_t id) = 0;
  // The player's extra energy capacity.
  virtual int32_t MoreEnery() = 0;
};

// The reminder texts: the catalogue's translation of each key, else its English text, else the key.
struct NtfMessage {
  static Str ntf_mes_1();
  static Str ntf_mes_2();
  static Str ntf_mes_3();
  static Str ntf_mes_4();
  static Str ntf_mes_5();
  static Str StarterPack_3hourstart();
  static Str StarterPack_day();
  static Str StarterPack_3hourend();
  static Str noti_sale_50();
  static Str noti_sale_30();
  static Str push_noti1();
  static Str push_noti2();
  // The text of a message id of the notification configuration ("ntf_mes_1" for any other id).
  static Str GetNtfMess(const Str& id);
};

class NotificationManager : public Component {
 public:
  static constexpr int32_t Ntf_Energy_Id = 1501;
  static constexpr int32_t Ntf_Leaderboard_Id = 2312;
  static constexpr int32_t Ntf_StarterPack_3HS = 23123;
  static constexpr int32_t Ntf_StarterPack_1D = 15019;
  static constexpr int32_t Ntf_StarterPack_3HE = 23129;
  static constexpr int32_t Ntf_BattleChest_Id = 15011;

  // The manager, found among the loaded objects when not yet known (at once none while no manager
  // is alive: the data manager asks on every battle-chest answer, and most scenes hold none).
  static Ref<NotificationManager> Instance();

  // Set before use.
  std::shared_ptr<NotificationScheduler> scheduler;
  std::shared_ptr<NotificationSources> sources;
  std::string productName = "Shorehold";

  double timeEnergyFull = 0;
  double timeLeaderboardReset = 0;
  DateTime endTime;
  List<Ref<ConfigData::Models::EventData>> weaponEvent;
  Ref<API::SharedData::Models::ResponseData::GetBattleChestResponseData> chestResponseData;

  bool IsPaused() const { return isPaused; }
  // True schedules the reminders; false does nothing more.
  void SetIsPaused(bool paused);
  // The app quits: the same as a pause.
  void OnApplicationQuit();

  // The callers' notices (any thread).
  void ShowEnergyCountDown(const Ref<API::SharedData::Models::ResponseData::GetEnergyResponseData>& energy);
  void ShowLeaderboardCountDown();
  void ShowStarterPackCountDown(const List<Ref<ConfigData::Models::EventData>>& events);
  void ShowWeaponEventCountDown(const List<Ref<ConfigData::Models::EventData>>& events);
  void ShowBattleChestCountDown(const Ref<API::SharedData::Models::ResponseData::GetBattleChestResponseData>& chests);

  // The come-back reminders of the notification configuration, in list order: each one's pending
  // notification is cancelled, and one is scheduled again unless its Minutes is 0. An empty
  // Message is given one drawn from the configuration's Messages.
  void ShowComeBackReminders(const Ref<ConfigData::Models::NotificationConfig>& config);

  // The weapon-sale reminder's id of an event.
  static int32_t WeaponEventId(const ConfigData::Models::EventData& event);

 protected:
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  static inline Ref<NotificationManager> _instance;
  LiveCount<NotificationManager> alive_;
  NotificationRequest Request(int32_t id, double delay, const Str& message) const;
  void QueueCancel(int32_t id);
  void QueueSchedule(const NotificationRequest& request);
  void ScheduleEnergy();
  void ScheduleStarterPack();
  void ScheduleWeaponSales();
  void ScheduleBattleChests();
  bool isPaused = false;
  std::mutex m_;  // endTime and the energy and leaderboard delays, written by callers' threads
};

}  // namespace Korvane
