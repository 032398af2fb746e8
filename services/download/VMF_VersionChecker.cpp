/*
 * Fetches the JSON version file by one of two routes, a routine that polls once per frame or a
 * blocking request on a worker thread, and both end in Decode. Decode turns the body into a
 * VMF_VersionData and hands it to finishAction, while a failed transfer or an undecodable body
 * ends in errorAction. Set both actions before starting a fetch, since an unset one is skipped
 * silently. The size probe stands apart and answers only through its own callback.
 */
#include "services/download/VMF_VersionChecker.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "base/Errors.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/net/HttpTransfer.h"
#include "framework/TimeManager.h"
#include "framework/ZTracking.h"

VMF_VersionData VMF_VersionData::FromJson(const std::string& text) {
  // With exceptions switched off, a syntax error yields a discarded value, so bad syntax and a
  // non-object root such as [1] raise the same InvalidDataError.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw InvalidDataError("the version file is not a JSON object");
  VMF_VersionData d;
  auto str = [&](const char* k, Str& out) {
    if (auto it = j.find(k); it != j.end() && it->is_string()) out = it->get<std::string>();
  };
  str("AndroidVersion", d.AndroidVersion);
  str("IOSVersion", d.IOSVersion);
  str("Meta", d.Meta);
  if (auto it = j.find("Data"); it != j.end() && it->is_number_integer()) {
    int64_t v = it->get<int64_t>();
    // An integer outside the int32 range is ignored rather than truncated: 2147483648 leaves Data
    // at 0.
    if (v >= INT32_MIN && v <= INT32_MAX) d.Data = static_cast<int32_t>(v);
  }
  if (auto it = j.find("isUsingTracking"); it != j.end() && it->is_boolean()) d.isUsingTracking = it->get<bool>();
  if (auto it = j.find("isTrackRealtime"); it != j.end() && it->is_boolean()) d.isTrackRealtime = it->get<bool>();
  if (auto it = j.find("logInterval"); it != j.end() && it->is_number()) d.logInterval = it->get<float>();
  return d;
}

void VMF_VersionChecker::DoErrorCheckData() {
  if (errorAction) errorAction();
}

// finishAction runs inside the try, so an exception it throws also leads to errorAction and a
// failure record.
void VMF_VersionChecker::Decode(const std::string& text, const char* entryName) {
  try {
    VMF_VersionData data = VMF_VersionData::FromJson(text);
    if (finishAction) finishAction(data);
    ZTracking::Record(entryName, true);
  } catch (const std::exception& e) {
    if (useDebug) Debug::LogError(e.what());
    DoErrorCheckData();
    ZTracking::Record(entryName, false);
  }
}

// The url is taken by value because the routine outlives the caller's expression across its
// suspensions.
Routine VMF_VersionChecker::DownloadVersionDataAsync(std::string url) {
  if (useDebug) Debug::LogWarning("Download version file from url : " + url);
  HttpCall call;
  call.url = url;
  call.timeoutMs = 0;
  std::shared_ptr<HttpTransfer> t = HttpTransfer::Start(call, 1 << 20);
  while (!t->IsDone()) co_await WaitForNextFrame();
  HttpReply reply = t->TakeReply();
  if (!reply.Succeeded()) {
    DoErrorCheckData();
    if (useDebug) Debug::LogError("WWW download had an error:" + reply.error);
    ZTracking::Record("VMF_VersionChecker_DownloadVersionDataAsync", false);
    co_return;
  }
  if (useDebug) Debug::LogWarning("DownloadVersionData:" + reply.body);
  Decode(reply.body, "VMF_VersionChecker_DownloadVersionDataAsync");
}

void VMF_VersionChecker::DownloadStringAsync(std::string url) {
  if (useDebug) Debug::LogWarning("Download String Async from url: " + url);
  // The worker must not keep the component alive or touch it once destroyed; if it is gone when
  // the reply arrives, neither action runs.
  std::weak_ptr<Component> weak = weak_from_this();
  Workers::Run([url] {
    HttpCall call;
    call.url = url;
    call.timeoutMs = 60000;
    return Http::Send(call);
  }).Then([weak](const HttpReply& reply) {
    auto self = weak.lock();
    if (!self) return;
    auto* checker = static_cast<VMF_VersionChecker*>(self.get());
    if (!reply.Succeeded()) {
      checker->DoErrorCheckData();
      ZTracking::Record("VMF_VersionChecker_wc_DownloadStringCompleted", false);
      return;
    }
    if (checker->useDebug) Debug::Log("Download String Completed: " + reply.body);
    checker->Decode(reply.body, "VMF_VersionChecker_wc_DownloadStringCompleted");
  });
}

Routine VMF_VersionChecker::GetFileSize(std::string url, int id, std::function<void(double, double, int)> response) {
  if (url.empty()) {
    // No request is made for an empty url; the fixed 10000 ms makes it rank as slow beside a probe
    // that answered quickly.
    response(-1, 10000, id);
    ZTracking::Record("VMF_VersionChecker_GetFileSize", false);
    co_return;
  }
  HttpCall call;
  call.method = "HEAD";
  call.url = url;
  call.timeoutMs = ProbeTimeoutMs;
  auto start = std::chrono::steady_clock::now();
  std::shared_ptr<HttpTransfer> t = HttpTransfer::Start(call);
  while (!t->IsDone()) co_await WaitForNextFrame();
  HttpReply reply = t->TakeReply();
  double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!reply.Succeeded()) {
    response(-1, elapsed, id);
    ZTracking::Record("VMF_VersionChecker_GetFileSize", false);
    co_return;
  }
  // The fallback of 100 keeps a successful reply without a length apart from the -1 of a failure.
  double size = reply.ContentLengthOr(100);
  response(size, elapsed, id);
  ZTracking::Record("VMF_VersionChecker_GetFileSize", true);
}

std::string VMF_VersionChecker::GetNameById(int urlId) {
  // The sign is tested before the cast, as -1 would become a huge index. Indexes 0 to 5 read the
  // table; 6 gives "DO".
  if (urlId >= 0 && urlId < static_cast<int>(RegionLabels.size())) return RegionLabels[static_cast<size_t>(urlId)];
  return "DO";
}
