/*
 * Runs HTTP exchanges through libcurl in two ways that share one set of options. Send blocks its
 * caller, reuses a handle and connection set kept per thread, and can be woken early through an
 * HttpCancel. HttpTransfer gives each exchange a thread and a handle of its own, and the main loop
 * polls it through atomics until done_ is set. In both, curl hands headers and body to callbacks,
 * which fill the reply, the pending buffer or a file and stop the exchange when it passes its size
 * limit.
 */
#include "engine/net/Http.h"

#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// The mutex guards caFile. Readers take a copy under the lock, so a new path affects only
// exchanges that start later.
struct Settings {
  std::mutex m;
  std::string caFile;
};
Settings& TheSettings() {
  static Settings s;
  return s;
}
// 64 MiB, or 67108864 bytes. This is the ceiling for Send; an HttpTransfer goes by its own
// maxBytes instead.
std::atomic<size_t> g_maxReply{64u << 20};

// Has to run before the first handle is made. call_once lets several threads make their first call
// together while the library is set up a single time.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the curl callbacks of one Send share. overLimit lets Send tell a refused body from other
// write errors, since curl reports only that the callback failed.
struct Transfer {
  HttpReply* reply;
  size_t limit;
  bool overLimit = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Checked before appending, so the body never exceeds the limit: with limit 100 and 90 bytes
  // held, a piece of 10 is taken and one of 11 aborts.
  if (t->reply->body.size() + n > t->limit) {
    t->overLimit = true;
    return 0;  // aborts the transfer
  }
  t->reply->body.append(data, n);
  return n;
}

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return std::string(s.substr(a, b - a));
}

// curl calls this once per header line, line ending included. A line without a colon, such as the
// blank one that closes the list, is passed over; returning n tells curl to go on.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    t->reply->headers.clear();  // a new reply (after an interim one) starts its own list
    return n;
  }
  size_t colon = line.find(':');
  if (colon != std::string_view::npos)
    t->reply->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  return n;
}

// The options every exchange shares: protocols, no redirect or proxy, the time-out, TLS 1.2 or
// newer with the peer and host verified, the CA file setting, the method and the headers.
bool ApplyCommonOptions(CURL* c, const HttpCall& call, const std::string& caFile, curl_slist** list,
                        std::string* error) {
  curl_easy_setopt(c, CURLOPT_URL, call.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // An empty string turns proxies off, including any named in environment variables.
  curl_easy_setopt(c, CURLOPT_PROXY, "");
  // Keeps curl from using signals for its time-outs, which would be unsafe with exchanges running
  // on several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Zero means no time-out to curl, so a zero or negative timeoutMs lets the exchange run without
  // a time limit.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, call.timeoutMs > 0 ? call.timeoutMs : 0L);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  if (call.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // curl keeps this pointer and does not copy the body, so call has to outlive the exchange. The
    // size is set separately, which allows zero bytes inside the body.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, call.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
  } else if (call.method == "HEAD") {
    // Without this curl would wait for a body that a HEAD reply never carries.
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  } else if (call.method != "GET") {
    *error = "unsupported HTTP method " + call.method;
    return false;
  }
  curl_slist* raw = nullptr;
  for (const auto& [name, value] : call.headers) raw = curl_slist_append(raw, (name + ": " + value).c_str());
  // The body goes at once: no waiting for a "100 Continue" the server may never send.
  raw = curl_slist_append(raw, "Expect:");
  *list = raw;
  // curl does not copy the list either. Both callers hold it in a unique_ptr until the exchange is
  // over.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, raw);
  return true;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

bool Http::SameHeaderName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const std::string* HttpReply::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (Http::SameHeaderName(k, name)) return &v;
  return nullptr;
}

double HttpReply::ContentLengthOr(double fallback) const {
  const std::string* v = Header("Content-Length");
  if (!v || v->empty()) return fallback;
  char* end = nullptr;
  double parsed = std::strtod(v->c_str(), &end);
  // The whole value has to be a number: "1500" gives 1500, while "12x" or "-5" gives the fallback.
  return end && *end == '\0' && parsed >= 0 ? parsed : fallback;
}

void Http::SetCaFile(std::string path) {
  std::lock_guard lock(TheSettings().m);
  TheSettings().caFile = std::move(path);
}

std::string Http::CaFile() {
  std::lock_guard lock(TheSettings().m);
  return TheSettings().caFile;
}

void Http::SetMaxReplyBytes(size_t bytes) { g_maxReply.store(bytes); }
size_t Http::MaxReplyBytes() { return g_maxReply.load(); }

