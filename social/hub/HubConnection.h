#pragma once
// The client side of the realtime hub's protocol: negotiate, WebSocket connect, start, then JSON
// frames both ways, with keep-alive watching, reconnect and abort. One hub name per connection.
//
// Threads: Start, Tick and Close run on the owner's loop; Send on any thread. HTTP calls and
// transport opens run on the connection's own worker thread (or inline, for scripted tests).
// Every event reaches the owner through the `post` function of the options, so handlers run on
// the owner's loop; nothing is posted once the connection is destroyed.
//
// Everything the hub sends is outside input: a frame over kMaxFrameBytes, nested too deeply, or
// not a JSON object is dropped; texts the connection keeps (cursor, groups token, connection
// token) are bounded.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/net/Http.h"
#include "social/hub/WsTransport.h"

// The arguments of one hub call, read strictly. Each accessor answers false (or nothing) when the
// argument is missing or of another kind; nothing here throws.
class HubArgs {
 public:
  HubArgs();
  ~HubArgs();
  HubArgs(const HubArgs&);
  HubArgs& operator=(const HubArgs&);
  // A move leaves the source without arguments: queued calls move theirs, never copy them.
  HubArgs(HubArgs&&) noexcept;
  HubArgs& operator=(HubArgs&&) noexcept;
  // From the JSON text of an array; false (and no arguments) when it is not one.
  bool Parse(std::string_view jsonArray);

  size_t Size() const;
  bool IsString(size_t i) const;
  // A JSON string as it stands.
  std::optional<std::string> String(size_t i) const;
  // The same string in place, valid while these arguments live; null when it is not one.
  const std::string* StringRef(size_t i) const;
  // The text form: a string as it stands, a number or boolean as its JSON text; nothing for
  // null, arrays and objects.
  std::optional<std::string> Text(size_t i) const;
  // The text form parsed as a decimal 32-bit integer (surrounding blanks allowed).
  std::optional<int32_t> Int32(size_t i) const;
  // A JSON boolean.
  std::optional<bool> Bool(size_t i) const;
  // The text form read as "true" or "false" in any letter case.
  std::optional<bool> BoolWord(size_t i) const;
  // A JSON array of strings, at most `maxItems` of them.
  std::optional<std::vector<std::string>> StringList(size_t i, size_t maxItems) const;

 private:
  friend class HubConnection;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One outgoing argument: text, integer, boolean or a list of texts.
using HubArg = std::variant<std::string, int64_t, bool, std::vector<std::string>>;

enum class HubState { Initial, Authenticating, Negotiating, Connecting, Connected, Reconnecting, Closed };
const char* HubStateName(HubState s);

class HubConnection : public std::enable_shared_from_this<HubConnection> {
 public:
  static constexpr size_t kMaxFrameBytes = size_t{512} << 10;
  static constexpr int kMaxJsonDepth = 32;
  static constexpr size_t kMaxTokenBytes = 4096;
  static constexpr size_t kMaxPendingInvocations = 1024;

  using Post = std::function<void(std::function<void()>)>;
  using HttpFn = std::function<HttpReply(const HttpCall&)>;
  using TransportFactory = std::function<std::unique_ptr<WsTransport>()>;
  using Handler = std::function<void(const HubArgs&)>;

  struct Options {
    std::string endpoint;  // http(s)://host/.../signalr, without a trailing "/"
    std::string hubName = "ChatHub";
    // Sent with every HTTP request and the upgrade; never logged.
    std::vector<std::pair<std::string, std::string>> headers;
    long requestTimeoutMs = 30000;
    Post post;                         // required: runs events on the owner's loop
    std::function<double()> now;       // required: the owner's clock, in seconds
    HttpFn http;                       // Http::Send when empty
    TransportFactory transport;        // the Beast transport when empty
    bool inlineWork = false;           // run HTTP calls and opens on the calling thread
    double reconnectDelaySeconds = 2;  // between reconnect attempts
  };

  struct Events {
    std::function<void(HubState from, HubState to)> stateChanged;
    std::function<void()> connected;
    std::function<void()> reconnected;
    std::function<void()> closed;
  };

  static std::shared_ptr<HubConnection> Create(Options options, Events events);
  ~HubConnection();
  HubConnection(const HubConnection&) = delete;
  HubConnection& operator=(const HubConnection&) = delete;

