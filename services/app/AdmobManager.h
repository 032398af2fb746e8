#pragma once
// The single front of the game's advertising: rewarded videos watched for a reward and
// interstitials between rounds, over an ads-mediation service; it raises its own events for the
// screens, reports ad revenue to analytics and install attribution, and retries lost loads with a
// backoff of 2, 4, 8 ... 64 seconds of game time.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/LiveCount.h"
#include "engine/loop/Engine.h"
#include "framework/TED_VoidMessage.h"

// One paid impression as the mediation service reports it.
struct AdImpressionData {
  std::string adNetwork;
  std::string adUnit;
  std::string instanceName;
  std::string placement;
  std::optional<double> revenue;  // in USD
};

// The notices of the mediation service, delivered to the manager.
class AdServiceNotices {
 public:
  virtual ~AdServiceNotices() = default;
  virtual void RewardedVideoOpened() = 0;
  virtual void RewardedVideoClosed() = 0;
  virtual void RewardedVideoAvailabilityChanged(bool available) = 0;
  virtual void RewardedVideoStarted() = 0;
  virtual void RewardedVideoEnded() = 0;
  virtual void RewardedVideoClicked() = 0;
  virtual void RewardedVideoRewarded(const std::string& placement) = 0;
  virtual void RewardedVideoShowFailed() = 0;
  virtual void InterstitialReady() = 0;
  virtual void InterstitialLoadFailed() = 0;
  virtual void InterstitialShowSucceeded() = 0;
  virtual void InterstitialShowFailed() = 0;
  virtual void InterstitialClicked() = 0;
  virtual void InterstitialOpened() = 0;
  virtual void InterstitialClosed() = 0;
  // Null when the service has no data for the impression.
  virtual void ImpressionDataReady(const AdImpressionData* data) = 0;
};

// What the manager needs of the ads-mediation service, its ad-quality module and the
// install-attribution service.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void SetClientSideCallbacks(bool enabled) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // Starts the service for rewarded videos and interstitials.
  virtual void Init(const std::string& appKey) = 0;
  // null stops the notices.
  virtual void SetNotices(AdServiceNotices* notices) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  // Ad quality: true when it started.
  virtual bool InitAdQuality(const std::string& appKey, const std::string& userId) = 0;
  // Install attribution: production, logs suppressed, sending in the background, sharing with
  // partners on.
  virtual void StartAttribution(const std::string& appToken) = 0;
  virtual void TrackAdRevenue(const std::string& source, double amount, const std::string& currency,
                              const std::string& network, const std::string& unit, const std::string& placement) = 0;
};

// The headless device's ad service: availability and readiness are set by whoever drives it (a
// test, a demo); a show answers by script with the reward or a failure. Every call is recorded with
// the game time. Notices are delivered on the calling thread.
class ScriptedAdService final : public AdService {
 public:
  enum class ShowOutcome : uint8_t { Reward, Fail };
  struct Call {
    std::string what;
    float time;
  };

  // How the next shows end (Reward when the list is empty).
  std::vector<ShowOutcome> outcomes;
  bool interstitialReady = false;

  // Changes the availability and tells the manager.
  void SetRewardedAvailable(bool available);
  // The interstitial load ends: ready or failed.
  void FinishInterstitialLoad(bool ready);
  void DeliverImpression(const AdImpressionData* data);

  std::vector<Call> Calls() const;
  // The times of the calls named `what`.
  std::vector<float> TimesOf(const std::string& what) const;

  void SetClientSideCallbacks(bool enabled) override;
  void SetUserId(const std::string& userId) override;
  void Init(const std::string& appKey) override;
  void SetNotices(AdServiceNotices* notices) override { notices_ = notices; }
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  void OnApplicationPause(bool paused) override;
  bool InitAdQuality(const std::string& appKey, const std::string& userId) override;
  void StartAttribution(const std::string& appToken) override;
  void TrackAdRevenue(const std::string& source, double amount, const std::string& currency, const std::string& network,
                      const std::string& unit, const std::string& placement) override;

 private:
  void Note(std::string what);
  AdServiceNotices* notices_ = nullptr;
  bool rewardedAvailable_ = false;
  mutable std::mutex m_;
  std::vector<Call> calls_;
};

// Whether the local player is a non-host member of a ready lobby room of more than one member
// (the realtime hub's state).
class LobbyReadiness {
 public:
  virtual ~LobbyReadiness() = default;
  virtual bool IsMemberAndReady() = 0;
};

