/*
 * Passes game events to an AnalyticsBackend once a dependency check has cleared it. Awake
 * registers one instance, Start runs the check on a worker, and OnDependencies stores the result
 * on the main loop and, for status 0, queues InitializeBackend. The shared dependencyStatus is the
 * gate: it starts non-zero, and events logged before it turns 0 are dropped, not kept for later.
 * The recording back end holds events and other calls in two lists under one mutex.
 */
#include "services/app/KorvaneAnalytics.h"

#include <cmath>
#include <exception>
#include <utility>

#include "config/helper/Config.h"
#include "engine/io/Workers.h"
#include "framework/TimeManager.h"

void RecordingAnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  std::lock_guard lock(m_);
  events_.push_back({name, parameters});
}

std::vector<RecordingAnalyticsBackend::Event> RecordingAnalyticsBackend::Events() const {
  std::lock_guard lock(m_);
  // Returns a copy made under the lock, so the caller can walk it while other threads go on
  // logging.
  return events_;
}

std::vector<std::string> RecordingAnalyticsBackend::Calls() const {
  std::lock_guard lock(m_);
  return calls_;
}

void RecordingAnalyticsBackend::Note(std::string call) {
  std::lock_guard lock(m_);
  calls_.push_back(std::move(call));
}

void KorvaneAnalytics::Awake() {
  if (Instance && Instance.Get() != this) {
    // A second instance removes its whole game object. Its registered_ stays false, which makes
    // OnEnable and Start return early and keeps OnDestroy from clearing the real Instance.
    Destroy(GetGameObject());
    return;
  }
  Instance = GetGameObject()->GetComponent<KorvaneAnalytics>();
  registered_ = true;
  DontDestroyOnLoad(GetGameObject());
}

void KorvaneAnalytics::OnEnable() {
  // A non-zero id means the handler is already added, so enabling twice does not report each scene
  // twice.
  if (!registered_ || sceneLoadedId_ != 0) return;
  sceneLoadedId_ = SceneManager::SceneLoaded().Add([this](Scene& scene, LoadSceneMode) {
    if (dependencyStatus != 0) return;
    LogEvent(kScreenView, {{ParameterName::SceneManagement, scene.Name()}});
  });
}

void KorvaneAnalytics::OnDisable() {
  if (sceneLoadedId_ == 0) return;
  SceneManager::SceneLoaded().Remove(sceneLoadedId_);
  sceneLoadedId_ = 0;
}

void KorvaneAnalytics::OnDestroy() {
  // The scene handler captures a bare this, so it must be gone before the object is. A repeated
  // call does nothing, as the id is 0 after the first.
  OnDisable();
  if (registered_ && Instance.Get() == this) Instance.Reset();
}

void KorvaneAnalytics::Start() {
  if (!registered_ || !backend) return;
  try {
    backend->SetLogLevelAssertionsOnly();
  } catch (const std::exception& e) {
    if (useDebug) Debug::LogError(std::string("KorvaneAnalytics: ") + e.what());
  }
  Ref<KorvaneAnalytics> self = SelfRef(this);
  std::shared_ptr<AnalyticsBackend> target = backend;
  Workers::Run([target] { return target->CheckAndFixDependencies(); })
      .Then([this, self](const int32_t& status) {
        if (self.IsNull()) return;
        if (!IsDestroyed()) OnDependencies(status);
      })
      .OnError([this, self](std::exception_ptr) {
        // A check that throws leaves dependencyStatus at its initial value, so LogEvent goes on
        // dropping events.
        if (self.IsNull()) return;
        if (useDebug && !IsDestroyed()) Debug::LogError("KorvaneAnalytics: the dependency check failed");
      });
}

void KorvaneAnalytics::OnDependencies(int32_t status) {
  dependencyStatus = status;
  if (status != 0) {
    if (useDebug) Debug::LogError("KorvaneAnalytics: could not resolve all dependencies: " + std::to_string(status));
    return;
  }
  Ref<KorvaneAnalytics> self = SelfRef(this);
  TimeManager::ExecuteOnMainThread([this, self] {
    if (self.IsNull()) return;
    if (!IsDestroyed()) InitializeBackend();
  });
}

void KorvaneAnalytics::InitializeBackend() {
  try {
    backend->SetAnalyticsCollectionEnabled(true);
    backend->SetUserProperty("sign_up_method", "Google");
    backend->SetUserId(Config::GetDeviceID().ValueOr(""));
  } catch (const std::exception& e) {
    if (useDebug) Debug::LogError(std::string("KorvaneAnalytics: ") + e.what());
  }
  // A separate try block, so that a failure in the analytics set-up above does not keep push
  // messaging from starting.
  try {
    // The topic of every device has the empty name.
    backend->SubscribeTopic("");
    backend->RequestNotificationPermission();
  } catch (const std::exception& e) {
    if (useDebug) Debug::LogError(std::string("KorvaneAnalytics: push messaging: ") + e.what());
  }
}

void KorvaneAnalytics::OnMessageReceived(const std::string& title, const std::string& body) {
  if (useDebug) Debug::Log("KorvaneAnalytics: message received: " + title + ": " + body);
}

void KorvaneAnalytics::OnTokenReceived(const std::string& token) {
  try {
    if (backend) backend->SetAttributionPushToken(token);
  } catch (const std::exception& e) {
    if (useDebug) Debug::LogError(std::string("KorvaneAnalytics: ") + e.what());
  }
}

void KorvaneAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) noexcept {
  if (dependencyStatus != 0) return;
  try {
    // The local copy keeps the back end alive for the length of the call, even if the field is
    // replaced meanwhile.
    std::shared_ptr<AnalyticsBackend> target = backend;
    if (target) target->LogEvent(name, parameters);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("KorvaneAnalytics.LogEvent: ") + e.what());
  } catch (...) {
  }
}

void KorvaneAnalytics::GameStart() {
  LogEvent(EventName::JoinedRoom);
  timeStartGame = Time::TimeSinceStart();
}

void KorvaneAnalytics::GameEnd(bool) {
  // Whole minutes, rounded towards zero: 150 seconds give 2 and 59 seconds give 0.
  int64_t minutes = static_cast<int64_t>(std::trunc((Time::TimeSinceStart() - timeStartGame) / 60.0f));
  bool pve = false;
  try {
    // Missing player data, or an exception while reading it, leaves pve false, so the battle is
    // reported as PVP.
    pve = Config::PlayerData && Config::PlayerData->IsPVEMode();
  } catch (const std::exception&) {
  }
  LogEvent(pve ? EventName::EndGamePVE : EventName::EndGamePVP, {{ParameterName::GameTime, minutes}});
}