  // Registers the handler of a hub method (names compare without regard to ASCII case); an empty
  // handler removes it. Owner's loop; calls of an unknown method are dropped.
  void On(const std::string& method, Handler handler);
  bool Has(const std::string& method) const;

  // Initial → Negotiating → Connecting → Connected. Only from Initial.
  void Start();
  // Keep-alive silence, the init frame's deadline, reconnect attempts and the disconnect
  // time-out are all measured here, on the owner's clock.
  void Tick();
  // Closed, with a best-effort abort to the hub when it was started. No event after the closed one.
  void Close();
  // The invocation frame, when Connected and the transport took it; false otherwise. Any thread.
  bool Send(const std::string& method, const std::vector<HubArg>& args);

  HubState State() const;
  // What the hub's frames last set (for the reconnect query).
  std::string MessageId() const;
  std::string GroupsToken() const;
  size_t PendingInvocations() const;
  // Whether calls of the hub have been posted to the owner and not yet run (they run in the
  // owner's loop). Any thread.
  bool CallsWaiting() const { return queuedBytes_->load() > 0; }

  // The invocation frame of an operation with id `id`, exactly as sent.
  static std::string InvocationFrame(const std::string& hub, const std::string& method, const std::vector<HubArg>& args,
                                     uint64_t id);
  // The hub's endpoint for a configured address: one "/" then "signalr".
  static std::string EndpointFor(const std::string& address);

 private:
  HubConnection(Options options, Events events);
  struct Worker;
  struct Negotiated {
    std::string connectionToken;
    double keepAliveSeconds = 0;  // 0: not watched
    double disconnectSeconds = 30;
    double transportConnectSeconds = 5;
  };

  void Run(std::function<void()> job);
  void Negotiate();
  void OpenTransport(bool reconnect, uint64_t attempt);
  void StartCall(uint64_t transportGen);
  void OnText(uint64_t transportGen, std::string_view text);
  void OnTransportClosed(uint64_t transportGen);
  void BeginReconnect();
  void SetState(HubState to, std::unique_lock<std::mutex>& lock);
  void PostEvent(std::function<void(HubConnection&)> fn);
  struct CallIn;
  struct QueuedCalls;
  void Dispatch(const CallIn& call);
  void RetireTransport(std::unique_lock<std::mutex>& lock);
  void Dispose(std::vector<std::shared_ptr<WsTransport>> retired);
  std::string Query(const std::string& path, bool withToken) const;
  HttpCall Call(const std::string& method, const std::string& url) const;

  const Options o_;
  const Events events_;
  // Method names compare without regard to ASCII case, so a lookup needs no lower-case copy.
  struct CaseBlindLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::map<std::string, Handler, CaseBlindLess> handlers_;  // owner's loop only

  mutable std::mutex m_;
  HubState state_ = HubState::Initial;
  Negotiated n_;
  std::shared_ptr<WsTransport> transport_;
  std::vector<std::shared_ptr<WsTransport>> retired_;  // closed and freed off the I/O thread
  uint64_t transportGen_ = 0;
  uint64_t nextInvocation_ = 0;
  std::set<uint64_t> pending_;
  std::string messageId_;
  std::string groupsToken_;
  double lastReceived_ = 0;
  double connectDeadline_ = 0;  // Connecting: the init frame is due by then
  bool startCalled_ = false;    // Connecting: the init frame came and the start call is under way
  double droppedAt_ = 0;        // Reconnecting: since when
  double nextAttempt_ = 0;
  // When the last reconnect attempt went: a hub that takes every reconnect and then falls silent
  // drops each one at its keep-alive time-out, and the spacing holds across such drops too.
  double lastAttempt_ = -1e300;
  bool attemptInFlight_ = false;
  bool started_ = false;
  bool closing_ = false;
  std::shared_ptr<std::atomic<size_t>> queuedBytes_ = std::make_shared<std::atomic<size_t>>(0);
  // The calls posted last, while no other event was posted after them: later calls may join them.
  std::shared_ptr<QueuedCalls> openCalls_;
  std::shared_ptr<HttpCancel> cancel_ = std::make_shared<HttpCancel>();
  std::unique_ptr<Worker> worker_;
};
