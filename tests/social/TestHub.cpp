#include "tests/social/TestHub.h"

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>

#include "config/ConfigDataProtobufSerializer.h"

namespace social_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Json = nlohmann::json;
namespace M = Korvane::ConfigData::Models;

namespace {
constexpr size_t kKeptPerUser = 100;
constexpr size_t kCacheLines = 50;
constexpr size_t kMaxFrame = 64 * 1024;
constexpr int64_t kLineTime = 1767139200;  // the hub's fixed clock for chat lines

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits "a=1&b=%2F" into {a: "1", b: "/"}. Only values are decoded, a '+' stays a plus, a key
// without '=' gets an empty value, an empty key is skipped, and the last of several equal keys
// wins.
std::map<std::string, std::string> ParseQuery(const std::string& q) {
  std::map<std::string, std::string> out;
  size_t i = 0;
  while (i <= q.size()) {
    size_t amp = q.find('&', i);
    std::string part = q.substr(i, amp == std::string::npos ? std::string::npos : amp - i);
    size_t eq = part.find('=');
    std::string key = part.substr(0, eq), value = eq == std::string::npos ? "" : part.substr(eq + 1);
    std::string decoded;
    for (size_t k = 0; k < value.size(); ++k) {
      // The bound asks for two characters after the '%': in "%2B" (size 3) k is 0 and 0 + 2 < 3
      // holds, while a cut "%2" is copied as it stands.
      if (value[k] == '%' && k + 2 < value.size()) {
        decoded += static_cast<char>(std::stoi(value.substr(k + 1, 2), nullptr, 16));
        k += 2;
      } else {
        decoded += value[k];
      }
    }
    if (!key.empty()) out[key] = decoded;
    if (amp == std::string::npos) break;
    i = amp + 1;
  }
  return out;
}
}  // namespace

// Members are destroyed in reverse order, so everything that holds a socket or timer, such as the
// acceptors, `live` and `hanging`, must stay declared after `ioc`, which has to outlive its I/O
// objects.
struct TestHub::Impl {
  struct WsSession;

  std::optional<ssl::context> tls;  // before the I/O objects, which may hold streams on it
  asio::io_context ioc;
  tcp::acceptor acceptor{ioc};
  tcp::acceptor tlsAcceptor{ioc};
  std::thread thread;
  unsigned short port = 0;
  unsigned short tlsPort = 0;
  // The name from each TLS handshake in order, empty where the client sent none; guarded by m.
  std::vector<std::string> serverNames;

  mutable std::mutex m;
  mutable std::condition_variable cv;
  std::vector<Request> requests;
  // Raw text of every message received, by user, in order of arrival and including text that does
  // not parse.
  std::map<std::string, std::vector<std::string>> invocations;
  std::map<std::string, std::shared_ptr<WsSession>> live;  // ioc thread writes; m guards
  // Users that have connected at least once. None is removed on disconnect, so a global chat line
  // is still kept for someone who is away.
  std::set<std::string> known;
  // Calls queued for each user with the cursor they were given, oldest first and at most
  // kKeptPerUser of them; a reconnect is replayed from here.
  std::map<std::string, std::deque<std::pair<int64_t, Json>>> kept;
  // The region each user named in its last GetMessageCache call. A user who has made no such call
  // receives no region lines.
  std::map<std::string, std::string> regions;
  std::deque<Ref<M::ChatData>> globalLines;
  std::map<std::string, std::deque<Ref<M::ChatData>>> regionLines;
  // One counter for all users, raised by each queued call, so the numbers one user sees rise but
  // may have gaps.
  int64_t cursor = 0;
  int failNegotiate = 0;
  std::string clockText = "Thu, 31 Dec 2026 06:00:00 GMT";
  Upgrade upgrade = Upgrade::Accept;
  double keepAliveTimeout = 20, disconnectTimeout = 30, transportConnectTimeout = 5;
  std::chrono::milliseconds startDelay{0};
  // The ioc thread's: upgrades left hanging, open until the hub ends.
  std::vector<std::shared_ptr<void>> hanging;

