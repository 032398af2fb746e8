#pragma once
// The two HTTP client kinds of the server calls. One client serves one request; it is not shared
// between threads.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "base/Errors.h"
#include "engine/net/Http.h"

// A request that failed: no connection, a time-out, or a reply whose status is not a success.
class WebException : public ShoreholdError {
 public:
  WebException(std::string message, bool hasResponse, long status, std::string body = {})
      : ShoreholdError(std::move(message)), HasResponse(hasResponse), StatusCode(status), Body(std::move(body)) {}
  bool HasResponse;  // an HTTP reply came back (StatusCode holds its status)
  long StatusCode;
  std::string Body;  // the reply's body as received (a server's refusal may explain itself there)
};

namespace DesktopApp {

// The platform client with headers, the last reply's headers and a per-request time-out.
class WebClient {
 public:
  // After a call to a server runs into its time-out, calls to that server (scheme, host and port)
  // fail at once for as long again as that call waited.
  std::vector<std::pair<std::string, std::string>> Headers;
  // Headers of the last reply (empty before the first or after a failure without a reply).
  std::vector<std::pair<std::string, std::string>> ResponseHeaders;

  void SetHeader(const std::string& name, const std::string& value);
  // A header of the last reply, or null (names compare without regard to case).
  const std::string* ResponseHeader(std::string_view name) const;

  // Replies longer than this fail like a lost connection; 0 for the transport's own limit.
  void SetMaxReplyBytes(size_t bytes) { maxReplyBytes_ = bytes; }

  // POSTs body as it is; the reply body as received. WebException on failure.
  std::string UploadData(const std::string& address, const std::string& body);

 protected:
  explicit WebClient(long timeoutMs) : timeoutMs_(timeoutMs) {}
  std::string Exchange(const std::string& method, const std::string& address, const std::string& body);
  long timeoutMs_;
  size_t maxReplyBytes_ = 0;
};

// Every request carries the time-out in Timeout (milliseconds).
class WebClientWithTimeout : public WebClient {
 public:
  WebClientWithTimeout() : WebClient(0) {}
  int32_t Timeout = 0;
  std::string UploadData(const std::string& address, const std::string& body);
};

// Every request carries the same time-out (60,000 ms); text bodies are sent gzip-compressed.
class ExtendedWebClient : public WebClient {
 public:
  // The time-out of every request: 60,000 ms, or the milliseconds that SHOREHOLD_REQUEST_TIMEOUT_MS
  // names in the environment (a test of a hung server shortens it); tests may set it too.
  static long StartTimeoutMs();
  static inline std::atomic<long> TimeoutMs{StartTimeoutMs()};
  ExtendedWebClient() : WebClient(TimeoutMs.load()) {}

  // Gzips data, sets Content-Encoding "gzip", POSTs it and returns the raw reply bytes.
  std::string UploadString(const std::string& address, const std::string& data);
  // Sets Content-Encoding "gzip" and GETs the address; the raw reply bytes.
  std::string DownloadString(const std::string& address);
  // data as UTF-8 (no byte-order mark) in one gzip stream.
  static std::string GZipBytes(const std::string& data);
};

}  // namespace DesktopApp
