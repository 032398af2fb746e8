/*
 * Drives rewarded videos and interstitials through a replaceable ad service, and supplies a
 * scripted one that records its calls and answers at once on the calling thread. A rewarded show
 * passes the free-reward, availability and lobby checks, then the service's notices come back to
 * the manager, which pays the reward, either to the current ticket or to the listeners at large.
 * Three flags carry a failed show over to the moment a video is available again. Failed loads feed
 * a growing delay and a coroutine on the main thread. Notices may arrive on other threads, so
 * analytics, retries and some events are queued to the main one.
 */
#include "services/app/AdmobManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "config/helper/Config.h"
#include "engine/core/CountedLookup.h"
#include "engine/io/SystemInfo.h"
#include "engine/text/Localization.h"
#include "framework/TimeManager.h"
#include "services/app/KorvaneAnalytics.h"

// ---- the scripted service ----

void ScriptedAdService::Note(std::string what) {
  // Calls can be recorded with no engine running; they then get time 0.
  float now = Engine::Exists() ? Time::TimeSinceStart() : 0.0f;
  std::lock_guard lock(m_);
  calls_.push_back({std::move(what), now});
}

std::vector<ScriptedAdService::Call> ScriptedAdService::Calls() const {
  // Returns a copy made under the lock, so a caller can walk the list while further calls are
  // being recorded.
  std::lock_guard lock(m_);
  return calls_;
}

std::vector<float> ScriptedAdService::TimesOf(const std::string& what) const {
  std::vector<float> out;
  for (const Call& c : Calls())
    if (c.what == what) out.push_back(c.time);
  return out;
}

void ScriptedAdService::SetRewardedAvailable(bool available) {
  rewardedAvailable_ = available;
  if (notices_) notices_->RewardedVideoAvailabilityChanged(available);
}

void ScriptedAdService::FinishInterstitialLoad(bool ready) {
  interstitialReady = ready;
  if (!notices_) return;
  if (ready)
    notices_->InterstitialReady();
  else
    notices_->InterstitialLoadFailed();
}

void ScriptedAdService::DeliverImpression(const AdImpressionData* data) {
  if (notices_) notices_->ImpressionDataReady(data);
}

void ScriptedAdService::SetClientSideCallbacks(bool enabled) {
  Note(enabled ? "client callbacks on" : "client callbacks off");
}
void ScriptedAdService::SetUserId(const std::string& userId) { Note("user " + userId); }
void ScriptedAdService::Init(const std::string&) { Note("init"); }

bool ScriptedAdService::IsRewardedVideoAvailable() {
  Note("rewarded available?");
  return rewardedAvailable_;
}

void ScriptedAdService::ShowRewardedVideo() {
  Note("show rewarded");
  ShowOutcome outcome = ShowOutcome::Reward;
  // Outcomes are used from the front, one per show: with {Fail, Reward} the first show fails, the
  // second rewards, and a third rewards by default.
  if (!outcomes.empty()) {
    outcome = outcomes.front();
    outcomes.erase(outcomes.begin());
  }
  // A shown video is used up.
  rewardedAvailable_ = false;
  // Availability is already cleared here because the notices run inside this call, and a listener
  // that asks for another video must not find the used one.
  if (!notices_) return;
  if (outcome == ShowOutcome::Fail) {
    notices_->RewardedVideoShowFailed();
    return;
  }
  notices_->RewardedVideoOpened();
  notices_->RewardedVideoStarted();
  notices_->RewardedVideoEnded();
  notices_->RewardedVideoRewarded("DefaultRewardedVideo");
  notices_->RewardedVideoClosed();
}

void ScriptedAdService::LoadInterstitial() { Note("load interstitial"); }

bool ScriptedAdService::IsInterstitialReady() { return interstitialReady; }

void ScriptedAdService::ShowInterstitial() {
  Note("show interstitial");
  interstitialReady = false;
  if (!notices_) return;
  notices_->InterstitialOpened();
  notices_->InterstitialShowSucceeded();
  notices_->InterstitialClosed();
}