  // One accepted websocket. Its fields are touched on the ioc thread alone and so need no lock,
  // and each pending read or write holds a shared_ptr that keeps the session alive until its
  // handler has run.
  struct WsSession : std::enable_shared_from_this<WsSession> {
    Impl* hub;
    std::string user;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    bool open = true;
    WsSession(Impl* h, tcp::socket s, std::string u) : hub(h), user(std::move(u)), ws(std::move(s)) {}

    std::string wire;      // the frames of the write under way
    bool writing = false;  // only this session writes to its socket once the upgrade is done

    // Ioc thread only. A message sent while a write is under way just waits in the outbox, and the
    // completion handler picks it up; starting a second write here would overwrite `wire` while
    // the socket still reads from it.
    void Send(std::string text) {
      if (!open) return;
      outbox.push_back(std::move(text));
      if (!writing) WriteNext();
    }
    // As a hub flushes what it has queued: every waiting message goes out in one write, each as
    // an unmasked text frame of its own, on a socket that sends at once (so no message waits for
    // the client's acknowledgement of the one before).
    void WriteNext() {
      wire.clear();
      for (const std::string& text : outbox) {
        // 0x81 marks a final text frame. The length follows in one of three forms: 5 bytes of text
        // give 0x05, 300 give 126 then 0x01 0x2C, and 70000 give 127 then eight bytes, high byte
        // first.
        wire += static_cast<char>(0x81);
        const uint64_t n = text.size();
        if (n < 126) {
          wire += static_cast<char>(n);
        } else if (n <= 0xFFFF) {
          wire += static_cast<char>(126);
          for (int shift = 8; shift >= 0; shift -= 8) wire += static_cast<char>((n >> shift) & 0xFF);
        } else {
          wire += static_cast<char>(127);
          for (int shift = 56; shift >= 0; shift -= 8) wire += static_cast<char>((n >> shift) & 0xFF);
        }
        wire += text;
      }
      // Send may append while the write runs, so only the messages counted here are removed
      // afterwards. With 3 taken and 2 added meanwhile, the handler erases 3 and the next write
      // carries the other 2.
      const size_t taken = outbox.size();
      writing = true;
      auto self = shared_from_this();
      asio::async_write(beast::get_lowest_layer(ws), asio::buffer(wire), [self, taken](beast::error_code ec, size_t) {
        self->writing = false;
        self->outbox.erase(self->outbox.begin(), self->outbox.begin() + static_cast<std::ptrdiff_t>(taken));
        if (ec) return;
        if (!self->outbox.empty()) self->WriteNext();
      });
    }
    // Keeps one read pending at a time: the next starts only once the message has been handled and
    // the buffer emptied, so a user's calls are handled in order. An error, including a close by
    // either side, ends the loop through Ended.
    void ReadNext() {
      auto self = shared_from_this();
      ws.async_read(buffer, [self](beast::error_code ec, size_t) {
        if (ec) return self->Ended();
        std::string text = beast::buffers_to_string(self->buffer.data());
        self->buffer.consume(self->buffer.size());
        self->hub->OnInvocation(self, text);
        self->ReadNext();
      });
    }
    void Ended() {
      open = false;
      std::lock_guard lock(hub->m);
      auto it = hub->live.find(user);
      // The entry is removed only if it still names this session. When a user has connected again,
      // the old session's read fails after the new one took its place, and erasing by name alone
      // would mark the new connection as gone.
      if (it != hub->live.end() && it->second.get() == this) hub->live.erase(it);
      hub->cv.notify_all();
    }
    // Cuts the TCP connection without a websocket close frame, so the client sees a lost link and
    // not an orderly end. The pending read then fails and runs Ended.
    void Drop() {
      open = false;
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(ws).socket().close(ignored);
    }
  };

  // The TLS side: each connection is decrypted and relayed byte for byte to the plain hub, so the
  // hub's rules are the same either way.
  struct Relay : std::enable_shared_from_this<Relay> {
    ssl::stream<tcp::socket> outer;
    tcp::socket inner;
    // One buffer per direction, as both directions run at once. Each is refilled only after its
    // last contents were written out in full.
    std::array<char, 16384> up{}, down{};
    Relay(tcp::socket s, ssl::context& ctx) : outer(std::move(s), ctx), inner(outer.get_executor()) {}

