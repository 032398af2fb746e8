#include "social/hub/HubConnection.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "social/hub/HubJson.h"

namespace {

using Json = nlohmann::json;

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Parses bounded JSON; a discarded value on any failure. Never throws.
Json ParseBounded(std::string_view text) {
  return hub_json::Read(text, HubConnection::kMaxFrameBytes, HubConnection::kMaxJsonDepth);
}

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A number in a negotiate answer, in seconds, clamped; `fallback` when missing or not a number.
double Seconds(const Json& j, const char* key, double fallback, double lo, double hi) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  double v = it->get<double>();
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, lo, hi);
}

// A string no longer than `maxBytes`, or null.
std::string* BoundedString(Json* v, size_t maxBytes) {
  if (!v || !v->is_string()) return nullptr;
  std::string& s = v->get_ref<std::string&>();
  return s.size() <= maxBytes ? &s : nullptr;
}

// The same for the member `key` of an object.
std::string* BoundedString(Json& j, const char* key, size_t maxBytes) {
  auto it = j.find(key);
  return BoundedString(it == j.end() ? nullptr : &*it, maxBytes);
}

bool IsOne(const Json* v) { return v && v->is_number_integer() && v->get<int64_t>() == 1; }

// The members of an object named by one letter, found in one pass over its names (a frame's
// envelope and its calls use no other names).
struct Letters {
  Json* at[26] = {};
  explicit Letters(Json& object) {
    for (auto& [name, value] : object.get_ref<Json::object_t&>()) {
      if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') at[name[0] - 'A'] = &value;
    }
  }
  Json* operator[](char letter) const { return at[letter - 'A']; }
};

}  // namespace

// ---- HubArgs ----

struct HubArgs::Impl {
  Json array = Json::array();
  const Json* At(size_t i) const { return i < array.size() ? &array[i] : nullptr; }
};

HubArgs::HubArgs() : impl_(std::make_unique<Impl>()) {}
HubArgs::~HubArgs() = default;
HubArgs::HubArgs(const HubArgs& other)
    : impl_(other.impl_ ? std::make_unique<Impl>(*other.impl_) : std::make_unique<Impl>()) {}
HubArgs& HubArgs::operator=(const HubArgs& other) {
  if (this == &other) return *this;
  if (!impl_) impl_ = std::make_unique<Impl>();
  impl_->array = other.impl_ ? other.impl_->array : Json::array();
  return *this;
}
// A moved-from value holds no arguments (and no storage).
HubArgs::HubArgs(HubArgs&& other) noexcept : impl_(std::move(other.impl_)) {}
HubArgs& HubArgs::operator=(HubArgs&& other) noexcept {
  if (this != &other) impl_ = std::move(other.impl_);
  return *this;
}

bool HubArgs::Parse(std::string_view jsonArray) {
  Json j = ParseBounded(jsonArray);
  if (!impl_) impl_ = std::make_unique<Impl>();
  if (!j.is_array()) {
    impl_->array = Json::array();
    return false;
  }
  impl_->array = std::move(j);
  return true;
}

size_t HubArgs::Size() const { return impl_ ? impl_->array.size() : 0; }

bool HubArgs::IsString(size_t i) const {
  const Json* v = impl_ ? impl_->At(i) : nullptr;
  return v && v->is_string();
}

