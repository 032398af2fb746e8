/*
 * Collects a session record (scenes, component steps, server calls, account, times) and reports it
 * through a Transport. Behaviour forwards scene-object events to the service, which updates
 * SessionTrack and calls a Log method; Send then builds the report on the main loop and
 * LogTrackingAsync posts it from a worker. Nothing is reported without a transport, and a fetched
 * configuration opens the gates isEnabled and isTrackRealtime, which start closed. The mutex m_
 * guards the session's lists, because other threads add to them. Loading steps take a separate
 * path with a thread each, which must be joined before the service goes.
 */
#include "framework/ZTracking.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

#include "base/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/io/Network.h"
#include "engine/io/SystemInfo.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "engine/net/Http.h"
#include "framework/TimeManager.h"

namespace {

// The local date and time in the invariant culture's default form, the headless device's culture.
Str LocalNowText() {
  // A clock failure yields a default Str, so a missing time does not stop the session code that
  // asked for it.
  try {
    DateTime now = DateTime::Now();
    char text[32];
    // Month comes first and the fields are zero-padded: 7 March 2024, 9:05:03 gives "03/07/2024
    // 09:05:03", 19 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", now.Month(), now.Day(), now.Year(), now.Hour(),
                  now.Minute(), now.Second());
    return Str(std::string(text));
  } catch (...) {
    return Str();
  }
}

// The new list shares its entries with the old one; just the sequence is separate, so later
// appends to the source do not reach the copy. A null list gives an empty one.
template <class T>
List<Ref<T>> CopyList(const List<Ref<T>>& list) {
  auto out = NewList<Ref<T>>();
  if (list) *out = *list;
  return out;
}

// Scene sessions and the info record change on the main loop after a report is built, and the
// report is written out on a worker: it carries copies of them.
List<Ref<ZTracking::SceneSession>> CopyScenes(const List<Ref<ZTracking::SceneSession>>& list) {
  // Scene records are duplicated, not shared, because endTime is still rewritten on the live
  // record after the report is queued. Null entries are passed through as null.
  auto out = NewList<Ref<ZTracking::SceneSession>>();
  if (list)
    for (const auto& scene : *list) out->push_back(scene ? New<ZTracking::SceneSession>(*scene) : scene);
  return out;
}

// Null stays null, which is how a report marks a part it does not carry.
Ref<ZTracking::Info> CopyInfo(const Ref<ZTracking::Info>& info) {
  return info ? New<ZTracking::Info>(*info) : Ref<ZTracking::Info>();
}

// The country lookup answers raw text, so "FR\r\n" becomes "FR" before it is stored as the region.
std::string StripLineBreaks(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\n' && c != '\r') out.push_back(c);
  return out;
}

}  // namespace

ZTracking::ZTracking() = default;

// A std::thread destroyed while joinable terminates the process, so the sends must be joined
// before loadingSends_ is destroyed.
ZTracking::~ZTracking() { WaitForLoadingSteps(kTeardownGrace); }

// Gives 0 when there is no engine, since the clock is read only while one exists.
float ZTracking::SecondsSinceStart() { return Engine::Exists() ? Time::RealtimeSinceStartup() : 0.0f; }

// Replaces all three records, so a codeVersion written to Version before this call is lost.
// Behaviour::Awake registers the service as Instance once this has returned.
void ZTracking::Create() {
  // Session times are written in the invariant culture, so no device calendar can break them.
  SystemTrack = New<SystemInfo>();
  // If uname fails, model and OS keep their default values and creation goes on.
  struct utsname host {};
  if (::uname(&host) == 0) {
    SystemTrack->model = Str(std::string(host.machine));
    SystemTrack->OS = Str(std::string(host.sysname) + " " + host.release);
  }
  // A headless run draws with no graphics interface.
  SystemTrack->graphicAPI = Str(std::string("Null"));
  // The leading :: is needed: inside this class, SystemInfo alone names the nested record, not the
  // engine class that reads the memory size.
  SystemTrack->RAM = Str(std::to_string(::SystemInfo::SystemMemorySize()));
  Version = New<VersionInfo>();
  SessionTrack = New<SessionInfo>();
  SessionTrack->info->startPlaytime = LocalNowText();
}