    // Connects to the plain hub only after the TLS handshake has succeeded, then starts both
    // copying loops. A failure at either step closes both sockets.
    void Start(unsigned short hubPort) {
      auto self = shared_from_this();
      outer.async_handshake(ssl::stream_base::server, [self, hubPort](beast::error_code ec) {
        if (ec) return self->Stop();
        self->inner.async_connect({asio::ip::make_address("127.0.0.1"), hubPort}, [self](beast::error_code ec2) {
          if (ec2) return self->Stop();
          self->Up();
          self->Down();
        });
      });
    }
    void Up() {
      auto self = shared_from_this();
      outer.async_read_some(asio::buffer(up), [self](beast::error_code ec, size_t n) {
        if (ec) return self->Stop();
        asio::async_write(self->inner, asio::buffer(self->up, n), [self](beast::error_code ec2, size_t) {
          if (ec2) return self->Stop();
          self->Up();
        });
      });
    }
    void Down() {
      auto self = shared_from_this();
      inner.async_read_some(asio::buffer(down), [self](beast::error_code ec, size_t n) {
        if (ec) return self->Stop();
        asio::async_write(self->outer, asio::buffer(self->down, n), [self](beast::error_code ec2, size_t) {
          if (ec2) return self->Stop();
          self->Down();
        });
      });
    }
    // Reached from whichever direction fails first. Closing both sockets makes the other
    // direction's pending operation fail and call this again, which is harmless because the errors
    // are ignored.
    void Stop() {
      beast::error_code ignored;
      inner.shutdown(tcp::socket::shutdown_both, ignored);
      inner.close(ignored);
      outer.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
      outer.lowest_layer().close(ignored);
    }
  };

  // ---- ioc thread ----

  // An upgrade answered as the scripts say instead of accepted.
  struct Trickle : std::enable_shared_from_this<Trickle> {
    std::shared_ptr<beast::tcp_stream> stream;
    asio::steady_timer timer;
    std::string head = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nX-Pad: ";
    size_t sent = 0;
    explicit Trickle(std::shared_ptr<beast::tcp_stream> s) : stream(std::move(s)), timer(stream->get_executor()) {}
    void Next() {
      // The head never ends: past its fixed part one more padding byte follows, for as long as a test
      // could wait.
      char byte = sent < head.size() ? head[sent] : 'a';
      // Stops after 4096 bytes, which at 20 ms or more apiece takes at least 81 seconds. The
      // socket stays open after that because `hanging` still holds this object.
      if (++sent > 4096) return;
      auto self = shared_from_this();
      asio::async_write(stream->socket(), asio::buffer(&byte, 1), [self](beast::error_code ec, size_t) {
        if (ec) return;
        self->timer.expires_after(std::chrono::milliseconds(20));
        self->timer.async_wait([self](beast::error_code ec2) {
          if (!ec2) self->Next();
        });
      });
    }
  };
  // Takes over an upgrade that is not to be accepted: a 404 for Refuse, an endless head for
  // Trickle, and silence otherwise. Each stream goes into `hanging`, since dropping the last
  // reference would close the socket and end the client's wait early.
  void Hang(const std::shared_ptr<beast::tcp_stream>& stream, Upgrade how) {
    if (how == Upgrade::Refuse) {
      // Static because the write only refers to the text, which must still exist when the write
      // finishes after this function has returned.
      static const std::string kRefusal =
          "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nnot found";
      asio::async_write(stream->socket(), asio::buffer(kRefusal), [stream](beast::error_code, size_t) {});
      hanging.push_back(stream);
    } else if (how == Upgrade::Trickle) {
      auto trickle = std::make_shared<Trickle>(stream);
      trickle->Next();
      hanging.push_back(trickle);
    } else {
      hanging.push_back(stream);
    }
  }