class AdmobManager : public Component, public AdServiceNotices {
 public:
  enum class RewardedVideoType : uint8_t {
    Respawn = 0,
    EndGame = 1,
    Monetization = 2,
    UnlockDailyQuest = 3,
    MoreBzk = 4,
    MoreRepairkit = 5,
    MoreEnegry = 6,
    MoreAirdrop = 7,
    MoreInfantry = 8,
    MoreHelicopter = 9,
    MoreNapalm = 10,
    ClaimDailyGift = 11,
    UnlockUpgrade = 12,
    ReduceTimeBattleChest = 13,
    FreeGold = 14,
    Other = 15,
  };
  enum class InterstitialType : uint8_t {
    EndRound = 0,
    EndGame = 1,
    MoreBzk = 2,
    MoreRepairkit = 3,
    MoreAirdrop = 4,
    MoreInfantry = 5,
    MoreHelicopter = 6,
    MoreNapalm = 7,
  };
  // One requested video. Its reward is announced once, with the ticket; a listener takes it only
  // when it is the requester (the announcement can come before ShowRewardVideoFor returns, when an
  // ad-free reward is left).
  struct RewardTicket {
    uint64_t id = 0;
    RewardedVideoType kind = RewardedVideoType::Other;
    const void* requester = nullptr;
    bool IsFor(const void* screen) const { return screen != nullptr && requester == screen; }
  };
  using VideoAction = VelmorFW::EventDriven::TED_VoidMessage<>;
  using InterstitialAction = VelmorFW::EventDriven::TED_VoidMessage<>;

  // Settings of the build (never logged).
  struct Settings {
    std::string appKey;             // the mediation app key, also the ad-quality module's
    std::string attributionToken;   // the install-attribution app token
    std::string adPlatform;         // the mediation platform's name, for revenue reports
    std::string attributionSource;  // the attribution service's source name for that platform
  };

  // The manager, found among the loaded objects when not yet known.
  static Ref<AdmobManager> Instance();

  // Set before the first frame.
  std::shared_ptr<AdService> service;
  std::shared_ptr<LobbyReadiness> lobby;
  Settings settings;

  VideoAction OnVideoRequest, OnVideoLoaded, OnVideoFailedToLoad, OnVideoRewarded, OnRewardedVideoAdShowFailedEvent,
      OnRewardedAdOpening, OnVideoClosed;
  InterstitialAction OnInterstitialRequest, OnInterstitialLoaded, OnInterstitialFailedToLoad, OnInterstitialClosed,
      OnInterstitialShowSucceeded, OnInterstitialShowFailed, OnInterstitialOpened;
  // The reward of a video shown through ShowRewardVideoFor, once; OnVideoRewarded then stays quiet,
  // so one video never pays every listening screen.
  VelmorFW::EventDriven::TED_VoidMessage<RewardTicket> OnTicketRewarded;
  // An OK dialog with that text (the router links it).
  VelmorFW::EventDriven::TED_VoidMessage<Str> ShowPopupOk;

  bool isRewardedVideoAdShowFailedEvent = false;
  bool isVideoLoaded = false;
  bool isVideoRewarded = false;
  InterstitialType interstitialType = InterstitialType::EndRound;
  RewardedVideoType rewardedVideoType = RewardedVideoType::Other;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;

  void RequestRewardedVideo(RewardedVideoType kind);
  bool RewardVideoIsLoaded();
  // A video whose reward goes to every OnVideoRewarded listener.
  void ShowRewardVideo(RewardedVideoType kind = RewardedVideoType::Other);
  // A video whose reward goes only to `requester`, by the returned ticket (a null requester is refused).
  RewardTicket ShowRewardVideoFor(RewardedVideoType kind, const void* requester);
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RequestInterstitial(const std::string& adUnitId);
  void RequestInterstitial();
  bool InterstitialIsLoaded();
  void ShowInterstitial(InterstitialType kind);
  bool IsMemberAndReady();
  // The delay before the n-th retry in a row: 2^min(6, n) seconds.
  static float RetryDelay(int attempt);

  // Notices of the service.
  void RewardedVideoOpened() override;
  void RewardedVideoClosed() override;
  void RewardedVideoAvailabilityChanged(bool available) override;
  void RewardedVideoStarted() override {}
  void RewardedVideoEnded() override {}
  void RewardedVideoClicked() override {}
  void RewardedVideoRewarded(const std::string& placement) override;
  void RewardedVideoShowFailed() override;
  void InterstitialReady() override;
  void InterstitialLoadFailed() override;
  void InterstitialShowSucceeded() override;
  void InterstitialShowFailed() override;
  void InterstitialClicked() override {}
  void InterstitialOpened() override;
  void InterstitialClosed() override;
  void ImpressionDataReady(const AdImpressionData* data) override;

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  static inline Ref<AdmobManager> _instance;
  LiveCount<AdmobManager> alive_;
  void CheckAdReward();
  // Announces the reward of the video being shown: to its ticket's holder once, else to everyone.
  void PayReward();
  void Show(RewardedVideoType kind);
  std::optional<RewardTicket> ticket_;
  bool ticketPaid_ = false;
  uint64_t lastTicketId_ = 0;
  void ReportRevenue(const AdImpressionData& data);
  // Runs the retry on the main loop after `seconds` of game time.
  void ScheduleRetry(float seconds, bool interstitial);
  Routine RetryAfter(float seconds, bool interstitial);
};
