#pragma once
// The one entry point through which the game reports player behaviour to the analytics back end:
// a fixed vocabulary of event and parameter names, screen views, the end of each battle. It also
// starts push messaging and hands its registration token to the install-attribution back end.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "base/Base.h"
#include "engine/loop/Engine.h"

// A named value of an event: text or a 64-bit integer.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t> value;
};

// The analytics, push-messaging and install-attribution back ends as this system needs them.
// CheckAndFixDependencies runs on a worker; the others on the main loop, except LogEvent, which
// any thread may call.
class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  // The back end's availability; 0 means available.
  virtual int32_t CheckAndFixDependencies() = 0;
  virtual void SetLogLevelAssertionsOnly() = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  // Push messaging: subscribe to a topic, ask the notification permission.
  virtual void SubscribeTopic(const std::string& topic) = 0;
  virtual void RequestNotificationPermission() = 0;
  // The install-attribution back end's device token for push messages.
  virtual void SetAttributionPushToken(const std::string& token) = 0;
};

// A headless device's back end: it keeps every call, in order. Thread-safe.
class RecordingAnalyticsBackend final : public AnalyticsBackend {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  explicit RecordingAnalyticsBackend(int32_t status = 0) : status_(status) {}

  int32_t CheckAndFixDependencies() override { return status_; }
  void SetLogLevelAssertionsOnly() override { Note("log level: assert"); }
  void SetAnalyticsCollectionEnabled(bool enabled) override { Note(enabled ? "collection on" : "collection off"); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    Note("user property " + name + "=" + value);
  }
  void SetUserId(const std::string& id) override { Note("user id " + id); }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SubscribeTopic(const std::string& topic) override { Note("subscribe '" + topic + "'"); }
  void RequestNotificationPermission() override { Note("notification permission"); }
  void SetAttributionPushToken(const std::string& token) override { Note("push token " + token); }

  std::vector<Event> Events() const;
  // The calls other than events, as short texts.
  std::vector<std::string> Calls() const;

 private:
  void Note(std::string call);
  int32_t status_;
  mutable std::mutex m_;
  std::vector<Event> events_;
  std::vector<std::string> calls_;
};

class KorvaneAnalytics : public Component {
 public:
  struct EventName {
    static constexpr const char* MainToArsenal = "btn_main_to_arsenal";
    static constexpr const char* MainToPlay = "btn_main_to_play";
    static constexpr const char* MainToPurchase = "btn_main_to_purchase";
    static constexpr const char* MainFreeGold = "btn_main_free_gold";
    static constexpr const char* MainProfile = "btn_main_profile";
    static constexpr const char* MainLeaderboard = "btn_main_leaderboard";
    static constexpr const char* MainFriend = "btn_main_friend";
    static constexpr const char* MainChat = "btn_main_chat";
    static constexpr const char* MainInvite = "btn_main_invite";
    static constexpr const char* MainQuest = "btn_main_quest";
    static constexpr const char* MainMail = "btn_main_mail";
    static constexpr const char* ShopCashPurchased = "btn_cash_purchased";
    static constexpr const char* ShopCashClick = "btn_cash_click";
    static constexpr const char* ShopGoldClick = "btn_gold_click";
    static constexpr const char* ShopPackClick = "btn_pack_click";
    static constexpr const char* ShopExpClick = "btn_exp_click";
    static constexpr const char* ShopSubClick = "btn_sub_click";
    static constexpr const char* ArsenalGunClick = "btn_gun_click";
    static constexpr const char* ArsenalGunUpgrade = "btn_gun_upgrade";
    static constexpr const char* ArsenalTrevasko1Upgrade = "btn_trevasko1_upgrade";
    static constexpr const char* ArsenalTrevasko2Upgrade = "btn_trevasko2_upgrade";
    static constexpr const char* ArsenalTrevasko3Upgrade = "btn_trevasko3_upgrade";
    static constexpr const char* ArsenalZD1Upgrade = "btn_zd1_upgrade";
    static constexpr const char* ArsenalZD2Upgrade = "btn_zd2_upgrade";
    static constexpr const char* ArsenalArmorClick = "btn_armor_click";
    static constexpr const char* ArsenalArmorUpgrade = "btn_armor_upgrade";
    static constexpr const char* ArsenalGunPurchased = "btn_gun_purchased";
    static constexpr const char* ArsenalTrevasko1Purchased = "btn_trevasko1_purchased";
    static constexpr const char* ArsenalTrevasko2Purchased = "btn_trevasko2_purchased";
    static constexpr const char* ArsenalTrevasko3Purchased = "btn_trevasko3_purchased";
    static constexpr const char* ArsenalZD1Purchased = "btn_zd1_purchased";
    static constexpr const char* ArsenalZD2Purchased = "btn_zd2_purchased";
    static constexpr const char* ArsenalArmorPurchased = "btn_armor_purchased";
    static constexpr const char* ArsenalBoosterClick = "btn_booster_click";
    static constexpr const char* ArsenalBoosterPurchased = "btn_booster_purchased";
    static constexpr const char* ArsenalUpgradeByAds = "btn_upgrade_by_ads";
    static constexpr const char* ArsenalUpgradeBuyMoney = "btn_upgrade_by_money";
    static constexpr const char* ArsenalTurretClick = "btn_turret_click";
    static constexpr const char* ArsenalTurretPurchased = "btn_turret_purchased";
    static constexpr const char* ArsenalTurretUpgrade = "btn_turret_upgrade";
    static constexpr const char* ArsenalSupporterUpgrade = "btn_supporter_upgrade";
    static constexpr const char* JoinedRoom = "joined_room";
    static constexpr const char* KillPlayer = "kill_player";
    static constexpr const char* KillBot = "kill_bot";
    static constexpr const char* ShootOnTarget = "shoot_on_target";
    static constexpr const char* ShootWallOnTarget = "shoot_wall_on_target";
    static constexpr const char* UseTeleport = "use_teleport";
    static constexpr const char* UsePointer = "use_pointer";
    static constexpr const char* UseHealthKit = "use_health_kit";
    static constexpr const char* UseBandage = "use_bandage";
    static constexpr const char* UseThermal = "use_thermal";
    static constexpr const char* PickupPointer = "pickup_pointer";
    static constexpr const char* PickupThermal = "pickup_thermal";
    static constexpr const char* PickupHealth = "pickup_health";
    static constexpr const char* PickupCash = "pickup_cash";
    static constexpr const char* CashDrop = "cash_drop";
    static constexpr const char* QuitGame = "btn_battle_quit";
    static constexpr const char* DoubleReward = "btn_x2_reward";
    static constexpr const char* EndGamePVP = "game_end_pvp";
    static constexpr const char* EndGamePVE = "game_end_pve";
    static constexpr const char* EndGame = "game_end";
    static constexpr const char* UseRepairKit = "use_repair_kit";
    static constexpr const char* UseArmyKit = "use_army_kit";
    static constexpr const char* UseHelicopterKit = "use_helicopter_kit";
    static constexpr const char* UseNapalmKit = "use_napalm_kit";
    static constexpr const char* PlayWithFriend = "play_with_friend";
    static constexpr const char* LobbyToPlay = "btn_lobby_to_play";
    static constexpr const char* LobbyToArsenal = "btn_lobby_to_arsenal";
    static constexpr const char* AdClick = "ad_click";
    static constexpr const char* AdImpression = "ad_impression";
    // One trailing blank: a different event from ArsenalUpgradeByAds.
    static constexpr const char* UpgradeByAd = "btn_upgrade_by_ads ";
  };

