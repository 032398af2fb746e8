#pragma once
// Telemetry: entries that name a function and its result, collected into the current session
// record. When the service tracks in real time, each logged entry is queued for sending.
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/Base.h"

class ZTracking {
 public:
  enum class FuncResult : int32_t { Unknown = 0, Passed = 1, Failed = 2 };

  struct Function {
    Str functionName;
    FuncResult functionResult = FuncResult::Unknown;
  };

  // The outcome of one server call.
  enum class ApiResult : int32_t { RequestFail = 2, Completed = 4 };

  struct API {
    Str apiName;
    ApiResult apiResult = ApiResult::RequestFail;
  };

  // What the session record says about the device it ran on.
  struct SessionInfo {
    Str deviceId;
  };

  struct Session {
    Ref<SessionInfo> info = New<SessionInfo>();
    List<Ref<Function>> functionProcess = NewList<Ref<Function>>();
    List<Ref<API>> apiProcess = NewList<Ref<API>>();
  };

  // The one service, absent until it has been created.
  static inline Ref<ZTracking> Instance;

  bool isTrackRealtime = false;
  Ref<Session> SessionTrack = New<Session>();

  // Queues one entry for sending when tracking in real time; nothing otherwise. Never throws.
  void LogFunctionSession(const Ref<Function>& functionProcess) noexcept;

  // Queues one server-call entry for sending when tracking in real time. Never throws.
  void LogApiSession(const Ref<API>& apiProcess) noexcept;

  // Entries queued for sending and not yet taken by the sender.
  std::vector<Ref<Function>> TakePending();
  std::vector<Ref<API>> TakePendingApis();

  // Appends `entry` to the session and logs it, when the service exists and tracks in real time.
  static void Record(const Ref<Function>& entry) noexcept;
  // The same for a server-call entry. Server calls end on worker threads, so the session's list
  // is appended to under the service's lock.
  static void RecordApi(const Ref<API>& entry) noexcept;

 private:
  std::mutex m_;
  std::vector<Ref<Function>> pending_;
  std::vector<Ref<API>> pendingApis_;
};