std::string Http::EscapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    // These characters pass unchanged; other bytes become % and two hex digits. A space (0x20)
    // turns into %20, and a two-byte UTF-8 letter C3 A9 into %C3%A9.
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

namespace {
struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// One handle and one connection set per thread, the handle reset before each call: the set keeps
// that thread's connections (and TLS sessions) open between calls, where a handle per call opened
// and closed a connection each time. The handle leaves the set at the end of each call, so either
// can go first when the thread ends.
CURL* ThreadHandle() {
  thread_local std::unique_ptr<CURL, EasyDeleter> easy;
  if (easy)
    curl_easy_reset(easy.get());
  else
    easy.reset(curl_easy_init());
  return easy.get();
}
CURLM* ThreadMulti() {
  thread_local std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  return multi.get();
}

// The cancel object that Send falls back on when the call names none. It belongs to the thread, so
// a scope opened on one thread has no effect on another.
thread_local std::shared_ptr<HttpCancel> t_scopeCancel;
}  // namespace

struct HttpCancelAccess {
  // Registers the connection set of an exchange about to run; false when already cancelled.
  static bool Enter(HttpCancel& c, CURLM* multi) {
    // Test and registration share one lock. A Cancel that comes first makes this return false; one
    // that comes later finds the set in waiting_ and wakes it.
    std::lock_guard lock(c.m_);
    if (c.cancelled_) return false;
    c.waiting_.push_back(multi);
    return true;
  }
  static void Leave(HttpCancel& c, CURLM* multi) {
    std::lock_guard lock(c.m_);
    std::erase(c.waiting_, static_cast<void*>(multi));
  }
};

void HttpCancel::Cancel() {
  std::lock_guard lock(m_);
  cancelled_ = true;
  // Under the lock, so no set is woken after its exchange has left it.
  for (void* multi : waiting_) curl_multi_wakeup(static_cast<CURLM*>(multi));
}

bool HttpCancel::IsCancelled() const {
  std::lock_guard lock(m_);
  return cancelled_;
}

// Scopes nest: each keeps the one before it and puts it back on destruction. They have to end on
// the thread that opened them, in reverse order.
Http::CancelScope::CancelScope(std::shared_ptr<HttpCancel> cancel) : previous_(std::move(t_scopeCancel)) {
  t_scopeCancel = std::move(cancel);
}

Http::CancelScope::~CancelScope() { t_scopeCancel = std::move(previous_); }

namespace {
// Runs the prepared handle in the thread's connection set until it ends or `cancel` is set.
// Returns the handle's result, or nothing when it was cancelled.
std::optional<CURLcode> Perform(CURL* c, HttpCancel* cancel) {
  CURLM* multi = ThreadMulti();
  if (!multi) return CURLE_FAILED_INIT;
  if (cancel && !HttpCancelAccess::Enter(*cancel, multi)) return std::nullopt;
  // Takes the set out of the cancel object on every return below. It is declared after Enter has
  // succeeded, so a refused exchange is not unregistered.
  struct Registration {
    HttpCancel* cancel;
    CURLM* multi;
    ~Registration() {
      if (cancel) HttpCancelAccess::Leave(*cancel, multi);
    }
  } registration{cancel, multi};
  if (curl_multi_add_handle(multi, c) != CURLM_OK) return CURLE_FAILED_INIT;
  std::optional<CURLcode> result;
  bool cancelled = false;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    // The result is read before the cancel check, so an exchange that has already finished keeps
    // its result even if Cancel arrives in the same round.
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) result = msg->data.result;
    if (result || running == 0) break;
    if (cancel && cancel->IsCancelled()) {
      cancelled = true;
      break;
    }
    // Cancel() wakes this wait at once; the limit only bounds how long a lost wake-up could last.
    if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
  }
  // The handle has to leave the set so that the next call on this thread can reset it and add it
  // again.
  curl_multi_remove_handle(multi, c);
  if (cancelled) return std::nullopt;
  return result ? *result : CURLE_GOT_NOTHING;
}
}  // namespace