// ---- sending ----

void ZTracking::Send(UpdateType type, Ref<SessionInfo> session, Ref<SystemInfo> system,
                     Ref<VersionInfo> version) noexcept {
  // Without a way out there is nothing to build.
  if (!transport) return;
  // The noexcept promise rests on this try: queuing can throw, and an escaping exception would end
  // the process.
  try {
    // Reports are built on the main loop, if the service is still there.
    std::weak_ptr<ZTracking> weak = weak_from_this();
    // The task holds the service weakly, so a queued report does not keep it alive and is dropped
    // if it has gone. weak_from_this is also empty when no shared pointer owns the object, and the
    // report is then dropped the same way.
    TimeManager::ExecuteOnMainThread(
        [weak, type, session = std::move(session), system = std::move(system), version = std::move(version)] {
          auto self = weak.lock();
          if (!self) return;
          auto& SessionTrack = self->SessionTrack;
          SessionInfoRequestData report;
          report.deviceId = Str(::SystemInfo::DeviceUniqueIdentifier());
          // The start time is read from the live session, so reports that carry no info record,
          // such as Func or API, still name the run they belong to.
          report.startPlaytime = SessionTrack && SessionTrack->info ? SessionTrack->info->startPlaytime : Str();
          report.sessionInfo = session;
          report.systemInfo = system;
          report.versionInfo = version;
          report.updateType = type;
          self->LogTrackingAsync(report);
        });
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

bool ZTracking::LogTrackingAsync(const SessionInfoRequestData& report) noexcept {
  try {
    // This copy keeps the transport alive until the worker is done, even if the service is
    // destroyed meanwhile.
    std::shared_ptr<Transport> target = transport;
    if (!target) return true;
    // The report is captured by value, but its Ref members still point to the same records; that
    // is why the callers pass copies of the parts that change.
    Workers::Run([target, report] {
      try {
        target->PostReport(report);
      } catch (const std::exception& e) {
        Debug::LogWarning(std::string("ZTracking report dropped: ") + e.what());
      }
      return true;
    });
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  return true;
}

// Wraps a single step in a session of its own. A false isTrackRealtime ends it before anything is
// allocated.
void ZTracking::LogFunctionSession(const Ref<Function>& functionProcess) noexcept {
  if (!isTrackRealtime) return;
  try {
    auto session = New<SessionInfo>();
    // New<SessionInfo> creates all four parts, so the three not being sent are set to null by
    // hand. An empty list left here would be sent as a part.
    session->info = Ref<Info>();
    session->sceneSessions = List<Ref<SceneSession>>();
    session->apiProcess = List<Ref<API>>();
    session->functionProcess->push_back(functionProcess);
    Send(UpdateType::Func, session, {}, {});
  } catch (...) {
    // Telemetry never fails its caller.
  }
}

void ZTracking::LogApiSession(const Ref<API>& apiProcess) noexcept {
  if (!isTrackRealtime) return;
  try {
    auto session = New<SessionInfo>();
    session->info = Ref<Info>();
    session->sceneSessions = List<Ref<SceneSession>>();
    session->functionProcess = List<Ref<Function>>();
    session->apiProcess->push_back(apiProcess);
    Send(UpdateType::API, session, {}, {});
  } catch (...) {
  }
}

void ZTracking::LogVersionInfo() noexcept {
  if (!isEnabled) return;
  Send(UpdateType::VersionInfo, {}, {}, Version);
}

// Passes the session on without copying it, so callers hand in the result of SnapshotSession
// rather than the live SessionTrack.
void ZTracking::LogSessionInfo(const Ref<SessionInfo>& session) noexcept {
  if (!isEnabled) return;
  Send(UpdateType::Full, session, {}, {});
}

void ZTracking::LogSceneSession(const List<Ref<SceneSession>>& sessions) noexcept {
  if (!isEnabled) return;
  try {
    auto session = New<SessionInfo>();
    session->info = Ref<Info>();
    session->functionProcess = List<Ref<Function>>();
    session->apiProcess = List<Ref<API>>();
    {
      // Tick passes the live scene list, so the copy is made under the session lock. The scope
      // ends before Send to keep the lock short.
      std::lock_guard lock(m_);
      session->sceneSessions = CopyScenes(sessions);
    }
    Send(UpdateType::SceneSession, session, {}, {});
  } catch (...) {
  }
}

void ZTracking::LogInfoSession(const Ref<Info>& info) noexcept {
  if (!isEnabled) return;
  try {
    auto session = New<SessionInfo>();
    {
      std::lock_guard lock(m_);
      session->info = CopyInfo(info);
    }
    session->sceneSessions = List<Ref<SceneSession>>();
    session->functionProcess = List<Ref<Function>>();
    session->apiProcess = List<Ref<API>>();
    Send(UpdateType::Info, session, {}, {});
  } catch (...) {
  }
}

// OnSceneLoaded tests isEnabled itself before calling this.
void ZTracking::LogSystemInfo(const Ref<SystemInfo>& system) noexcept { Send(UpdateType::SystemInfo, {}, system, {}); }

// Info and scene records are duplicated, while function and API entries are shared with the live
// session. Locks m_ itself, so a caller must not hold it: std::mutex is not recursive. With no
// SessionTrack the result is a fresh session with empty lists.
Ref<ZTracking::SessionInfo> ZTracking::SnapshotSession() {
  auto copy = New<SessionInfo>();
  std::lock_guard lock(m_);
  if (!SessionTrack) return copy;
  copy->info = CopyInfo(SessionTrack->info);
  copy->sceneSessions = CopyScenes(SessionTrack->sceneSessions);
  copy->functionProcess = CopyList(SessionTrack->functionProcess);
  copy->apiProcess = CopyList(SessionTrack->apiProcess);
  return copy;
}

void ZTracking::SetAccount(const Str& accountId, const Str& region) {
  std::lock_guard lock(m_);
  if (!SessionTrack || !SessionTrack->info) return;
  SessionTrack->info->accountId = accountId;
  // An empty region keeps what is there, such as the country found by FirstFrame. Otherwise the
  // later of the two writers wins.
  if (!region.IsNullOrEmpty()) SessionTrack->info->region = region;
}

void ZTracking::LoadingStep(int32_t step) noexcept {
  try {
    // The device id is read on the calling thread and handed to the send by value.
    std::string deviceId = ::SystemInfo::DeviceUniqueIdentifier();
    std::shared_ptr<Transport> target = transport;
    if (!target) return;
    // The report leaves on a thread of its own; the caller does not wait for it. The transport is
    // shared, so it outlives the service if need be; the thread is kept so that whoever tears down
    // what the transport uses can wait for it, and its exchanges carry a stop for that teardown.
    LoadingSend send{{}, std::make_shared<HttpCancel>(), std::make_shared<bool>(false)};
    // Taken before the thread starts and held until its entry is stored, so JoinLoadingSteps
    // cannot run between the two and miss a running send.
    std::lock_guard lock(loadingM_);
    send.thread =
        std::thread([target, step, deviceId, cancel = send.cancel, done = send.done, signal = loadingSignal_] {
          try {
            // Ties the exchanges made on this thread to send.cancel, which is how JoinLoadingSteps
            // can stop a call that is blocking.
            Http::CancelScope scope(cancel);
            target->LogLoading(step, deviceId);
          } catch (const std::exception& e) {
            Debug::LogWarning(std::string("ZTracking loading step dropped: ") + e.what());
          }
          {
            // The flag changes under the same mutex the waiter uses; otherwise the waiter could
            // test it, miss the notification and sleep through its whole grace.
            std::lock_guard ended(signal->m);
            *done = true;
          }
          signal->cv.notify_all();
        });
    // An entry stays here after its thread has ended, until JoinLoadingSteps takes and joins it.
    loadingSends_.push_back(std::move(send));
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

// With no grace there is no time limit and nothing is cancelled.
void ZTracking::WaitForLoadingSteps() noexcept { JoinLoadingSteps(std::nullopt); }

void ZTracking::WaitForLoadingSteps(std::chrono::milliseconds grace) noexcept { JoinLoadingSteps(grace); }

void ZTracking::JoinLoadingSteps(std::optional<std::chrono::milliseconds> grace) noexcept {
  std::vector<LoadingSend> sends;
  {
    std::lock_guard lock(loadingM_);
    // Taking the list out lets the waiting happen without loadingM_, so LoadingStep is not blocked
    // meanwhile. Steps started after the swap are left for the next call.
    sends.swap(loadingSends_);
  }
  if (grace) {
    std::unique_lock lock(loadingSignal_->m);
    // Ends as soon as each send is done, or at once for an empty list. With a grace of 2000 ms,
    // sends ending at 300 and 900 ms release it at about 900 ms; one still running at 2000 ms is
    // cancelled below.
    loadingSignal_->cv.wait_for(lock, *grace, [&] {
      return std::all_of(sends.begin(), sends.end(), [](const LoadingSend& s) { return *s.done; });
    });
    for (LoadingSend& s : sends)
      if (!*s.done) s.cancel->Cancel();
  }
  // The signal's lock has been released by now, and must be: a send needs it to set its flag, so
  // joining while holding it would deadlock.
  for (LoadingSend& s : sends) {
    // A send can hold the last reference to the service, so its end can run this on that thread.
    if (s.thread.get_id() == std::this_thread::get_id())
      s.thread.detach();
    else
      s.thread.join();
  }
}

// ---- configuration ----

void ZTracking::GetTrackingSystemAsync(const std::string& key) {
  // The flag is set when an answer is applied, not when it is requested. Two calls made before the
  // first answer therefore both query, and ApplyConfig ignores the second answer.
  if (isGetTrackingSystemAsyncDone) return;
  std::shared_ptr<Transport> target = transport;
  if (!target) return;
  std::weak_ptr<ZTracking> weak = weak_from_this();
  Workers::Run([target, key] { return target->GetTrackingSystem(key); })
      .Then([weak](const std::optional<TrackingConfig>& config) {
        if (auto service = weak.lock()) service->ApplyConfig(config);
      })
      .OnError([](std::exception_ptr) {
        // An unanswered configuration leaves tracking off.
      });
}

// The first usable configuration wins. An unusable one leaves the done flag false, so a later
// GetTrackingSystemAsync can try again.
void ZTracking::ApplyConfig(const std::optional<TrackingConfig>& config) {
  if (!config || isGetTrackingSystemAsyncDone) {
    if (isDebug) Debug::Log("ZTracking: the tracking configuration was not usable");
    return;
  }
  isGetTrackingSystemAsyncDone = true;
  isTrackRealtime = config->isTrackingRealtime;
  isEnabled = config->isUsingTracking;
  logInterval = config->interval;
  isUsingSentry = config->isUsingSentry;
}

// ---- the scene object's steps ----

void ZTracking::FirstFrame() {
  // Offline at the first frame, neither the configuration nor the country is requested here, so
  // the gates keep their defaults.
  if (Network::InternetReachability() == NetworkReachability::NotReachable) return;
  GetTrackingSystemAsync(requestKey);
  if (Network::InternetReachability() == NetworkReachability::ViaCarrierData)
    SessionTrack->info->networkType = NetworkType::Carrier;
  else if (Network::InternetReachability() == NetworkReachability::ViaLocalNetwork)
    SessionTrack->info->networkType = NetworkType::WiFi;
  std::shared_ptr<Transport> target = transport;
  if (!target) return;
  std::weak_ptr<ZTracking> weak = weak_from_this();
  Workers::Run([target] { return target->GetCountry(); })
      .Then([weak](const std::string& country) {
        if (auto service = weak.lock()) {
          // SetAccount writes the region from a worker, hence the lock.
          std::lock_guard lock(service->m_);
          service->SessionTrack->info->region = Str(StripLineBreaks(country));
        }
      })
      .OnError([](std::exception_ptr) {
        // A failed lookup leaves the region as it was.
      });
}

// Brings the end times up to now without closing anything: it runs again on each periodic report
// and focus loss, and the last scene's endTime moves forward each time. It locks m_, so callers
// must not hold it.
void ZTracking::EndSession() {
  float now = SecondsSinceStart();
  SessionTrack->info->endPlayTime = LocalNowText();
  // Time out of focus is not counted: 600 seconds since start with 120 inactive gives 480.
  SessionTrack->info->totalPlayedTime = now - timeInactive;
  std::lock_guard lock(m_);
  if (SessionTrack->sceneSessions && !SessionTrack->sceneSessions->empty())
    SessionTrack->sceneSessions->back()->endTime = now;
}

void ZTracking::Tick(float dt) {
  // An interval of 0 turns the periodic reports off, unless tracking is in real time.
  if (!isTrackRealtime && logInterval == 0) return;
  currentTime += dt;
  if (currentTime <= logInterval) return;
  EndSession();
  bool anyScene;
  {
    std::lock_guard lock(m_);
    anyScene = SessionTrack->sceneSessions && !SessionTrack->sceneSessions->empty();
  }
  // Until a scene has been recorded nothing is sent, but the timer below still moves on.
  if (anyScene) {
    LogSceneSession(SessionTrack->sceneSessions);
    LogInfoSession(SessionTrack->info);
  }
  // Subtracting keeps the overshoot, so the period does not drift: with an interval of 30, a timer
  // at 30.5 restarts from 0.5. After one long frame that leaves 95, reports follow on the next
  // frames until the timer is back within the interval.
  currentTime -= logInterval;
}

void ZTracking::OnFocus(bool focused) {
  isPaused = !focused;
  float now = SecondsSinceStart();
  if (focused) {
    // Focus lost at 100 seconds and regained at 130 adds 30, which EndSession later subtracts.
    timeInactive += now - timeStartInactive;
    return;
  }
  // Noted even while tracking is off, so the inactive total is right if the configuration turns it
  // on later.
  timeStartInactive = now;
  if (isEnabled) {
    // Must come before the snapshot, which would otherwise carry the end times of the previous
    // update.
    EndSession();
    LogSessionInfo(SnapshotSession());
  }
}

void ZTracking::OnSceneLoaded(const std::string& sceneName) {
  // Scenes loaded before the configuration has enabled tracking are not recorded.
  if (!isEnabled) return;
  auto scene = New<SceneSession>();
  scene->sceneName = Str(sceneName);
  scene->startTime = SecondsSinceStart();
  {
    // The scope closes before SnapshotSession below, which locks m_ again.
    std::lock_guard lock(m_);
    SessionTrack->sceneSessions->push_back(scene);
  }
  SessionTrack->info->lastScene = Str(sceneName);
  SessionTrack->info->endPlayTime = LocalNowText();
  LogSessionInfo(SnapshotSession());
  // The system record goes out once per service, with the first scene loaded while tracking is
  // enabled.
  if (!isTrackedSystem) {
    LogSystemInfo(SystemTrack);
    isTrackedSystem = true;
  }
}

void ZTracking::OnSceneUnloaded(const std::string& sceneName) {
  if (!isEnabled) return;
  {
    std::lock_guard lock(m_);
    auto& scenes = *SessionTrack->sceneSessions;
    // Searches from the newest record, since a scene can be loaded more than once: with Menu,
    // Battle, Menu recorded, unloading Menu ends the third. When no name matches, the records stay
    // as they are.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
      if ((*it)->sceneName.ValueOr("") == sceneName) {
        (*it)->endTime = SecondsSinceStart();
        break;
      }
    }
  }
  SessionTrack->info->endPlayTime = LocalNowText();
  LogSessionInfo(SnapshotSession());
}

// ---- records of the other components ----

void ZTracking::Record(const Ref<Function>& entry) noexcept {
  // A local reference keeps the service alive for the length of the call, even if Instance is
  // replaced meanwhile.
  Ref<ZTracking> tracking = Instance;
  if (!tracking || !tracking->isTrackRealtime) return;
  RecordAlways(entry);
}

// The entry is stored whatever the real-time switch says, but LogFunctionSession still tests that
// switch. With it off, the entry waits in the session and leaves with the next full report.
void ZTracking::RecordAlways(const Ref<Function>& entry) noexcept {
  Ref<ZTracking> tracking = Instance;
  if (!tracking) return;
  try {
    std::lock_guard lock(tracking->m_);
    if (tracking->SessionTrack && tracking->SessionTrack->functionProcess)
      tracking->SessionTrack->functionProcess->push_back(entry);
  } catch (...) {
  }
  tracking->LogFunctionSession(entry);
}

void ZTracking::Record(std::string_view name, bool passed) noexcept {
  Record(name, passed ? FuncResult::Passed : FuncResult::Failed);
}

void ZTracking::Record(std::string_view name, FuncResult result) noexcept {
  Ref<ZTracking> tracking = Instance;
  // Tested before the entry is built, so a step costs no allocation while real-time tracking is
  // off.
  if (!tracking || !tracking->isTrackRealtime) return;
  RecordAlways(name, result);
}

void ZTracking::RecordAlways(std::string_view name, FuncResult result) noexcept {
  try {
    auto entry = New<Function>();
    entry->functionName = Str(std::string(name));
    entry->functionResult = result;
    RecordAlways(entry);
  } catch (...) {
  }
}

void ZTracking::RecordApi(const Ref<API>& entry) noexcept {
  Ref<ZTracking> tracking = Instance;
  if (!tracking || !tracking->isTrackRealtime) return;
  try {
    // Server calls are recorded from other threads, so the append takes the session lock; the try
    // block ends, and releases it, before the entry is logged.
    std::lock_guard lock(tracking->m_);
    if (tracking->SessionTrack && tracking->SessionTrack->apiProcess)
      tracking->SessionTrack->apiProcess->push_back(entry);
  } catch (...) {
  }
  tracking->LogApiSession(entry);
}

// ---- Behaviour ----

void ZTracking::Behaviour::Awake() {
  tracking = New<ZTracking>();
  tracking->Create();
  // The first service created stays registered. A later Behaviour still drives its own service,
  // while the static Record methods keep going to the first.
  if (!Instance) Instance = tracking;
  DontDestroyOnLoad(GetGameObject());
  // The handler captures this object's raw pointer, so its id is kept for OnDestroy to remove it.
  loadedId_ = SceneManager::SceneLoaded().Add([this](Scene& scene, LoadSceneMode) {
    if (tracking) tracking->OnSceneLoaded(scene.Name());
  });
  unloadedId_ = SceneManager::SceneUnloaded().Add([this](Scene& scene) {
    if (tracking) tracking->OnSceneUnloaded(scene.Name());
  });
}

void ZTracking::Behaviour::Start() {
  if (tracking) tracking->FirstFrame();
}

void ZTracking::Behaviour::Update() {
  if (tracking) tracking->Tick(Time::DeltaTime());
}

void ZTracking::Behaviour::OnApplicationFocus(bool focused) {
  if (tracking) tracking->OnFocus(focused);
}

// Without these removals the scene events would call into a destroyed object. Instance is not
// cleared, so a registered service outlives its scene object.
void ZTracking::Behaviour::OnDestroy() {
  SceneManager::SceneLoaded().Remove(loadedId_);
  SceneManager::SceneUnloaded().Remove(unloadedId_);
}