void ScriptedAdService::OnApplicationPause(bool paused) { Note(paused ? "pause" : "resume"); }

bool ScriptedAdService::InitAdQuality(const std::string&, const std::string& userId) {
  Note("ad quality " + userId);
  return true;
}

void ScriptedAdService::StartAttribution(const std::string&) { Note("attribution"); }

void ScriptedAdService::TrackAdRevenue(const std::string& source, double amount, const std::string& currency,
                                       const std::string& network, const std::string& unit,
                                       const std::string& placement) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the returned end pointer. The
  // shortest form of a double fits well within 32 characters.
  auto end = std::to_chars(text, text + sizeof text, amount).ptr;
  Note("revenue " + source + " " + std::string(text, end) + " " + currency + " " + network + " " + unit + " " +
       placement);
}

// ---- the manager ----

Ref<AdmobManager> AdmobManager::Instance() {
  // Screens ask on every open; with no manager made at all (the headless program makes none) the
  // search of every loaded object is skipped.
  if (!_instance) _instance = FindCountedObjectOfType<AdmobManager>();
  return _instance;
}

// Callers raise the attempt count first, so the first failure waits 2 seconds, the third 8, and
// the sixth and all later ones 64.
float AdmobManager::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void AdmobManager::Start() {
  // Without a service the manager stays idle; later code tests the pointer itself or goes through
  // a loaded check that does.
  if (!service) return;
  std::string userId = SystemInfo::DeviceUniqueIdentifier();
  service->SetClientSideCallbacks(true);
  service->SetUserId(userId);
  service->Init(settings.appKey);
  service->SetNotices(this);
  if (service->InitAdQuality(settings.appKey, userId))
    Debug::Log("AdmobManager: ad quality started");
  else
    Debug::Log("AdmobManager: ad quality failed to start");
  service->StartAttribution(settings.attributionToken);
}

void AdmobManager::OnDestroy() {
  // The service is shared and may outlive this component, while it holds only a plain pointer for
  // notices, so that pointer is withdrawn here.
  if (service) service->SetNotices(nullptr);
  // Clears the cached instance only if it is this one, so destroying a second manager leaves the
  // cache alone.
  if (_instance.Get() == this) _instance.Reset();
}

void AdmobManager::OnApplicationPause(bool paused) {
  if (service) service->OnApplicationPause(paused);
}

bool AdmobManager::RewardVideoIsLoaded() { return service && service->IsRewardedVideoAvailable(); }

// Answers through events and ignores the kind. When a video turns out to be loaded for the first
// time since the last show, a reward still owed is paid here.
void AdmobManager::RequestRewardedVideo(RewardedVideoType) {
  if (RewardVideoIsLoaded()) {
    OnVideoLoaded.Publish();
    if (!isVideoLoaded) {
      isVideoLoaded = true;
      CheckAdReward();
    }
  } else {
    OnVideoRequest.Publish();
  }
}

void AdmobManager::ShowRewardVideo(RewardedVideoType kind) {
  // Drops any earlier ticket; otherwise this video's reward would go to that ticket's holder
  // instead of to OnVideoRewarded.
  ticket_.reset();
  Show(kind);
}

AdmobManager::RewardTicket AdmobManager::ShowRewardVideoFor(RewardedVideoType kind, const void* requester) {
  if (requester == nullptr) throw std::invalid_argument("a rewarded video needs the screen that asks for it");
  // The ticket must be in place before Show, which can pay before it returns. Ids start at 1, so a
  // default ticket's 0 never matches an early one.
  ticket_ = RewardTicket{++lastTicketId_, kind, requester};
  ticketPaid_ = false;
  // Keeps a local copy because a listener called during Show may request another video and replace
  // the stored ticket. A returned ticket does not mean that a video ran: Show may have stopped at
  // one of its checks.
  RewardTicket ticket = *ticket_;
  Show(kind);
  return ticket;
}