std::optional<std::string> HubArgs::String(size_t i) const {
  const Json* v = impl_ ? impl_->At(i) : nullptr;
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

const std::string* HubArgs::StringRef(size_t i) const {
  const Json* v = impl_ ? impl_->At(i) : nullptr;
  return v && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

std::optional<std::string> HubArgs::Text(size_t i) const {
  const Json* v = impl_ ? impl_->At(i) : nullptr;
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number() || v->is_boolean()) return Dump(*v);
  return std::nullopt;
}

std::optional<int32_t> HubArgs::Int32(size_t i) const {
  auto text = Text(i);
  if (!text) return std::nullopt;
  std::string_view s = *text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return out;
}

std::optional<bool> HubArgs::Bool(size_t i) const {
  const Json* v = impl_ ? impl_->At(i) : nullptr;
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<bool> HubArgs::BoolWord(size_t i) const {
  auto text = Text(i);
  if (!text) return std::nullopt;
  std::string s = Lower(*text);
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

std::optional<std::vector<std::string>> HubArgs::StringList(size_t i, size_t maxItems) const {
  const Json* v = impl_ ? impl_->At(i) : nullptr;
  if (!v || !v->is_array() || v->size() > maxItems) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(v->size());
  for (const Json& e : *v) {
    if (!e.is_string()) return std::nullopt;
    out.push_back(e.get<std::string>());
  }
  return out;
}

const char* HubStateName(HubState s) {
  switch (s) {
    case HubState::Initial:
      return "Initial";
    case HubState::Authenticating:
      return "Authenticating";
    case HubState::Negotiating:
      return "Negotiating";
    case HubState::Connecting:
      return "Connecting";
    case HubState::Connected:
      return "Connected";
    case HubState::Reconnecting:
      return "Reconnecting";
    case HubState::Closed:
      return "Closed";
  }
  return "?";
}

// ---- the worker ----

struct HubConnection::Worker {
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::function<void()>> jobs;
  bool stop = false;
  std::thread thread{[this] { Loop(); }};

  ~Worker() {
    {
      std::lock_guard lock(m);
      stop = true;
    }
    cv.notify_all();
    thread.join();
  }
  void Push(std::function<void()> job) {
    {
      std::lock_guard lock(m);
      jobs.push_back(std::move(job));
    }
    cv.notify_one();
  }
  void Loop() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(m);
        cv.wait(lock, [this] { return stop || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, nothing left
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }
};

// The bytes of the calls posted to the owner and not yet run: past this a flooding hub's calls are
// dropped instead of queued. The count drops when a posted call runs or is thrown away unrun.
static constexpr size_t kMaxQueuedBytes = size_t{16} << 20;
struct HubConnection::CallIn {
  std::string hub, method;
  HubArgs args;
};

// Calls on their way to the owner, in one post: the frames that arrive before the owner has run
// it, with no other event posted in between, add theirs to it.
struct HubConnection::QueuedCalls {
  std::shared_ptr<std::atomic<size_t>> count;
  std::mutex m;
  size_t bytes = 0;
  bool taken = false;  // the owner has taken the calls: later ones need a post of their own
  std::vector<CallIn> calls;
  ~QueuedCalls() {
    if (count) *count -= bytes;
  }
  // Adds a frame's calls unless the owner has taken the batch already.
  bool Join(std::vector<CallIn>& more, size_t moreBytes) {
    std::lock_guard lock(m);
    if (taken) return false;
    for (CallIn& c : more) calls.push_back(std::move(c));
    bytes += moreBytes;
    return true;
  }
  void Run(HubConnection& c) {
    std::vector<CallIn> now;
    size_t nowBytes = 0;
    {
      std::lock_guard lock(m);
      taken = true;
      now.swap(calls);
      std::swap(nowBytes, bytes);
    }
    for (const CallIn& call : now) c.Dispatch(call);
    *count -= nowBytes;
  }
};

// ---- the connection ----

std::shared_ptr<HubConnection> HubConnection::Create(Options options, Events events) {
  return std::shared_ptr<HubConnection>(new HubConnection(std::move(options), std::move(events)));
}

HubConnection::HubConnection(Options options, Events events) : o_(std::move(options)), events_(std::move(events)) {
  if (!o_.inlineWork) worker_ = std::make_unique<Worker>();
}

HubConnection::~HubConnection() {
  std::shared_ptr<WsTransport> current;
  std::vector<std::shared_ptr<WsTransport>> retired;
  {
    std::lock_guard lock(m_);
    closing_ = true;
    current = transport_;
    retired.swap(retired_);
  }
  cancel_->Cancel();
  if (current) current->Close();
  for (auto& t : retired) t->Close();
  worker_.reset();
  // A job that was under way may have left a transport behind; closed outside the lock, which its
  // thread may be waiting for.
  {
    std::lock_guard lock(m_);
    current = transport_;
    retired.swap(retired_);
  }
  if (current) current->Close();
  for (auto& t : retired) t->Close();
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameCaseBlind(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool HubConnection::CaseBlindLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

void HubConnection::On(const std::string& method, Handler handler) {
  if (handler) {
    handlers_[method] = std::move(handler);
  } else {
    handlers_.erase(method);
  }
}

bool HubConnection::Has(const std::string& method) const { return handlers_.find(method) != handlers_.end(); }

HubState HubConnection::State() const {
  std::lock_guard lock(m_);
  return state_;
}
std::string HubConnection::MessageId() const {
  std::lock_guard lock(m_);
  return messageId_;
}
std::string HubConnection::GroupsToken() const {
  std::lock_guard lock(m_);
  return groupsToken_;
}
size_t HubConnection::PendingInvocations() const {
  std::lock_guard lock(m_);
  return pending_.size();
}

std::string HubConnection::EndpointFor(const std::string& address) {
  std::string e = address;
  if (e.empty() || e.back() != '/') e += '/';
  return e + "signalr";
}

void HubConnection::Run(std::function<void()> job) {
  if (worker_) {
    worker_->Push(std::move(job));
  } else {
    job();
  }
}

void HubConnection::PostEvent(std::function<void(HubConnection&)> fn) {
  if (closing_) return;
  // Calls of later frames must not pass this event.
  openCalls_.reset();
  std::weak_ptr<HubConnection> weak = weak_from_this();
  o_.post([weak, fn = std::move(fn)] {
    if (auto self = weak.lock()) fn(*self);
  });
}

void HubConnection::SetState(HubState to, std::unique_lock<std::mutex>&) {
  HubState from = state_;
  if (from == to) return;
  state_ = to;
  if (to == HubState::Closed) pending_.clear();
  PostEvent([from, to](HubConnection& c) {
    if (c.events_.stateChanged) c.events_.stateChanged(from, to);
  });
  if (to == HubState::Closed) {
    PostEvent([](HubConnection& c) {
      if (c.events_.closed) c.events_.closed();
    });
  }
}

void HubConnection::RetireTransport(std::unique_lock<std::mutex>&) {
  if (transport_) retired_.push_back(std::move(transport_));
  transport_.reset();
  ++transportGen_;
}

std::string HubConnection::Query(const std::string& path, bool withToken) const {
  std::string data = Http::EscapeQueryValue("[{\"name\":\"" + Lower(o_.hubName) + "\"}]");
  if (!withToken) return o_.endpoint + path + "?clientProtocol=1.5&connectionData=" + data;
  return o_.endpoint + path +
         "?transport=webSockets&clientProtocol=1.5&connectionToken=" + Http::EscapeQueryValue(n_.connectionToken) +
         "&connectionData=" + data;
}

HttpCall HubConnection::Call(const std::string& method, const std::string& url) const {
  HttpCall call;
  call.method = method;
  call.url = url;
  call.headers = o_.headers;
  call.timeoutMs = o_.requestTimeoutMs;
  call.maxReplyBytes = 64 * 1024;
  call.cancel = cancel_;
  return call;
}

void HubConnection::Start() {
  std::unique_lock lock(m_);
  if (state_ != HubState::Initial || closing_) return;
  started_ = true;
  SetState(HubState::Negotiating, lock);
  lock.unlock();
  Run([this] { Negotiate(); });
}

void HubConnection::Negotiate() {
  HttpCall call;
  {
    std::lock_guard lock(m_);
    if (closing_ || state_ != HubState::Negotiating) return;
    call = Call("GET", Query("/negotiate", false));
  }
  HttpReply reply = o_.http ? o_.http(call) : Http::Send(call);
  Negotiated n;
  bool ok = false;
  if (reply.Succeeded()) {
    Json j = ParseBounded(reply.body);
    if (j.is_object()) {
      const std::string* token = BoundedString(j, "ConnectionToken", kMaxTokenBytes);
      if (token && !token->empty()) {
        n.connectionToken = *token;
        n.keepAliveSeconds = Seconds(j, "KeepAliveTimeout", 0, 0, 3600);
        n.disconnectSeconds = Seconds(j, "DisconnectTimeout", 30, 0.1, 3600);
        n.transportConnectSeconds = Seconds(j, "TransportConnectTimeout", 5, 0.1, 60);
        ok = true;
      }
    }
  }
  std::unique_lock lock(m_);
  if (closing_ || state_ != HubState::Negotiating) return;
  if (!ok) {
    SetState(HubState::Closed, lock);
    return;
  }
  n_ = n;
  SetState(HubState::Connecting, lock);
  connectDeadline_ = o_.now() + n_.transportConnectSeconds;
  lock.unlock();
  OpenTransport(false, 0);
}

void HubConnection::OpenTransport(bool reconnect, uint64_t) {
  std::unique_lock lock(m_);
  if (closing_) return;
  std::string url = Query(reconnect ? "/reconnect" : "/connect", true);
  if (url.compare(0, 7, "http://") == 0) {
    url = "ws://" + url.substr(7);
  } else if (url.compare(0, 8, "https://") == 0) {
    url = "wss://" + url.substr(8);
  }
  url += "&tid=" + std::to_string(transportGen_ % 11);
  if (reconnect) {
    url += "&messageId=" + Http::EscapeQueryValue(messageId_);
    if (!groupsToken_.empty()) url += "&groupsToken=" + Http::EscapeQueryValue(groupsToken_);
  }
  RetireTransport(lock);
  std::shared_ptr<WsTransport> t;
  if (o_.transport) {
    t = o_.transport();
  } else if (url.compare(0, 6, "wss://") == 0) {
    // The hub's HTTP calls and its socket trust the same authorities.
    BeastWsOptions tls;
    tls.caFile = Http::CaFile();
    t = MakeBeastWssTransport(tls);
  } else {
    t = MakeBeastWsTransport();
  }
  const uint64_t gen = transportGen_;
  transport_ = t;
  lock.unlock();

  WsEvents ev;
  ev.onText = [this, gen](std::string_view text) { OnText(gen, text); };
  ev.onClosed = [this, gen](int, std::string) { OnTransportClosed(gen); };
  std::string error = t->Open(url, o_.headers, o_.requestTimeoutMs, std::move(ev));

  lock.lock();
  if (closing_ || gen != transportGen_) return;
  if (!error.empty()) {
    if (reconnect) {
      attemptInFlight_ = false;
    } else if (state_ == HubState::Connecting) {
      RetireTransport(lock);
      SetState(HubState::Closed, lock);
    }
    return;
  }
  if (reconnect && state_ == HubState::Reconnecting) {
    attemptInFlight_ = false;
    lastReceived_ = o_.now();
    SetState(HubState::Connected, lock);
    PostEvent([](HubConnection& c) {
      if (c.events_.reconnected) c.events_.reconnected();
    });
  }
}

void HubConnection::StartCall(uint64_t gen) {
  HttpCall call;
  {
    std::lock_guard lock(m_);
    if (closing_ || gen != transportGen_ || state_ != HubState::Connecting) return;
    call = Call("GET", Query("/start", true));
  }
  HttpReply reply = o_.http ? o_.http(call) : Http::Send(call);
  bool ok = false;
  if (reply.Succeeded()) {
    Json j = ParseBounded(reply.body);
    const std::string* response = j.is_object() ? BoundedString(j, "Response", 64) : nullptr;
    ok = response && *response == "started";
  }
  std::unique_lock lock(m_);
  if (closing_ || gen != transportGen_ || state_ != HubState::Connecting) return;
  if (!ok) {
    RetireTransport(lock);
    SetState(HubState::Closed, lock);
    return;
  }
  lastReceived_ = o_.now();
  SetState(HubState::Connected, lock);
  PostEvent([](HubConnection& c) {
    if (c.events_.connected) c.events_.connected();
  });
}

void HubConnection::OnText(uint64_t gen, std::string_view text) {
  Json j = ParseBounded(text);
  if (!j.is_object()) return;
  std::vector<CallIn> calls;
  bool start = false;
  {
    std::unique_lock lock(m_);
    if (closing_ || gen != transportGen_) return;
    lastReceived_ = o_.now();
    if (j.empty()) return;  // keep-alive
    const Letters frame(j);
    if (Json* id = frame['I']) {
      // An invocation's result (progress messages "P|n" are not ours to track).
      uint64_t n = 0;
      if (id->is_number_unsigned()) {
        n = id->get<uint64_t>();
        pending_.erase(n);
      } else if (id->is_string()) {
        const std::string& s = id->get_ref<const std::string&>();
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec == std::errc() && end == s.data() + s.size()) pending_.erase(n);
      }
      return;
    }
    if (const std::string* c = BoundedString(frame['C'], 256)) messageId_ = *c;
    if (const std::string* g = BoundedString(frame['G'], kMaxTokenBytes)) groupsToken_ = *g;
    if (IsOne(frame['S']) && state_ == HubState::Connecting && !startCalled_) {
      // The init frame is what the connect deadline waits for; the start call that follows has
      // the ordinary request time-out.
      start = startCalled_ = true;
    }
    if (IsOne(frame['D'])) {
      RetireTransport(lock);
      SetState(HubState::Closed, lock);
      return;
    }
    Json* m = frame['M'];
    if (m && m->is_array()) {
      calls.reserve(m->size());
      for (Json& call : *m) {
        if (!call.is_object()) continue;
        // The parsed frame is ours: its names and arguments move into the call, uncopied.
        const Letters fields(call);
        std::string* hub = BoundedString(fields['H'], 256);
        std::string* method = BoundedString(fields['M'], 256);
        if (!hub || !method) continue;
        Json* a = fields['A'];
        if (a && !a->is_array()) continue;
        CallIn& in = calls.emplace_back();
        in.hub = std::move(*hub);
        in.method = std::move(*method);
        if (a) in.args.impl_->array = std::move(*a);
      }
    }
    // The frame's calls reach the owner together, in one post; those past the queue's byte limit
    // are dropped.
    const size_t share = calls.empty() ? 0 : text.size() / calls.size() + 1;
    size_t admitted = 0;
    while (admitted < calls.size() && queuedBytes_->load() + share <= kMaxQueuedBytes) {
      *queuedBytes_ += share;
      ++admitted;
    }
    calls.resize(admitted);
    if (!calls.empty() && !(openCalls_ && openCalls_->Join(calls, share * admitted))) {
      auto batch = std::make_shared<QueuedCalls>();
      batch->count = queuedBytes_;
      batch->bytes = share * admitted;
      batch->calls = std::move(calls);
      PostEvent([batch](HubConnection& c) { batch->Run(c); });
      openCalls_ = batch;
    }
    if (IsOne(frame['T'])) BeginReconnect();
  }
  if (start) Run([this, gen] { StartCall(gen); });
}

void HubConnection::Dispatch(const CallIn& call) {
  if (!SameCaseBlind(call.hub, o_.hubName)) return;
  auto it = handlers_.find(std::string_view(call.method));
  if (it == handlers_.end()) return;
  try {
    it->second(call.args);
  } catch (...) {
    // A handler that fails on odd input leaves the connection as it was.
  }
}

void HubConnection::OnTransportClosed(uint64_t gen) {
  std::unique_lock lock(m_);
  if (closing_ || gen != transportGen_) return;
  if (state_ == HubState::Connected) {
    BeginReconnect();
  } else if (state_ == HubState::Connecting) {
    RetireTransport(lock);
    SetState(HubState::Closed, lock);
  }
}

// With m_ held.
void HubConnection::BeginReconnect() {
  if (state_ != HubState::Connected) return;
  std::unique_lock<std::mutex> held;  // m_ is held by the caller
  if (transport_) retired_.push_back(std::move(transport_));
  transport_.reset();
  ++transportGen_;
  pending_.clear();
  droppedAt_ = o_.now();
  // The first attempt goes at once (a disconnect time-out shorter than the spacing still gets one),
  // unless an attempt went less than the spacing ago.
  nextAttempt_ = std::max(droppedAt_, lastAttempt_ + o_.reconnectDelaySeconds);
  attemptInFlight_ = false;
  SetState(HubState::Reconnecting, held);
}

void HubConnection::Tick() {
  std::vector<std::shared_ptr<WsTransport>> retired;
  bool attempt = false;
  {
    std::unique_lock lock(m_);
    retired.swap(retired_);
    if (!closing_) {
      const double now = o_.now();
      if (state_ == HubState::Connecting && !startCalled_ && now > connectDeadline_) {
        RetireTransport(lock);
        SetState(HubState::Closed, lock);
      } else if (state_ == HubState::Connected && n_.keepAliveSeconds > 0 &&
                 now - lastReceived_ > n_.keepAliveSeconds) {
        BeginReconnect();
      } else if (state_ == HubState::Reconnecting) {
        if (now - droppedAt_ > n_.disconnectSeconds) {
          RetireTransport(lock);
          SetState(HubState::Closed, lock);
        } else if (!attemptInFlight_ && now >= nextAttempt_) {
          attemptInFlight_ = true;
          lastAttempt_ = now;
          nextAttempt_ = now + o_.reconnectDelaySeconds;
          attempt = true;
        }
      }
    }
  }
  Dispose(std::move(retired));
  if (attempt) Run([this] { OpenTransport(true, 0); });
}

// Ends the transports at once (an open still under way on the worker returns its failure) and
// leaves the wait for their threads to the worker, so the owner's loop never waits for a socket.
void HubConnection::Dispose(std::vector<std::shared_ptr<WsTransport>> retired) {
  if (retired.empty()) return;
  for (auto& t : retired) t->Cancel();
  Run([retired = std::move(retired)] {
    for (auto& t : retired) t->Close();
  });
}

void HubConnection::Close() {
  std::vector<std::shared_ptr<WsTransport>> retired;
  bool abort = false;
  HttpCall call;
  {
    std::unique_lock lock(m_);
    if (closing_) return;
    abort = started_ && state_ != HubState::Closed && !n_.connectionToken.empty();
    if (abort) call = Call("POST", Query("/abort", true));
    RetireTransport(lock);
    SetState(HubState::Closed, lock);
    closing_ = true;
    retired.swap(retired_);
  }
  cancel_->Cancel();
  Dispose(std::move(retired));
  if (abort) {
    call.cancel = nullptr;
    call.timeoutMs = std::min<long>(call.timeoutMs, 5000);
    HttpFn http = o_.http;
    Run([http, call] { (void)(http ? http(call) : Http::Send(call)); });
  }
}

bool HubConnection::Send(const std::string& method, const std::vector<HubArg>& args) {
  std::shared_ptr<WsTransport> t;
  uint64_t id = 0;
  {
    std::lock_guard lock(m_);
    if (closing_ || state_ != HubState::Connected || !transport_) return false;
    id = nextInvocation_++;
    t = transport_;
    pending_.insert(id);
    while (pending_.size() > kMaxPendingInvocations) pending_.erase(pending_.begin());
  }
  bool ok = t->Send(InvocationFrame(o_.hubName, method, args, id));
  if (!ok) {
    std::lock_guard lock(m_);
    pending_.erase(id);
  }
  return ok;
}

std::string HubConnection::InvocationFrame(const std::string& hub, const std::string& method,
                                           const std::vector<HubArg>& args, uint64_t id) {
  nlohmann::ordered_json j;
  j["H"] = hub;
  j["M"] = method;
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const HubArg& arg : args) {
    std::visit([&a](const auto& v) { a.push_back(v); }, arg);
  }
  j["A"] = std::move(a);
  j["I"] = id;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
