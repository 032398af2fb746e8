#include "services/WebClients.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/net/Gzip.h"

namespace DesktopApp {

namespace {
// A server that let a call run into its time-out is not called again for as long as that call
// waited: every call behind it would wait the same time-out, and a start-up makes several in a
// row, so a hung server would cost it one time-out per call. Calls in the pause fail at once, as
// with no network, and the first call after it tries the server again.
struct HeldServers {
  std::mutex m;
  std::map<std::string, std::chrono::steady_clock::time_point> until;  // by scheme, host and port
};

HeldServers& Held() {
  static HeldServers held;
  return held;
}

std::string OriginOf(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t host = scheme == std::string::npos ? 0 : scheme + 3;
  return url.substr(0, url.find_first_of("/?#", host));
}
}  // namespace

void WebClient::SetHeader(const std::string& name, const std::string& value) {
  for (auto& [k, v] : Headers) {
    if (k == name) {
      v = value;
      return;
    }
  }
  Headers.emplace_back(name, value);
}

const std::string* WebClient::ResponseHeader(std::string_view name) const {
  for (const auto& [k, v] : ResponseHeaders)
    if (Http::SameHeaderName(k, name)) return &v;
  return nullptr;
}

std::string WebClient::Exchange(const std::string& method, const std::string& address, const std::string& body) {
  HttpCall call;
  call.method = method;
  call.url = address;
  call.headers = Headers;
  call.body = body;
  call.timeoutMs = timeoutMs_;
  call.maxReplyBytes = maxReplyBytes_;
  const std::string origin = OriginOf(address);
  {
    HeldServers& held = Held();
    std::lock_guard lock(held.m);
    auto it = held.until.find(origin);
    if (it != held.until.end()) {
      if (std::chrono::steady_clock::now() < it->second)
        throw WebException("The request failed: " + origin + " let an earlier call run out of time", false, 0);
      held.until.erase(it);
    }
  }
  HttpReply reply = Http::Send(call);
  if (reply.timedOut && timeoutMs_ > 0) {
    HeldServers& held = Held();
    std::lock_guard lock(held.m);
    held.until[origin] = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
  }
  ResponseHeaders = reply.headers;
  if (!reply.received) throw WebException("The request failed: " + reply.error, false, 0);
  if (!reply.Succeeded())
    throw WebException("The server answered " + std::to_string(reply.status), true, reply.status,
                       std::move(reply.body));
  return std::move(reply.body);
}

std::string WebClient::UploadData(const std::string& address, const std::string& body) {
  return Exchange("POST", address, body);
}

std::string WebClientWithTimeout::UploadData(const std::string& address, const std::string& body) {
  timeoutMs_ = Timeout;
  return WebClient::UploadData(address, body);
}

std::string ExtendedWebClient::UploadString(const std::string& address, const std::string& data) {
  SetHeader("Content-Encoding", "gzip");
  return Exchange("POST", address, GZipBytes(data));
}

std::string ExtendedWebClient::DownloadString(const std::string& address) {
  SetHeader("Content-Encoding", "gzip");
  return Exchange("GET", address, {});
}

long ExtendedWebClient::StartTimeoutMs() {
  constexpr long kDefault = 60000;
  const char* text = std::getenv("SHOREHOLD_REQUEST_TIMEOUT_MS");
  if (!text || !*text) return kDefault;
  char* end = nullptr;
  errno = 0;
  const long ms = std::strtol(text, &end, 10);
  // Anything but a whole number of milliseconds from 1 to a day leaves the default.
  return *end == '\0' && errno == 0 && ms > 0 && ms <= 86400000 ? ms : kDefault;
}

std::string ExtendedWebClient::GZipBytes(const std::string& data) { return Gzip::Compress(data); }

}  // namespace DesktopApp