void AdmobManager::PayReward() {
  if (!ticket_) {
    OnVideoRewarded.Publish();
    return;
  }
  if (ticketPaid_) return;  // the service repeated its notice
  // Marked as paid before publishing, so a repeated notice raised from within a listener is
  // dropped too. Rewards without a ticket have no such guard.
  ticketPaid_ = true;
  OnTicketRewarded.Publish(*ticket_);
}

void AdmobManager::Show(RewardedVideoType kind) {
  rewardedVideoType = kind;
  // Checked before everything else, so a free reward is granted even with no service, no loaded
  // video, or in a lobby.
  if (Config::FreeAdRemain >= 1) {
    // Ad-free rewards left: granted at once, no video.
    isVideoRewarded = true;
    PayReward();
    return;
  }
  if (!RewardVideoIsLoaded()) {
    RequestRewardedVideo(kind);
    return;
  }
  if (IsMemberAndReady()) {
    ShowPopupOk.Publish(Localization::TermOr(Str("ui_watch_ads_in_lobby"), Str("Videos cannot be watched in a lobby")));
    return;
  }
  // The flags are reset before the call because the service may deliver its notices inside it;
  // resetting afterwards would erase their result. The service is not null here, since the loaded
  // check above passed.
  isRewardedVideoAdShowFailedEvent = false;
  isVideoLoaded = false;
  isVideoRewarded = false;
  service->ShowRewardedVideo();
}

void AdmobManager::RewardedVideoAdRewardedEvent(const std::string&) {
  isVideoRewarded = true;
  PayReward();
}

void AdmobManager::RequestInterstitial(const std::string&) {
  // Goes through the overload without an id, which raises no event. Retries use that overload
  // directly, so OnInterstitialRequest marks explicit requests and not retries.
  RequestInterstitial();
  OnInterstitialRequest.Publish();
}

void AdmobManager::RequestInterstitial() {
  if (service) service->LoadInterstitial();
}

bool AdmobManager::InterstitialIsLoaded() { return service && service->IsInterstitialReady(); }

void AdmobManager::ShowInterstitial(InterstitialType kind) {
  // The kind is recorded even if nothing is loaded; in that case no ad is shown and no load is
  // requested.
  interstitialType = kind;
  if (InterstitialIsLoaded()) service->ShowInterstitial();
}

bool AdmobManager::IsMemberAndReady() {
  try {
    return lobby && lobby->IsMemberAndReady();
  } catch (const std::exception&) {
    // A missing lobby or a failing query counts as not in a lobby, so the video is allowed.
    return false;
  }
}

// Called when either flag turns true, so the order of the notices does not matter. Usually the
// failure comes first: isVideoLoaded is still false from Show, nothing is paid, and the next
// availability notice pays. Both callers act only on a change from false to true, and only Show
// resets the flags, so one failed show pays at most once.
void AdmobManager::CheckAdReward() {
  // A reward owed after a failed show, once a video is available again.
  if (!isVideoRewarded && isRewardedVideoAdShowFailedEvent && isVideoLoaded) PayReward();
}

// ---- notices ----

void AdmobManager::RewardedVideoOpened() {
  // The task captures nothing from the manager, so it needs no check that the manager still exists
  // when it runs.
  TimeManager::ExecuteOnMainThread([] {
    try {
      if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent(KorvaneAnalytics::EventName::AdImpression);
    } catch (...) {
    }
  });
}

void AdmobManager::RewardedVideoClosed() { OnVideoClosed.Publish(); }

void AdmobManager::RewardedVideoAvailabilityChanged(bool available) {
  if (available) {
    OnVideoLoaded.Publish();
    if (!isVideoLoaded) {
      isVideoLoaded = true;
      CheckAdReward();
    }
    rewardedRetryAttempt = 0;
    return;
  }
  OnVideoFailedToLoad.Publish();
  // Counted before the delay is computed, and set back to 0 by the next available video, so the
  // backoff grows only over failures in a row.
  ++rewardedRetryAttempt;
  ScheduleRetry(RetryDelay(rewardedRetryAttempt), false);
}

void AdmobManager::RewardedVideoRewarded(const std::string& placement) { RewardedVideoAdRewardedEvent(placement); }