  void AcceptTls() {
    tlsAcceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (ec) return;
      std::make_shared<Relay>(std::move(socket), *tls)->Start(port);
      AcceptTls();
    });
  }

  // Serves one request per connection. The stream, buffer and request are shared with the read
  // handler because they must outlive this call, and the next accept is armed at once so that a
  // slow client does not hold up others.
  void Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (ec) return;
      auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
      auto buffer = std::make_shared<beast::flat_buffer>();
      auto req = std::make_shared<http::request<http::string_body>>();
      http::async_read(*stream, *buffer, *req, [this, stream, buffer, req](beast::error_code ec2, size_t) {
        if (!ec2) OnRequest(stream, req);
      });
      Accept();
    });
  }

  // Routes one parsed request, either to a websocket session, to a hanging upgrade or to a single
  // HTTP answer. The request is recorded before any check, so refused ones show up in Requests()
  // too.
  void OnRequest(const std::shared_ptr<beast::tcp_stream>& stream,
                 const std::shared_ptr<http::request<http::string_body>>& reqPtr) {
    const http::request<http::string_body>& req = *reqPtr;
    Request r;
    r.method = std::string(req.method_string());
    std::string target(req.target());
    size_t q = target.find('?');
    r.path = target.substr(0, q);
    r.query = q == std::string::npos ? "" : target.substr(q + 1);
    // Names are lowered because HTTP header names ignore case; the lookups below, and tests that
    // read the record, can then use one spelling.
    for (const auto& f : req) r.headers[Lower(std::string(f.name_string()))] = std::string(f.value());
    std::string user = r.headers.count("username") ? r.headers["username"] : "";
    // Both headers are needed: a non-empty username, which also becomes the user's id on the hub,
    // and roles equal to "Invoker". Without them the answer is 403, even for an unknown path.
    bool authorised = !user.empty() && r.headers["roles"] == "Invoker";
    auto query = ParseQuery(r.query);
    {
      std::lock_guard lock(m);
      requests.push_back(r);
      cv.notify_all();
    }
    if (websocket::is_upgrade(req)) {
      bool reconnect = r.path == "/signalr/reconnect";
      if (!authorised || (r.path != "/signalr/connect" && !reconnect)) return Reply(stream, req, 403, "");
      Upgrade how;
      {
        std::lock_guard lock(m);
        // Read as each upgrade arrives, so SetUpgrade changes later upgrades and leaves open
        // sessions alone.
        how = upgrade;
      }
      if (how != Upgrade::Accept) return Hang(stream, how);
      auto session = std::make_shared<WsSession>(this, stream->release_socket(), user);
      // A longer message from the client makes the read fail, which ends the session through
      // Ended.
      session->ws.read_message_max(kMaxFrame);
      beast::error_code noDelay;
      beast::get_lowest_layer(session->ws).socket().set_option(tcp::no_delay(true), noDelay);
      // The handler runs as one step on the ioc thread, so no other call can slip in between
      // registering the session and sending its first frame. The request is captured to stay alive
      // while the handshake uses it.
      session->ws.async_accept(req, [this, session, reconnect, query, reqPtr](beast::error_code ec) {
        if (ec) return;
        session->ws.text(true);
        std::shared_ptr<WsSession> old;
        Json replay = Json::array();
        int64_t last = 0;
        {
          std::lock_guard lock(m);
          // Indexing creates an empty pointer for a new user, so `old` is null on a first
          // connection. On a later one it is the session being replaced, which is dropped after
          // the lock is released.
          old = live[session->user];
          live[session->user] = session;
          known.insert(session->user);
          last = cursor;
          if (reconnect) {
            // The last cursor the client saw; a missing or empty messageId counts as 0 and replays
            // all that is kept. With cursors 3, 4 and 5 kept and messageId=4, only call 5 is
            // replayed.
            int64_t since =
                query.count("messageId") && !query.at("messageId").empty() ? std::stoll(query.at("messageId")) : 0;
            for (const auto& [c, call] : kept[session->user]) {
              if (c > since) replay.push_back(call);
            }
          }
          cv.notify_all();
        }
        if (old && old != session) old->Drop();
        // A fresh connection gets an opening frame with "S":1 and no calls, even if calls were
        // kept for the user. A reconnect gets its missed calls in one frame, or no frame when
        // there are none.
        if (!reconnect) {
          session->Send(Json{{"C", std::to_string(last)}, {"S", 1}, {"M", Json::array()}}.dump());
        } else if (!replay.empty()) {
          session->Send(Json{{"C", std::to_string(last)}, {"M", replay}}.dump());
        }
        session->ReadNext();
      });
      return;
    }
    if (!authorised) return Reply(stream, req, 403, "");
    if (r.path == "/signalr/negotiate") {
      {
        std::lock_guard lock(m);
        // Each failure uses up one count: after FailNegotiate(2) two authorised negotiate requests
        // get 500 and the third is answered normally.
        if (failNegotiate > 0) {
          --failNegotiate;
          return Reply(stream, req, 500, "");
        }
      }
      Json n;
      {
        std::lock_guard lock(m);
        n = {{"Url", "/signalr"},
             {"ConnectionToken", "token/" + user + "+1"},
             {"ConnectionId", "id-" + user},
             {"KeepAliveTimeout", keepAliveTimeout},
             {"DisconnectTimeout", disconnectTimeout},
             {"ConnectionTimeout", 110.0},
             {"TryWebSockets", true},
             {"ProtocolVersion", "1.5"},
             {"TransportConnectTimeout", transportConnectTimeout},
             {"LongPollDelay", 0.0}};
      }
      return Reply(stream, req, 200, n.dump());
    }
    if (r.path == "/signalr/start") {
      std::chrono::milliseconds delay;
      {
        std::lock_guard lock(m);
        delay = startDelay;
      }
      if (delay.count() <= 0) return Reply(stream, req, 200, R"({"Response":"started"})");
      // Waiting on a timer leaves the ioc thread free for other connections during the delay. The
      // handler holds the timer itself, as destroying it would cancel the wait, and the request,
      // whose HTTP version Reply reads.
      auto timer = std::make_shared<asio::steady_timer>(ioc, delay);
      timer->async_wait([this, timer, stream, reqPtr](beast::error_code ec) {
        if (!ec) Reply(stream, *reqPtr, 200, R"({"Response":"started"})");
      });
      return;
    }
    if (r.path == "/signalr/abort") return Reply(stream, req, 200, "");
    if (r.path == "/signalr/ping") return Reply(stream, req, 200, R"({"Response":"pong"})");
    Reply(stream, req, 404, "");
  }

  // Sends one JSON answer and then shuts down the sending side, which matches the
  // keep_alive(false) header. The response is captured because the write refers to it until it
  // completes. It takes no lock, so it may be called with m held.
  void Reply(const std::shared_ptr<beast::tcp_stream>& stream, const http::request<http::string_body>& req, int status,
             std::string body) {
    auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), req.version());
    res->set(http::field::content_type, "application/json");
    res->keep_alive(false);
    res->body() = std::move(body);
    res->prepare_payload();
    http::async_write(*stream, *res, [stream, res](beast::error_code, size_t) {
      beast::error_code ignored;
      stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
    });
  }

  // Pushes a call to a known user (kept for replay) and sends it when the user is connected.
  // With m held.
  std::shared_ptr<WsSession> Queue(const std::string& user, Json call, std::string& frame) {
    ++cursor;
    auto& k = kept[user];
    k.emplace_back(cursor, call);
    if (k.size() > kKeptPerUser) k.pop_front();
    frame = Json{{"C", std::to_string(cursor)}, {"M", Json::array({call})}}.dump();
    auto it = live.find(user);
    return it == live.end() ? nullptr : it->second;
  }

  // Ioc thread only, and not with m held, because it takes the lock itself and std::mutex cannot
  // be locked twice by one thread.
  void Deliver(const std::string& user, const std::string& method, Json args) {
    std::string frame;
    std::shared_ptr<WsSession> s;
    {
      std::lock_guard lock(m);
      s = Queue(user, Json{{"H", "ChatHub"}, {"M", method}, {"A", std::move(args)}}, frame);
    }
    if (s) s->Send(frame);
  }

  static std::string Encode(const Ref<M::ChatData>& d) {
    Bytes b = ConfigDataProtobufSerializer::Serialize(d);
    return Base64(b ? std::span<const uint8_t>(*b) : std::span<const uint8_t>());
  }

  // Handles one message from a client: records it, acknowledges it, then acts on the method name.
  // The branches gather recipients and data under the lock and call Deliver after releasing it.
  void OnInvocation(const std::shared_ptr<WsSession>& s, const std::string& text) {
    {
      std::lock_guard lock(m);
      invocations[s->user].push_back(text);
      cv.notify_all();
    }
    // Parsing without exceptions yields a discarded value for bad text, which is not an object, so
    // such a message is recorded but gets no answer.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("I")) return;
    // The acknowledgement echoes the call's number as a string and is queued ahead of whatever the
    // call causes, so a caller sees {"I":"7"} before any delivery made for its call 7.
    s->Send(Json{{"I", std::to_string(j["I"].get<int64_t>())}}.dump());
    std::string method = j.value("M", "");
    Json a = j.value("A", Json::array());
    const std::string& from = s->user;
    if (method == "SendChatMessage" && a.size() >= 4) {
      std::string receiver = a[0].get<std::string>();
      int type = a[1].get<int>();
      // Country, avatar and border come with the seven-argument form; with four to six arguments
      // they stay empty or zero.
      std::string countryName = a.size() >= 7 ? a[4].get<std::string>() : "";
      int avatar = a.size() >= 7 ? a[5].get<int>() : 0, border = a.size() >= 7 ? a[6].get<int>() : 0;
      std::vector<std::string> to;
      Ref<M::ChatData> line;
      {
        std::lock_guard lock(m);
        // For type 2 the receiver argument is itself a region code. Other types take the region
        // the sender registered, which is empty if it registered none.
        std::string regionCode = type == 2 ? receiver : regions[from];
        line = New<M::ChatData>(from, type, a[2].get<std::string>(), a[3].get<std::string>(), regionCode, kLineTime,
                                avatar, border, countryName);
        // Type 1 goes to each known user but the sender, and type 2 to each user registered in
        // that region but the sender. Both are also cached, even with nobody to receive them.
        // Other types go to the named receiver alone and are not cached.
        if (type == 1) {
          for (const auto& u : known) {
            if (u != from) to.push_back(u);
          }
          globalLines.push_back(line);
          if (globalLines.size() > kCacheLines) globalLines.pop_front();
        } else if (type == 2) {
          for (const auto& [u, region] : regions) {
            if (u != from && region == receiver) to.push_back(u);
          }
          auto& lines = regionLines[receiver];
          lines.push_back(line);
          if (lines.size() > kCacheLines) lines.pop_front();
        } else {
          to.push_back(receiver);
        }
      }
      std::string payload = Encode(line);
      for (const auto& u : to) Deliver(u, "ReceiveChatMessage", Json::array({payload}));
    } else if (method == "SendPrivateMessage" && a.size() == 3) {
      std::string receiver = a[0].get<std::string>();
      bool online;
      {
        std::lock_guard lock(m);
        online = live.count(receiver) != 0;
      }
      // An online receiver gets the payload with the sender's id in the middle: ["bob", x, y] from
      // "ann" arrives as [x, "ann", y]. Otherwise nothing is kept for the receiver and the sender
      // gets a one-element call back.
      if (online) {
        Deliver(receiver, "ReceivePrivateMessage", Json::array({a[1], from, a[2]}));
      } else {
        Deliver(from, "ReceivePrivateMessage", Json::array({6}));
      }
    } else if (method == "GetMessageCache" && a.size() == 1) {
      auto cache = New<M::ChatCache>(NewList<Ref<M::ChatData>>(), NewList<Ref<M::ChatData>>());
      {
        std::lock_guard lock(m);
        // Asking for the cache is also what registers the caller's region, so it must come before
        // region lines can reach that user.
        regions[from] = a[0].get<std::string>();
        for (const auto& l : globalLines) cache->Global->push_back(l);
        for (const auto& l : regionLines[regions[from]]) cache->Region->push_back(l);
      }
      Bytes b = ConfigDataProtobufSerializer::Serialize(cache);
      Deliver(from, "ReceiveMessageCache",
              Json::array({Base64(b ? std::span<const uint8_t>(*b) : std::span<const uint8_t>())}));
    } else if (method == "GetUserOnline" && a.size() == 1) {
      auto online = New<OrderedMap<Str, bool>>();
      {
        std::lock_guard lock(m);
        // Answers in the order the ids were asked for. Online means a registered session at this
        // moment, not merely a known user.
        for (const auto& id : a[0]) online->Set(Str(id.get<std::string>()), live.count(id.get<std::string>()) != 0);
      }
      Map<Str, bool> map = online;
      Bytes b = ConfigDataProtobufSerializer::Serialize(map);
      Deliver(from, "ReceiveUserOnline",
              Json::array({Base64(b ? std::span<const uint8_t>(*b) : std::span<const uint8_t>())}));
    } else if (method == "GetTime") {
      std::string clock;
      {
        std::lock_guard lock(m);
        clock = clockText;
      }
      Deliver(from, "SetTime", Json::array({clock}));
    }
  }
};

