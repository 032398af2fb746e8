#pragma once
// Telemetry: one session record per run (device, account, region, times, scenes, component steps
// and server calls), a system record and a version record, reported to the game API. How much is
// sent is decided by a tracking configuration fetched once at start: tracking on or off, real-time
// or not, and a periodic interval. Loading steps of the start-up are reported whatever it says.
//
// The service itself is a plain object (ZTracking::Instance); ZTracking::Behaviour is the scene
// object that drives it (first frame, frame timer, focus, scene loads). The reports leave through a
// Transport that the layer above serves (the game API client), so this layer builds no HTTP.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"

class HttpCancel;
class Scene;
enum class LoadSceneMode : uint8_t;

class ZTracking : public std::enable_shared_from_this<ZTracking> {
 public:
  enum class UpdateType : int32_t {
    SystemInfo = 0,
    Info = 1,
    Func = 2,
    API = 3,
    SceneSession = 4,
    Full = 5,
    VersionInfo = 6
  };
  enum class APIResult : int32_t { Unknown = 0, NetworkFail = 1, RequestFail = 2, ResponseFail = 3, Completed = 4 };
  using ApiResult = APIResult;
  enum class FuncResult : int32_t { Unknown = 0, Passed = 1, Failed = 2 };
  enum class NetworkType : int32_t { WiFi = 0, Carrier = 1 };

  // One component step: "<Class>_<Method>" and how it ended.
  struct Function {
    Str functionName;
    FuncResult functionResult = FuncResult::Unknown;
  };

  // The outcome of one server call (apiName is the full request address).
  struct API {
    Str apiName;
    APIResult apiResult = APIResult::Unknown;
  };

  struct Info {
    Str deviceId;
    Str accountId;
    Str region;
    Str startPlaytime;
    Str endPlayTime;
    float totalPlayedTime = 0;
    Str lastScene;
    NetworkType networkType = NetworkType::WiFi;
  };

  struct SceneSession {
    float startTime = 0;
    float endTime = 0;
    Str sceneName;
  };

  struct SessionInfo {
    Ref<Info> info = New<Info>();
    List<Ref<SceneSession>> sceneSessions = NewList<Ref<SceneSession>>();
    List<Ref<Function>> functionProcess = NewList<Ref<Function>>();
    List<Ref<API>> apiProcess = NewList<Ref<API>>();
  };

  struct SystemInfo {
    Str model;
    Str OS;
    Str graphicAPI;
    Str RAM;
  };

  struct VersionInfo {
    bool isNewUser = false;
    int32_t codeVersion = 0;
  };

  // One report; the parts not sent are null.
  struct SessionInfoRequestData {
    Str deviceId;
    Str startPlaytime;
    Ref<SessionInfo> sessionInfo;
    Ref<SystemInfo> systemInfo;
    Ref<VersionInfo> versionInfo;
    UpdateType updateType = UpdateType::SystemInfo;
  };

  // The tracking configuration's answer.
  struct TrackingConfig {
    bool isUsingTracking = false;
    bool isTrackingRealtime = false;
    float interval = 0;
    bool isUsingSentry = false;
  };

  // Where reports and queries go. Every member is called on a worker thread and may block there.
  class Transport {
   public:
    virtual ~Transport() = default;
    // Posts one report; the answer is not read. Failures are the transport's to drop.
    virtual void PostReport(const SessionInfoRequestData& report) = 0;
    // The configuration, or nothing when the answer is unusable (failed request, not OK, no data,
    // unreadable).
    virtual std::optional<TrackingConfig> GetTrackingSystem(const std::string& requestKey) = 0;
    // The caller's country as the lookup service answers it (raw text); throws on failure.
    virtual std::string GetCountry() = 0;
    // One loading step of the start-up, through the game API client.
    virtual void LogLoading(int32_t step, const std::string& deviceId) = 0;
  };

  // The drive of the service: created on a scene object kept across scene changes.
  class Behaviour;

  // The one service, absent until it has been created.
  static inline Ref<ZTracking> Instance;

  ZTracking();
  // Waits for the loading steps still being reported, as a teardown does (kTeardownGrace).
  ~ZTracking();

  // Creation: registers this service when none is, and fills the system and session records.
  // The build's version code (Version->codeVersion) is set by the layer that knows it.
  void Create();

  std::shared_ptr<Transport> transport;
  // The name under which the tracking service knows the game.
  std::string requestKey = "velmor";