void AdmobManager::RewardedVideoShowFailed() {
  OnRewardedVideoAdShowFailedEvent.Publish();
  if (!isRewardedVideoAdShowFailedEvent) {
    isRewardedVideoAdShowFailedEvent = true;
    CheckAdReward();
  }
}

void AdmobManager::InterstitialReady() {
  OnInterstitialLoaded.Publish();
  interstitialRetryAttempt = 0;
}

void AdmobManager::InterstitialLoadFailed() {
  OnInterstitialFailedToLoad.Publish();
  ++interstitialRetryAttempt;
  ScheduleRetry(RetryDelay(interstitialRetryAttempt), true);
}

void AdmobManager::InterstitialShowSucceeded() { OnInterstitialShowSucceeded.Publish(); }

void AdmobManager::InterstitialShowFailed() { OnInterstitialShowFailed.Publish(); }

void AdmobManager::InterstitialOpened() {
  // The queued task may run after the manager is destroyed, so it carries a reference and tests it
  // before touching any member.
  Ref<AdmobManager> self = SelfRef(this);
  TimeManager::ExecuteOnMainThread([this, self] {
    if (self.IsNull()) return;
    if (!IsDestroyed()) OnInterstitialOpened.Publish();
  });
}

void AdmobManager::InterstitialClosed() {
  Ref<AdmobManager> self = SelfRef(this);
  TimeManager::ExecuteOnMainThread([this, self] {
    if (self.IsNull()) return;
    if (!IsDestroyed()) OnInterstitialClosed.Publish();
  });
}

void AdmobManager::ImpressionDataReady(const AdImpressionData* data) {
  if (!data) return;
  Ref<AdmobManager> self = SelfRef(this);
  // The data is copied into the task because the service's pointer need not stay valid after this
  // notice returns.
  TimeManager::ExecuteOnMainThread([this, self, copy = *data] {
    if (self.IsNull()) return;
    if (!IsDestroyed()) ReportRevenue(copy);
  });
}

void AdmobManager::ReportRevenue(const AdImpressionData& data) {
  try {
    std::string value;
    // Missing revenue gives analytics an empty value and skips attribution below; a revenue of 0
    // is still reported to both, as "0" to analytics.
    if (data.revenue) {
      char text[32];
      value.assign(text, std::to_chars(text, text + sizeof text, *data.revenue).ptr);
    }
    if (KorvaneAnalytics::Instance)
      KorvaneAnalytics::Instance->LogEvent("paid_ad_impression", {{"ad_platform", settings.adPlatform},
                                                                  {"ad_source", data.adNetwork},
                                                                  {"ad_unit_name", data.adUnit},
                                                                  {"ad_format", data.instanceName},
                                                                  {"currency", std::string("USD")},
                                                                  {"value", value}});
  } catch (...) {
  }
  // A separate try block, so an exception from analytics does not stop the attribution report.
  try {
    if (data.revenue && service)
      service->TrackAdRevenue(settings.attributionSource, *data.revenue, "USD", data.adNetwork, data.adUnit,
                              data.placement);
  } catch (...) {
  }
}

// ---- retries ----

void AdmobManager::ScheduleRetry(float seconds, bool interstitial) {
  // Coroutines are started on the main thread only. From another thread the start is queued, and
  // the delay counts from when the queued task runs.
  if (MainThread::IsMainThread()) {
    StartCoroutine(RetryAfter(seconds, interstitial));
    return;
  }
  Ref<AdmobManager> self = SelfRef(this);
  TimeManager::ExecuteOnMainThread([this, self, seconds, interstitial] {
    if (self.IsNull()) return;
    if (!IsDestroyed()) StartCoroutine(RetryAfter(seconds, interstitial));
  });
}

Routine AdmobManager::RetryAfter(float seconds, bool interstitial) {
  // Waits in game time. Afterwards an interstitial is loaded again, while for a rewarded video the
  // service is only asked for availability and the answer is not used here.
  co_await WaitForSeconds(seconds);
  if (interstitial)
    RequestInterstitial();
  else
    RewardVideoIsLoaded();
}