HttpReply Http::Send(const HttpCall& call) {
  GlobalInit();
  HttpReply reply;
  CURL* c = ThreadHandle();
  if (!c) {
    reply.error = "the HTTP client could not start";
    return reply;
  }
  size_t limit = MaxReplyBytes();
  // A call can lower the general limit but not raise it, and 0 means no limit of its own.
  if (call.maxReplyBytes != 0 && call.maxReplyBytes < limit) limit = call.maxReplyBytes;
  Transfer transfer{&reply, limit};
  std::string caFile = CaFile();

  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  // The handle keeps pointers to this stack object and to the header list after Send returns. The
  // reset in ThreadHandle drops them before the next use.
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
  curl_slist* raw = nullptr;
  bool ok = ApplyCommonOptions(c, call, caFile, &raw, &reply.error);
  std::unique_ptr<curl_slist, ListDeleter> list(raw);
  if (!ok) return reply;

  // A cancel object given in the call wins over the scope's. The local shared_ptr keeps it alive
  // while Perform uses the raw pointer.
  std::shared_ptr<HttpCancel> cancel = call.cancel ? call.cancel : t_scopeCancel;
  std::optional<CURLcode> rc = Perform(c, cancel.get());
  // A partial body is discarded, so a failed reply never looks like a short but complete one. An
  // empty rc means cancelled, and overLimit is tested before curl's own text because curl would
  // only report a write error.
  if (!rc || *rc != CURLE_OK) {
    reply.received = false;
    reply.status = 0;
    reply.body.clear();
    reply.timedOut = rc && *rc == CURLE_OPERATION_TIMEDOUT;
    reply.error = !rc                  ? std::string("cancelled")
                  : transfer.overLimit ? "the reply is larger than " + std::to_string(transfer.limit) + " bytes"
                                       : std::string(curl_easy_strerror(*rc));
    return reply;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
  // Any HTTP status counts as received, 404 and 500 included; callers have to look at status
  // themselves.
  reply.received = reply.status != 0;
  if (!reply.received) reply.error = "no HTTP status came back";
  return reply;
}

// ---- transfers polled by the main loop ----

struct HttpTransferAccess {
  HttpTransfer* t;
  int64_t limit;
  bool overLimit = false;
  FILE* file = nullptr;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* a = static_cast<HttpTransferAccess*>(user);
    size_t n = size * count;
    if (a->t->received_.load() + static_cast<int64_t>(n) > a->limit) {
      a->overLimit = true;
      return 0;
    }
    if (a->file) {
      if (std::fwrite(data, 1, n, a->file) != n) {
        // errno may be 0 here, so EIO stands in; a zero fileError_ would read as no failure.
        a->t->fileError_.store(errno ? errno : EIO);
        return 0;
      }
    } else {
      std::lock_guard lock(a->t->m_);
      a->t->pending_.append(data, n);
    }
    // Counted after the bytes are stored, so a poller that sees the new count also finds the bytes
    // in pending_.
    a->t->received_.fetch_add(static_cast<int64_t>(n), std::memory_order_release);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* a = static_cast<HttpTransferAccess*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    HttpReply& reply = a->t->reply_;
    if (line.rfind("HTTP/", 0) == 0) {
      reply.headers.clear();
      // -1 stands for an unknown length until this reply's own Content-Length arrives.
      a->t->expected_.store(-1);
      return n;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    std::string name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
    if (Http::SameHeaderName(name, "Content-Length")) {
      int64_t v = 0;
      // At most 18 digits are accepted, which always fits an int64_t. "1500" builds up as 1, 15,
      // 150, 1500; "12a" clears digits and leaves expected_ alone.
      bool digits = !value.empty() && value.size() < 19;
      for (char ch : value) {
        if (ch < '0' || ch > '9') digits = false;
        if (digits) v = v * 10 + (ch - '0');
      }
      if (digits) a->t->expected_.store(v);
    }
    reply.headers.emplace_back(std::move(name), std::move(value));
    return n;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes curl abort the exchange, which is how abort_ reaches a running
    // transfer.
    return static_cast<HttpTransferAccess*>(user)->t->abort_.load(std::memory_order_acquire) ? 1 : 0;
  }
};

namespace {
std::atomic<int> g_transfersInFlight{0};
}  // namespace

int HttpTransfer::InFlight() { return g_transfersInFlight.load(std::memory_order_acquire); }

std::shared_ptr<HttpTransfer> HttpTransfer::StartToFile(HttpCall call, std::string path, bool append,
                                                        int64_t maxBytes) {
  GlobalInit();
  std::shared_ptr<HttpTransfer> t(new HttpTransfer());
  t->path_ = std::move(path);
  t->append_ = append;
  // Counted before the thread starts, so InFlight covers the transfer from here on and the
  // worker's decrement cannot come first.
  g_transfersInFlight.fetch_add(1, std::memory_order_acq_rel);
  t->thread_ =
      std::thread([raw = t.get(), call = std::move(call), maxBytes]() mutable { raw->Run(std::move(call), maxBytes); });
  return t;
}

std::shared_ptr<HttpTransfer> HttpTransfer::Start(HttpCall call, int64_t maxBytes) {
  GlobalInit();
  std::shared_ptr<HttpTransfer> t(new HttpTransfer());
  g_transfersInFlight.fetch_add(1, std::memory_order_acq_rel);
  t->thread_ =
      std::thread([raw = t.get(), call = std::move(call), maxBytes]() mutable { raw->Run(std::move(call), maxBytes); });
  return t;
}

// Blocks until the worker ends, which can take until curl next calls OnProgress.
HttpTransfer::~HttpTransfer() {
  Abort();
  if (thread_.joinable()) thread_.join();
}

void HttpTransfer::Run(HttpCall call, int64_t maxBytes) {
  // Counted out however the exchange ends, once its outcome is stored.
  struct Finished {
    ~Finished() { g_transfersInFlight.fetch_sub(1, std::memory_order_acq_rel); }
  } finished;
  HttpTransferAccess access{this, maxBytes};
  // An empty path_ means the body is kept in memory for TakeReceived.
  if (!path_.empty()) {
    access.file = std::fopen(path_.c_str(), append_ ? "ab" : "wb");
    if (!access.file) {
      fileError_.store(errno ? errno : EIO);
      reply_.error = "cannot open " + path_;
      done_.store(true, std::memory_order_release);
      return;
    }
  }
  // Closes the file on an early return. After the normal close below, file is null and this does
  // nothing.
  struct FileCloser {
    HttpTransferAccess* a;
    ~FileCloser() {
      if (a->file && std::fclose(a->file) != 0 && a->t->fileError_.load() == 0)
        a->t->fileError_.store(errno ? errno : EIO);
    }
  } closer{&access};
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) {
    reply_.error = "the HTTP client could not start";
    done_.store(true, std::memory_order_release);
    return;
  }
  CURL* c = easy.get();
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &HttpTransferAccess::OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &access);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &HttpTransferAccess::OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &access);
  // curl calls the progress function only when NOPROGRESS is off; without this line abort_ would
  // go unseen.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &HttpTransferAccess::OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &access);
  curl_slist* raw = nullptr;
  bool ok = ApplyCommonOptions(c, call, Http::CaFile(), &raw, &reply_.error);
  std::unique_ptr<curl_slist, ListDeleter> list(raw);
  if (ok) {
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
      reply_.received = false;
      reply_.error = access.overLimit ? "the reply is larger than " + std::to_string(maxBytes) + " bytes"
                     : abort_.load()  ? std::string("stopped")
                                      : std::string(curl_easy_strerror(rc));
    } else {
      curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply_.status);
      reply_.received = reply_.status != 0;
      if (!reply_.received) reply_.error = "no HTTP status came back";
    }
  }
  if (access.file) {
    // Closed here because fclose writes out buffered bytes and can itself fail. That has to be
    // known before the reply is settled, and the file has to be complete before done_ is set.
    int rc = std::fclose(access.file);
    access.file = nullptr;
    if (rc != 0 && fileError_.load() == 0) fileError_.store(errno ? errno : EIO);
  }
  // A file error overrides the outcome of the exchange, even a successful one, and replaces curl's
  // general write error with the path.
  if (fileError_.load() != 0) {
    reply_.received = false;
    reply_.error = "cannot write " + path_;
  }
  // Stored last, with release order: reply_ has no lock, so a reader may touch it only after
  // seeing done_.
  done_.store(true, std::memory_order_release);
}

float HttpTransfer::Progress() const {
  // Done means ended, not succeeded, so a failed transfer also shows 1. While it runs, 300 of 1200
  // bytes gives 0.25, and an unknown or zero length gives 0.
  if (IsDone()) return 1.0f;
  int64_t expected = ExpectedBytes();
  if (expected <= 0) return 0.0f;
  double p = static_cast<double>(ReceivedBytes()) / static_cast<double>(expected);
  return static_cast<float>(p > 1 ? 1 : p);
}

std::string HttpTransfer::TakeReceived() {
  std::lock_guard lock(m_);
  std::string out;
  // The swap empties pending_, so each call returns only the bytes that came since the last one.
  out.swap(pending_);
  return out;
}

HttpReply HttpTransfer::TakeReply() {
  HttpReply out;
  if (!IsDone()) {
    out.error = "the exchange has not ended";
    return out;
  }
  out = reply_;
  // Holds just the bytes not yet taken. Status and headers are copied and can be read again, but a
  // second call gets an empty body.
  out.body = TakeReceived();
  return out;
}