namespace {
// Binds to port 0, which lets the system choose a free port, and returns the chosen one, so
// several hubs can run side by side.
unsigned short Listen(tcp::acceptor& acceptor) {
  tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
  acceptor.open(ep.protocol());
  acceptor.set_option(asio::socket_base::reuse_address(true));
  acceptor.bind(ep);
  acceptor.listen();
  return acceptor.local_endpoint().port();
}
}  // namespace

TestHub::TestHub() : impl_(std::make_unique<Impl>()) {
  impl_->port = Listen(impl_->acceptor);
  // An accept has to be pending before the thread starts, because run() returns at once when the
  // io_context has no work.
  impl_->Accept();
  impl_->thread = std::thread([this] { impl_->ioc.run(); });
}

TestHub::TestHub(const Tls& tls) : impl_(std::make_unique<Impl>()) {
  impl_->tls.emplace(ssl::context::tls_server);
  impl_->tls->use_certificate_chain_file(tls.certFile);
  impl_->tls->use_private_key_file(tls.keyFile, ssl::context::pem);
  // The callback receives this pointer during handshakes on the ioc thread. It stays valid because
  // Impl lives on the heap and the destructor joins the thread before Impl is freed.
  SSL_CTX_set_tlsext_servername_arg(impl_->tls->native_handle(), impl_.get());
  SSL_CTX_set_tlsext_servername_callback(
      impl_->tls->native_handle(), +[](SSL* s, int*, void* arg) {
        auto* impl = static_cast<Impl*>(arg);
        const char* name = SSL_get_servername(s, TLSEXT_NAMETYPE_host_name);
        std::lock_guard lock(impl->m);
        impl->serverNames.push_back(name ? name : "");
        // OK lets the handshake go on whatever name was sent, since the name is only recorded.
        return SSL_TLSEXT_ERR_OK;
      });
  impl_->port = Listen(impl_->acceptor);
  impl_->tlsPort = Listen(impl_->tlsAcceptor);
  impl_->Accept();
  impl_->AcceptTls();
  impl_->thread = std::thread([this] { impl_->ioc.run(); });
}

