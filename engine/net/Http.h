#pragma once
// One HTTP or HTTPS exchange, made synchronously on the calling thread (any thread). Only http and
// https addresses are followed; no redirect is followed; no proxy is used. HTTPS needs TLS 1.2 or
// newer and a certificate that verifies against the system store or the CA file setting; there
// is no way to turn verification off.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A stop shared by the thread that makes exchanges and one that may end them. Cancel() ends every
// exchange in flight that holds it within one poll of its connection, and any later one before it
// connects; such an exchange is not received, with the error "cancelled". Thread-safe.
class HttpCancel {
 public:
  void Cancel();
  bool IsCancelled() const;

 private:
  friend struct HttpCancelAccess;
  mutable std::mutex m_;
  bool cancelled_ = false;
  std::vector<void*> waiting_;  // the connection sets of the exchanges in flight, woken by Cancel
};

struct HttpCall {
  std::string method = "GET";  // GET, POST or HEAD
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent with POST
  long timeoutMs = 60000;
  // A reply longer than this or than Http::MaxReplyBytes() is refused (not received); 0 for no
  // limit of its own.
  size_t maxReplyBytes = 0;
  // The stop of this exchange; when null, the stop the calling thread set with Http::CancelScope.
  std::shared_ptr<HttpCancel> cancel;
};

struct HttpReply {
  // A status line came back (any status). False for no connection, a time-out, a TLS failure, a
  // reply over the size limit or an address that is refused.
  bool received = false;
  long status = 0;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // of the final reply, in arrival order
  std::string error;                                         // why nothing was received
  bool timedOut = false;                                     // nothing came back within the call's time-out

  bool Succeeded() const { return received && status >= 200 && status < 300; }
  // The first header of that name (names compare without regard to case), or null.
  const std::string* Header(std::string_view name) const;
  // The Content-Length header as a number of at least 0, or `fallback` when it is missing or is
  // not one.
  double ContentLengthOr(double fallback) const;
};

namespace Http {

HttpReply Send(const HttpCall& call);

// While it lives, the exchanges this thread makes without a stop of their own take `cancel`, so a
// caller deep inside (a client that builds its own calls) can still be ended from outside.
// Scopes nest; the innermost holds.
class CancelScope {
 public:
  explicit CancelScope(std::shared_ptr<HttpCancel> cancel);
  ~CancelScope();
  CancelScope(const CancelScope&) = delete;
  CancelScope& operator=(const CancelScope&) = delete;

 private:
  std::shared_ptr<HttpCancel> previous_;
};

// A PEM file of the certificate authorities to trust instead of the system store; empty for the
// system store.
void SetCaFile(std::string path);
std::string CaFile();

// Replies longer than this are refused (not received); 64 MB unless set.
void SetMaxReplyBytes(size_t bytes);
size_t MaxReplyBytes();

// Header names compare without regard to ASCII case.
bool SameHeaderName(std::string_view a, std::string_view b);

// Percent-encodes a value for a query string: everything but A-Z a-z 0-9 - _ . ~.
std::string EscapeQueryValue(std::string_view value);

}  // namespace Http