  struct ParameterName {
    static constexpr const char* CashId = "cash_id";
    static constexpr const char* ItemName = "item_name";
    static constexpr const char* GunName = "gun_name";
    static constexpr const char* GunAttribute = "gun_attribute";
    static constexpr const char* ArmorName = "armor_name";
    static constexpr const char* ArmorAttribute = "armor_attribute";
    static constexpr const char* TurretName = "turret_name";
    static constexpr const char* TurretAttribute = "turret_attribute";
    static constexpr const char* BoosterName = "booster_name";
    static constexpr const char* BodyPart = "body_part";
    static constexpr const char* ThermalTime = "thermal_time";
    static constexpr const char* HealthRestorePickup = "health_restore_pickup";
    static constexpr const char* Rank = "rank";
    static constexpr const char* GameTime = "game_time";
    static constexpr const char* Level = "_player_level_";
    static constexpr const char* ModeType = "mode_type";
    static constexpr const char* ModeLevel = "mode_level";
    static constexpr const char* Win = "game_win";
    static constexpr const char* Lose = "game_lose";
    static constexpr const char* PlayerLevel = "level_";
    static constexpr const char* SceneManagement = "scenemanagement";
  };

  // The event of every scene load.
  static constexpr const char* kScreenView = "ScreenView";
  // The back end's status for "unavailable for another cause", held until it answers.
  static constexpr int32_t kUnavailableOther = 7;

  // The one registered, or empty.
  static inline Ref<KorvaneAnalytics> Instance;

  // Set before the first frame.
  std::shared_ptr<AnalyticsBackend> backend;
  bool useDebug = true;
  std::atomic<int32_t> dependencyStatus{kUnavailableOther};
  float timeStartGame = 0;

  // Logs the event when the back end is available; failures are logged, never thrown.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) noexcept;
  // A battle starts: JoinedRoom, and the play clock starts.
  void GameStart();
  // A battle ends: EndGamePVE or EndGamePVP with the whole minutes played.
  void GameEnd(bool playerDie);

  // Push messaging's notices: a message (only logged) and the registration token.
  void OnMessageReceived(const std::string& title, const std::string& body);
  void OnTokenReceived(const std::string& token);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnDependencies(int32_t status);
  void InitializeBackend();
  int sceneLoadedId_ = 0;
  bool registered_ = false;
};