TestHub::~TestHub() {
  // Whatever is still in flight ends with the stop; the sockets close as their sessions go.
  impl_->ioc.stop();
  impl_->thread.join();
}

std::string TestHub::Address() const {
  // With TLS the plain port is open as well, because the relay connects to it, but clients are
  // given the TLS address.
  if (impl_->tls) return "https://127.0.0.1:" + std::to_string(impl_->tlsPort) + "/";
  return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

std::vector<std::string> TestHub::ServerNames() const {
  std::lock_guard lock(impl_->m);
  return impl_->serverNames;
}

std::vector<TestHub::Request> TestHub::Requests() const {
  std::lock_guard lock(impl_->m);
  return impl_->requests;
}

std::vector<std::string> TestHub::Invocations(const std::string& user) const {
  std::lock_guard lock(impl_->m);
  auto it = impl_->invocations.find(user);
  return it == impl_->invocations.end() ? std::vector<std::string>() : it->second;
}

bool TestHub::Connected(const std::string& user) const {
  std::lock_guard lock(impl_->m);
  return impl_->live.count(user) != 0;
}

// Polls `done` until it holds or the time is up. It is called without the lock because it will
// usually call methods such as Connected, which take it. The 5 ms limit on each wait covers a
// notification that came between the check and the wait, and conditions that notify nobody.
bool TestHub::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) const {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::unique_lock lock(impl_->m);
    impl_->cv.wait_for(lock, std::chrono::milliseconds(5));
  }
  return true;
}