  Ref<VersionInfo> Version = New<VersionInfo>();
  Ref<SessionInfo> SessionTrack = New<SessionInfo>();
  Ref<SystemInfo> SystemTrack = New<SystemInfo>();
  float logInterval = 0;
  std::atomic<bool> isEnabled{false};
  std::atomic<bool> isTrackRealtime{false};
  bool isDebug = false;
  float currentTime = 0;
  bool isTrackedSystem = false;
  float timeStartInactive = 0;
  float timeInactive = 0;
  bool isPaused = false;
  bool isGetTrackingSystemAsyncDone = false;
  // What the configuration asked of the crash-report back end.
  bool isUsingSentry = false;

  // Sends a Func report when tracking in real time. Never throws.
  void LogFunctionSession(const Ref<Function>& functionProcess) noexcept;
  // Sends an API report when tracking in real time. Never throws.
  void LogApiSession(const Ref<API>& apiProcess) noexcept;
  // The report kinds gated by isEnabled.
  void LogVersionInfo() noexcept;
  void LogSessionInfo(const Ref<SessionInfo>& session) noexcept;
  void LogSceneSession(const List<Ref<SceneSession>>& sessions) noexcept;
  void LogInfoSession(const Ref<Info>& info) noexcept;
  // Not gated.
  void LogSystemInfo(const Ref<SystemInfo>& system) noexcept;
  // Reports a loading step of the start-up, whatever the configuration says, on a thread of its
  // own that the caller does not wait for. Never throws.
  void LoadingStep(int32_t step) noexcept;
  // Waits until the loading steps reported so far have been sent (or given up). The sends run the
  // game API client, which reads shared state (the service instance, addresses, the token): an
  // owner that tears that state down waits here first.
  void WaitForLoadingSteps() noexcept;
  // The same, but a send still running after `grace` (wall time) is cancelled: its exchanges with
  // the server end at once, as not received, and the send is then waited for. So a teardown is
  // not held by a server that accepts and never answers.
  void WaitForLoadingSteps(std::chrono::milliseconds grace) noexcept;
  // How long a teardown lets the last loading steps finish before it cancels them.
  static constexpr std::chrono::milliseconds kTeardownGrace{2000};
  // Fetches the configuration, unless one was received already.
  void GetTrackingSystemAsync(const std::string& key);
  // Posts one report from a worker. Always true.
  bool LogTrackingAsync(const SessionInfoRequestData& report) noexcept;

  // The steps of the scene object: its first frame, each frame (dt seconds), focus, scene events.
  void FirstFrame();
  void Tick(float dt);
  void OnFocus(bool focused);
  void OnSceneLoaded(const std::string& sceneName);
  void OnSceneUnloaded(const std::string& sceneName);

  // Appends `entry` to the session and logs it, when the service exists and tracks in real time.
  static void Record(const Ref<Function>& entry) noexcept;
  // The same, appending and logging whatever the real-time switch says (the steps marked so).
  static void RecordAlways(const Ref<Function>& entry) noexcept;
  // The same for a server-call entry, from any thread.
  static void RecordApi(const Ref<API>& entry) noexcept;
  // "<name>" with the result, through Record (passed or failed) or RecordAlways.
  static void Record(std::string_view name, bool passed) noexcept;
  static void Record(std::string_view name, FuncResult result) noexcept;
  static void RecordAlways(std::string_view name, FuncResult result) noexcept;

  // A copy of the session, its lists copied under the session lock.
  Ref<SessionInfo> SnapshotSession();

  // The loaded account's id, and its region unless that is empty, for the session record. Called
  // from the worker that loads the account, so it writes under the session lock.
  void SetAccount(const Str& accountId, const Str& region);

 private:
  void EndSession();
  void Send(UpdateType type, Ref<SessionInfo> session, Ref<SystemInfo> system, Ref<VersionInfo> version) noexcept;
  void ApplyConfig(const std::optional<TrackingConfig>& config);
  static float SecondsSinceStart();

  std::mutex m_;  // the session lock: the three lists of SessionTrack, and the info's account id and region
  // One loading step's send: its thread, the stop of its exchanges, and its end.
  struct LoadingSend {
    std::thread thread;
    std::shared_ptr<HttpCancel> cancel;
    std::shared_ptr<bool> done;  // guarded by the signal's lock
  };
  // Where the sends say that they ended; shared with them, since a send may outlive the service.
  struct LoadingSignal {
    std::mutex m;
    std::condition_variable cv;
  };
  void JoinLoadingSteps(std::optional<std::chrono::milliseconds> grace) noexcept;
  std::mutex loadingM_;
  std::vector<LoadingSend> loadingSends_;  // guarded by loadingM_
  std::shared_ptr<LoadingSignal> loadingSignal_ = std::make_shared<LoadingSignal>();
};

class ZTracking::Behaviour : public Component {
 public:
  // The service this object drives; one is made (and registered when none is) at Awake.
  Ref<ZTracking> tracking;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  int loadedId_ = 0, unloadedId_ = 0;
};