void TestHub::FailNegotiate(int times) {
  std::lock_guard lock(impl_->m);
  impl_->failNegotiate = times;
}

// Cuts the user's connection and does nothing if there is none. The entry is erased at once, so
// Connected turns false before the socket's read fails. Kept calls remain, so a reconnect can
// still replay them.
void TestHub::DropSocket(const std::string& user) {
  asio::post(impl_->ioc, [this, user] {
    std::shared_ptr<Impl::WsSession> s;
    {
      std::lock_guard lock(impl_->m);
      auto it = impl_->live.find(user);
      if (it == impl_->live.end()) return;
      s = it->second;
      impl_->live.erase(it);
      impl_->cv.notify_all();
    }
    s->Drop();
  });
}

void TestHub::Push(const std::string& user, const std::string& method, const std::string& argsJson) {
  // Parsed on the calling thread, so malformed JSON throws in the test that passed it and not on
  // the ioc thread.
  Json args = Json::parse(argsJson);
  asio::post(impl_->ioc, [this, user, method, args] { impl_->Deliver(user, method, args); });
}

// Sends the text unchanged, without a cursor and without keeping it: a frame for a user who is not
// connected is lost and is not replayed.
void TestHub::PushRaw(const std::string& user, const std::string& frame) {
  asio::post(impl_->ioc, [this, user, frame] {
    std::shared_ptr<Impl::WsSession> s;
    {
      std::lock_guard lock(impl_->m);
      auto it = impl_->live.find(user);
      if (it != impl_->live.end()) s = it->second;
    }
    if (s) s->Send(frame);
  });
}

// Queues all frames in one step, so no other message lands between them. On an idle session the
// first of five goes out alone and the other four share the next write.
void TestHub::PushRaw(const std::string& user, std::shared_ptr<const std::vector<std::string>> frames) {
  asio::post(impl_->ioc, [this, user, frames] {
    std::shared_ptr<Impl::WsSession> s;
    {
      std::lock_guard lock(impl_->m);
      auto it = impl_->live.find(user);
      if (it != impl_->live.end()) s = it->second;
    }
    if (s)
      for (const std::string& frame : *frames) s->Send(frame);
  });
}

void TestHub::SetClockText(std::string text) {
  std::lock_guard lock(impl_->m);
  impl_->clockText = std::move(text);
}

void TestHub::SetUpgrade(Upgrade how) {
  std::lock_guard lock(impl_->m);
  impl_->upgrade = how;
}

void TestHub::SetTimeouts(double keepAlive, double disconnect, double transportConnect) {
  std::lock_guard lock(impl_->m);
  impl_->keepAliveTimeout = keepAlive;
  impl_->disconnectTimeout = disconnect;
  impl_->transportConnectTimeout = transportConnect;
}

void TestHub::DelayStart(std::chrono::milliseconds delay) {
  std::lock_guard lock(impl_->m);
  impl_->startDelay = delay;
}

// Turns each three bytes into four characters and pads the last group with '='. The single byte
// 0x4D gives n = 0x4D0000, then indexes 19 and 16, so "TQ==". Empty input gives an empty string.
std::string TestHub::Base64(std::span<const uint8_t> b) {
  static const char* d = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < b.size(); i += 3) {
    uint32_t n = uint32_t(b[i]) << 16;
    if (i + 1 < b.size()) n |= uint32_t(b[i + 1]) << 8;
    if (i + 2 < b.size()) n |= b[i + 2];
    out += d[(n >> 18) & 63];
    out += d[(n >> 12) & 63];
    out += i + 1 < b.size() ? d[(n >> 6) & 63] : '=';
    out += i + 2 < b.size() ? d[n & 63] : '=';
  }
  return out;
}

}  // namespace social_test
